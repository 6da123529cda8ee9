// brenvik --w2 YEAR ... --efw2 OUT.txt --pdf OUT.pdf, run as the installed
// program is run: its own process, a private configuration folder.

#include "RunBrenvik.h"
#include "TempFolder.h"
#include "UnsetRates.h"
#include "calc/Efw2File.h"
#include "records/EmployerFile.h"
#include "records/FileIO.h"
#include "records/RateSettings.h"
#include "records/RecordFile.h"
#include "records/TextForms.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A file that cannot be opened reads the same as an empty one, so the tests ask QFile::exists when
// they mean that a file is absent.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of each page of a PDF, as pdftotext reads it.
QStringList pdfPages(const QString& pdf) {
    QProcess p;
    // The "-" sends the text to standard output, and -layout keeps what stands side by side on the
    // page on one line, which the search for a box code and its amount relies on.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    // Each page ends in a form feed, so four pages split into five pieces, the last of them empty.
    // With no output at all the split still gives one piece, so removeLast has something to take
    // and the caller's page count fails instead.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    pages.removeLast(); // after the last form feed
    return pages;
}

// Gives each test a fresh firm of two employees, saved rates and an employer file, with the
// settings in a folder apart from the records. Tests change one of these and run the program
// against the result.
class W2Command : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(folder.file("firm")));
        // Stays without records, for the cases that need a folder with nothing in it or a path
        // below it that does not exist.
        ASSERT_TRUE(QDir().mkpath(folder.file("empty")));
        // Name, Social Security number and salary basis. The basis also decides below whether the
        // stubs carry withheld tax.
        const char* people[2][3] = {{"Mary Larsen", "123-45-6789", "1"},
                                    {"Rev. Karl Dahl", "567-89-0123", "3"}};
        for (const auto& p : people) {
            Module1 m;
            m.EmployeeInfo = {p[0], "12 Harbor Street", "Portland, ME 04101", p[1], "", ""};
            m.StubCount = 2;
            for (int n = 1; n <= 2; ++n) {
                m.stub(SalaryBasis, n) = QString::fromLatin1(p[2]);
                m.stub(SalRate, n) = QStringLiteral("20.00");
                // Two overtime hours at a rate of 20.00 carry a premium of 20.00, half the rate
                // for each hour. The two stubs together give the 40.00 that the tests look for as
                // Mary's TT.
                m.stub(OT, n) = QStringLiteral("2:00");
                m.stub(SalAmount, n) = QStringLiteral("1000.00");
                // 6.2 percent of 1000.00 is 62.00 and 1.45 percent is 14.50, in step with the
                // rates saved below. Karl, with basis 3, has both left empty, which makes him the
                // employee without Social Security.
                m.stub(SSwithheld, n) = p[2][0] == '1' ? QStringLiteral("62.00") : QString();
                m.stub(MedWithheld, n) = p[2][0] == '1' ? QStringLiteral("14.50") : QString();
                // The stub number serves as the month, so the paydates are January 15 and February
                // 15, both inside tax year 2026.
                m.stub(Paydate, n) = FormatDate(QDate(2026, n, 15));
            }
            m.RecordPath = folder.file(QStringLiteral("firm/%1 2026.pch").arg(p[0]));
            ASSERT_TRUE(SaveRecordFile(m));
            // Mary is at index 0 and Karl at 1, in both lists; tests pick a record by that index.
            // The bytes are kept as saved, to show later that a refused run left the records
            // alone.
            records << m.RecordPath;
            recordBytes << readBytes(m.RecordPath);
        }
        RateValues rates;
        rates.TxtSSpercent = QStringLiteral("6.2");
        rates.TxtMedpercent = QStringLiteral("1.45");
        rates.TxtSSmax = QStringLiteral("184500.00");
        rates.TxtMedMax = QStringLiteral("200000.00");
        rates.TxtMedMaxRate = QStringLiteral("0.9");
        // The program finds this file because run() names the same folder as XDG_CONFIG_HOME.
        // Without usable rates it refuses to run, so every test starts with them in place.
        ASSERT_TRUE(SaveRateSettings(rates, config.file(QStringLiteral("brenvik/paystub.ini"))));
        // Kept as a member so that a test can alter one field and save the whole again, here or
        // under another name.
        employer.EIN = QStringLiteral("12-3456789");
        employer.Name = QStringLiteral("Harbor Church");
        employer.Address = QStringLiteral("1 Harbor Street");
        employer.City = QStringLiteral("Portland");
        employer.State = QStringLiteral("ME");
        employer.ZIP = QStringLiteral("04101");
        employer.KindOfEmployer = QStringLiteral("T");
        employer.ContactName = QStringLiteral("Anna Berg");
        employer.ContactPhone = QStringLiteral("2075550100");
        employer.ContactEmail = QStringLiteral("anna@harbor.example.org");
        employer.BSOUserID = QStringLiteral("HRBR0001");
        ASSERT_TRUE(SaveEmployerFile(employer, employerFile()));
    }

    QString employerFile() const { return config.file(QStringLiteral("brenvik/employer.ini")); }

    Outcome run(const QStringList& args) {
        return RunBrenvik(args, BrenvikEnvironment(config.path()));
    }

    TempFolder folder, config;
    QStringList records;
    QList<QByteArray> recordBytes;
    EmployerDetails employer;
};

