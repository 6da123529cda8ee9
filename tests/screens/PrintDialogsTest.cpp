// The print-stub and summary dialogs over the paystub screen: window-modal,
// printing to the recording page, showing the printing layer's messages.

#include "PaystubScreenFixture.h"
#include "WindowManagerClose.h"
#include "records/EmployerFile.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>

namespace {

using Strings = std::vector<QString>;
using namespace Qt::StringLiterals;

// Opens the two print dialogs from the paystub screen, clicks their buttons and judges the result
// by the documents on the recording page, the messages shown and whether the dialog is still
// there. A finished printout or Exit unloads the dialog, while a refused entry or a failed print
// leaves it open for another try. Unloading is by deferred deletion, so dialogUnloaded() both
// checks for it and completes it. Documents add up on the page through a test, which is why later
// printouts are counted and indexed from the earlier ones.
class PrintDialogsTest : public PaystubScreenTest {
protected:
    void SetUp() override {
        printOnRecordingPage();
        rates.TxtCompany = QStringLiteral("Acme Farms");
    }
    void clickInDialog(const char* name) {
        QTest::mouseClick(dialogControl<QAbstractButton>(name), Qt::LeftButton);
    }
    // Sends the click to the window at the button's position instead of to the button itself, so
    // Qt's own delivery decides whether it arrives, including the blocking by a modal dialog.
    // Clicking the widget directly would not test that blocking.
    void clickThroughWindowSystem(const char* button) {
        auto* b = control<QWidget>(button);
        const QPoint at = b->mapTo(screen(), b->rect().center());
        QTest::mouseClick(screen()->windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // The dialog has unloaded itself once its deferred deletion has run.
    bool dialogUnloaded() {
        // processEvents() does not run deferred deletions, so they are sent here by type; the null
        // receiver means those of every object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return screen()->openDialog() == nullptr;
    }
    // Columns count from 1, so column 20 means 19 leading spaces. Whatever follows the text on the
    // line is ignored.
    static bool hasLineStartingAt(const QStringList& lines, const QString& text, int column) {
        const QString wanted = QString(column - 1, u' ') + text;
        for (const QString& line : lines)
            if (line.startsWith(wanted))
                return true;
        return false;
    }
};

TEST_F(PrintDialogsTest, ThePrintStubDialogBlocksThePaystubScreenUntilItCloses) {
    makeRecord(2);
    open();
    click("CmdPrintStub");
    ASSERT_NE(dialog(), nullptr);
    // The dialog has to be on display before the tests of closing, activation and clicking mean
    // anything.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog()));
    EXPECT_EQ(QApplication::activeModalWidget(), dialog());
    // The paystub screen's close (JUST EXIT) waits for the dialog, which
    // comes to the front.
    EXPECT_FALSE(CloseAsTheWindowManagerDoes(screen()));
    ASSERT_NE(flow.paystubScreen(), nullptr);
    EXPECT_EQ(QApplication::activeWindow(), dialog());
    // A click on the paystub screen, as the window system delivers it, does
    // not reach its buttons while the dialog is open.
    clickThroughWindowSystem("CmdJustExit");
    ASSERT_NE(flow.paystubScreen(), nullptr);
    clickInDialog("CmdExit");
    EXPECT_TRUE(dialogUnloaded());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(screen()->isVisible());
    EXPECT_EQ(page.documentsBegun(), 0);
    // Without the dialog the same click goes through.
    clickThroughWindowSystem("CmdJustExit");
    EXPECT_EQ(flow.paystubScreen(), nullptr);
}

TEST_F(PrintDialogsTest, PrintStubPrintsTheCopiesAskedFor) {
    struct Case {
        const char* copies;
        int documents;
    };
    // Halves go to the even number, so "2.5" gives 2 copies and "3.5" gives 4. A negative count or
    // text that is no number prints nothing, and that is not an error: the dialog unloads without
    // a message.
    const Case cases[] = {{"2", 2},   {"0", 0},   {"-1", 0}, {"", 0},
                          {"abc", 0}, {"2.5", 2}, {"3.5", 4}};
    makeRecord(2);
    open();
    // A running total, because the page keeps the documents of earlier cases: it stands at 2 after
    // the first case, reaches 4 with "2.5" and ends at 8 with "3.5".
    int printed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies);
        click("CmdPrintStub");
        auto* copies = dialogControl<QLineEdit>("TxtNum");
        EXPECT_EQ(copies->text(), "2"); // every opening starts from 2
        copies->setText(QString::fromLatin1(c.copies));
        clickInDialog("CmdPaper");
        // Also clears the old dialog away, so the next round finds the box of the newly opened
        // one.
        EXPECT_TRUE(dialogUnloaded());
        printed += c.documents;
        EXPECT_EQ(page.documentsFinished(), printed);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PrintDialogsTest, PrintStubReadsTheWorkDaysAndTheHourlyChoiceFromTheScreen) {
    makeRecord(2);
    // Set in the record before open(), unlike the work days and the hourly choice, which are
    // entered on the screen afterwards.
    record.stub(SalRate, 2) = QStringLiteral("20.00");
    record.stub(HoursWorked, 2) = QStringLiteral("40:00");
    open();
    type("TxtRange", "Jan 7-11"); // on screen only: not stored before the printout
    click("Option1");
    click("CmdPrintStub");
    dialogControl<QLineEdit>("TxtNum")->setText(QStringLiteral("1"));
    clickInDialog("CmdPaper");
    ASSERT_EQ(page.documentsFinished(), 1);
    const QStringList lines = page.lines(0);
    EXPECT_TRUE(hasLineStartingAt(lines, "Dates covered by this stub - Jan 7-11", 20))
        << lines.join('\n').toStdString();
    // The wanted text itself begins with two spaces, so the words start in column 17 although the
    // line is looked up at column 15.
    EXPECT_TRUE(hasLineStartingAt(lines, "  Hours Worked - 40:00  Salary Rate 20.00", 15))
        << lines.join('\n').toStdString();
    EXPECT_EQ(record.stub(Range, 2), "");
}

// With an employer file the stub shows the employer's address under the
// company name; a file that cannot be read is said and the stub prints as
// without one.
TEST_F(PrintDialogsTest, PrintStubShowsTheEmployersAddressFromTheEmployerFile) {
    // An employer file of this test's own: the other tests print without one.
    const TempFolder config;
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // Puts the variable back even when an ASSERT leaves the test early, so later tests do not look
    // for their employer file in this folder. Being declared after config, it runs before that
    // folder object is destroyed.
    const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", savedConfig); });
    EmployerDetails employer;
    employer.Address = QStringLiteral("100 Main Street");
    employer.City = QStringLiteral("Springfield");
    employer.State = QStringLiteral("IL");
    employer.ZIP = QStringLiteral("62701");
    ASSERT_TRUE(SaveEmployerFile(employer));
    makeRecord(2);
    open();
    click("CmdPrintStub");
    dialogControl<QLineEdit>("TxtNum")->setText(QStringLiteral("1"));
    clickInDialog("CmdPaper");
    ASSERT_EQ(page.documentsFinished(), 1);
    QStringList lines = page.lines(0);
    // indexOf() with a regular expression wants the whole line to match, hence the closing .* for
    // the date. The 19 spaces put the heading in column 20.
    const qsizetype heading = lines.indexOf(QRegularExpression(u" {19}Acme Farms Paystub .*"_s));
    ASSERT_GE(heading, 0) << lines.join('\n').toStdString();
    // The address must fill the two lines directly below the heading, from the same column and
    // with nothing after it. City, state and ZIP are joined into "Springfield, IL 62701".
    EXPECT_EQ(lines.mid(heading + 1, 2),
              QStringList({QString(19, u' ') + u"100 Main Street"_s,
                           QString(19, u' ') + u"Springfield, IL 62701"_s}));
    EXPECT_TRUE(messages.shown.empty());

    ASSERT_TRUE(QFile::remove(EmployerFilePath()));
    // The path now exists but cannot be read as a file. That differs from having no employer file,
    // which prints without a message.
    ASSERT_TRUE(QDir().mkpath(EmployerFilePath())); // a folder where the file was
    click("CmdPrintStub");
    dialogControl<QLineEdit>("TxtNum")->setText(QStringLiteral("1"));
    clickInDialog("CmdPaper");
    ASSERT_EQ(page.documentsFinished(), 2);
    lines = page.lines(1);
    // The address is read again for each printout: the one printed a moment ago is not reused when
    // the file fails.
    EXPECT_FALSE(lines.join('\n').contains(u"100 Main Street"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].contains(u"employer.ini")) << messages.shown[0].toStdString();
}

TEST_F(PrintDialogsTest, CopiesOutOfRangeAreReportedAndTheDialogStays) {
    makeRecord(1);
    open();
    click("CmdPrintStub");
    dialogControl<QLineEdit>("TxtNum")->setText(QStringLiteral("40000"));
    clickInDialog("CmdPaper");
    EXPECT_EQ(messages.shown, Strings{"Number of copies is out of range."});
    // The dialog stays so that the count can be corrected; nothing has been printed at this point.
    EXPECT_FALSE(dialogUnloaded());
    EXPECT_EQ(page.documentsBegun(), 0);
}

TEST_F(PrintDialogsTest, APrinterNoticeIsShownAndAFailedPrintoutReported) {
    makeRecord(1);
    open();
    // The expected value carries both outcomes: a string in it is a notice about a printout that
    // succeeded, an unexpected string is the reason it failed. The notice here is built from the
    // employee's name and the printout's title.
    printer.answerWith([](const QString& name,
                          const QString& printout) -> std::expected<QString, QString> {
        return QStringLiteral("No default printer is set up; the page was saved as /tmp/%1 %2.pdf.")
            .arg(name, printout);
    });
    click("CmdPrintStub");
    clickInDialog("CmdPaper");
    // The box was left at its opening value of 2 copies, yet the notice is shown once: it belongs
    // to the printout and not to each copy.
    EXPECT_EQ(messages.shown,
              Strings{"No default printer is set up; the page was saved as /tmp/Pat Doe paystub "
                      "01-04-2013.pdf."});
    EXPECT_TRUE(dialogUnloaded());

    printer.answerWith([](const QString&, const QString&) -> std::expected<QString, QString> {
        return std::unexpected(QStringLiteral("Could not print on Office: the printer is off."));
    });
    click("CmdPrintStub");
    clickInDialog("CmdPaper");
    // The last message is looked at because the notice from the first printout is still in the
    // list.
    EXPECT_EQ(messages.shown.back(), "Could not print on Office: the printer is off.");
    EXPECT_FALSE(dialogUnloaded());
}

TEST_F(PrintDialogsTest, TheSummaryDialogBlocksThePaystubScreenUntilItCloses) {
    makeRecord(2);
    open();
    click("CmdPrintSummary");
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog()));
    EXPECT_EQ(QApplication::activeModalWidget(), dialog());
    EXPECT_FALSE(CloseAsTheWindowManagerDoes(screen()));
    // This button would save and close the screen if the click got through, so the screen still
    // being there proves that it was blocked.
    clickThroughWindowSystem("CmdSaveExit");
    ASSERT_NE(flow.paystubScreen(), nullptr);
    clickInDialog("CmdExit");
    EXPECT_TRUE(dialogUnloaded());
    EXPECT_EQ(page.documentsBegun(), 0);
}

