// The command-line forms, run as the installed program is run: the brenvik
// executable in a process of its own, with a private configuration folder.

#include "PageLines.h"
#include "PdfText.h"
#include "RunBrenvik.h"
#include "TempFolder.h"
#include "UnsetRates.h"
#include "calc/PaystubEntries.h"
#include "printing/PrintPaystub.h"
#include "printing/PrintSummary.h"
#include "printing/RecordingPage.h"
#include "records/RateSettings.h"
#include "records/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Runs the built program as a child process and holds its exit status, its output streams and the
// files it leaves against what is expected. Before a test, a record with three stubs and a set of
// rate settings are saved, each in its own temporary folder, and the child's environment points it
// at that settings folder. The two tests of page content rebuild the page inside the test process,
// by running the print job on a recording page with the same record and rates, and compare its
// lines with the text of the PDF. Refusals are checked by status, by error text and by what is
// left on disk.
class CommandLineTest : public ::testing::Test {
protected:
    // The asserts here are fatal: when the record or the settings cannot be saved, gtest skips the
    // test body, so no test runs the program on a missing record.
    void SetUp() override {
        record = folder.file(QStringLiteral("John Doe 2013.pch"));
        Module1 state;
        state.EmployeeInfo = {"John Doe",    "12 Elm Street", "Brenvik, MN 55555",
                              "123-45-6789", "01-15-2010",    "07-01-2013"};
        // One date for each stub, in rising order within one year, so that year-to-date figures
        // grow by 1000.00 of salary per stub: 1000.00, 2000.00, 3000.00.
        const char* dates[] = {"01-15-2013", "01-31-2013", "02-15-2013"};
        // Stubs are numbered from 1 and the array of dates from 0, hence the n - 1 for the
        // paycheck date.
        for (int n = 1; n <= 3; ++n) {
            // Captures n by reference and is made anew in each round, so the calls below fill the
            // stub of that round.
            auto set = [&](int f, const char* text) { state.stub(f, n) = QString::fromUtf8(text); };
            set(SalAmount, "1000.00");
            set(SSwithheld, "62.00");
            set(MedWithheld, "14.50");
            set(FedTax, "100.00");
            set(Amount1, "10.00");
            set(Holder1, "Union dues");
            set(NetCheck, "813.50");
            set(HoursWorked, "40:00");
            set(SalRate, "25.00");
            set(SalaryBasis, "1");
            set(PrevHours, "8:00");
            set(VacEarned, "4:00");
            set(VacLeft, "12:00");
            set(Range, "two weeks");
            set(Paydate, dates[n - 1]);
        }
        state.StubCount = 3;
        // The path has to be set before the save, which receives nothing but the state.
        state.RecordPath = record;
        ASSERT_TRUE(SaveRecordFile(state));

        // Both maximums lie below the year's 3000.00 of salary and above the 2000.00 of the first
        // two stubs. The third stub therefore passes 2500.00 by 500.00 and 2800.00 by 200.00,
        // while a summary of stubs 1 and 2 stays under both. Changing these figures or the
        // salaries changes the number of wage lines the summary test expects.
        rates.TxtCompany = QStringLiteral("Acme Tools");
        rates.TxtSSmax = QStringLiteral("2500.00");
        rates.TxtMedMax = QStringLiteral("2800.00");
        ASSERT_TRUE(SaveRateSettings(rates, config.file(QStringLiteral("brenvik/paystub.ini"))));
    }

    // `platform` is QT_QPA_PLATFORM for the run; by default the program
    // chooses offscreen itself.
    Outcome brenvik(const QStringList& args, const QString& program = QStringLiteral(BRENVIK_EXE),
                    const QString& workingFolder = QString(), const QString& platform = QString()) {
        // Starts from the private configuration folder, so the settings saved in SetUp apply and
        // not those of whoever runs the tests.
        QProcessEnvironment env = BrenvikEnvironment(config.path());
        // An empty platform leaves the variable out of this function's changes instead of setting
        // it to an empty value.
        if (!platform.isEmpty())
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        return RunBrenvik(args, env, program, workingFolder);
    }

