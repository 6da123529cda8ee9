/*
 * Runs print jobs through the real page and printer code and reads back what came out, as text
 * lines, word positions or pixels of a PDF, or as a completed job in a print queue. FillRecord
 * supplies a record with one stub, and PrintStubOn draws that stub on whichever page it is handed,
 * so one job can go both to a RecordingPage and to a PDF and the two can be compared.
 * LinkedPrinter().run joins a target, a job name and a drawing callback, and returns a message for
 * the user or an error. The file naming tests share a fixture that moves HOME to a temporary
 * folder.
 */
#include "printing/QtPage.h"

#include "PageLines.h"
#include "PdfText.h"
#include "TempFolder.h"
#include "printing/FormTestPage.h"
#include "printing/LinkedPrinter.h"
#include "printing/PrintPaystub.h"
#include "printing/RecordingPage.h"
#include "records/FileIO.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Painting needs the GUI application (fonts), and the print preview its
// widgets; the tests run without a display.
class GuiApplication : public ::testing::Environment {
public:
    // QApplication keeps references to the argc and argv it is given, so they are members that
    // outlive this call and not locals.
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    // Declared ahead of app_, so that they are destroyed after it. The name is a writable array
    // because argv holds plain char pointers, and the list ends in nullptr as the one for main
    // does.
    int argc_ = 1;
    char name_[16] = "printing_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};
// The call runs while statics are initialised, before any test starts. Googletest takes ownership
// of the environment and deletes it, so nothing here may; the variable exists only to make the
// call happen.
[[maybe_unused]] ::testing::Environment* const kGui =
    ::testing::AddGlobalTestEnvironment(new GuiApplication);

// The figures agree with one another: 40 hours at 25.00 make 1000.00, and less 62.00, 14.50,
// 100.00 and 10.00 that leaves 813.50. Apart from the company name the rates keep their defaults.
// Tests match these texts on the page and in file names, so a changed value has to be changed
// there too.
void FillRecord(Module1& state, RateValues& rates) {
    state.EmployeeInfo = {"John Doe",    "12 Elm Street", "Brenvik, MN 55555",
                          "123-45-6789", "01-15-2010",    ""};
    rates.TxtCompany = QStringLiteral("Acme Tools");
    // Writes to slot 1 alone, the slot that StubCount and CurrentStub below agree with and that
    // PrintStubOn asks for.
    auto set = [&](int field, const char* text) { state.stub(field, 1) = QString::fromUtf8(text); };
    set(Holder1, "Union dues");
    set(Amount1, "10.00");
    set(SSwithheld, "62.00");
    set(MedWithheld, "14.50");
    set(FedTax, "100.00");
    set(SalAmount, "1000.00");
    set(NetCheck, "813.50");
    set(HoursWorked, "40:00");
    set(SalRate, "25.00");
    set(Paydate, "01-31-2013");
    set(PrevHours, "8:00");
    set(VacEarned, "4:00");
    set(VacLeft, "12:00");
    set(VacMax, "80:00");
    set(AssignedHours, "40:00");
    state.StubCount = 1;
    state.CurrentStub = 1;
}

// Stub 1 as the print-stub dialog prints it, Hourly, on `page`.
std::expected<void, QString> PrintStubOn(const Module1& state, const RateValues& rates,
                                         const QString& range, const QString& copies,
                                         TextPage& page) {
    // The job is passed on still inside its std::expected, so a failure to build it and a failure
    // to draw it reach the caller as the same kind of error. The fixed date keeps the day of the
    // run out of the result.
    return RunJobOn(PaystubPrintJob(state, rates, 1, {range, true}, copies, QDate(2013, 1, 31)),
                    page);
}

TEST(QtPage, CourierNewIsAFixedPitchFontWithTheRecordedLineSpacing) {
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(10);
    const QFontInfo info(f);
    EXPECT_TRUE(info.fixedPitch()) << info.family().toStdString();
    // Qt reports the font it really found, not the one asked for. The column arithmetic in these
    // tests rests on this font's character width of 0.6 of the point size.
    EXPECT_EQ(info.family(), u"Liberation Mono");

    // The recording page's line spacing is the one the printer page measures,
    // so both take the same whole-inch mark.
    TempFolder folder;
    QtPage page(PdfPrintTarget(folder.file(QStringLiteral("lines.pdf"))), QStringLiteral("lines"));
    page.setFontName(QStringLiteral("Courier New"));
    // An empty line printed from the 1 inch mark moves the position by exactly one line, so the
    // difference is the line spacing in inches. At 12 points that is 12/72, a sixth of an inch,
    // times the recorded factor; half a percent either way is let through.
    for (double points : {10.0, 12.0}) {
        page.setFontSize(points);
        page.setVerticalPosition(1.0);
        page.print({}, LineEnd::End);
        EXPECT_NEAR(page.verticalPosition() - 1.0, kCourierLineSpacingPerPoint * points / 72,
                    0.005 * kCourierLineSpacingPerPoint * points / 72)
            << points;
    }
    EXPECT_TRUE(page.finish());
}

TEST(QtPage, PaystubPdfShowsTheRecordedLinesInTheirColumns) {
    Module1 state;
    RateValues rates;
    FillRecord(state, rates);
    const QString range = QStringLiteral("01-16-2013 to 01-31-2013");
    RecordingPage recorded;
    ASSERT_TRUE(PrintStubOn(state, rates, range, "1", recorded));

    TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("stub.pdf"));
    // The same stub, range and copies as on the recording page above, so that any difference lies
    // in the PDF and not in the job.
    const auto result =
        LinkedPrinter().run(PdfPrintTarget(pdf), QStringLiteral("paystub"),
                            [&](TextPage& p) { return PrintStubOn(state, rates, range, "1", p); });
    ASSERT_TRUE(result) << result.error().toStdString();
    // An empty message means that the file was saved and there is nothing to tell the user.
    EXPECT_EQ(*result, u"");
    ExpectPaystubPdfShows(pdf, recorded);
    // The exact counts, 3 lines at 12 points and 16 at 10, keep the comparison above from passing
    // because the recording held no lines.
    EXPECT_EQ(RecordedOnPdf(recorded, 0, 12).size(), 3);
    EXPECT_EQ(RecordedOnPdf(recorded, 0, 10).size(), 16);
}

