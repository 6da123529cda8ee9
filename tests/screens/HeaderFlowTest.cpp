// The employee header on its way through the screens: what the employee
// screen shows when the user goes on is what the summary's address block and
// the paystub print, and what the next save of the record writes.

#include "ScreenFixture.h"
#include "printing/RecordingPage.h"

#include <QCheckBox>
#include <QCoreApplication>

namespace {

const std::array<QString, 6> kJane = {"Jane Sample", "12 Harbor Street", "Portland, ME",
                                      "123-45-6789", "03-15-2021",       ""};
const std::array<QString, 6> kOmar = {"Omar Reyes",  "4 Mill Lane", "Bangor, ME",
                                      "987-65-4321", "06-01-2019",  ""};

class HeaderFlow : public ScreenTest {
protected:
    void SetUp() override {
        printer.printOn(page);
        start();
    }

    QString recordOf(const char* name, const std::array<QString, 6>& header) {
        return writeRecord(QString::fromLatin1(name), header,
                           {{{EmployeeName, header[HeaderName]}, {SalAmount, "800.00"}}});
    }
    FrmPaystub* paystub() const { return flow->paystubScreen(); }
    QWidget* dialogOver() const { return paystub()->openDialog(); }
    void leaveDialog() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(dialogOver(), nullptr);
    }

    // Print Summary over all stubs; returns the lines of the page printed.
    QStringList printSummary() {
        click(paystub(), "CmdPrintSummary");
        control<QCheckBox>(dialogOver(), "ChkAll")->setChecked(true);
        click(dialogOver(), "cmdprint");
        leaveDialog();
        return page.lines(page.documentsFinished() - 1);
    }
    QStringList printStub() {
        click(paystub(), "CmdPrintStub");
        box(dialogOver(), "TxtNum")->setText(QStringLiteral("1"));
        click(dialogOver(), "CmdPaper");
        leaveDialog();
        return page.lines(page.documentsFinished() - 1);
    }
    // The address block: the lines above "Summary for", without their indent.
    static QStringList addressBlock(const QStringList& lines) {
        QStringList block;
        for (const QString& line : lines) {
            if (line.trimmed().startsWith(u"Summary for"))
                break;
            if (!line.isEmpty())
                block << line.trimmed();
        }
        return block;
    }

    RecordingPage page;
};

// View PayStubs on one employee, JUST EXIT, Load Record of another and New
// Stub start: the summary's address block is the second one's.
TEST_F(HeaderFlow, TheSummaryAddressIsTheRecordSummarisedAfterNewStubStart) {
    loadRecord(recordOf("jane.pch", kJane));
    click(employeeScreen(), "CmdProceed");
    click(paystub(), "CmdJustExit");
    activate(mainScreen());
    loadRecord(recordOf("omar.pch", kOmar));
    click(employeeScreen(), "CmdNew");
    ASSERT_TRUE(paystub());

    const QStringList lines = printSummary();
    EXPECT_EQ(addressBlock(lines),
              (QStringList{"Omar Reyes", "4 Mill Lane", "Bangor, ME", "987-65-4321"}))
        << lines.join('\n').toStdString();
    EXPECT_EQ(record.PrintHeader[HeaderDateHired], "06-01-2019");
}

// In a fresh run New Stub start alone fills the address block.
TEST_F(HeaderFlow, NewStubStartInAFreshRunFillsTheSummaryAddress) {
    loadRecord(recordOf("omar.pch", kOmar));
    click(employeeScreen(), "CmdNew");
    EXPECT_EQ(addressBlock(printSummary()),
              (QStringList{"Omar Reyes", "4 Mill Lane", "Bangor, ME", "987-65-4321"}));
}

// An address typed on the employee screen reaches the paystub, the summary
// and, with SAVE AND EXIT, the file; JUST EXIT drops it.
TEST_F(HeaderFlow, AnEditedAddressGoesOnWithTheRecordUntilItIsSavedOrDropped) {
    for (const char* command : {"CmdProceed", "CmdNew"}) {
        SCOPED_TRACE(command);
        const QString path = recordOf("jane.pch", kJane);
        for (const char* exit : {"CmdJustExit", "CmdSaveExit"}) {
            SCOPED_TRACE(exit);
            loadRecord(path);
            type(employeeBox(employeeScreen(), 1), "7 New Road");
            click(employeeScreen(), command);
            ASSERT_TRUE(paystub());
            EXPECT_EQ(record.EmployeeInfo[HeaderAddress], "7 New Road");
            EXPECT_EQ(addressBlock(printSummary()).value(1), "7 New Road");
            EXPECT_TRUE(printStub().contains(QString(8, u' ') + "7 New Road"));

            click(paystub(), exit);
            activate(mainScreen());
            Module1 saved;
            saved.RecordPath = path;
            ASSERT_TRUE(LoadRecordFile(saved).has_value());
            EXPECT_EQ(saved.EmployeeInfo[HeaderAddress], QString::fromLatin1(exit) == u"CmdSaveExit"
                                                             ? "7 New Road"
                                                             : "12 Harbor Street");
        }
    }
    EXPECT_TRUE(scriptedMessages.shown.empty()) << scriptedMessages.shown.front().toStdString();
}

// Housing allowed edited on one stub: the summary's Housing Allowance line
// and the paystub's year-to-date housing add up what was paid (field 11), not
// the standing housing amount (field 22), so the two printouts agree.
TEST_F(HeaderFlow, TheSummaryAndThePaystubAgreeOnTheHousingPaid) {
    const auto stub = [&](const char* date) {
        return std::vector<std::pair<int, QString>>{{EmployeeName, kJane[0]}, {SalaryBasis, "2"},
                                                    {SalRate, "800.00"},      {SalAmount, "800.00"},
                                                    {Housing, "500.00"},      {HAllowed, "500.00"},
                                                    {Paydate, date}};
    };
    loadRecord(writeRecord("jane.pch", kJane, {stub("01-15-2013"), stub("01-31-2013")}));
    rates.TxtSSpercent = QStringLiteral("6.2");
    rates.TxtMedpercent = QStringLiteral("1.45");
    rates.TxtSSmax = QStringLiteral("113700.00");
    click(employeeScreen(), "CmdProceed");
    QLineEdit* allowed = box(paystub(), "TxtHAllowed");
    allowed->setFocus();
    allowed->setText(QStringLiteral("300.00"));
    click(paystub(), "CmdCalculate");
    EXPECT_TRUE(scriptedMessages.shown.empty()) << scriptedMessages.shown.front().toStdString();
    EXPECT_EQ(record.stub(HAllowed, 2), "300.00");
    const auto housingLine = [](const QStringList& lines) {
        for (const QString& line : lines)
            if (line.contains(u"Housing Allowance"))
                return line.simplified();
        return QString();
    };
    EXPECT_EQ(housingLine(printSummary()), "Housing Allowance 800.00");
    EXPECT_TRUE(housingLine(printStub()).endsWith(u" 800.00"))
        << housingLine(printStub()).toStdString();
}

} // namespace