TEST_F(W2Command, WritesTheWageFileAndSaysNothing) {
    const QString out = folder.file(QStringLiteral("W2REPORT.txt"));
    const Outcome o = run({"--w2", "2026", folder.file("firm"), "--efw2", out});
    EXPECT_EQ(o.status, 0) << o.err.toStdString();
    EXPECT_TRUE(o.err.isEmpty()) << o.err.toStdString();
    EXPECT_TRUE(o.out.isEmpty());
    // Each record is 512 characters and a line end of two, so eight of them make 4112 bytes. The
    // offsets below count on this size, so a wrong one stops the test here.
    const QByteArray file = readBytes(out);
    // RA, RE, Mary's RW and RO (2 x 20.00 of overtime premium), Karl's RW, RT, RU, RF.
    ASSERT_EQ(file.size(), 8 * 514);
    QByteArray kinds;
    // Steps from record to record and gathers the two letters that open each one, so a single
    // comparison checks both which records there are and their order.
    for (qsizetype at = 0; at < file.size(); at += 514)
        kinds += file.mid(at, 2);
    EXPECT_EQ(kinds, "RARERWRORWRTRURF");
    // Record 3, counting from 0, is Mary's RO. The amount is in cents, filled with zeros to eleven
    // digits: 40.00 becomes 00000004000.
    EXPECT_EQ(file.mid(514 * 3 + 242, 11), "00000004000"); // Mary's TT, 40.00
    // The employer's EIN, 12-3456789, without its hyphen. Mary's Social Security number has the
    // same digits, but offset 2 lies in the first record, the RA.
    EXPECT_EQ(file.mid(2, 9), "123456789");
    for (const QString& r : records)
        EXPECT_TRUE(QFile::exists(r));
}

// Mary's page of copies (her 40.00 of overtime premium in box 12 as TT),
// Karl's (no Social Security), one page of Copy D for both, the W-3.
TEST_F(W2Command, WritesTheCopiesAsAPdfAndSaysNothing) {
    const QString pdf = folder.file(QStringLiteral("copies.pdf"));
    const Outcome o = run({"--w2", "2026", folder.file("firm"), "--pdf", pdf});
    EXPECT_EQ(o.status, 0) << o.err.toStdString();
    EXPECT_TRUE(o.err.isEmpty()) << o.err.toStdString();
    EXPECT_TRUE(o.out.isEmpty());
    const QStringList pages = pdfPages(pdf);
    // Stops the test on a wrong count, since the lines below index the pages directly.
    ASSERT_EQ(pages.size(), 4);
    EXPECT_TRUE(pages[0].contains(u"Larsen"));
    // One match for each of the four copies on the page. The pattern allows any number of spaces
    // between code and amount, as the layout sets them.
    EXPECT_EQ(pages[0].count(QRegularExpression(QStringLiteral("\\bTT +40\\.00\\b"))), 4)
        << pages[0].toStdString();
    EXPECT_EQ(pages[0].count(u"Form W-2 Wage and Tax Statement"), 4);
    EXPECT_TRUE(pages[1].contains(u"Dahl"));
    EXPECT_EQ(pages[2].count(u"Copy D—For Employer"), 2);
    EXPECT_TRUE(pages[3].contains(u"Form W-3 figures, tax year 2026"));
    EXPECT_FALSE(pages.join(QString()).contains(u"Draft"));
}