    // The record as the program reads it.
    Module1 loaded() {
        // Loads the record afresh from disk, so expected pages rest on what was really stored and
        // not on the state built in SetUp. The check is an EXPECT because gtest's ASSERT macros
        // return without a value and do not compile in a function that returns one.
        Module1 state;
        state.RecordPath = QFileInfo(record).absoluteFilePath();
        EXPECT_TRUE(LoadRecordFile(state));
        return state;
    }

    // The settings live apart from the record, so the tests that list the record's folder before
    // and after a run see just the record and the files they put beside it.
    TempFolder folder, config;
    QString record;
    // Kept after SetUp because tests build the expected page from these values, or change one of
    // them and save the settings again.
    RateValues rates;
};

// The same stub is printed twice, by the child process into a PDF and here onto a recording page,
// and the two must show the same lines. A few lines are also spelled out, since a mistake in the
// shared printing code would appear on both sides and pass a plain comparison.
TEST_F(CommandLineTest, PaystubPdfShowsTheLinesOfThePrintStubDialog) {
    // The bytes are taken before the run and compared at the end, which shows that printing leaves
    // the record as it was.
    QFile before(record);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray recordBefore = before.readAll();
    const QString pdf = folder.file(QStringLiteral("stub2.pdf"));
    const Outcome run = brenvik({"--print-stub", "2", record, "--pdf", pdf});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, u"");
    EXPECT_EQ(run.err, u"");

    Module1 state = loaded();
    // StubInfill gets no stub number of its own, so the state must say which stub is current
    // before the call.
    state.CurrentStub = 2;
    PaystubEntries entries;
    StubInfill(state, entries);
    RecordingPage expected;
    ASSERT_TRUE(RunJobOn(PaystubPrintJob(state, rates, 2,
                                         {entries.text(Range), entries.basis() == Basis::Hourly},
                                         "1", QDate::currentDate()),
                         expected));
    // Fatal, because lines(0) below needs a page to read. The year-to-date 2000.00 is the salary
    // of stubs 1 and 2; counting stub 3 as well would give 3000.00.
    ASSERT_EQ(expected.documentsFinished(), 1);
    // Stub 2 with its year-to-date column, the rate settings' company, Hourly.
    EXPECT_TRUE(expected.lines(0).contains(
        LineOf({{1, "            Gross Salary "}, {26, "   1000.00"}, {43, "2000.00"}})));
    EXPECT_TRUE(
        expected.lines(0).contains(LineOf({{20, "Acme Tools Paystub for date 01-31-2013"}})));
    EXPECT_TRUE(expected.lines(0).contains(LineOf({{45, "YTD"}})));

    // The lines above are samples; this compares the PDF with the recorded page as a whole.
    ExpectPaystubPdfShows(pdf, expected);

    QFile after(record);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), recordBefore);
}