// A character that "Courier New" (Liberation Mono) lacks is drawn from a
// font that has it, and every character of the text, before and after it,
// still stands in its own column.
TEST(QtPage, ACharacterTheFontLacksComesFromAnotherFontInItsColumn) {
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "no font with a check mark is installed";
    TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("mark.pdf"));
    QtPage page(PdfPrintTarget(pdf), QStringLiteral("mark"));
    page.setFontName(QStringLiteral("Courier New"));
    page.setFontSize(10);
    page.setVerticalPosition(1.0);
    page.print({Tab{5}, QString::fromUtf8("Paid \u2713 12.00"), Tab{30}, "Net 9.50"}, LineEnd::End);
    ASSERT_TRUE(page.finish());
    const std::vector<QStringList> pages = PdfPages(pdf, 10);
    ASSERT_EQ(pages.size(), 1u);
    // A 10 point character is 0.6 * 10 / 72, or 1/12 inch, wide, so the half-inch margin is 6
    // columns. The cast cuts off the fraction; adding 0.5 first makes it round to the nearest
    // column.
    const int margin = static_cast<int>(kPdfMarginInches / (0.6 * 10 / 72) + 0.5);
    // Tab columns count from 1, so Tab{5} leaves 4 blanks after the margin. The first text has 12
    // characters and fills columns 5 to 16, which leaves 30 - 5 - 12 = 13 blanks before column 30.
    // A check mark of another width that pushed the text along would change that gap.
    EXPECT_EQ(pages[0],
              QStringList{QString(margin + 4, u' ') + QString::fromUtf8("Paid \u2713 12.00") +
                          QString(30 - 5 - 12, u' ') + "Net 9.50"});
}

// Gives each test a home folder of its own, so that no PDF lands in the real Documents folder and
// a name taken in one test cannot add " (2)" to a name in another.
class PdfInsteadOfPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        oldHome_ = qgetenv("HOME");
        qputenv("HOME", home_.path().toUtf8());
    }
    // The environment belongs to the whole process, so the old value goes back before the next
    // test runs.
    void TearDown() override { qputenv("HOME", oldHome_); }
    QString documents() const { return home_.file(QStringLiteral("Documents")); }

    TempFolder home_;
    QByteArray oldHome_;
};