// While a problem stands the copies are still written, marked Draft, and
// the wage file is not; each problem is a line, and the status is 1.
TEST_F(W2Command, AProblemLeavesTheWageFileUnwrittenAndTheCopiesADraft) {
    // SetUp saved this file, so taking it away leaves one problem and everything else in order.
    ASSERT_TRUE(QFile::remove(employerFile()));
    const QString pdf = folder.file(QStringLiteral("copies.pdf"));
    const QString out = folder.file(QStringLiteral("W2REPORT.txt"));
    const Outcome o = run({"--w2", "2026", folder.file("firm"), "--pdf", pdf, "--efw2", out});
    EXPECT_EQ(o.status, 1);
    // The whole text is compared, so a further message would fail the test. The line about the
    // drafts comes after the problem itself.
    EXPECT_EQ(o.err.toStdString(),
              QStringLiteral("brenvik: There is no employer file %1: fill in Employer . . . "
                             "in the Employer Reports window.\n"
                             "brenvik: The copies in %2 are marked Draft until these "
                             "problems are mended.\n")
                  .arg(DisplayName(employerFile()), DisplayName(pdf))
                  .toStdString());
    EXPECT_FALSE(QFile::exists(out));
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 4);
    // The mark must be the first text on every page, the W-3 figures included.
    for (const QString& page : pages)
        EXPECT_TRUE(page.trimmed().startsWith(u"Draft")) << page.left(200).toStdString();
}

TEST_F(W2Command, AnotherEmployerFileIsRead) {
    employer.Name = QStringLiteral("Harbor Chapel");
    const QString other = folder.file(QStringLiteral("chapel.ini"));
    ASSERT_TRUE(SaveEmployerFile(employer, other));
    const QString out = folder.file(QStringLiteral("chapel.txt"));
    // The records are named one by one here instead of by their folder. The usual employer file is
    // still in place, so the name in the output shows which of the two was read.
    const Outcome o =
        run({"--w2", "2026", records[0], records[1], "--efw2", out, "--employer", other});
    EXPECT_EQ(o.status, 0) << o.err.toStdString();
    // The name is written in capitals. "HARBOR CHURCH" is also 13 characters long, so the usual
    // file's name would fill this same slice and fail the comparison.
    EXPECT_EQ(readBytes(out).mid(37, 13), "HARBOR CHAPEL");
}

struct RefusalCase {
    QStringList args; // %out, %firm, %record, %employer and %empty stand for the test's files
    int status;
    const char* message;
};

TEST_F(W2Command, ErrorsSayWhatIsWrongAndWriteNothing) {
    const QString out = folder.file(QStringLiteral("out.txt"));
    // Status 2 marks a command line that is incomplete or has an unknown option; status 1 marks a
    // request that is well formed but refused. The year "2O26" has a letter O in place of the
    // zero.
    const RefusalCase cases[] = {
        {{"--w2"}, 2, "--w2 takes a year and the records"},
        {{"--w2", "2026", "%firm"}, 2, "--w2 needs --efw2 OUT.txt"},
        {{"--w2", "2026", "%firm", "--pdf", "%out", "--efw2", "%out"},
         1,
         "is named for both the copies and the wage file"},
        {{"--w2", "2026", "%firm", "--pdf", "%record"}, 1, "is one of the records"},
        {{"--w2", "2026", "%firm", "--pdf", "%employer"}, 1, "is the employer file"},
        {{"--w2", "2025", "%firm", "--pdf", "%out"}, 1, "Form W-2 of tax year 2026 only"},
        {{"--w2", "2026", "%firm", "--pdf", "%empty/no/out.pdf"}, 1, "does not exist"},
        {{"--w2", "2026", "%firm", "--efw2"}, 2, "Missing value after '--efw2'"},
        {{"--w2", "2O26", "%firm", "--efw2", "%out"}, 1, "2O26 is not a year, as 2026."},
        {{"--w2", "2026", "%empty", "--efw2", "%out"}, 1, "No pay-year records were found"},
        {{"--w2", "2026", "%firm", "--efw2", "%record"}, 1, "is one of the records"},
        {{"--w2", "2026", "%firm", "--efw2", "%employer"}, 1, "is the employer file"},
        {{"--w2", "2026", "%firm", "--efw2", "%out", "--employer", "%empty/none.ini"},
         1,
         "There is no employer file"},
        {{"--w2", "2025", "%firm", "--efw2", "%out"}, 1, "rules of tax year 2026 only"},
        {{"--w2", "2026", "%firm", "--efw2", "%empty/no/out.txt"}, 1, "does not exist"},
        {{"--w2", "2026", "%firm", "--efw2", "%out", "--csv", "%out"}, 2, "Unknown option 'csv'"},
    };
    for (const RefusalCase& c : cases) {
        QStringList args;
        // Taken by value because replace() changes the string in place and the table is const. No
        // placeholder is the beginning of another, so the order of the replacements does not
        // matter.
        for (QString a : c.args)
            args << a.replace(QStringLiteral("%out"), out)
                        .replace(QStringLiteral("%firm"), folder.file("firm"))
                        .replace(QStringLiteral("%record"), records[0])
                        .replace(QStringLiteral("%employer"), employerFile())
                        .replace(QStringLiteral("%empty"), folder.file("empty"));
        SCOPED_TRACE(args.join(u' ').toStdString());
        // Read before each run, because some cases name the employer file itself as the output and
        // it must come through unchanged.
        const QByteArray employerBytes = readBytes(employerFile());
        const Outcome o = run(args);
        EXPECT_EQ(o.status, c.status);
        EXPECT_TRUE(o.err.startsWith(u"brenvik: ")) << o.err.toStdString();
        EXPECT_TRUE(o.err.contains(QString::fromUtf8(c.message))) << o.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
        EXPECT_EQ(readBytes(employerFile()), employerBytes);
        // Compared with the bytes kept in SetUp, so harm done by any earlier case would show as
        // well.
        for (int i = 0; i < records.size(); ++i)
            EXPECT_EQ(readBytes(records[i]), recordBytes[i]);
    }
}

