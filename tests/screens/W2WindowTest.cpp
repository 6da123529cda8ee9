// The "W-2" window through its real widgets, opened by W-2 . . . of the
// Employer Reports window for the year of its year box: each employee's W-2
// figures and problems, the copies printed, previewed and saved as PDF
// (marked Draft while a problem stands), the SSA's wage file saved (never
// while a problem stands), the Employer dialog, after which the statements
// are made again.

#include "PreviewScript.h"
#include "ScreenFixture.h"
#include "calc/Efw2File.h"
#include "printing/PageRecord.h"
#include "printing/PrintW2Copies.h"
#include "records/DeductionKinds.h"
#include "records/EmployerFile.h"
#include "records/FileIO.h"
#include "records/TextForms.h"
#include "screens/FrmEmployer.h"
#include "screens/FrmReports.h"
#include "screens/FrmW2.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTableWidget>
#include <QThread>

namespace {

class ScriptedSaveDialogs : public ReportDialogs {
public:
    QString chooseFolder(const QString&) override { return folder; }
    QStringList chooseRecords(const QString&) override { return {}; }
    QString chooseSaveFile(const QString& title, const QString& filter,
                           const QString& initialName) override {
        asked << title + " | " + filter + " | " + initialName;
        QThread::msleep(answerAfterMilliseconds);
        return saves.isEmpty() ? QString() : saves.takeFirst();
    }
    QString folder;
    QStringList saves, asked;
    // How long the user takes to answer.
    unsigned long answerAfterMilliseconds = 0;
};

EmployerDetails harborChurch() {
    EmployerDetails e;
    e.EIN = QStringLiteral("12-3456789");
    e.Name = QStringLiteral("Harbor Church");
    e.Address = QStringLiteral("1 Harbor Street");
    e.City = QStringLiteral("Portland");
    e.State = QStringLiteral("ME");
    e.ZIP = QStringLiteral("04101");
    e.KindOfEmployer = QStringLiteral("T");
    e.ContactName = QStringLiteral("Anna Berg");
    e.ContactPhone = QStringLiteral("2075550100");
    e.ContactEmail = QStringLiteral("anna@harbor.example.org");
    e.BSOUserID = QStringLiteral("HRBR0001");
    return e;
}

// The employer report's note of Karl's stubs, which the list shows under
// the problems.
const std::string kNoteOfKarl = "Note: 2 of the stubs are of an exempt basis or have no basis; "
                                "their wages are not counted as Social Security or Medicare "
                                "wages.";

RateValues savedRates() {
    return {"6.2", "1.45", "184500.00", "Harbor Church", "200000.00", "0.9"};
}

// Mary Larsen, hourly at 20.00, two stubs of 1000.00 with 2:00 of overtime
// each (TT 2 x 20.00); the Rev. Karl Dahl, two stubs of 1000.00 of an
// exempt basis with 300.00 of housing allowed on each.
class W2Window : public ScreenTest {
protected:
    void SetUp() override {
        savedHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
        ASSERT_TRUE(SaveRateSettings(savedRates()));
        ASSERT_TRUE(SaveEmployerFile(harborChurch()));
        start();
        printer.printOn(page);
        ASSERT_TRUE(QDir().mkpath(folder.file("firm")));
        writePerson("Mary Larsen", "123-45-6789", "1");
        writePerson("Rev. Karl Dahl", "567-89-0123", "3");
        dialogs.folder = folder.file("firm");
        reports = new FrmReports(context, dialogs, mainScreen());
        reports->show();
        activate(reports);
        click(reports, "CmdAddFolder");
    }
    void TearDown() override {
        delete reports.data();
        for (int i = 0; i < records.size(); ++i)
            EXPECT_EQ(readBytes(records[i]), recordBytes[i]) << "a record was written";
        qputenv("HOME", savedHome);
    }
    void writePerson(const char* name, const char* ssn, const char* basis) {
        std::vector<std::vector<std::pair<int, QString>>> stubs;
        const bool hourly = basis[0] == '1';
        for (int n = 1; n <= 2; ++n)
            stubs.push_back({{SalaryBasis, basis},
                             {SalRate, "20.00"},
                             {OT, hourly ? "2:00" : ""},
                             {SalAmount, "1000.00"},
                             {HAllowed, hourly ? "" : "300.00"},
                             {SSwithheld, hourly ? "62.00" : ""},
                             {MedWithheld, hourly ? "14.50" : ""},
                             {FedTax, "100.00"},
                             {Paydate, FormatDate(QDate(2026, n, 15))}});
        records << writeRecord(QStringLiteral("firm/%1 2026.pch").arg(name),
                               {name, "12 Harbor Street", "Portland, ME 04101", ssn, "", ""},
                               stubs);
        recordBytes << readBytes(records.back());
    }
    // Opens the window for the year typed in the year box.
    FrmW2* open(const char* year = "2026") {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        type(box(reports, "TxtYear"), year);
        click(reports, "CmdW2");
        auto* w2 = reports->findChild<FrmW2*>();
        if (w2)
            activate(w2);
        return w2;
    }
    // The list's rows as the eye reads them, cells joined by "|", a line
    // each.
    static std::string rowsOf(FrmW2* w2) {
        auto* table = control<QTableWidget>(w2, "LstW2");
        QStringList rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columnCount(); ++c)
                cells << table->item(r, c)->text();
            rows << cells.join(u'|');
        }
        return rows.join(u'\n').toStdString();
    }
    // The lines of the list of problems (and notes), a line each.
    static std::string problemsOf(FrmW2* w2) {
        auto* list = control<QListWidget>(w2, "LstProblems");
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines.join(u'\n').toStdString();
    }
    // The statements the window shows, made as the command line makes them.
    WageStatements expected() const {
        return BuildWageStatements(RecordFilesFor({folder.file("firm")}), 2026,
                                   *SavedRatesForReport(), LoadEmployerFile(), EmployerFilePath(),
                                   context.today());
    }
    QString documents(const QString& name) const {
        return home.file(QStringLiteral("Documents/") + name);
    }
    void breakKarlsNumber() {
        Module1 m;
        m.RecordPath = records[1];
        ASSERT_TRUE(LoadRecordFile(m));
        m.EmployeeInfo[HeaderSocSec] = QStringLiteral("567-89-012");
        ASSERT_TRUE(SaveRecordFile(m));
        recordBytes[1] = readBytes(records[1]);
    }

    TempFolder home;
    QByteArray savedHome;
    ScriptedSaveDialogs dialogs;
    RecordingPage page;
    QStringList records;
    QList<QByteArray> recordBytes;
    QPointer<FrmReports> reports;
};

