// The titles the window system shows, read back from a real X server (Xvfb):
// each window's title is exactly its caption, and message boxes are titled
// "Brenvik". The offscreen platform has no title bar, so only an X server
// shows what the user meets.

#include "TempFolder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// An Xvfb display of its own for one test; it picks a free number.
class VirtualDisplay {
public:
    VirtualDisplay() {
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1366x768x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (server_.waitForReadyRead(10000))
            name_ = QStringLiteral(":") + QString::fromLatin1(server_.readLine()).trimmed();
    }
    ~VirtualDisplay() {
        server_.kill();
        server_.waitForFinished();
    }
    QString name() const { return name_; }

private:
    QProcess server_;
    QString name_;
};

// The names of every window on the display.
QStringList WindowNames(const QString& display) {
    QProcess p;
    p.start(QStringLiteral("xwininfo"), {QStringLiteral("-display"), display,
                                         QStringLiteral("-root"), QStringLiteral("-tree")});
    p.waitForFinished(10000);
    QStringList names;
    static const QRegularExpression named(QStringLiteral(R"re(^\s*0x[0-9a-f]+ "(.*)": )re"));
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (const auto m = named.match(line); m.hasMatch())
            names << m.captured(1);
    return names;
}

TEST(WindowTitles, AreTheCaptionsAndMessageBoxesAreTitledBrenvik) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        GTEST_SKIP() << "Xvfb and xwininfo are needed (./scripts/test installs them)";
    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
    TempFolder folder;

    // A record that cannot be read: the main screen opens with the message
    // that Load Record gives over it.
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display.name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(BRENVIK_EXE), {folder.file(QStringLiteral("missing.pch"))});
    ASSERT_TRUE(program.waitForStarted());

    QStringList names;
    for (int i = 0; i < 100; ++i) {
        names = WindowNames(display.name());
        if (names.contains(QStringLiteral("Payroll Processing")) &&
            names.contains(QStringLiteral("Brenvik")))
            break;
        QThread::msleep(100);
    }
    program.kill();
    program.waitForFinished();
    EXPECT_TRUE(names.contains(QStringLiteral("Payroll Processing")))
        << names.join(u'|').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Brenvik"))) << names.join(u'|').toStdString();
    for (const QString& name : names)
        EXPECT_FALSE(name.contains(QStringLiteral(" Brenvik"))) << name.toStdString();
}

} // namespace
