// brenvik --employer-report, run as the installed program is run: the
// executable in a process of its own, with a private configuration folder.

#include "PageLines.h"
#include "PdfText.h"
#include "RunBrenvik.h"
#include "TempFolder.h"
#include "UnsetRates.h"
#include "calc/EmployerReport.h"
#include "calc/EmployerReportCsv.h"
#include "printing/PrintEmployerReport.h"
#include "printing/Printout.h"
#include "printing/RecordingPage.h"
#include "records/FileIO.h"
#include "records/RateSettings.h"
#include "records/RecordFile.h"
#include "records/TextForms.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Saves three employees with six paydays each in 2013 as real record files, and the rates in a
// private configuration folder. The hashes are taken last, once the records are written, so a test
// can compare them after its runs and see that the program left the records as they were.
class EmployerReportCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(folder.file("firm")));
        // The names are deliberately out of alphabetical order: records[0] is Mary, [1] John and
        // [2] Karl, while a folder is read by name as John, Karl, Mary.
        const char* names[] = {"Mary Larsen", "John Berg", "Karl Dahl"};
        for (int e = 0; e < 3; ++e) {
            Module1 m;
            m.EmployeeInfo = {
                names[e], "1 Main St", "Springfield", "123-45-678" + QString::number(e), "", ""};
            m.StubCount = 6;
            for (int n = 1; n <= 6; ++n) {
                // Each payday has an amount of its own, so a stub that is missed or counted twice
                // shows in the sums: employee 0 has 1000.01 at n = 1, and employee 2 has 3000.06
                // at n = 6.
                m.stub(SalAmount, n) = FormatAmount(Exact::ratio(100000 * (e + 1) + n, 100));
                m.stub(SSwithheld, n) = QStringLiteral("62.00");
                m.stub(MedWithheld, n) = QStringLiteral("14.50");
                m.stub(FedTax, n) = QStringLiteral("100.00");
                m.stub(SalaryBasis, n) = e == 2 ? QStringLiteral("3") : QStringLiteral("1");
                // The months run 1, 3, 5, 7, 9, 11, so the first quarter holds two paydays,
                // January 15 and March 15, and January holds one.
                m.stub(Paydate, n) = FormatDate(QDate(2013, 2 * n - 1, 15));
            }
            m.RecordPath = folder.file(QStringLiteral("firm/%1 2013.pch").arg(names[e]));
            ASSERT_TRUE(SaveRecordFile(m));
            records << m.RecordPath;
        }
        rates.TxtCompany = QStringLiteral("Acme Tools");
        rates.TxtSSpercent = QStringLiteral("6.2");
        rates.TxtMedpercent = QStringLiteral("1.45");
        // The limits are low enough for these small records to reach one of them: the salaries add
        // up to 6000.21, 12000.21 and 18000.21, so two employees pass 10000.00 in the year and
        // none passes 20000.00.
        rates.TxtSSmax = QStringLiteral("10000.00");
        rates.TxtMedMax = QStringLiteral("20000.00");
        rates.TxtMedMaxRate = QStringLiteral("0.9");
        // The settings go where the program looks for them when it is run with this configuration
        // folder.
        ASSERT_TRUE(SaveRateSettings(rates, config.file(QStringLiteral("brenvik/paystub.ini"))));
        hashes = recordHashes();
    }

    // Reads the files afresh at each call, in the order of `records`, so two results can be
    // compared as whole lists. A file that cannot be opened is reported with EXPECT, because
    // ASSERT returns without a value and cannot be used in a function that returns one.
    QList<QByteArray> recordHashes() const {
        QList<QByteArray> out;
        for (const QString& r : records) {
            QFile f(r);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            out << QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
        }
        return out;
    }

    // Runs the program with the fixture's configuration folder, so the saved rates are the ones
    // the expected report is built from.
    Outcome brenvik(const QStringList& args) {
        return RunBrenvik(args, BrenvikEnvironment(config.path()));
    }

    // Builds the same report inside the test, from the same files and rates, so the tests compare
    // the command with the report code instead of with figures typed in. The order of `files` must
    // be the order in which the command reads them.
    EmployerReport expected(QDate from, QDate to, const QStringList& files) const {
        return BuildEmployerReport(files, from, to, rates, {}, QDate::currentDate());
    }

    TempFolder folder, config;
    QStringList records;
    QList<QByteArray> hashes;
    RateValues rates;
};