TEST_F(PdfInsteadOfPrinter, NamesTheFileAfterEmployeePrintoutAndDate) {
    const QDate day(2013, 1, 31);
    // With a printer name the target is that printer; the cases below pass an empty one and get a
    // PDF path.
    EXPECT_EQ(PrintTargetFor(QStringLiteral("Office"), QStringLiteral("John Doe"), "paystub", day)
                  .printerName,
              u"Office");
    // A slash, a colon and an asterisk each become an underscore, leading dots are dropped, and an
    // empty name is replaced by Brenvik.
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"John Doe", "John Doe paystub 01-31-2013.pdf"},
        {"A/B: C*D", "A_B_ C_D paystub 01-31-2013.pdf"},
        {"..hidden", "hidden paystub 01-31-2013.pdf"},
        {"", "Brenvik paystub 01-31-2013.pdf"},
    };
    for (const auto& c : cases) {
        const PrintTarget t = PrintTargetFor(QString(), QString::fromUtf8(c.name), "paystub", day);
        EXPECT_TRUE(t.printerName.isEmpty());
        EXPECT_TRUE(t.insteadOfPrinter);
        EXPECT_EQ(t.pdfPath, documents() + u'/' + QString::fromUtf8(c.file)) << c.name;
    }
}

// The file system holds names of 255 bytes at most, and the save stages the
// file under a longer name first: a long employee name is cut, between two
// characters, so that the save can be made, and control characters stay
// out of the name.
TEST_F(PdfInsteadOfPrinter, ANameIsCutToFitTheFileSystemAndLeavesOutControlCharacters) {
    const QDate day(2013, 1, 31);
    const QString tail = QStringLiteral(" paystub 01-31-2013.pdf");
    // The limit counts encoded bytes, not characters. The tail takes 23 of them, and the rest is
    // room for the name.
    const qsizetype room = LongestNameToSave(documents()) - QFile::encodeName(tail).size();
    // In UTF-8 an accented e takes 2 bytes, an e with a separate accent 3 and the emoji 4, hence
    // room divided by 2, 3 and 4; the whole-number division drops a character that would fit only
    // in part. Control characters vanish with nothing put in their place, while the printable
    // "[1m" after the escape character stays.
    const struct {
        QString name;
        QString kept; // the name's part of the file name
    } cases[] = {
        {QString(120, u'\u00e9'), QString(room / 2, u'\u00e9')},
        {QString(300, u'a'), QString(room, u'a')},
        // An accent typed after its letter stays with it.
        {QStringLiteral("e\u0301").repeated(120), QStringLiteral("e\u0301").repeated(room / 3)},
        {QStringLiteral("\U0001F600").repeated(100),
         QStringLiteral("\U0001F600").repeated(room / 4)},
        {QStringLiteral("Ann\x7fLee\u0085\u0081X\tY\nZ\x1b[1m"), QStringLiteral("AnnLeeXYZ[1m")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.left(12).toStdString());
        const PrintTarget t = PrintTargetFor(QString(), c.name, "paystub", day);
        EXPECT_EQ(t.pdfPath, documents() + u'/' + c.kept + tail);
    }

    // Saved twice: the second name, with " (2)", is cut to fit as well.
    Module1 state;
    RateValues rates;
    FillRecord(state, rates);
    state.EmployeeInfo[HeaderName] = QString(120, u'\u00e9');
    // Each pass must ask for its target anew: the first pass saves its file, and only then is the
    // name taken. The added " (2)" needs 4 more bytes, so the name gives up two more accented
    // letters.
    for (const char* n : {"", " (2)"}) {
        const PrintTarget target =
            PrintTargetFor(QString(), state.EmployeeInfo[HeaderName], "paystub", day);
        const auto saved = LinkedPrinter().run(target, QStringLiteral("paystub"), [&](TextPage& p) {
            return PrintStubOn(state, rates, QString(), "1", p);
        });
        ASSERT_TRUE(saved) << saved.error().toStdString();
        EXPECT_TRUE(target.pdfPath.endsWith(QStringLiteral(" paystub 01-31-2013%1.pdf").arg(n)));
        // Measured on the encoded name, since a QString counts each of these accented letters as
        // one.
        EXPECT_LE(QFile::encodeName(QFileInfo(target.pdfPath).fileName()).size(),
                  LongestNameToSave(documents()));
        EXPECT_TRUE(QFileInfo(target.pdfPath).isFile()) << target.pdfPath.toStdString();
    }
}