// Without usable rate settings the figures would count no Social Security
// tax: refused as the employer report refuses, neither output written.
TEST_F(W2Command, WithoutRateSettingsNothingIsWritten) {
    // The same path SetUp saved the rates to; each case replaces that file or removes it.
    const QString settings = config.file(QStringLiteral("brenvik/paystub.ini"));
    const UnsetRates cases[] = {
        {"no file", std::nullopt},
        {"an empty file", QByteArray()},
        {"a percent of 0",
         QByteArray("\"0\",\"1.45\",\"184500.00\",\"Harbor\",\"200000.00\",\"0.9\"\r\n")},
    };
    const QString txt = folder.file(QStringLiteral("out.txt"));
    const QString pdf = folder.file(QStringLiteral("out.pdf"));
    for (const UnsetRates& c : cases) {
        PutRateSettings(settings, c);
        // Both outputs are asked for, so one run shows that neither is written, not even the
        // copies as a draft.
        const Outcome o = run({"--w2", "2026", folder.file("firm"), "--efw2", txt, "--pdf", pdf});
        EXPECT_EQ(o.status, 1) << c.name;
        EXPECT_EQ(o.err, NoRateSettingsError(settings)) << c.name;
        EXPECT_FALSE(QFile::exists(txt)) << c.name;
        EXPECT_FALSE(QFile::exists(pdf)) << c.name;
    }
}

TEST_F(W2Command, EachProblemIsALineOnStandardError) {
    Module1 m;
    // The path must be set before loading, which reads from it. Loading first keeps Karl's stubs,
    // so just the two header fields changed below are wrong when the record is saved back.
    m.RecordPath = records[1];
    ASSERT_TRUE(LoadRecordFile(m));
    m.EmployeeInfo[HeaderName] = QStringLiteral("Dahl");
    // One digit short: eight instead of nine.
    m.EmployeeInfo[HeaderSocSec] = QStringLiteral("567-89-012");
    ASSERT_TRUE(SaveRecordFile(m));
    employer.EIN = QStringLiteral("07-1234567");
    ASSERT_TRUE(SaveEmployerFile(employer, employerFile()));
    const QString out = folder.file(QStringLiteral("out.txt"));
    const Outcome o = run({"--w2", "2026", folder.file("firm"), "--efw2", out});
    EXPECT_EQ(o.status, 1);
    const QString where = DisplayName(records[1]);
    // The employer's problem comes first, then the record's, number before name. Both record lines
    // use %2, which arg() fills in at each place. No line speaks of drafts, since no copies were
    // asked for.
    EXPECT_EQ(o.err,
              QStringLiteral("brenvik: Employer file %1: An EIN that begins with 07 is not one the "
                             "SSA accepts; check the number on the IRS's letter.\n"
                             "brenvik: Dahl (%2): the Social Security number \"567-89-012\" is not "
                             "nine digits.\n"
                             "brenvik: Dahl (%2): the name \"Dahl\" does not split into a first "
                             "and a last name.\n")
                  .arg(DisplayName(employerFile()), where));
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
