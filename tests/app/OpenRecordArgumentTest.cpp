// `brenvik FILE.pch`, as a file manager starts it for a double-click: the
// executable in a process of its own opens its windows (no command-line run)
// with the record loaded, so the first window it paints is the employee
// screen. The start-up benchmark's hook names that window and ends the run.

#include "RecordFile.h"
#include "TempFolder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// The title of the first window the program painted, or what went wrong.
QString FirstWindowPainted(const QStringList& arguments, const QString& workingFolder) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRENVIK_EXIT_WHEN_IDLE"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(workingFolder);
    p.start(QStringLiteral(BRENVIK_EXE), arguments);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("(still running: a message box?)");
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return out.startsWith(QStringLiteral("idle ")) ? out.mid(5) : QStringLiteral("(%1)").arg(out);
}

TEST(OpenRecordArgument, ALoneRecordFileOpensTheWindowsOnItsEmployeeScreen) {
    TempFolder folder;
    Module1 state;
    state.EmployeeInfo = {"Jane Sample", "12 Harbor Street", "Portland, ME",
                          "123-45-6789", "03-15-2021",       ""};
    state.StubCount = 1;
    state.RecordPath = folder.file(QStringLiteral("jane.pch"));
    ASSERT_TRUE(SaveRecordFile(state));

    // A name relative to the folder the program starts in.
    EXPECT_EQ(FirstWindowPainted({QStringLiteral("jane.pch")}, folder.path()),
              QStringLiteral("Employee General Information"));
    EXPECT_EQ(FirstWindowPainted({}, folder.path()), QStringLiteral("Payroll Processing"));
}

} // namespace