// A paystub is named by its paycheck date, a summary by its range; today's
// date only when the paycheck date is not a date; a name taken gets " (2)".
TEST_F(PdfInsteadOfPrinter, NamesAPaystubByItsPaycheckDateAndASummaryByItsRange) {
    // A date found in none of the titles, so 12-31-2026 in a file name can only come from the
    // fallback to today.
    const QDate today(2026, 12, 31);
    // Dates typed with slashes come out in the same dashed form as the others, and choosing all
    // stubs leaves both dates out of the name even though they are filled in.
    const struct {
        QString title;
        const char* file;
    } cases[] = {
        {PaystubPdfTitle("02-07-2014", today), "Mary Larsen paystub 02-07-2014.pdf"},
        {PaystubPdfTitle("2/7/2014", today), "Mary Larsen paystub 02-07-2014.pdf"},
        {PaystubPdfTitle("", today), "Mary Larsen paystub 12-31-2026.pdf"},
        {PaystubPdfTitle("next friday", today), "Mary Larsen paystub 12-31-2026.pdf"},
        {SummaryPdfTitle(false, "01-01-2014", "03-31-2014", today),
         "Mary Larsen summary 01-01-2014 to 03-31-2014.pdf"},
        {SummaryPdfTitle(false, "1/1/2014", "3/31/2014", today),
         "Mary Larsen summary 01-01-2014 to 03-31-2014.pdf"},
        {SummaryPdfTitle(true, "01-01-2014", "03-31-2014", today),
         "Mary Larsen summary all stubs.pdf"},
    };
    for (const auto& c : cases) {
        const PrintTarget t = PrintTargetFor(QString(), QStringLiteral("Mary Larsen"), c.title);
        EXPECT_TRUE(t.insteadOfPrinter);
        EXPECT_EQ(t.pdfPath, documents() + u'/' + QString::fromUtf8(c.file)) << c.file;
    }

    // The temporary home starts without this folder, and the file and the link below need it to
    // exist. An empty file is enough, as only its name matters.
    QDir().mkpath(documents());
    QFile taken(documents() + QStringLiteral("/Mary Larsen paystub 02-07-2014.pdf"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    EXPECT_EQ(PrintTargetFor(QString(), QStringLiteral("Mary Larsen"),
                             PaystubPdfTitle("02-07-2014", today))
                  .pdfPath,
              documents() + QStringLiteral("/Mary Larsen paystub 02-07-2014 (2).pdf"));
    // A link that leads nowhere takes its name too: the PDF never goes
    // through it to wherever it points.
    ASSERT_TRUE(QFile::link(home_.file("elsewhere.pdf"),
                            documents() + QStringLiteral("/Mary Larsen summary all stubs.pdf")));
    // QFile::exists follows links and answers no for this one, so a check by that call alone would
    // take the name for free.
    EXPECT_EQ(PrintTargetFor(QString(), QStringLiteral("Mary Larsen"),
                             SummaryPdfTitle(true, QString(), QString(), today))
                  .pdfPath,
              documents() + QStringLiteral("/Mary Larsen summary all stubs (2).pdf"));
}

TEST_F(PdfInsteadOfPrinter, SavesAllCopiesAsPagesOfANewFileAndSaysWhere) {
    Module1 state;
    RateValues rates;
    FillRecord(state, rates);
    const QDate day(2013, 1, 31);
    const QString first = documents() + QStringLiteral("/John Doe paystub 01-31-2013.pdf");
    // Works out the target on every call, so each printout sees the files the earlier ones left.
    const auto print = [&](const char* copies) {
        return LinkedPrinter().run(
            PrintTargetFor(QString(), state.EmployeeInfo[HeaderName], "paystub", day),
            QStringLiteral("paystub"),
            [&](TextPage& p) { return PrintStubOn(state, rates, QString(), copies, p); });
    };
    const auto result = print("2");
    ASSERT_TRUE(result) << result.error().toStdString();
    EXPECT_EQ(*result, QStringLiteral("No default printer is set up; the page was saved as %1.")
                           .arg(QDir::toNativeSeparators(first)));
    // Two copies make two equal pages in one file, not two files.
    const auto pages = PdfPages(first, 10, 3.5);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], pages[1]);
    // The line starts after 6 columns of margin and 14 blanks of its own; the two blanks in the
    // text come on top of those.
    EXPECT_TRUE(
        pages[0].contains(QString(6 + 14, u' ') + "  Hours Worked - 40:00  Salary Rate 25.00"));

    // The next printout of the same day keeps the first file and takes a new name.
    const auto again = print("1");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->endsWith(u"John Doe paystub 01-31-2013 (2).pdf."));
    // Still two pages: the second printout neither replaced the first file nor added to it.
    EXPECT_EQ(PdfPages(first, 10).size(), 2u);

    // Nothing printed: no file, nothing to say.
    const auto none = print("0");
    // Zero copies count as success, with an empty message. The name ending in (3) is the one this
    // printout would have taken next.
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, u"");
    EXPECT_FALSE(
        QFile::exists(documents() + QStringLiteral("/John Doe paystub 01-31-2013 (3).pdf")));
}

