// The "Employer Reports" window through its real widgets: the records, the
// dates and their one-click choices, and the report printed, saved as PDF
// and saved as CSV.

#include "PreviewScript.h"
#include "ScreenFixture.h"
#include "calc/EmployerReport.h"
#include "calc/EmployerReportCsv.h"
#include "printing/PageRecord.h"
#include "printing/PrintEmployerReport.h"
#include "printing/RecordingPage.h"
#include "records/FileIO.h"
#include "records/TextForms.h"
#include "screens/FrmReports.h"
#include "screens/RecordFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace {

// Answers the window's file choices from queues filled beforehand. Each call takes the first entry
// of its queue, and an empty queue answers as a cancelled dialog does, with an empty result. What
// the window asked for is kept, so that a test can check the wording or that nothing was asked.
class ScriptedReportDialogs : public ReportDialogs {
public:
    QString chooseFolder(const QString& title) override {
        titles << title;
        return folders.isEmpty() ? QString() : folders.takeFirst();
    }
    QStringList chooseRecords(const QString& title) override {
        titles << title;
        // One entry is the whole answer of one dialog, which may name several files.
        return files.empty() ? QStringList() : files.takeFirst();
    }
    QString chooseSaveFile(const QString& title, const QString& filter,
                           const QString& initialName) override {
        titles << title;
        filters << filter;
        initialNames << initialName;
        return saves.isEmpty() ? QString() : saves.takeFirst();
    }
    // `folders` and `saves` are used up from the front; the other lists grow by one entry with
    // each call.
    QStringList folders, saves, titles, filters, initialNames;
    QList<QStringList> files;
};

// Starts each test with three records in one folder, saved rate settings that differ from the main
// screen's live ones, and the reports window open and active. Output goes to a recording page, so
// what was printed can be compared line by line.
class ReportsWindow : public ScreenTest {
protected:
    void SetUp() override {
        // A home of the test's own, with a documents folder.
        savedHome = qgetenv("HOME");
        // Set before the window is made, so that the documents folder it proposes for saving lies
        // in the temporary home.
        qputenv("HOME", QFile::encodeName(home.path()));
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
        printer.printOn(page);
        // The saved rate settings, and other live values on the main screen.
        RateValues saved;
        saved.TxtCompany = QStringLiteral("Acme Tools");
        saved.TxtSSpercent = QStringLiteral("6.2");
        saved.TxtMedpercent = QStringLiteral("1.45");
        saved.TxtSSmax = QStringLiteral("168600.00");
        saved.TxtMedMax = QStringLiteral("200000.00");
        saved.TxtMedMaxRate = QStringLiteral("0.9");
        // Saved before start(); the live values are changed after it. From then on the two differ,
        // and a report made from the wrong ones shows it.
        ASSERT_TRUE(SaveRateSettings(saved));
        savedRates = saved;
        start();
        // Employee 1 is paid 12 x 1500 = 18000 in the year, above this limit and far below the
        // saved 168600, so using the live value would change the amounts.
        rates.TxtSSmax = QStringLiteral("1000.00");
        rates.TxtCompany = QStringLiteral("Not saved");

        ASSERT_TRUE(QDir().mkpath(folder.file("firm")));
        // Employee e+1 has a paycheck on the 28th of each month, of 1500 times e+1, with 6.2%
        // withheld: 93 on 1500, 279 on 4500. Each quarter therefore holds three paychecks per
        // employee.
        for (int e = 0; e < 3; ++e) {
            std::vector<std::vector<std::pair<int, QString>>> stubs;
            for (int n = 1; n <= 12; ++n)
                stubs.push_back({{SalAmount, FormatAmount(Exact::ratio(1500 * (e + 1)))},
                                 {SSwithheld, FormatAmount(Exact::ratio(93 * (e + 1)))},
                                 {FedTax, QStringLiteral("150.00")},
                                 {SalaryBasis, QStringLiteral("2")},
                                 {Paydate, FormatDate(QDate(2024, n, 28))}});
            const QString name = QStringLiteral("firm/Employee %1 2024.pch").arg(e + 1);
            records << writeRecord(
                name, {QStringLiteral("Employee %1").arg(e + 1), "", "", "", "", ""}, stubs);
            // Kept in step with `records`, index by index, for the comparison in TearDown.
            recordBytes << readBytes(records.back());
        }
        window = new FrmReports(context, dialogs, mainScreen());
        window->show();
        activate(window);
    }
    // The window goes first, so that anything it might write on closing is compared too. The
    // comparison does not stop at a failure, which lets HOME be put back in any case.
    void TearDown() override {
        // A test may have deleted the window already; the QPointer is null then, and deleting null
        // does nothing.
        delete window.data();
        for (int i = 0; i < records.size(); ++i)
            EXPECT_EQ(readBytes(records[i]), recordBytes[i]) << "a record was written";
        qputenv("HOME", savedHome);
    }
    // Closes the window and opens it again, as the next run of the program would.
    void reopen() {
        // Destroyed before the next one is made, so what the new window shows cannot come from the
        // old one's widgets.
        delete window.data();
        window = new FrmReports(context, dialogs, mainScreen());
        window->show();
        activate(window);
    }
    // Where a proposed report file is expected to be, under the temporary home.
    QString documents(const QString& name) const {
        return home.file(QStringLiteral("Documents/") + name);
    }