TEST_F(CommandLineTest, SummaryPdfsShowTheLinesOfTheSummaryDialog) {
    // The first case gives no dates and so takes the whole file, 3000.00 of salary, which passes
    // both maximums; the second covers stubs 1 and 2, 2000.00, which passes neither. That is why
    // they expect 4 and 2 wage lines. The second date is written with slashes to show that the
    // form is accepted.
    const struct {
        QStringList dates;
        int wageLines;
    } cases[] = {{{}, 4}, {{"01-15-2013", "1/31/2013"}, 2}};
    for (const auto& c : cases) {
        const QString pdf = folder.file(QStringLiteral("summary.pdf"));
        // Both cases write to the same name; without the removal, the first case's PDF could stand
        // in for one the second failed to write.
        QFile::remove(pdf);
        const Outcome run =
            brenvik(QStringList{"--print-summary", record} + c.dates + QStringList{"--pdf", pdf});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out + run.err, u"");

        Module1 state = loaded();
        // The loop variable hides the case c of the outer loop for this statement alone; after it,
        // c is the case again. The summary is given its heading through PrintHeader, which loading
        // the record is not relied on to fill.
        for (HeaderCell c :
             {HeaderName, HeaderAddress, HeaderCityStateZip, HeaderSocSec, HeaderDateHired})
            state.PrintHeader[c] = state.EmployeeInfo[c];
        RecordingPage expected;
        const bool all = c.dates.isEmpty();
        // For the whole file the list of dates is empty, and value() then gives an empty string
        // where an index would be out of range.
        ASSERT_TRUE(
            RunJobOn(SummaryPrintJob(state, rates, {all, c.dates.value(0), c.dates.value(1)},
                                     QDate::currentDate()),
                     expected));
        const QStringList lines = expected.lines(0);
        // Works out to 25 + 4 - 0 = 29 lines for the whole file and 25 + 2 - 1 = 26 for the range.
        EXPECT_EQ(lines.size(), 25 + c.wageLines - (all ? 0 : 1))
            << c.dates.join(' ').toStdString();
        // The title repeats the dates as they were typed, so 1/31/2013 is not rewritten as
        // 01-31-2013.
        EXPECT_EQ(lines[5],
                  all ? LineOf({{15, "Summary for John Doe including all stubs from file"}})
                      : LineOf({{15, "Summary for John Doe 01-15-2013 to 1/31/2013"}}));

        // The same 10 is passed here and to RecordedOnPdf below; the two must agree for the lines
        // to be comparable.
        const auto pages = PdfPages(pdf, 10);
        ASSERT_EQ(pages.size(), 1u);
        ExpectLines(pages[0], RecordedOnPdf(expected, 0, 10));
    }
}