TEST_F(EmployerReportCommand, AFolderAndAFileGiveTheReportAsCsv) {
    const QString csv = folder.file("q1.csv");
    const QString other = folder.file("extra.pch");
    // A copy of Mary's record outside the folder: it is reached because it is named on the command
    // line, and it is expected as a fourth record although its contents repeat the first.
    ASSERT_TRUE(QFile::copy(records[0], other));
    const Outcome run = brenvik({"--employer-report", "01-01-2013", "03-31-2013",
                                 folder.file("firm"), other, "--csv", csv});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, u"");
    EXPECT_EQ(run.err, u"");
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The folder's records by name, then the file named after it.
    const QStringList files = {records[1], records[2], records[0], other};
    EXPECT_EQ(f.readAll(),
              EmployerReportCsv(expected(QDate(2013, 1, 1), QDate(2013, 3, 31), files)));
    EXPECT_EQ(recordHashes(), hashes) << "the records are never written";
}

TEST_F(EmployerReportCommand, PdfShowsThePagesOfTheReport) {
    const QString pdf = folder.file("year.pdf");
    // An empty file with a record's extension is picked up from the folder but cannot be read as a
    // record.
    QFile broken(folder.file("firm/broken.pch"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.close();
    const Outcome run = brenvik(
        {"--employer-report", "01-01-2013", "12-31-2013", folder.file("firm"), "--pdf", pdf});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // The record it could not read is said on standard error as well.
    EXPECT_EQ(run.err, "brenvik: Not counted: " + DisplayName(broken.fileName()) +
                           " is not a complete pay-year record.\n");

    // Draws the expected report on a recording page to have lines to compare with the PDF.
    // RecordFilesFor lists the folder again with the broken file in it, so the expected report is
    // built from the same files as the command's.
    RecordingPage page;
    ASSERT_TRUE(PrintEmployerReport(
        expected(QDate(2013, 1, 1), QDate(2013, 12, 31), RecordFilesFor({folder.file("firm")})),
        page));
    // Landscape letter pages, read back in columns of 10 points.
    QProcess info;
    // pdfinfo and pdftotext are programs of their own and must be installed where the test runs.
    // The page is 792 points wide and 612 high, letter paper on its side.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    EXPECT_TRUE(
        QString::fromUtf8(info.readAllStandardOutput()).contains(u"792 x 612 pts (letter)"));
    QProcess p;
    // A fixed pitch of 6 points for each character keeps the columns of the page in place in the
    // text, so its lines can be compared with the recorded ones.
    p.start(QStringLiteral("pdftotext"),
            {"-layout", "-fixed", "6", "-W", "792", "-H", "612", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page.
    pages.removeLast();
    // An ASSERT, because the loop below takes pages[d] for each recorded page and would run past
    // the end if the PDF had fewer.
    ASSERT_EQ(pages.size(), page.documentsBegun());
    for (int d = 0; d < page.documentsBegun(); ++d) {
        QStringList shown;
        for (QString line : pages[d].split(u'\n')) {
            // Spaces at the end of a line and empty lines come from the text layout and not from
            // the report, so they are dropped before comparing.
            while (line.endsWith(u' '))
                line.chop(1);
            if (!line.isEmpty())
                shown << line;
        }
        ExpectLines(shown, RecordedOnPdf(page, d, 10));
    }
    // The range covers the whole of 2013, for which the report includes the wage statements of the
    // year.
    EXPECT_TRUE(pages.join(u'\n').contains(u"Wage statements (W-2) for 2013"));
}

// --schedule-b adds Schedule B to the CSV and a page of its own to the PDF,
// naming the employer as the employer file beside the rate settings does.
TEST_F(EmployerReportCommand, ScheduleBIsAddedToTheCsvAndThePdf) {
    const QString employer = config.file(QStringLiteral("brenvik/employer.ini"));
    QFile f(employer);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The name differs from the Acme Tools of the rate settings, so the two sources can be told
    // apart in the output.
    f.write("[Employer]\r\nEIN=36-1234567\r\nName=Acme Tools Inc.\r\n");
    f.close();
    const QString csv = folder.file("q1.csv");
    const Outcome run = brenvik({"--employer-report", "01-01-2013", "03-31-2013",
                                 folder.file("firm"), "--schedule-b", "--csv", csv});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, u"");
    EmployerReport q1 =
        expected(QDate(2013, 1, 1), QDate(2013, 3, 31), RecordFilesFor({folder.file("firm")}));
    // Schedule B belongs to a calendar quarter, so the test stops here if January 1 to March 31
    // was not recognised as one.
    ASSERT_TRUE(q1.quarter);
    AskForScheduleB(q1, employer);
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Compared as text rather than bytes, so that a failure prints the two reports readably.
    EXPECT_EQ(QString::fromUtf8(bytes), QString::fromUtf8(EmployerReportCsv(q1)));
    // The line ends on both sides pin the whole line: a longer number or other text before the
    // label would not match. These checks on fixed text also catch a mistake that the command and
    // the expected report share.
    EXPECT_TRUE(bytes.contains("\r\nEmployer identification number (EIN),36-1234567\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n01-15-2013,1,15,")) << "the one payday of January";

    const QString pdf = folder.file("q1.pdf");
    // The PDF must have been written before pdftotext is given it.
    ASSERT_EQ(brenvik({"--employer-report", "01-01-2013", "03-31-2013", folder.file("firm"),
                       "--schedule-b", "--pdf", pdf})
                  .status,
              0);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    // Here the empty piece after the last form feed is kept, so the last page is at size() - 2;
    // with fewer than two pieces that index would be negative.
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[pages.size() - 2].contains(
        u"Schedule B (Form 941): Report of Tax Liability for Semiweekly Schedule Depositors"));
    EXPECT_TRUE(pages[pages.size() - 2].contains(u"36-1234567"));
    EXPECT_EQ(recordHashes(), hashes);
}

// Without saved rates the worksheet would count no Social Security tax,
// every wage above a threshold of 0 and the whole withholding as fractions
// of cents: the report is refused and nothing is written.
TEST_F(EmployerReportCommand, WithoutRateSettingsTheReportIsRefused) {
    const QString csv = folder.file("q1.csv");
    // Three ways of having no usable rates: no settings file, a file with nothing in it, and a
    // file that is complete but for a first percentage of 0. They must lead to the same refusal.
    const UnsetRates cases[] = {
        {"no file", std::nullopt},
        {"an empty file", QByteArray()},
        {"a percent of 0",
         QByteArray("\"0\",\"1.45\",\"168600.00\",\"Acme Tools\",\"200000.00\",\"0.9\"\r\n")},
    };
    for (const UnsetRates& c : cases) {
        // A new home for each case, so the settings one case writes are not there for the next,
        // above all for the case of no file.
        const TempFolder home;
        const QString path = home.file(QStringLiteral("brenvik/paystub.ini"));
        PutRateSettings(path, c);
        const Outcome run = RunBrenvik(
            {"--employer-report", "01-01-2013", "03-31-2013", folder.file("firm"), "--csv", csv},
            BrenvikEnvironment(home.path()));
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.err, NoRateSettingsError(path)) << c.name;
        // The refusal must come before the output file is created, or an empty report would be
        // left behind.
        EXPECT_FALSE(QFileInfo::exists(csv)) << c.name;
    }
    // A settings file that cannot be read says why.
    ASSERT_TRUE(QFile::remove(config.file(QStringLiteral("brenvik/paystub.ini"))));
    // A folder in the place of the settings file exists but cannot be opened as a file, which sets
    // this case apart from the missing file above. The file has to be removed first, since mkpath
    // cannot make a folder where a file stands.
    ASSERT_TRUE(QDir().mkpath(config.file(QStringLiteral("brenvik/paystub.ini"))));
    const Outcome run = brenvik(
        {"--employer-report", "01-01-2013", "03-31-2013", folder.file("firm"), "--csv", csv});
    EXPECT_EQ(run.status, 1);
    // Just the start is compared, as the reason that follows it is left open here.
    EXPECT_TRUE(run.err.startsWith("brenvik: Could not open " +
                                   DisplayName(config.file("brenvik/paystub.ini"))))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(csv));
    EXPECT_EQ(recordHashes(), hashes);
}