    QListWidget* list() const { return control<QListWidget>(window, "LstRecords"); }
    // The answer has to be queued before the click; with an empty queue the click would count as a
    // cancelled dialog.
    void addFirm() {
        dialogs.folders << folder.file("firm");
        click(window, "CmdAddFolder");
    }
    // The year is typed first because the button works out both dates from the year box. `button`
    // may also be CmdWholeYear.
    void chooseQuarter(const char* year, const char* button) {
        type(box(window, "TxtYear"), year);
        click(window, button);
    }
    // Builds the report with the program's own function, so comparing with it checks the records,
    // dates and rates the window passes on, not the arithmetic. The folder is read at each call,
    // so a file added to it earlier in the test is included.
    EmployerReport expected(QDate from, QDate to) const {
        return BuildEmployerReport(RecordFilesFor({folder.file("firm")}), from, to, savedRates, {},
                                   QDate(2024, 6, 14));
    }

    TempFolder home;
    QByteArray savedHome;
    ScriptedReportDialogs dialogs;
    RecordingPage page;
    QStringList records;
    QList<QByteArray> recordBytes;
    RateValues savedRates;
    // Turns null when the window is destroyed, by a test or by its parent.
    QPointer<FrmReports> window;
};

TEST_F(ReportsWindow, IsAFixedWindowThatFitsTheScreenWithItsControlsInTabOrder) {
    EXPECT_EQ(window->windowTitle(), u"Employer Reports");
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->size(), QSize(521, 436));
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << "on the screen whole";
    EXPECT_EQ(window->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box(window, "TxtYear")->text(), u"2024") << "the year of today";
    EXPECT_EQ(box(window, "TxtFrom")->accessibleName(), u"From");
    for (const char* name : {"CmdEmployer", "CmdDeductions", "CmdW2", "CmdPreview", "CmdPrint",
                             "CmdSavePdf", "CmdSaveCsv", "CmdClose"})
        EXPECT_TRUE(control<QPushButton>(window, name)->isVisible()) << name;
    EXPECT_EQ(control<QPushButton>(window, "CmdSavePdf")->text(), u"Save PDF . . .");
    EXPECT_EQ(control<QPushButton>(window, "CmdSaveCsv")->text(), u"Save CSV . . .");
    EXPECT_FALSE(control<QProgressBar>(window, "PrgReport")->isVisible());
    QStringList order;
    // The focused control is noted before each Tab. There are 21 stops, and the 22nd entry shows
    // that Tab comes round to the list again.
    for (int i = 0; i < 22; ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, QStringList({"LstRecords",  "CmdAddFolder",  "CmdAddFiles",  "CmdRemove",
                                  "CmdEmployer", "CmdDeductions", "TxtFrom",      "TxtTo",
                                  "CmdW2",       "TxtYear",       "CmdQ1",        "CmdQ2",
                                  "CmdQ3",       "CmdQ4",         "CmdWholeYear", "ChkScheduleB",
                                  "CmdPreview",  "CmdPrint",      "CmdSavePdf",   "CmdSaveCsv",
                                  "CmdClose",    "LstRecords"}));
}