TEST_F(W2Window, ListsEachEmployeesFiguresAndTheTotalsOfTheYearInTheYearBox) {
    FrmW2* w2 = open();
    ASSERT_TRUE(w2);
    EXPECT_EQ(w2->windowTitle(), u"W-2 2026");
    EXPECT_EQ(w2->windowModality(), Qt::WindowModal) << "the reports window waits for it";
    EXPECT_EQ(rowsOf(w2), "Mary Larsen|123-45-6789|2000.00|200.00|2000.00|124.00|2000.00|29.00|"
                          "TT 40.00||||\n"
                          "Rev. Karl Dahl|567-89-0123|2000.00|200.00||||||600.00|||\n"
                          "Totals, 2 W-2s||4000.00|400.00|2000.00|124.00|2000.00|29.00|TT 40.00|"
                          "600.00|0.00|0.00|");
    EXPECT_EQ(control<QLabel>(w2, "Label2")->text(),
              u"No problem stands: the wage file can be saved and the copies are final.");
    EXPECT_EQ(problemsOf(w2), kNoteOfKarl);
    for (const char* name :
         {"CmdPrintCopies", "CmdPreview", "CmdSavePdf", "CmdSaveEfw2", "CmdEmployer", "CmdClose"})
        EXPECT_TRUE(control<QPushButton>(w2, name)->isVisible()) << name;
    EXPECT_EQ(control<QPushButton>(w2, "CmdSaveEfw2")->text(), u"Save EFW2 file . . .");

    QStringList order;
    for (int i = 0; i < 9; ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order,
              QStringList({"LstW2", "LstProblems", "CmdPrintCopies", "CmdPreview", "CmdSavePdf",
                           "CmdSaveEfw2", "CmdEmployer", "CmdClose", "LstW2"}));
    QPointer<FrmW2> closing = w2;
    QTest::keyClick(w2, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(closing);
    EXPECT_TRUE(reports->isVisible());
}

// Box 12 lists every code the statement fills, each with its amount, and
// the totals row each code's total: a 401(k) deferral (D) and an HSA
// contribution (W) taken before tax beside Mary's overtime (TT).
TEST_F(W2Window, BoxTwelveShowsEachCodeWithItsAmount) {
    ASSERT_TRUE(SaveDeductionKinds({{QStringLiteral("401(k)"), DeductionKind::Deferral401k},
                                    {QStringLiteral("HSA"), DeductionKind::Hsa}}));
    std::vector<std::vector<std::pair<int, QString>>> stubs;
    for (int n = 1; n <= 2; ++n)
        stubs.push_back({{SalaryBasis, "2"},
                         {SalAmount, "1000.00"},
                         {SSwithheld, "62.00"},
                         {MedWithheld, "14.50"},
                         {Holder1, "401(k)"},
                         {Amount1, "50.00"},
                         {Holder2, "HSA"},
                         {Amount2, "20.00"},
                         {Paydate, FormatDate(QDate(2026, n, 15))}});
    records << writeRecord(
        QStringLiteral("firm/Ann Berg 2026.pch"),
        {"Ann Berg", "12 Harbor Street", "Portland, ME 04101", "345-67-8901", "", ""}, stubs);
    recordBytes << readBytes(records.back());
    FrmW2* w2 = open();
    ASSERT_TRUE(w2);
    auto* table = control<QTableWidget>(w2, "LstW2");
    const auto cellOf = [&](const QString& name) {
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, 0)->text() == name)
                return table->item(r, 8)->text();
        return QStringLiteral("no row");
    };
    EXPECT_EQ(table->horizontalHeaderItem(8)->text(), u"12\nCodes");
    EXPECT_EQ(cellOf(QStringLiteral("Ann Berg")), u"D 100.00  W 40.00");
    EXPECT_EQ(cellOf(QStringLiteral("Mary Larsen")), u"TT 40.00");
    EXPECT_EQ(cellOf(QStringLiteral("Rev. Karl Dahl")), u"");
    EXPECT_EQ(cellOf(QStringLiteral("Totals, 3 W-2s")), u"D 100.00  TT 40.00  W 40.00");
    // Box 1 of Ann's is the gross less both: 2000.00 - 100.00 - 40.00.
    EXPECT_EQ(table->item(0, 2)->text(), u"1860.00");
}