// A stored rate that is no figure ("6,2" read leniently is 6) would make a
// worksheet at the wrong percent without a word: the report names it and is
// refused, while separators in their places are read as the main screen
// reads them.
TEST_F(EmployerReportCommand, ARateSettingThatIsNoFigureIsRefused) {
    const QString csv = folder.file("q1.csv");
    // The first case has a comma where the decimal point belongs. The second has the letter O in
    // place of zeros in two values, and both must be named in the one refusal. The third has
    // commas between thousands, which are accepted, so its report is made.
    const struct {
        const char* settings;
        QString refusal; // empty: the report is made
    } cases[] = {
        {R"("6,2","1.45","168600.00","Acme Tools","200000.00","0.9")",
         "Employee Social Security % holds 6,2, which is not a percentage."},
        {R"("6.2","1.45","168600.00","Acme Tools","2OO000.00","O.9")",
         "Additional Medicare Tax  kicks in at holds 2OO000.00, which is not an amount. "
         "Additional Medicare Tax Rate holds O.9, which is not a percentage."},
        {R"("6.2","1.45","168,600.00","Acme Tools","200,000.00","0.9")", QString()},
    };
    for (const auto& c : cases) {
        const TempFolder home;
        const QString path = home.file(QStringLiteral("brenvik/paystub.ini"));
        ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("brenvik"))));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(c.settings) + "\r\n");
        f.close();
        // The cases share one output path, so a report left by an earlier case must not be taken
        // for this one's.
        QFile::remove(csv);
        const Outcome run = RunBrenvik(
            {"--employer-report", "01-01-2013", "03-31-2013", folder.file("firm"), "--csv", csv},
            BrenvikEnvironment(home.path()));
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(run.status, 0) << c.settings << run.err.toStdString();
            QFile written(csv);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.settings;
            // The worksheet's rate is twice the stored 6.2, which shows that the percentage was
            // read in full: a 6 would have given 12.
            EXPECT_TRUE(written.readAll().contains("Social security tax (x 12.4 %)")) << c.settings;
            continue;
        }
        EXPECT_EQ(run.status, 1) << c.settings;
        // The whole message is compared: it names the settings file, each bad value with its
        // label, and what the user can do.
        EXPECT_EQ(run.err, "brenvik: The rate settings (" + DisplayName(path) + ") hold a rate " +
                               "that is not a figure: " + c.refusal +
                               " Set the rates on the main screen and save them first.\n")
            << c.settings;
        EXPECT_FALSE(QFileInfo::exists(csv)) << c.settings;
    }
    EXPECT_EQ(recordHashes(), hashes);
}