TEST_F(ReportsWindow, TheMainScreenOpensItAndCloseUnloadsIt) {
    // The fixture's own window is removed so that the search below can find no other than the one
    // the button opens.
    delete window.data();
    click(mainScreen(), "CmdReports");
    auto* opened = mainScreen()->findChild<FrmReports*>();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->windowModality(), Qt::WindowModal) << "the main screen waits for it";
    QPointer<FrmReports> guard(opened);
    click(opened, "CmdClose");
    // A deleteLater() is carried out when control returns to the event loop, which does not happen
    // inside a test body, so the pending deletion is delivered by hand. `opened` may dangle after
    // this, hence the check through `guard`.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);
    EXPECT_TRUE(mainScreen()->isVisible());
}

TEST_F(ReportsWindow, QuarterAndYearButtonsFillTheDatesOfTheYearBox) {
    const struct {
        const char* button;
        const char* from;
        const char* to;
    } cases[] = {{"CmdQ1", "01-01-2023", "03-31-2023"},
                 {"CmdQ2", "04-01-2023", "06-30-2023"},
                 {"CmdQ3", "07-01-2023", "09-30-2023"},
                 {"CmdQ4", "10-01-2023", "12-31-2023"},
                 {"CmdWholeYear", "01-01-2023", "12-31-2023"}};
    // 2023 is not the year the box starts with, so the dates must come from what was typed.
    for (const auto& c : cases) {
        chooseQuarter("2023", c.button);
        EXPECT_EQ(box(window, "TxtFrom")->text(), QString::fromUtf8(c.from)) << c.button;
        EXPECT_EQ(box(window, "TxtTo")->text(), QString::fromUtf8(c.to)) << c.button;
    }
    // The last row left the whole of 2023 in the boxes; a year that cannot be read gives a message
    // and leaves the From date standing.
    chooseQuarter("next year", "CmdQ1");
    EXPECT_EQ(scriptedMessages.shown.back(), u"Type a year, such as 2024, in the Year box.");
    EXPECT_EQ(box(window, "TxtFrom")->text(), u"01-01-2023") << "the dates stay";
}

// Each entry shows its name, with the whole path as its tool tip; the list
// is kept in brenvik.ini and is there again when the window next opens.
TEST_F(ReportsWindow, RecordsAreAddedByFolderOrOneByOneRemovedAndRemembered) {
    addFirm();
    // A comma, a semicolon and spaces in the name would break a list saved as plainly joined text.
    // The file is not created: an entry is kept whether or not it exists.
    const QString other = folder.file("Berg, John; 2024.pch");
    // The first of these also lies in the folder already added, and still gets an entry of its
    // own.
    dialogs.files << QStringList{records[0], other};
    click(window, "CmdAddFiles");
    addFirm(); // once is enough
    // Asks for the list at each call, because reopen() replaces the window and its widgets.
    const auto shown = [this] {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text() + " | " + list()->item(i)->toolTip();
        return texts;
    };
    const QStringList all = {"firm | " + DisplayName(folder.file("firm")),
                             "Employee 1 2024.pch | " + DisplayName(records[0]),
                             "Berg, John; 2024.pch | " + DisplayName(other)};
    EXPECT_EQ(shown(), all);
    EXPECT_EQ(dialogs.titles.first(), u"Folder of records -");
    // Read from the disk while the window is still open, so the list is saved as it changes and
    // not just on closing.
    EXPECT_TRUE(readBytes(RecordFolder::settingsPath()).contains("EmployerReport"));

    reopen();
    EXPECT_EQ(shown(), all) << "remembered across runs";
    // Fatal, since item(1) is null when the list is shorter.
    ASSERT_EQ(list()->count(), 3);
    list()->item(1)->setSelected(true);
    click(window, "CmdRemove");
    // Opened again before looking, so that the removal is shown to be saved and not merely
    // displayed.
    reopen();
    EXPECT_EQ(shown(), QStringList({all[0], all[2]}));
}

