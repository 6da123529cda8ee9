// What the command line says stays one line per message whatever a file
// name holds, and a standard output that is closed is a failure that says
// so, never a success and never a stray "Invalid argument".

#include "RunBrenvik.h"
#include "TempFolder.h"
#include "records/FileIO.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The program run with its standard output closed, as `brenvik ... >&-`.
Outcome runWithStandardOutputClosed(const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    // The modifier runs in the child process before the program starts, so descriptor 1 is closed
    // for the program while the test keeps its own output.
    p.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
    p.start(QStringLiteral(BRENVIK_EXE), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    // The output text stays empty because nothing can arrive through the closed descriptor; the
    // tests look at the status and standard error.
    return {p.exitCode(), QString(), QString::fromUtf8(p.readAllStandardError())};
}

// Gives each test a private configuration folder with saved rates and its own copy of a sample
// record, so a run neither reads the user's settings nor touches the test data.
class ConsoleLines : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(config + "/brenvik"));
        QFile rates(config + "/brenvik/paystub.ini");
        ASSERT_TRUE(rates.open(QIODevice::WriteOnly));
        rates.write("\"6.2\",\"1.45\",\"184500.00\",\"Harbor Church\",\"200000.00\",\"0.9\"\r\n");
        // Closing flushes the line to disk before the program, a separate process, reads it.
        rates.close();
        ASSERT_TRUE(QFile::copy(QStringLiteral(BRENVIK_TEST_DATA "/garcia-2024.pch"), record));
    }

    // The order of these members matters: the two paths are built from the folder and the
    // environment from the configuration path, and members are initialised in the order they are
    // declared.
    TempFolder dir;
    QString config = dir.file("config");
    QString record = dir.file("garcia.pch");
    QProcessEnvironment env = BrenvikEnvironment(config);
};

TEST_F(ConsoleLines, ControlCharactersInANameAreShownEscaped) {
    const struct {
        const char16_t* character;
        const char* shown;
    } cases[] = {
        {u"\n", "\\n"},     {u"\r", "\\r"},         {u"\t", "\\t"},         {u"\x1b", "\\x1b"},
        {u"\x7f", "\\x7f"}, {u"\u0085", "\\u0085"}, {u"\u009b", "\\u009b"}, {u"\u2028", "\\u2028"},
    };
    // None of these files exists, so the program has to quote the name in its error, and the
    // character would reach the terminal raw if it were not escaped.
    for (const auto& c : cases) {
        const QString character = QString::fromUtf16(c.character);
        SCOPED_TRACE(QString(c.shown).toStdString());
        const QString missing = dir.file("Ann" + character + "Lee.pch");
        // The escape is spelled out by hand and DisplayName is given just the part before it, so a
        // fault in its escaping cannot hide in the expected text: a line break between Ann and Lee
        // must come out as Ann\nLee.pch with a backslash and an n.
        const QString shown = DisplayName(dir.file("Ann")) + c.shown + "Lee.pch";
        const Outcome run = RunBrenvik({"--export-csv", missing}, env);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(
            run.err.toStdString(),
            ("brenvik: Could not open " + shown + ": No such file or directory.\n").toStdString());
    }
}

// A note of the employer report names the record; a line break in that name
// stays inside the note's line.
TEST_F(ConsoleLines, TheReportsNotesOnStandardErrorAreOneLineEach) {
    const QString folder = dir.file("firm");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(record, folder + "/garcia.pch"));
    QFile broken(folder + "/Ann\nLee.pch");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // One line is too little for a complete record, which makes the report leave the file out and
    // write a note.
    broken.write("expanded\r\n");
    broken.close();
    const Outcome run = RunBrenvik(
        {"--employer-report", "01-01-2024", "12-31-2024", folder, "--csv", dir.file("r.csv")}, env);
    // A record left out is a note, not a failure: garcia.pch is still reported.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err.toStdString(), ("brenvik: Not counted: " + DisplayName(folder) +
                                      "/Ann\\nLee.pch is not a complete pay-year record.\n")
                                         .toStdString());
}

TEST_F(ConsoleLines, AClosedStandardOutputIsAFailureThatSaysSo) {
    // Covers output that goes to standard output by default, output sent there by the name
    // /dev/stdout, and the help and version texts.
    const QStringList forms[] = {
        {"--export-csv", record},
        {"--export-csv", record, "/dev/stdout"},
        {"--help"},
        {"--version"},
        {"--employer-report", "01-01-2024", "12-31-2024", record, "--csv", "/dev/stdout"},
        {"--employer-report", "--help"},
        {"--w2", "--help"},
    };
    for (const QStringList& args : forms) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const Outcome run = runWithStandardOutputClosed(args, env);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.toStdString(),
                  "brenvik: Could not write to standard output: it is closed.\n");
    }
    // Open, the same forms write there.
    const Outcome open = RunBrenvik({"--export-csv", record, "/dev/stdout"}, env);
    // The counterpart shows that the failures above come from the closed descriptor and not from
    // the name /dev/stdout.
    EXPECT_EQ(open.status, 0) << open.err.toStdString();
    EXPECT_TRUE(open.out.contains(u"Stub,")) << open.out.toStdString();
}

} // namespace