TEST(QtPage, FailuresReachTheCaller) {
    Module1 state;
    RateValues rates;
    FillRecord(state, rates);
    TempFolder folder;
    const auto printStub = [&](const PrintTarget& target, const char* copies) {
        return LinkedPrinter().run(target, QStringLiteral("paystub"), [&](TextPage& p) {
            return PrintStubOn(state, rates, QString(), copies, p);
        });
    };
    // A queue that does not exist is an error that names it; the job does not turn into a PDF
    // instead.
    const auto gone = printStub(PrintTarget{QStringLiteral("No Such Queue"), {}, false}, "2");
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.error(), u"The printer No Such Queue is not set up.");

    // An ordinary file stands where the path needs a folder, so the save fails for every user,
    // root included, which a folder without write permission would not ensure.
    QFile blocker(folder.file(QStringLiteral("a file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = folder.file(QStringLiteral("a file/stub.pdf"));
    const auto unwritable = printStub(PdfPrintTarget(path), "1");
    ASSERT_FALSE(unwritable);
    EXPECT_TRUE(unwritable.error().startsWith(QStringLiteral("Could not save ") +
                                              QDir::toNativeSeparators(path)))
        << unwritable.error().toStdString();

    // Here the target is fine and the drawing callback fails. Its error comes through word for
    // word, and no file is left behind.
    const auto refused = printStub(PdfPrintTarget(folder.file(QStringLiteral("x.pdf"))), "40000");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), u"Number of copies is out of range.");
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("x.pdf"))));
}

// The form test page on a PDF: its texts stand where the page placed them
// (the PDF's half-inch margin, 36 points, added), and its rules and box
// edges are drawn.
TEST(QtPage, AFormsTextsAndRulesStandWhereTheyWerePlaced) {
    TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("form.pdf"));
    const PrintJob job = FormTestPageJob();
    const auto printed = LinkedPrinter().run(PdfPrintTarget(pdf), job.jobName(), job.printout);
    ASSERT_TRUE(printed) << printed.error().toStdString();

    // Positions are in points from the top left corner of the sheet, so the margin of 36 is added
    // to each place on the form.
    const double margin = kPdfMarginInches * 72;
    const std::vector<PdfWord> words = PdfWords(pdf);
    // Gives the first word with this text. If there is none, the test fails but goes on with an
    // empty word, so that the end iterator is never read.
    const auto word = [&](const char* text) {
        const auto w = std::find_if(words.begin(), words.end(),
                                    [&](const PdfWord& w) { return w.text == text; });
        EXPECT_NE(w, words.end()) << text;
        return w == words.end() ? PdfWord{} : *w;
    };
    // Box 8 stands at 186, 164, 168 by 36 points: its figure ends 3 points
    // inside its right and bottom edges, its caption begins 2 points inside
    // its top left corner.
    const PdfWord figure = word("1250000.00");
    // Worked out, the right edge is 36 + 186 + 168 - 3 = 387 and the bottom edge 36 + 164 + 36 - 3
    // = 233.
    EXPECT_NEAR(figure.right, margin + 186 + 168 - 3, 0.5);
    EXPECT_NEAR(figure.bottom, margin + 164 + 36 - 3, 0.5);
    // An "8" may stand in more than one place, so the caption is told by its height as well: its
    // top must be within half a point of 36 + 164 + 2 = 202.
    const auto caption = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
        return w.text == u"8" && std::abs(w.top - (margin + 164 + 2)) < 0.5;
    });
    ASSERT_NE(caption, words.end());
    EXPECT_NEAR(caption->left, margin + 186 + 2, 0.5);
    // The title is centred on the page.
    EXPECT_NEAR((word("Brenvik").left + word("page").right) / 2, margin + kFormTestPageWidth / 2,
                0.5);

    QProcess render;
    // At 144 dots per inch a point is exactly 2 pixels, which is the factor 2 in the lookup below.
    // The tool adds the page number and extension to the name it is given, hence form-1.png.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-gray"),
                  QStringLiteral("-png"), pdf, folder.file(QStringLiteral("form"))});
    ASSERT_TRUE(render.waitForFinished(60000) && render.exitCode() == 0);
    const QImage image(folder.file(QStringLiteral("form-1.png")));
    ASSERT_FALSE(image.isNull());
    // Takes form coordinates in points. The box's left edge halfway down, 186 and 182, is read at
    // pixel 444, 436.
    const auto grey = [&](double x, double y) {
        return qGray(image.pixel(qRound((margin + x) * 2), qRound((margin + y) * 2)));
    };
    // Below 128 counts as ink and above 250 as blank paper; each dark spot is paired with a blank
    // one nearby, so neither an empty nor a black page would pass.
    EXPECT_LT(grey(186, 164 + 18), 128);     // box 8's left edge
    EXPECT_GT(grey(186 + 5, 164 + 18), 250); // blank inside it
    EXPECT_LT(grey(300, 294), 128);          // the 1 point rule
    EXPECT_GT(grey(300, 288), 250);          // blank above it
}