// The records are looked for where the record dialogs last were, not in
// the folder the program was started from.
TEST_F(ReportsWindow, TheRecordDialogsOpenInTheRecordFolder) {
    RecordFolder().remember(records[0]);
    QtReportDialogs qtDialogs(window);
    QStringList opened;
    // Each chooser blocks until its dialog closes, so the dialog has to be answered from a timer
    // that runs in the dialog's own event loop. The same timer goes on to serve the second dialog.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            opened << QDir(dialog->directory()).canonicalPath();
            dialog->reject();
        }
    });
    poll.start();
    EXPECT_EQ(qtDialogs.chooseFolder(QStringLiteral("Folder of records -")), u"");
    EXPECT_TRUE(qtDialogs.chooseRecords(QStringLiteral("Records to add -")).isEmpty());
    // Both sides are canonical paths, because the temporary folder may be reached through a
    // symbolic link.
    const QString firm = QDir(folder.file("firm")).canonicalPath();
    EXPECT_EQ(opened, QStringList({firm, firm}));
    // Rules out that the dialogs opened in the right folder merely because it was the current one.
    EXPECT_NE(QDir::currentPath(), firm);
}

// The CSV is the report over the saved rate settings, not the main
// screen's unsaved values; the records are never written (TearDown).
TEST_F(ReportsWindow, SaveCsvWritesTheReportWithTheSavedRateSettings) {
    addFirm();
    chooseQuarter("2024", "CmdQ2");
    const QString csv = folder.file("q2.csv");
    dialogs.saves << csv;
    click(window, "CmdSaveCsv");
    EXPECT_EQ(scriptedMessages.shown,
              std::vector<QString>{"The report was saved as " + DisplayName(csv) + "."});
    // The proposed name carries the two dates of the report, not the year and quarter that were
    // chosen.
    EXPECT_EQ(dialogs.initialNames.value(0),
              documents("Employer report 04-01-2024 to 06-30-2024.csv"));
    EXPECT_EQ(readBytes(csv), EmployerReportCsv(expected(QDate(2024, 4, 1), QDate(2024, 6, 30))));
    // Three paychecks of 4500 in April, May and June make 13500.00.
    EXPECT_TRUE(readBytes(csv).contains("Employee 3,,3,13500.00"));

    // This record was not added by itself; it is in the added folder, so the refusal has to look
    // at the files inside the folders and not just at the entries. TearDown then finds it
    // unchanged.
    dialogs.saves << records[0];
    click(window, "CmdSaveCsv");
    EXPECT_EQ(scriptedMessages.shown.back(),
              DisplayName(records[0]) +
                  " is one of the records; name another file for the report.");
}

// A semiweekly depositor ticks the box once: each quarter's report then
// has Schedule B, the box stays ticked in the next run, and a report over
// other dates says that Schedule B is made for a quarter.
TEST_F(ReportsWindow, TheScheduleBBoxAddsScheduleBAndIsRemembered) {
    addFirm();
    auto* scheduleB = control<QCheckBox>(window, "ChkScheduleB");
    EXPECT_EQ(scheduleB->text(), u"Semiweekly depositor (Schedule B)");
    EXPECT_FALSE(scheduleB->isChecked());
    // Pressed with the keyboard, so the box changes as it does for a user and not through
    // setChecked().
    QTest::keyClick(scheduleB, Qt::Key_Space);
    ASSERT_TRUE(scheduleB->isChecked());
    reopen();
    // The earlier pointer went with the old window and has to be looked up again.
    scheduleB = control<QCheckBox>(window, "ChkScheduleB");
    EXPECT_TRUE(scheduleB->isChecked()) << "remembered across runs";

    chooseQuarter("2024", "CmdQ3");
    const QString csv = folder.file("q3.csv");
    dialogs.saves << csv;
    click(window, "CmdSaveCsv");
    EmployerReport q3 = expected(QDate(2024, 7, 1), QDate(2024, 9, 30));
    // Changes the expected report in place, to match what the ticked box asks for; without it the
    // comparison below would lack Schedule B.
    AskForScheduleB(q3);
    EXPECT_EQ(readBytes(csv), EmployerReportCsv(q3));
    // July is the first month of the third quarter, so the paycheck of 07-28 stands under month 1,
    // day 28.
    EXPECT_TRUE(readBytes(csv).contains("\r\n07-28-2024,1,28,"));

    click(window, "CmdPrint");
    RecordingPage expectedPage;
    ASSERT_TRUE(PrintEmployerReport(q3, expectedPage));
    // Documents are counted from 0, so lines(1) below is Schedule B's page. The count is fatal
    // because that index has to exist.
    ASSERT_EQ(page.documentsBegun(), 2) << "the report, then Schedule B's page";
    EXPECT_EQ(page.lines(1), expectedPage.lines(1));
    EXPECT_TRUE(page.lines(1).value(3).startsWith(u"Schedule B (Form 941)"));

    chooseQuarter("2024", "CmdWholeYear");
    // The same file is chosen again and replaced, so the checks below read the whole-year report
    // and not the quarter's.
    dialogs.saves << csv;
    click(window, "CmdSaveCsv");
    EXPECT_FALSE(readBytes(csv).contains("Report of Tax Liability"));
    EXPECT_TRUE(readBytes(csv).contains("Lines 1 and 16 and Schedule B (Form 941) are made for "
                                        "one calendar quarter"));
    // Unticking has to be remembered as well; a setting saved just when ticked would bring the
    // tick back.
    QTest::keyClick(scheduleB, Qt::Key_Space);
    reopen();
    EXPECT_FALSE(control<QCheckBox>(window, "ChkScheduleB")->isChecked());
}