// The program loads its printer module when it first prints; a program
// installed without it says so and prints nothing.
TEST_F(CommandLineTest, WithoutItsPrinterModulePrintingFailsWithOneLineThatSaysSo) {
    // The copy stands alone in a new folder, so a module kept beside the real executable is not
    // beside this one. The folder is made first because QFile::copy does not create it.
    const QString alone = folder.file(QStringLiteral("bin/brenvik"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(alone).absolutePath()));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRENVIK_EXE), alone));
    const QString pdf = folder.file(QStringLiteral("stub.pdf"));
    const Outcome run = brenvik({"--print-stub", "1", record, "--pdf", pdf}, alone);
    EXPECT_EQ(run.status, 1);
    // The comparison stops at the opening parenthesis, as the reason that follows comes from the
    // attempt to load the module and may differ between systems.
    EXPECT_TRUE(run.err.startsWith(
        QStringLiteral("brenvik: Printing is not available: Brenvik's printer module could not "
                       "be loaded (")))
        << run.err.toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(CommandLineTest, HelpAndVersion) {
    // The help is checked for a few phrases, so its wording can change around them, while the
    // version must match to the letter and has to be edited here with each new version number.
    const Outcome help = brenvik({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(u"--print-stub <N>"));
    EXPECT_TRUE(help.out.contains(u"--print-summary"));
    EXPECT_TRUE(help.out.contains(u"--pdf <OUT.pdf>"));
    EXPECT_TRUE(help.out.contains(u"--employer-report FROM TO FILE.pch..."));
    const Outcome version = brenvik({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, u"brenvik 1.8\n");
}

TEST_F(CommandLineTest, EachFailureEndsWithOneLineAndItsStatus) {
    const QString missing = folder.file(QStringLiteral("missing.pch"));
    // Two lines of text are far too few for a record, which gives the case of a file that opens
    // but is not complete.
    const QString broken = folder.file(QStringLiteral("broken.pch"));
    {
        // The inner block ends the life of the QFile, which flushes and closes it before the
        // program reads the file.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("expanded\r\nJohn Doe\r\n");
    }
    const QString empty = folder.file(QStringLiteral("empty.pch"));
    {
        // A valid record with a name and no stub added: it loads, and the refusal must come from
        // the missing stubs.
        Module1 none;
        none.EmployeeInfo[HeaderName] = QStringLiteral("New Hire");
        none.RecordPath = empty;
        ASSERT_TRUE(SaveRecordFile(none));
    }
    const QString pdf = folder.file(QStringLiteral("never.pdf"));
    // The path uses the record, a plain file, as if it were a folder. Opening it fails for root
    // too, which a folder without write permission would not ensure.
    const QString unwritable = folder.file(QStringLiteral("John Doe 2013.pch/x.pdf"));
    const auto native = [](const QString& p) { return QDir::toNativeSeparators(p); };
    // Status 1 goes with a command that was understood but could not be carried out, such as a
    // stub that is not there, and status 2 with a command line that is itself wrong, such as a
    // missing value or two forms at once.
    const struct {
        QStringList args;
        int status;
        QString message;
    } cases[] = {
        {{"--print-stub", "4", record, "--pdf", pdf},
         1,
         record + QStringLiteral(" has no stub 4; its stubs are 1 to 3.")},
        {{"--print-stub", "0", record, "--pdf", pdf},
         1,
         record + QStringLiteral(" has no stub 0; its stubs are 1 to 3.")},
        {{"--print-stub", "1", empty, "--pdf", pdf},
         1,
         QStringLiteral("%1 holds no stubs.").arg(native(empty))},
        {{"--print-stub", "two", record, "--pdf", pdf},
         1,
         QStringLiteral("The stub number two is not a whole number.")},
        {{"--print-stub", "1", missing, "--pdf", pdf},
         1,
         QStringLiteral("Could not open %1: No such file or directory.").arg(native(missing))},
        {{"--print-summary", broken, "--pdf", pdf},
         1,
         QStringLiteral("%1 is not a complete pay-year record.").arg(native(broken))},
        {{"--print-summary", record, "01-01-2013", "13-45-2013", "--pdf", pdf},
         1,
         QStringLiteral("13-45-2013 is not a date.")},
        {{"--print-stub", "1", record, "--pdf", unwritable},
         1,
         QStringLiteral("Could not save %1: ").arg(native(unwritable))},
        {{"--print-stub", "1", "--pdf", pdf},
         2,
         QStringLiteral(
             "--print-stub takes one record file: --print-stub N FILE.pch. Try --help.")},
        {{"--print-summary", record, "01-01-2013", "--pdf", pdf},
         2,
         QStringLiteral("--print-summary takes a record file and optionally two dates: "
                        "--print-summary FILE.pch [FROM TO]. Try --help.")},
        {{"--print-stub", "1", "--print-summary", record},
         2,
         QStringLiteral("--print-stub and --print-summary cannot be used together.")},
        {{"--pdf", pdf}, 2, QStringLiteral("--pdf needs --print-stub or --print-summary.")},
        {{"--print-stub"}, 2, QStringLiteral("Missing value after '--print-stub'. Try --help.")},
        {{"--print-summary", "--frobnicate", record},
         2,
         QStringLiteral("Unknown option 'frobnicate'. Try --help.")},
    };
    for (const auto& c : cases) {
        const Outcome run = brenvik(c.args);
        const std::string args = c.args.join(' ').toStdString();
        EXPECT_EQ(run.status, c.status) << args;
        EXPECT_EQ(run.out, u"") << args;
        // Compared by its beginning, because the message about the unwritable path goes on with a
        // reason that the table leaves out.
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("brenvik: ") + c.message))
            << args << "\n"
            << run.err.toStdString();
        // One newline, and that at the very end, means exactly one complete line was written.
        EXPECT_EQ(run.err.count(u'\n'), 1) << args;
        EXPECT_TRUE(run.err.endsWith(u'\n')) << args;
        EXPECT_FALSE(QFile::exists(pdf)) << args;
    }
}