// Gives an empty string when the program cannot be started, which the callers read as no jobs or
// no such device. The wait ends after 30 seconds at most.
QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The job's id is the first word of each line that lpstat prints.
QStringList CompletedJobs(const QString& queue) {
    QStringList ids;
    for (const QString& line :
         RunTool(QStringLiteral("lpstat"), {"-W", "completed", "-o", queue}).split(u'\n'))
        if (!line.isEmpty())
            ids << line.section(u' ', 0, 0);
    return ids;
}

// Prints to the default printer only when it is a cups-pdf queue, which the
// test command sets up; any other printer would put paper out.
TEST(QtPage, PaystubOnTheCupsPdfDefaultPrinterCompletes) {
    const QString queue = QPrinterInfo::defaultPrinterName();
    if (queue.isEmpty())
        GTEST_SKIP() << "No default printer: ./scripts/test sets up a cups-pdf queue only when "
                        "run as root or with sudo.";
    const QString device = RunTool(QStringLiteral("lpstat"), {"-v", queue});
    if (!device.contains(u"cups-pdf:/"))
        GTEST_SKIP() << "The default printer " << queue.toStdString()
                     << " is not a cups-pdf queue; no real paper is printed by tests.";

    Module1 state;
    RateValues rates;
    FillRecord(state, rates);
    // Taken before printing, so that the new job can be told from those already completed.
    const QStringList before = CompletedJobs(queue);
    const auto result = LinkedPrinter().run(
        LinkedPrinter().defaultTarget(state.EmployeeInfo[HeaderName],
                                      "paystub " + FormatDate(QDate(2013, 1, 31))),
        QStringLiteral("Brenvik paystub test"),
        [&](TextPage& p) { return PrintStubOn(state, rates, QString(), "1", p); });
    ASSERT_TRUE(result) << result.error().toStdString();
    EXPECT_EQ(*result, u"");
    QStringList added;
    // The run hands the job over and the queue completes it in its own time, so the list is asked
    // for up to 120 times, 250 ms apart: at least 30 seconds before giving up.
    for (int i = 0; i < 120 && added.isEmpty(); ++i) {
        for (const QString& id : CompletedJobs(queue))
            if (!before.contains(id))
                added << id;
        if (added.isEmpty())
            QThread::msleep(250);
    }
    // Exactly one new job is expected. If there is none, the message lists what is still waiting
    // in the queue.
    EXPECT_EQ(added.size(), 1) << "no completed job on " << queue.toStdString() << ": "
                               << RunTool(QStringLiteral("lpstat"), {"-o", queue}).toStdString();
}

} // namespace
