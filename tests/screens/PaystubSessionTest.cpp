// One whole session of a user, through the real windows: the rates typed on
// the main screen, a record loaded, the stubs paged, the new stub typed and
// calculated, a stub and a summary printed, SAVE AND EXIT, and the file read
// back.

#include "ScreenFixture.h"
#include "printing/RecordingPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

namespace {

// Drives the application in one long test whose steps depend on each other: the rates and the
// record file come first, then paging, typing, Calculate, the two printouts and the save. The open
// screen is fetched from flow for each step, and a RecordingPage stands in for paper, keeping each
// finished document as lines of text under an index. The figures typed once are followed through
// the boxes on screen, the printed stub, the printed summary and the saved file, so a wrong result
// early on shows up again in the later checks.
class PaystubSessionTest : public ScreenTest {
protected:
    void SetUp() override { printer.printOn(page); }

    // Asked of flow on each call instead of being kept, because the screen goes away during the
    // test: after SAVE AND EXIT this returns null.
    FrmPaystub* paystub() const { return flow->paystubScreen(); }
    QLineEdit* paystubBox(const char* name) const {
        return box(paystub(), QString::fromLatin1(name));
    }
    void typeOnPaystub(const char* name, const QString& text) { type(paystubBox(name), text); }
    QString showing() const {
        return control<QLabel>(paystub(), QStringLiteral("LblShowing"))->text();
    }
    QWidget* printDialog() const { return paystub()->openDialog(); }

    // Whether a printed line begins as `expected` (the leave block may share
    // a line with the money lines).
    static bool shows(const QStringList& lines, const QString& expected) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QString& l) { return l.startsWith(expected); });
    }
    // A printed line as the eye reads it: each text starting at its column.
    static QString line(std::initializer_list<std::pair<int, QString>> pieces) {
        // Columns count from 1, so each text is preceded by padding up to column - 1. For {13,
        // "Gross Salary"}, {29, "1080.00"} that gives 12 spaces, 12 letters, 4 more spaces and
        // then the amount. The pieces must come in rising column order.
        QString l;
        for (const auto& [column, text] : pieces)
            l = l.leftJustified(column - 1, u' ') + text;
        return l;
    }

    RecordingPage page;
};