// The copies go to the default printer as one job, the employer's; the
// preview shows those pages; Save PDF . . . writes them where asked, never
// over a record.
TEST_F(W2Window, PrintPreviewAndSavePdfGiveTheCopies) {
    FrmW2* w2 = open();
    ASSERT_TRUE(w2);
    const WageStatements statements = expected();
    RecordingPage expectedPage;
    ASSERT_TRUE(PrintW2Copies(statements, expectedPage));
    ASSERT_EQ(expectedPage.documentsBegun(), 4) << "two employees, Copy D, the W-3";

    click(w2, "CmdPrintCopies");
    EXPECT_TRUE(scriptedMessages.shown.empty());
    EXPECT_EQ(printer.askedFor, QStringList{"Harbor Church / W-2 copies 2026"});
    EXPECT_EQ(DescribePages(page).toStdString(), DescribePages(expectedPage).toStdString());

    WhenPreviewShows preview([&](PrintPreview& shown) {
        EXPECT_EQ(PagesOf(shown)->pageCount(), 4);
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    click(w2, "CmdPreview");
    ASSERT_TRUE(preview.ran());
    EXPECT_EQ(DescribePages(printer.previewed).toStdString(),
              DescribePages(expectedPage).toStdString());
    EXPECT_TRUE(w2->isVisible());

    const QString pdf = folder.file("copies.pdf");
    dialogs.saves << pdf << records[0];
    click(w2, "CmdSavePdf");
    EXPECT_EQ(dialogs.asked.value(0), "Save the W-2 copies as PDF - | PDF files (*.pdf) | " +
                                          documents("W-2 copies 2026.pdf"));
    EXPECT_EQ(scriptedMessages.shown,
              std::vector<QString>{"The copies were saved as " + DisplayName(pdf) + "."});
    EXPECT_TRUE(readBytes(pdf).startsWith("%PDF"));
    click(w2, "CmdSavePdf");
    EXPECT_EQ(scriptedMessages.shown.back(),
              DisplayName(records[0]) + " is the record itself; name another file for the PDF.");
}

TEST_F(W2Window, SaveEfw2FileWritesTheSsasWageFile) {
    FrmW2* w2 = open();
    ASSERT_TRUE(w2);
    const QString out = folder.file("W2REPORT.txt");
    dialogs.saves << EmployerFilePath() << out;
    click(w2, "CmdSaveEfw2");
    EXPECT_EQ(scriptedMessages.shown.back(),
              DisplayName(EmployerFilePath()) +
                  " is the employer file; name another file for the wage file.");
    EXPECT_TRUE(LoadEmployerFile().has_value()) << "the employer file is whole";
    click(w2, "CmdSaveEfw2");
    EXPECT_EQ(dialogs.asked.value(1),
              "Save the SSA's wage file - | Text files (*.txt) | " + documents("EFW2 2026.txt"));
    EXPECT_EQ(scriptedMessages.shown.back(),
              "The wage file was saved as " + DisplayName(out) +
                  ". Test it with AccuWage in Business Services Online before you upload it.");
    const auto bytes = Efw2FileBytes(expected());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(readBytes(out), *bytes);
    EXPECT_EQ(readBytes(out).size(), 8 * 514) << "RA RE RW RO RW RT RU RF";
}

// A problem is listed at its employee and in the list below; the wage file
// is refused before any file is asked for; the copies print as a draft.
TEST_F(W2Window, WhileAProblemStandsNoWageFileAndTheCopiesAreADraft) {
    breakKarlsNumber();
    FrmW2* w2 = open();
    ASSERT_TRUE(w2);
    const QString problem = "Rev. Karl Dahl (" + DisplayName(records[1]) +
                            "): the Social Security number \"567-89-012\" is not nine digits.";
    EXPECT_EQ(problemsOf(w2), (problem + u'\n').toStdString() + kNoteOfKarl);
    EXPECT_EQ(control<QLabel>(w2, "Label2")->text(),
              u"1 problem: no wage file is saved, and the copies are marked Draft, until they "
              u"are mended.");
    auto* table = control<QTableWidget>(w2, "LstW2");
    EXPECT_EQ(table->item(1, table->columnCount() - 1)->text(),
              u"the Social Security number \"567-89-012\" is not nine digits");
    EXPECT_FALSE(table->item(1, 0)->icon().isNull()) << "a warning beside the name";
    EXPECT_TRUE(table->item(0, 0)->icon().isNull());

    click(w2, "CmdSaveEfw2");
    EXPECT_EQ(scriptedMessages.shown.back(),
              u"The SSA would reject the wage file, so it is not saved: mend the 1 problem the "
              u"window lists (on the employee screen, or with Employer . . .).");
    EXPECT_TRUE(dialogs.asked.isEmpty()) << "no file asked for";

    click(w2, "CmdPrintCopies");
    EXPECT_EQ(printer.askedFor, QStringList{"Harbor Church / W-2 copies 2026 draft"});
    ASSERT_EQ(page.documentsBegun(), 4);
    for (int d = 0; d < 4; ++d)
        EXPECT_EQ(page.formTexts(d).front().text, u"Draft") << "page " << d + 1;
}

// A problem of the employer file is mended in the Employer dialog opened
// from the window; once saved, the statements are made again.
TEST_F(W2Window, TheEmployerDialogSavedMakesTheStatementsAgain) {
    EmployerDetails wrong = harborChurch();
    wrong.EIN = QStringLiteral("07-1234567");
    ASSERT_TRUE(SaveEmployerFile(wrong));
    FrmW2* w2 = open();
    ASSERT_TRUE(w2);
    EXPECT_EQ(problemsOf(w2), "Employer file " + DisplayName(EmployerFilePath()).toStdString() +
                                  ": An EIN that begins with 07 is not one the SSA accepts; "
                                  "check the number on the IRS's letter.\n" +
                                  kNoteOfKarl);

    click(w2, "CmdEmployer");
    auto* employer = w2->findChild<FrmEmployer*>();
    ASSERT_TRUE(employer);
    activate(employer);
    EXPECT_EQ(box(employer, "TxtEIN")->text(), u"07-1234567");
    type(box(employer, "TxtEIN"), "12-3456789");
    QTest::keyClick(box(employer, "TxtEIN"), Qt::Key_Tab);
    click(employer, "CmdSave");
    EXPECT_TRUE(scriptedMessages.shown.empty());
    EXPECT_EQ(problemsOf(w2), kNoteOfKarl);
    EXPECT_EQ(w2->statements().employer->EIN, u"12-3456789");
}

// Entries that make no statements are said, and no window opens.
TEST_F(W2Window, AYearOrRecordsThatMakeNoStatementsAreSaid) {
    EXPECT_FALSE(open("2O26"));
    EXPECT_EQ(scriptedMessages.shown.back(), u"Type a year, such as 2024, in the Year box.");
    ASSERT_TRUE(QFile::remove(RateSettingsPath()));
    EXPECT_FALSE(open());
    EXPECT_TRUE(scriptedMessages.shown.back().startsWith(u"Brenvik has no rate settings"));
    auto* list = control<QListWidget>(reports, "LstRecords");
    list->item(0)->setSelected(true);
    click(reports, "CmdRemove");
    EXPECT_FALSE(open());
    EXPECT_EQ(scriptedMessages.shown.back(), u"Add a folder or records to report on.");

    // A year whose rules Brenvik does not hold opens with that problem, and
    // its copies are refused.
    ASSERT_TRUE(SaveRateSettings(savedRates()));
    click(reports, "CmdAddFolder");
    FrmW2* w2 = open("2025");
    ASSERT_TRUE(w2);
    EXPECT_EQ(problemsOf(w2).substr(0, 80),
              "Brenvik holds the wage-statement rules of tax year 2026 only, not those of 2025.");
    click(w2, "CmdPrintCopies");
    EXPECT_EQ(scriptedMessages.shown.back(),
              u"Brenvik holds the Form W-2 of tax year 2026 only, not that of 2025.");
    EXPECT_EQ(page.documentsBegun(), 0);
}

// Printing or saving the PDF that takes longer than its delay shows the bar
// going up page by page, and hides it when done.
TEST_F(W2Window, LongPrintingShowsItsProgress) {
    FrmW2* w2 = open();
    ASSERT_TRUE(w2);
    w2->setProgressDelay(0);
    auto* bar = control<QProgressBar>(w2, "PrgW2");
    EXPECT_FALSE(bar->isVisible());
    QList<int> values;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) {
        EXPECT_TRUE(bar->isVisible());
        values << v;
    });
    dialogs.saves << folder.file("copies.pdf");
    for (const char* button : {"CmdPrintCopies", "CmdSavePdf"}) {
        values.clear();
        click(w2, button);
        EXPECT_EQ(values, QList<int>({1, 2, 3, 4})) << button;
        EXPECT_EQ(bar->maximum(), 4) << button;
        EXPECT_FALSE(bar->isVisible()) << button;
    }
    EXPECT_TRUE(readBytes(folder.file("copies.pdf")).startsWith("%PDF"));
}

// The time the user spends in Save PDF's file dialog is not the step's: a
// quick PDF saved after a slow answer shows no bar.
TEST_F(W2Window, TheProgressIsTimedFromTheFirstPage) {
    FrmW2* w2 = open();
    ASSERT_TRUE(w2);
    w2->setProgressDelay(1000);
    bool shown = false;
    QObject::connect(control<QProgressBar>(w2, "PrgW2"), &QProgressBar::valueChanged,
                     [&] { shown = true; });
    dialogs.answerAfterMilliseconds = 1200;
    dialogs.saves << folder.file("copies.pdf");
    click(w2, "CmdSavePdf");
    EXPECT_TRUE(readBytes(folder.file("copies.pdf")).startsWith("%PDF"));
    EXPECT_FALSE(shown);
}

} // namespace