TEST_F(ReportsWindow, PrintGoesToThePrinterWithTheUnreadableRecordInTheNotes) {
    addFirm();
    // Written into the folder after it was added, and before expected() reads it, so the window
    // and the expected report both meet it when they are made. It is not in `records`, so TearDown
    // leaves it out.
    const QString broken = writeBytes("firm/broken.pch", "expanded\r\n");
    chooseQuarter("2024", "CmdWholeYear");
    click(window, "CmdPrint");
    EXPECT_TRUE(scriptedMessages.shown.empty());
    // The job is named after the saved company, not the "Not saved" typed on the main screen.
    EXPECT_EQ(printer.askedFor,
              QStringList{"Acme Tools / employer report 01-01-2024 to 12-31-2024"});
    RecordingPage expectedPage;
    ASSERT_TRUE(
        PrintEmployerReport(expected(QDate(2024, 1, 1), QDate(2024, 12, 31)), expectedPage));
    // Compared before the loop, which reads both pages by the same index.
    ASSERT_EQ(page.documentsBegun(), expectedPage.documentsBegun());
    QStringList all;
    for (int d = 0; d < page.documentsBegun(); ++d) {
        EXPECT_EQ(page.lines(d), expectedPage.lines(d));
        all << page.lines(d);
    }
    EXPECT_TRUE(all.contains("  Not counted: " + DisplayName(broken) +
                             " is not a complete pay-year record."));
    EXPECT_TRUE(all.contains(u"Wage statements (W-2) for 2024"));
}