TEST_F(EmployerReportCommand, FailuresEndWithOneLineAndTheirStatus) {
    const QString empty = folder.file("empty");
    ASSERT_TRUE(QDir().mkpath(empty));
    const QString firm = folder.file("firm");
    // Status 2 is for a command line that does not fit the command: missing records, an unknown
    // option, or two outputs at once. Status 1 is for one that is well formed but cannot be
    // carried out, such as an impossible date, dates in the wrong order, a folder without records
    // or an output that must not be written. An output named new.PCH is refused for its extension
    // alone, in capitals too and although no such file exists.
    const struct {
        QStringList args;
        int status;
        QString message;
    } cases[] = {
        {{"--employer-report"}, 2, "--employer-report takes two dates and the records"},
        {{"--employer-report", "01-01-2013", "03-31-2013"}, 2, "--employer-report takes two"},
        {{"--employer-report", "01-01-2013", "03-31-2013", firm, "--pdf", "a.pdf", "--csv",
          "a.csv"},
         2,
         "--pdf and --csv cannot be used together."},
        {{"--employer-report", "01-01-2013", "03-31-2013", firm, "--bogus"},
         2,
         "Unknown option 'bogus'."},
        {{"--employer-report", "13-45-2013", "03-31-2013", firm}, 1, "13-45-2013 is not a date."},
        {{"--employer-report", "04-01-2013", "03-31-2013", firm},
         1,
         "The first date, 04-01-2013, comes after the last, 03-31-2013."},
        {{"--employer-report", "01-01-2013", "12-31-2013", firm, "--schedule-b"},
         1,
         "Schedule B (Form 941) is made for one calendar quarter, and 01-01-2013 to 12-31-2013 "
         "is not one: give its first and last days, such as 07-01-2013 09-30-2013."},
        {{"--employer-report", "01-01-2013", "03-31-2013", empty},
         1,
         "No pay-year records were found in " + empty + "."},
        {{"--employer-report", "01-01-2013", "03-31-2013", firm, "--csv", records[0]},
         1,
         DisplayName(records[0]) + " is one of the records; name another file for the report."},
        {{"--employer-report", "01-01-2013", "03-31-2013", firm, "--pdf", folder.file("new.PCH")},
         1,
         DisplayName(folder.file("new.PCH")) +
             " looks like a pay-year record; the report must not replace one."},
        {{"--employer-report", "01-01-2013", "03-31-2013", firm, "--csv",
          folder.file("no such folder/x.csv")},
         1,
         "Could not save " + DisplayName(folder.file("no such folder/x.csv")) + ": "},
    };
    for (const auto& c : cases) {
        const Outcome run = brenvik(c.args);
        const std::string args = c.args.join(' ').toStdString();
        EXPECT_EQ(run.status, c.status) << args;
        EXPECT_TRUE(run.out.isEmpty()) << args;
        // `message` is the start of what is said: some cases give just the first words, and the
        // last stops before the reason the file could not be saved.
        EXPECT_TRUE(run.err.startsWith("brenvik: " + c.message)) << args << "\n"
                                                                 << run.err.toStdString();
        // Exactly one line break means that no usage text or second message follows the error.
        EXPECT_EQ(run.err.count(u'\n'), 1) << args;
    }
    // One case names a record as the output file, so this also shows that the refusal came before
    // the record was opened for writing.
    EXPECT_EQ(recordHashes(), hashes);
}

} // namespace
