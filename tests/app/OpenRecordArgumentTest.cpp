// `brenvik [FILE.pch]`, as a file manager starts it for a double-click: the
// executable in a process of its own opens its windows (no command-line run)
// with the record loaded, so the first window it paints is the employee
// screen. The start-up benchmark's hook names that window and ends the run.

#include "TempFolder.h"
#include "records/RecordFile.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    QProcess::ExitStatus exit = QProcess::CrashExit;
    int status = -1;
    QString out, err;
};

// Runs the program with the start-up benchmark's hook, so that a window it
// opens shows as "idle <title>" on standard output and ends the run. `unset`
// names variables taken out of the environment, `set` those put in.
Outcome Brenvik(const QStringList& arguments, const QString& workingFolder,
                const QStringList& unset = {}, const QStringList& set = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRENVIK_EXIT_WHEN_IDLE"), QStringLiteral("1"));
    for (const QString& name : unset)
        env.remove(name);
    for (const QString& assignment : set)
        env.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(workingFolder);
    p.start(QStringLiteral(BRENVIK_EXE), arguments);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {QProcess::CrashExit, -1, QStringLiteral("(still running: a message box?)"), {}};
    }
    return {p.exitStatus(), p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The title of the first window the program painted, or what went wrong.
QString FirstWindowPainted(const QStringList& arguments, const QString& workingFolder) {
    const QString out = Brenvik(arguments, workingFolder).out.trimmed();
    return out.startsWith(QStringLiteral("idle ")) ? out.mid(5) : QStringLiteral("(%1)").arg(out);
}

class OpenRecordArgument : public ::testing::Test {
protected:
    void SetUp() override {
        Module1 state;
        state.EmployeeInfo = {"Jane Sample", "12 Harbor Street", "Portland, ME",
                              "123-45-6789", "03-15-2021",       ""};
        state.StubCount = 1;
        state.RecordPath = folder.file(QStringLiteral("jane.pch"));
        ASSERT_TRUE(SaveRecordFile(state));
    }
    TempFolder folder;
};

TEST_F(OpenRecordArgument, ALoneRecordFileOpensTheWindowsOnItsEmployeeScreen) {
    // A name relative to the folder the program starts in.
    EXPECT_EQ(FirstWindowPainted({QStringLiteral("jane.pch")}, folder.path()),
              QStringLiteral("Employee General Information"));
    EXPECT_EQ(FirstWindowPainted({}, folder.path()), QStringLiteral("Payroll Processing"));
}

// Qt's own options are the toolkit's business, not unknown options or records.
TEST_F(OpenRecordArgument, QtsOwnOptionsStillOpenTheWindows) {
    EXPECT_EQ(FirstWindowPainted({"-style", "fusion"}, folder.path()),
              QStringLiteral("Payroll Processing"));
    EXPECT_EQ(FirstWindowPainted({"-style=fusion", "jane.pch", "-reverse"}, folder.path()),
              QStringLiteral("Employee General Information"));
}

// A mistyped option or a second file is a usage error: no window opens, with
// or without a display, and nothing aborts.
TEST_F(OpenRecordArgument, UnknownOptionsAndStrayArgumentsOpenNoWindow) {
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        {{"--print-stubs", "3", "jane.pch"}, "Unknown option 'print-stubs'. Try --help."},
        {{"jane.pch", "3"}, "Unexpected argument '3'. Try --help."},
        {{"jane.pch", "other.pch"}, "Unexpected argument 'other.pch'. Try --help."},
        {{"-x", "jane.pch"}, "Unknown option 'x'. Try --help."},
        {{"--style"}, "Missing value after '--style'. Try --help."},
    };
    const QStringList noDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    for (const auto& c : cases)
        for (const QStringList& unset : {QStringList(), noDisplay}) {
            const Outcome run = Brenvik(c.args, folder.path(), unset);
            const std::string args = c.args.join(' ').toStdString();
            EXPECT_EQ(run.exit, QProcess::NormalExit) << args;
            EXPECT_EQ(run.status, 2) << args;
            EXPECT_EQ(run.out, QString()) << args;
            EXPECT_EQ(run.err, "brenvik: " + c.message + "\n") << args;
        }
}

TEST_F(OpenRecordArgument, WithoutADisplayTheWindowProgramSaysSoInOneLine) {
    const struct {
        QStringList unset, set;
        QString reason;
    } cases[] = {
        {{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
         {},
         "there is no display (DISPLAY is not set)"},
        {{"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
         {"DISPLAY=:8765"},
         "could not connect to display :8765"},
        {{}, {"QT_QPA_PLATFORM=nonesuch"}, "Could not find the Qt platform plugin \"nonesuch\""},
    };
    for (const auto& c : cases)
        for (const QStringList& args : {QStringList(), QStringList{"jane.pch"}}) {
            const Outcome run = Brenvik(args, folder.path(), c.unset, c.set);
            const std::string what = c.reason.toStdString();
            EXPECT_EQ(run.exit, QProcess::NormalExit) << what;
            EXPECT_EQ(run.status, 1) << what;
            EXPECT_EQ(run.out, QString()) << what;
            EXPECT_TRUE(
                run.err.startsWith("brenvik: Could not open Brenvik's windows: " + c.reason))
                << run.err.toStdString();
            EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        }
}

} // namespace