TEST_F(PaystubSessionTest, LoadPageCalculatePrintSaveAndReadBack) {
    start();
    const std::pair<const char*, const char*> typedRates[] = {
        {"TxtCompany", "Acme Farms"}, {"TxtSSpercent", "6.2"}, {"TxtSSmax", "110000"},
        {"TxtMedpercent", "1.45"},    {"TxtMedMax", "200000"}, {"TxtMedMaxRate", "0.9"},
    };
    for (const auto& [name, text] : typedRates)
        type(box(mainScreen(), QString::fromLatin1(name)), QString::fromLatin1(text));

    // The two earlier stubs differ in their date alone. Their amounts are what the year-to-date
    // figures on the printouts build on: 2000.00 gross and 124.00 Social Security before the third
    // stub is calculated.
    const std::vector<std::pair<int, QString>> earlier = {
        {EmployeeName, "Pat Doe"}, {SalAmount, "1000.00"}, {SSwithheld, "62.00"},
        {MedWithheld, "14.50"},    {SalaryBasis, "1"},     {SalRate, "20.00"}};
    auto first = earlier, second = earlier;
    first.push_back({Paydate, "01-04-2013"});
    second.push_back({Paydate, "01-11-2013"});
    const QString path = writeRecord(
        "pat.pch",
        {"Pat Doe", "1 Main St", "Springfield, IL 62701", "123-45-6789", "03-15-2010", ""},
        {first,
         second,
         {{EmployeeName, "Pat Doe"}, {SalaryBasis, "1"}, {SalRate, "20.00"}, {Holder1, "Dues"}}});

    loadRecord(path);
    click(employeeScreen(), QStringLiteral("CmdProceed")); // View PayStubs
    ASSERT_NE(paystub(), nullptr);
    activate(paystub());
    EXPECT_EQ(showing(), "Showing stub  3 of  3");

    click(paystub(), QStringLiteral("CmdBackBack"));
    EXPECT_EQ(paystubBox("TxtPaydate")->text(), "01-04-2013");
    click(paystub(), QStringLiteral("CmdOnward"));
    EXPECT_EQ(showing(), "Showing stub  2 of  3");
    click(paystub(), QStringLiteral("Command2"));
    EXPECT_EQ(showing(), "Showing stub  3 of  3");
    // The third stub was written with SalaryBasis "1", which the screen shows as Option1. The
    // calculation below relies on it together with the rate of 20.00.
    EXPECT_TRUE(control<QRadioButton>(paystub(), QStringLiteral("Option1"))->isChecked());

    typeOnPaystub("TxtPaydate", "1/18/2013");
    typeOnPaystub("TxtRange", "Jan 14-18");
    typeOnPaystub("TxtHoursWorked", "44");
    typeOnPaystub("TxtOT", "4");
    typeOnPaystub("TxtHoliday", "8");
    typeOnPaystub("TxtFedTax", "100");
    typeOnPaystub("TxtStateTax", "30");
    typeOnPaystub("TxtAmount1", "25");
    typeOnPaystub("TxtPrevHours", "16");
    typeOnPaystub("TxtVacAllotted", "4");
    typeOnPaystub("TxtVacMax", "80");
    // The 44 hours include the 4 of overtime: 40 x 20.00 + 4 x 30.00 + 8 holiday hours x 20.00 =
    // 1080.00. Net is 1080.00 - 66.96 (6.2%) - 15.66 (1.45%) - 100 - 30 - 25 = 842.38. The date is
    // also rewritten with dashes and two-digit months.
    click(paystub(), QStringLiteral("CmdCalculate"));
    EXPECT_EQ(paystubBox("TxtPaydate")->text(), "01-18-2013");
    EXPECT_EQ(paystubBox("TxtSalAmount")->text(), "1080.00");
    EXPECT_EQ(paystubBox("TxtNetCheck")->text(), "842.38");

    click(paystub(), QStringLiteral("CmdPrintStub"));
    box(printDialog(), QStringLiteral("TxtNum"))->setText(QStringLiteral("1"));
    click(printDialog(), QStringLiteral("CmdPaper"));
    ASSERT_EQ(page.documentsFinished(), 1);
    const QStringList stub = page.lines(0);
    const QString stubText = stub.join('\n');
    EXPECT_TRUE(shows(stub, line({{9, "Pat Doe"}}))) << stubText.toStdString();
    EXPECT_TRUE(shows(stub, line({{20, "Acme Farms Paystub for date 01-18-2013"}})))
        << stubText.toStdString();
    EXPECT_TRUE(shows(stub, line({{20, "Dates covered by this stub - Jan 14-18"}})));
    // The second amount is the year to date: 1000.00 + 1000.00 + 1080.00 = 3080.00. Amounts end in
    // the same column, so the shorter 842.38 below starts one column later than 1080.00.
    EXPECT_TRUE(shows(stub, line({{13, "Gross Salary"}, {29, "1080.00"}, {43, "3080.00"}})))
        << stubText.toStdString();
    EXPECT_TRUE(shows(stub, line({{10, "Social Security"}, {31, "66.96"}, {44, "190.96"}})));
    EXPECT_TRUE(shows(stub, line({{16, "Net Check"}, {30, "842.38"}}))) << stubText.toStdString();

    // The stub dialog goes away by deferred deletion. Running that now lets printDialog() find the
    // summary dialog opened next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    click(paystub(), QStringLiteral("CmdPrintSummary"));
    control<QCheckBox>(printDialog(), QStringLiteral("ChkAll"))->setChecked(true);
    click(printDialog(), QStringLiteral("cmdprint"));
    ASSERT_EQ(page.documentsFinished(), 2);
    const QStringList summary = page.lines(1);
    const QString summaryText = summary.join('\n');
    EXPECT_TRUE(shows(summary, line({{15, "Pat Doe"}}))) << summaryText.toStdString();
    EXPECT_TRUE(shows(summary, line({{32, "Gross Salary"}, {48, "3080.00"}})))
        << summaryText.toStdString();
    EXPECT_TRUE(shows(summary, line({{29, "Social Security"}, {49, "190.96"}})));
    EXPECT_TRUE(shows(summary, line({{41, "Dues"}, {50, "25.00"}})));

    click(paystub(), QStringLiteral("CmdSaveExit"));
    EXPECT_EQ(paystub(), nullptr);
    EXPECT_TRUE(mainScreen()->isVisible());
    EXPECT_EQ(record.RecordPath, "");
    EXPECT_EQ(record.StubCount, 0);
    EXPECT_TRUE(scriptedMessages.shown.empty());

    // Saving has reset the shared record, so the file is loaded into a fresh one, by the path kept
    // from the start of the test.
    Module1 readBack;
    readBack.RecordPath = path;
    ASSERT_TRUE(LoadRecordFile(readBack).has_value());
    ASSERT_EQ(readBack.StubCount, 3);
    // Hours typed as "8" and "4" are stored as "8:00" and "4:00". Vacation left is the 16 previous
    // hours plus the 4 allotted, 20:00, which is below the maximum of 80.
    const std::pair<int, const char*> stored[] = {{Paydate, "01-18-2013"}, {Range, "Jan 14-18"},
                                                  {SalAmount, "1080.00"},  {SSwithheld, "66.96"},
                                                  {MedWithheld, "15.66"},  {NetCheck, "842.38"},
                                                  {Holiday, "8:00"},       {VacEarned, "4:00"},
                                                  {VacLeft, "20:00"},      {SalaryBasis, "1"}};
    for (const auto& [field, text] : stored)
        EXPECT_EQ(readBack.stub(field, 3), text) << field;
    EXPECT_EQ(readBack.stub(SalAmount, 1), "1000.00");
}

} // namespace