TEST_F(PrintDialogsTest, PrintSummaryOverAllStubsOrARangeOfDates) {
    makeRecord(5);
    record.PrintHeader = {"Pat Doe", "1 Main St", "Springfield, IL 62701", "123-45-6789", "", ""};
    open();
    // The label is padded by 12 spaces, so a line looked up at column 20 has "Gross Salary" in
    // column 32 and, after three more spaces, the amount in column 48.
    const QString gross = QStringLiteral("            Gross Salary ");

    click("CmdPrintSummary");
    dialogControl<QCheckBox>("ChkAll")->setChecked(true);
    clickInDialog("cmdprint");
    EXPECT_TRUE(dialogUnloaded());
    ASSERT_EQ(page.documentsFinished(), 1);
    QStringList lines = page.lines(0);
    EXPECT_TRUE(hasLineStartingAt(lines, "Summary for Pat Doe including all stubs from file", 15))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(hasLineStartingAt(lines, record.RecordPath, 15));
    // Each of the five stubs has a gross of 1000.00, so the total also tells how many stubs were
    // counted.
    EXPECT_TRUE(hasLineStartingAt(lines, gross + "   5000.00", 20));

    click("CmdPrintSummary");
    EXPECT_FALSE(dialogControl<QCheckBox>("ChkAll")->isChecked()); // every opening starts afresh
    dialogControl<QLineEdit>("TxtStartDate")->setText(QStringLiteral("01-01-2013"));
    dialogControl<QLineEdit>("TxtEndDate")->setText(QStringLiteral("01-31-2013"));
    clickInDialog("cmdprint");
    EXPECT_TRUE(dialogUnloaded());
    ASSERT_EQ(page.documentsFinished(), 2);
    lines = page.lines(1);
    EXPECT_TRUE(hasLineStartingAt(lines, "Summary for Pat Doe 01-01-2013 to 01-31-2013", 15))
        << lines.join('\n').toStdString();
    // Four of the five stubs are paid in January and the last one later, so the range leaves
    // 4000.00 of the 5000.00.
    EXPECT_TRUE(hasLineStartingAt(lines, gross + "   4000.00", 20));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PrintDialogsTest, ASummaryDateThatIsNoDateIsReportedAndTheDialogStays) {
    makeRecord(2);
    open();
    click("CmdPrintSummary");
    dialogControl<QLineEdit>("TxtStartDate")->setText(QStringLiteral("01-01-2013"));
    // Neither 13 as a month nor 45 as a day exists, so the entry fails in either order of reading.
    dialogControl<QLineEdit>("TxtEndDate")->setText(QStringLiteral("13/45/2013"));
    clickInDialog("cmdprint");
    EXPECT_EQ(messages.shown, Strings{"That wasn't a valid date entry!"});
    EXPECT_FALSE(dialogUnloaded());
    EXPECT_EQ(page.documentsBegun(), 0);
    // Correcting the one bad box is enough, because the start date is still in the open dialog.
    // Slashes are accepted here beside the dashes of the start date.
    dialogControl<QLineEdit>("TxtEndDate")->setText(QStringLiteral("12/31/2013"));
    clickInDialog("cmdprint");
    EXPECT_TRUE(dialogUnloaded());
    EXPECT_EQ(page.documentsFinished(), 1);
}

} // namespace