// The preview shows the report's landscape pages, as Print prints them, and
// leaves the window as it was when it closes.
TEST_F(ReportsWindow, PreviewShowsTheLandscapePagesThatPrint) {
    addFirm();
    chooseQuarter("2024", "CmdWholeYear");
    RecordingPage expectedPage;
    ASSERT_TRUE(
        PrintEmployerReport(expected(QDate(2024, 1, 1), QDate(2024, 12, 31)), expectedPage));
    // Set up before the click so that it is ready when the preview appears. It makes its checks
    // there and then closes the preview with Escape.
    WhenPreviewShows preview([&](PrintPreview& shown) {
        QPrintPreviewWidget* pages = PagesOf(shown);
        EXPECT_EQ(pages->pageCount(), expectedPage.documentsBegun());
        EXPECT_EQ(pages->orientation(), QPageLayout::Landscape);
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    click(window, "CmdPreview");
    // Without this, a preview that did not open would skip the checks inside the callback
    // unnoticed.
    ASSERT_TRUE(preview.ran());
    EXPECT_EQ(DescribePages(printer.previewed).toStdString(),
              DescribePages(expectedPage).toStdString());
    // Previewing draws on pages of its own; nothing reaches the printer's page.
    EXPECT_EQ(page.documentsBegun(), 0);
    EXPECT_TRUE(scriptedMessages.shown.empty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(box(window, "TxtFrom")->text(), u"01-01-2024");
}

TEST_F(ReportsWindow, SavePdfWritesTheChosenFile) {
    addFirm();
    chooseQuarter("2024", "CmdQ3");
    const QString pdf = folder.file("q3.pdf");
    dialogs.saves << pdf;
    click(window, "CmdSavePdf");
    EXPECT_EQ(scriptedMessages.shown,
              std::vector<QString>{"The report was saved as " + DisplayName(pdf) + "."});
    // The opening bytes of a PDF file, enough to show that it was written as one.
    EXPECT_TRUE(readBytes(pdf).startsWith("%PDF"));
    EXPECT_EQ(dialogs.filters.value(0), u"PDF files (*.pdf)");
    EXPECT_EQ(dialogs.initialNames.value(0),
              documents("Employer report 07-01-2024 to 09-30-2024.pdf"));
    // The one queued file name has been used up, so the chooser now gives an empty name. The count
    // below stays at 1: no second report of success and no error.
    click(window, "CmdSavePdf"); // cancelled: nothing happens
    EXPECT_EQ(scriptedMessages.shown.size(), 1u);
}

TEST_F(ReportsWindow, EntriesThatMakeNoReportAreSaidAndNothingIsPrinted) {
    // The dates are good here and the list is empty, so the message is about the records. Each
    // later step mends one entry and spoils the next.
    chooseQuarter("2024", "CmdQ1");
    click(window, "CmdPrint");
    EXPECT_EQ(scriptedMessages.shown.back(), u"Add a folder or records to report on.");
    addFirm();
    type(box(window, "TxtTo"), "someday");
    click(window, "CmdPrint");
    EXPECT_EQ(scriptedMessages.shown.back(), u"That wasn't a valid date entry!");
    // Both dates are valid by themselves now; just their order is wrong, and the message repeats
    // them.
    type(box(window, "TxtFrom"), "12-31-2024");
    type(box(window, "TxtTo"), "01-01-2024");
    click(window, "CmdPrint");
    EXPECT_EQ(scriptedMessages.shown.back(),
              u"The From date, 12-31-2024, comes after the To date, 01-01-2024.");
    EXPECT_EQ(page.documentsBegun(), 0);
}

// Without saved rate settings every command that makes the report refuses
// with the same words as the command line, before asking for a file.
TEST_F(ReportsWindow, WithoutRateSettingsNoReportIsMade) {
    addFirm();
    chooseQuarter("2024", "CmdQ1");
    // Removed while the window is already open, so the refusal shows that the settings are looked
    // for when a command runs, not kept from the opening.
    ASSERT_TRUE(QFile::remove(RateSettingsPath()));
    for (const char* command : {"CmdPrint", "CmdSavePdf", "CmdSaveCsv"}) {
        // Cleared for each command, so that the comparison sees that command's message alone.
        scriptedMessages.shown.clear();
        click(window, command);
        EXPECT_EQ(scriptedMessages.shown,
                  std::vector<QString>{"Brenvik has no rate settings (" +
                                       DisplayName(RateSettingsPath()) +
                                       "); set the rates on the main screen and save them first."})
            << command;
    }
    EXPECT_TRUE(dialogs.initialNames.isEmpty()) << "no file asked for";
    EXPECT_EQ(page.documentsBegun(), 0);
}

// A report that takes longer than its delay shows the bar going up to the
// count of records, and hides it when done.
TEST_F(ReportsWindow, ALongReportShowsItsProgress) {
    addFirm();
    chooseQuarter("2024", "CmdQ1");
    // With no delay the bar appears even for a report as quick as this one.
    window->setProgressDelay(0);
    auto* bar = control<QProgressBar>(window, "PrgReport");
    QList<int> values;
    // The bar hides again before the click returns, so its visibility has to be checked while the
    // values change.
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) {
        EXPECT_TRUE(bar->isVisible());
        values << v;
    });
    click(window, "CmdPrint");
    EXPECT_FALSE(values.isEmpty());
    // The list has one entry, the folder, but the bar counts the three records in it.
    EXPECT_EQ(values.last(), 3);
    EXPECT_EQ(bar->maximum(), 3);
    EXPECT_FALSE(bar->isVisible());
}

} // namespace