// A file that cannot be opened gives a marker text and not empty bytes, so a vanished file is told
// apart from one that was emptied.
QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// The record is only ever read: a PDF never replaces it, under whatever name
// it is given, nor any other file named like a record; nothing is written.
TEST_F(CommandLineTest, APdfNeverReplacesTheRecordOrAnyOtherRecord) {
    // A copy has the same bytes but is another file, so it must be refused for its name, not as
    // the record itself.
    const QString other = folder.file(QStringLiteral("Jane Roe 2013.pch"));
    ASSERT_TRUE(QFile::copy(record, other));
    const QString oldPdf = folder.file(QStringLiteral("old.pdf"));
    {
        QFile f(oldPdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 an old page\n");
    }
    // A symbolic link leads to the record by its path, while the hard link made below is a second
    // name of the same file. The hard link can be recognized by the file's identity but not by
    // resolving its path.
    ASSERT_TRUE(QFile::link(record, folder.file(QStringLiteral("link.pdf"))));
    ASSERT_TRUE(QFile::link(other, folder.file(QStringLiteral("other.pdf"))));
    ASSERT_EQ(::link(QFile::encodeName(record).constData(),
                     QFile::encodeName(folder.file(QStringLiteral("hard.pdf"))).constData()),
              0);
    // Listed after the links are made, so whatever differs later was done by a run.
    const QStringList entries =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QByteArray bytes = Contents(record), otherBytes = Contents(other);

    // Two wordings tell two rules apart: the output is the very file being printed, under any name
    // tried here, or it is some other file that is or is named like a record.
    const QString itself = QStringLiteral(" is the record itself; name another file for the PDF.");
    const QString looksLike =
        QStringLiteral(" looks like a pay-year record; a PDF must not replace one.");
    // Names without a folder are resolved in the working folder passed to the run. The name
    // new.PCH belongs to no file, which shows that the ending alone is enough for a refusal, in
    // capitals as well.
    const struct {
        QString recordName, pdf, message;
    } cases[] = {
        {record, record, record + itself},
        {"John Doe 2013.pch", "./John Doe 2013.pch", "./John Doe 2013.pch" + itself},
        {record, folder.path() + "/./John Doe 2013.pch",
         folder.path() + "/./John Doe 2013.pch" + itself},
        {record, "link.pdf", "link.pdf" + itself},
        {"link.pdf", record, record + itself},
        {record, "hard.pdf", "hard.pdf" + itself},
        {record, "Jane Roe 2013.pch", "Jane Roe 2013.pch" + looksLike},
        {record, "new.PCH", "new.PCH" + looksLike},
        {record, "other.pdf", "other.pdf" + looksLike},
        // The two names swapped: the old PDF is not read as a record.
        {oldPdf, "John Doe 2013.pch", "John Doe 2013.pch" + looksLike},
    };
    for (const auto& c : cases) {
        // Each of the ten cases is run with both forms, as either could write over a record.
        const QStringList forms[] = {{"--print-stub", "1", c.recordName},
                                     {"--print-summary", c.recordName}};
        for (const QStringList& form : forms) {
            const QStringList args = form + QStringList{"--pdf", c.pdf};
            const Outcome run = brenvik(args, QStringLiteral(BRENVIK_EXE), folder.path());
            const std::string what = args.join(' ').toStdString();
            EXPECT_EQ(run.status, 1) << what;
            EXPECT_EQ(run.out, u"") << what;
            EXPECT_EQ(run.err, "brenvik: " + c.message + "\n") << what;
            EXPECT_EQ(Contents(record), bytes) << what;
            EXPECT_EQ(Contents(other), otherBytes) << what;
            // Saving by moving a new file onto the name would leave the record's bytes alone but
            // turn the link into a plain file, which the comparisons of contents would miss.
            EXPECT_TRUE(QFileInfo(folder.file("link.pdf")).isSymLink()) << what;
            // Catches a new.PCH that was created, or a temporary file left behind by a save that
            // was given up.
            EXPECT_EQ(QDir(folder.path())
                          .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      entries)
                << what;
        }
    }
}

// Uses lstat, so a symbolic link is judged as a link and not as what it leads to. The mask keeps
// the type bits and drops the permissions; a path that does not exist gives false.
bool IsNode(const QString& path, mode_t type) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

// A FIFO or character device named for the PDF gets the page written into
// it, as cp and tee would; it is never replaced by a file.
TEST_F(CommandLineTest, APdfIntoAFifoIsWrittenIntoItNeverReplacesIt) {
    const QString fifo = folder.file(QStringLiteral("to-the-archiver"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0) << strerror(errno);
    QProcess reader;
    // The reader has to be running first: opening a FIFO for writing waits until someone opens it
    // for reading.
    reader.start(QStringLiteral("cat"), {fifo});
    ASSERT_TRUE(reader.waitForStarted());
    const Outcome run = brenvik({"--print-stub", "2", record, "--pdf", fifo});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out + run.err, u"");
    // cat ends when the writer closes the FIFO. Had the program put a file in its place, cat would
    // go on waiting on the old FIFO, and the time limit turns that into a failure.
    ASSERT_TRUE(reader.waitForFinished(30000));
    const QByteArray page = reader.readAllStandardOutput();
    // The marks at the start and the end of a PDF together show that the page did not arrive cut
    // short.
    EXPECT_TRUE(page.startsWith("%PDF-")) << page.left(20).toStdString();
    EXPECT_TRUE(page.trimmed().endsWith("%%EOF"));
    EXPECT_TRUE(IsNode(fifo, S_IFIFO));
}

// A private null device, never the machine's own.
TEST_F(CommandLineTest, APdfIntoACharacterDeviceIsWrittenIntoItNeverReplacesIt) {
    const QString null = folder.file(QStringLiteral("null"));
    // Making a device node takes a privilege that ordinary users lack, so the test is skipped for
    // them and does not fail.
    if (::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node (needs root): " << strerror(errno);
    const Outcome intoNull = brenvik({"--print-summary", record, "--pdf", null});
    // What is written to a null device cannot be read back, so the status, the silence and the
    // node's type are what can be checked.
    EXPECT_EQ(intoNull.status, 0) << intoNull.err.toStdString();
    EXPECT_EQ(intoNull.out + intoNull.err, u"");
    EXPECT_TRUE(IsNode(null, S_IFCHR));
}

// A platform that cannot start ends the printing with one line, not an abort.
TEST_F(CommandLineTest, APlatformThatCannotStartEndsPrintingWithOneLine) {
    const QString pdf = folder.file(QStringLiteral("stub.pdf"));
    // The empty working folder is passed just to reach the fourth parameter, the platform, which
    // takes the place of the program's own choice.
    const Outcome run = brenvik({"--print-stub", "1", record, "--pdf", pdf},
                                QStringLiteral(BRENVIK_EXE), QString(), QStringLiteral("nonesuch"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, u"");
    EXPECT_TRUE(run.err.startsWith(QStringLiteral(
        "brenvik: Could not start printing: Could not find the Qt platform plugin \"nonesuch\"")))
        << run.err.toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

// A mistyped folder is refused, not made: the page goes nowhere else.
TEST_F(CommandLineTest, APdfIntoAFolderThatDoesNotExistIsRefusedAndNothingIsMade) {
    // A function and not a stored list, since the folder must be read again after each run.
    const auto entries = [&] {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    const QStringList before = entries();
    // The message must name the folder that would hold the PDF, so for typo/deeper/x.pdf it is
    // typo/deeper, even though typo is missing too.
    const struct {
        QString pdf, missingFolder;
    } names[] = {{"typo/x.pdf", "typo"}, {"typo/deeper/x.pdf", "typo/deeper"}};
    const QStringList forms[] = {{"--print-stub", "1", record}, {"--print-summary", record}};
    for (const auto& name : names)
        for (const QStringList& form : forms) {
            const QString pdf = folder.file(name.pdf);
            const Outcome run = brenvik(form + QStringList{"--pdf", pdf});
            const std::string args = form.join(' ').toStdString();
            EXPECT_EQ(run.status, 1) << args;
            EXPECT_EQ(run.out, u"") << args;
            EXPECT_EQ(run.err, QStringLiteral("brenvik: Could not save %1: the folder %2 does not "
                                              "exist.\n")
                                   .arg(QDir::toNativeSeparators(pdf),
                                        QDir::toNativeSeparators(folder.file(name.missingFolder))))
                << args;
            // A typo folder made on the way to the refusal would show up here.
            EXPECT_EQ(entries(), before) << args;
        }
}

TEST_F(CommandLineTest, RateSettingsThatCannotBeReadAreSaidAndThePrintoutGoesOn) {
    const QString settings = config.file(QStringLiteral("brenvik/paystub.ini"));
    // The settings file from SetUp must go first, as mkfifo fails on a name that exists. Nothing
    // ever writes to this FIFO, so a program that simply opened it for reading would hang.
    ASSERT_TRUE(QFile::remove(settings));
    ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0) << std::strerror(errno);
    const QString pdf = folder.file(QStringLiteral("stub.pdf"));
    const Outcome run = brenvik({"--print-stub", "1", record, "--pdf", pdf});
    // The unreadable settings cost a line on standard error but not the exit status: the paystub
    // is still printed.
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.startsWith(
        QStringLiteral("brenvik: Could not open %1").arg(QDir::toNativeSeparators(settings))))
        << run.err.toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1);
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
}

// A stored maximum of "2.500,00" read leniently is 2.50: the summary would
// print 2.50 of taxable Social Security wages without a word. Both printouts
// are refused with the rate named; separators in their places are read.
TEST_F(CommandLineTest, ARateSettingThatIsNoFigureRefusesThePrintout) {
    const QString settings = config.file(QStringLiteral("brenvik/paystub.ini"));
    const QString pdf = folder.file(QStringLiteral("out.pdf"));
    const QStringList commands[] = {{"--print-stub", "1", record, "--pdf", pdf},
                                    {"--print-summary", record, "--pdf", pdf}};
    rates.TxtSSmax = QStringLiteral("2.500,00");
    ASSERT_TRUE(SaveRateSettings(rates, settings));
    for (const QStringList& args : commands) {
        const Outcome run = brenvik(args);
        EXPECT_EQ(run.status, 1) << args.join(u' ').toStdString();
        EXPECT_EQ(run.err, "brenvik: The rate settings (" + DisplayName(settings) +
                               ") hold a rate that is not a figure: Social Security MaximumTaxed "
                               "holds 2.500,00, which is not an amount. Set the rates on the main "
                               "screen and save them first.\n");
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
    // The same amount as in SetUp, now with a thousands separator, so both printouts must work
    // again.
    rates.TxtSSmax = QStringLiteral("2,500.00");
    ASSERT_TRUE(SaveRateSettings(rates, settings));
    for (const QStringList& args : commands) {
        EXPECT_EQ(brenvik(args).status, 0) << args.join(u' ').toStdString();
        EXPECT_TRUE(QFileInfo(pdf).size() > 0);
        // Removed so that the second command cannot pass on the file that the first one made.
        ASSERT_TRUE(QFile::remove(pdf));
    }
}

// Without saved rates the summary would print every wage as above an
// Additional Medicare threshold of 0: it is refused, as the employer report
// is. The paystub takes only the employer's name from them and prints.
TEST_F(CommandLineTest, WithoutRateSettingsTheSummaryIsRefused) {
    const QString settings = config.file(QStringLiteral("brenvik/paystub.ini"));
    const QString pdf = folder.file(QStringLiteral("out.pdf"));
    // Three ways of having no rates; in the last, one of the six values is a blank and not empty,
    // and must count as unset too.
    const UnsetRates cases[] = {
        {"no file", std::nullopt},
        {"an empty file", QByteArray()},
        {"six empty values", QByteArray("\"\",\"\",\"\",\"\",\" \",\"\"\r\n")},
    };
    for (const UnsetRates& c : cases) {
        PutRateSettings(settings, c);
        const Outcome run = brenvik({"--print-summary", record, "--pdf", pdf});
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.err, NoRateSettingsError(settings)) << c.name;
        EXPECT_FALSE(QFileInfo::exists(pdf)) << c.name;
        EXPECT_EQ(brenvik({"--print-stub", "1", record, "--pdf", pdf}).status, 0) << c.name;
        // The paystub was just printed to the same name; left there, it would fail the next
        // round's check that the refused summary made no file.
        EXPECT_TRUE(QFile::remove(pdf)) << c.name;
    }
}

// Without a printer the page goes to the documents folder, named as the print
// dialogs name it: a paystub by its paycheck date, a summary by its range.
TEST_F(CommandLineTest, WithoutAPrinterThePdfIsNamedByWhatItHolds) {
    TempFolder home;
    // The home folder is private, the printing server's address names nothing that exists, and the
    // variables that could name a printer or another documents folder are taken out. The result
    // then does not depend on the machine's own setup.
    QProcessEnvironment env = BrenvikEnvironment(config.path());
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("CUPS_SERVER"), home.file(QStringLiteral("no-cups-here")));
    env.remove(QStringLiteral("PRINTER"));
    env.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
    const auto run = [&](const QStringList& args) {
        const Outcome outcome = RunBrenvik(args, env);
        EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
    };
    run({"--print-stub", "2", record});
    run({"--print-summary", record, "01-01-2013", "01-31-2013"});
    run({"--print-summary", record});
    // Repeats the first command on purpose: the name is taken by then, so the page must go to a
    // second file ending in " (2)" and leave the first in place.
    run({"--print-stub", "2", record});
    QStringList made = QDir(home.file(QStringLiteral("Documents"))).entryList(QDir::Files);
    // Sorted by character code, where the space of " (2)" comes before the dot of ".pdf"; this is
    // why the second copy stands first in the expected list.
    made.sort();
    EXPECT_EQ(made,
              (QStringList{"John Doe paystub 01-31-2013 (2).pdf", "John Doe paystub 01-31-2013.pdf",
                           "John Doe summary 01-01-2013 to 01-31-2013.pdf",
                           "John Doe summary all stubs.pdf"}));
}

// The PDF that stands in for a missing printer is a new file of its own in
// the documents folder: a link there under its name, even one that leads
// nowhere (where a save through it would put the page outside the folder
// the message names), takes the name, and the page takes the next " (2)".
TEST_F(CommandLineTest, WithoutAPrinterThePdfNeverFollowsALinkInTheDocumentsFolder) {
    TempFolder home, elsewhere;
    const QString documents = home.file(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString taken = documents + QStringLiteral("/John Doe paystub 01-31-2013.pdf");
    // The target is never created. QFile::exists follows links and reports such a name as free, so
    // a check made with it alone would let the save go through the link.
    ASSERT_TRUE(QFile::link(elsewhere.file(QStringLiteral("planted.pdf")), taken));
    QProcessEnvironment env = BrenvikEnvironment(config.path());
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("CUPS_SERVER"), home.file(QStringLiteral("no-cups-here")));
    env.remove(QStringLiteral("PRINTER"));
    env.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
    const Outcome run = RunBrenvik({"--print-stub", "2", record}, env);
    const QString saved = documents + QStringLiteral("/John Doe paystub 01-31-2013 (2).pdf");
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "brenvik: No default printer is set up; the page was saved as " +
                           DisplayName(saved) + ".\n");
    EXPECT_TRUE(Contents(saved).startsWith("%PDF"));
    // The link must also survive: neither followed nor replaced by the page.
    EXPECT_TRUE(QFileInfo(taken).isSymLink());
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList())
        << "the page went through the link";
}

} // namespace
