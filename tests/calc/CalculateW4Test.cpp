// Calculate on a stub with a W-4: the federal tax figured after Social
// Security and Medicare, and the net check with it; the cases that change
// nothing; and the W-4 going on with the next stub.

#include "Payroll.h"
#include "calc/FederalWithholding.h"
#include "records/StubFields.h"
#include "records/W4Form.h"

namespace {

// The worked Hourly example (stub 3 after two stubs of 1000.00), paid in
// 2026, with a W-4 in fields 34 to 40.
struct HourlyWithW4 : Payroll {
    explicit HourlyWithW4(W4Texts w4) {
        storeStub(1, "1000.00", "62.00", "14.50");
        storeStub(2, "1000.00", "62.00", "14.50");
        state->StubCount = 3;
        state->stub(SalaryBasis, 3) = qs("1");
        show(3);
        entries.setBasis(Basis::Hourly);
        set(SalRate, "20.00");
        set(HoursWorked, "44:00");
        set(OT, "4:00");
        set(Holiday, "8:00");
        set(FedTax, "100.00");
        set(StateTax, "30.00");
        set(Amount1, "25.00");
        set(Paydate, "06-05-2026");
        for (std::size_t i = 0; i < w4.size(); ++i)
            entries.setText(kW4Fields[i], w4[i]);
    }
};

const W4Texts kSingleWeekly = {"W4-2020 S", "", "52", "", "", "", ""};

} // namespace

// Gross 1080.00, Social Security 66.96 and Medicare 15.66 as without a W-4;
// then 1080 x 52 = 56,160 - 8,600 = 47,560, single 19,900-57,900:
// 1,240 + 12% x 27,660 = 4,559.20; / 52 = 87.6769 -> 87.68; the net check
// 1080 - 15.66 - 66.96 - 87.68 - 30 - 25 = 854.70.
TEST(CalculateW4, FiguresTheFederalTaxAndTheNetCheckWithIt) {
    HourlyWithW4 p(kSingleWeekly);
    ASSERT_TRUE(p.calculate());
    EXPECT_EQ(p.text(SalAmount), u"1080.00");
    EXPECT_EQ(p.text(SSwithheld), u"66.96");
    EXPECT_EQ(p.text(MedWithheld), u"15.66");
    EXPECT_EQ(p.text(FedTax), u"87.68");
    EXPECT_EQ(p.text(NetCheck), u"854.70");
    EXPECT_EQ(p.entries.deductionsCaption(), u"Deducted was 225.30");
    EXPECT_EQ(p.state->stub(FedTax, 3), u"87.68");
    EXPECT_EQ(p.state->stub(W4Form, 3), u"W4-2020 S");
    EXPECT_EQ(p.state->stub(W4Periods, 3), u"52");
    EXPECT_TRUE(p.messages.shown.empty());
}

// The same stub with its 25.00 labelled "403(b)", a 403(b) deferral, and a
// 40.00 "Health ins." premium through a cafeteria plan. Social Security and
// Medicare on 2000.00 + 1080.00 - 40.00 = 3040.00: 188.48 - 124.00 = 64.48
// and 44.08 - 29.00 = 15.08. Line 1a 1080.00 - 25.00 - 40.00 = 1015.00;
// x 52 = 52,780 - 8,600 = 44,180: 1,240 + 12% x 24,280 = 4,153.60; / 52 =
// 79.8769 -> 79.88. The net check 1080 - 15.08 - 64.48 - 79.88 - 30 - 25 -
// 40 = 825.56. Without the kinds the figures are those above.
TEST(CalculateW4, TheTaxableWagesLeaveOutTheDeductionsTakenBeforeTax) {
    HourlyWithW4 p(kSingleWeekly);
    p.deductions = ReadDeductionKinds("[Deductions]\n403(b)=403b\nHealth ins.=cafeteria\n");
    p.set(Holder1, "403(b)");
    p.set(Holder2, "Health ins.");
    p.set(Amount2, "40.00");
    ASSERT_TRUE(p.calculate());
    EXPECT_EQ(p.text(SSwithheld), u"64.48");
    EXPECT_EQ(p.text(MedWithheld), u"15.08");
    EXPECT_EQ(p.text(FedTax), u"79.88");
    EXPECT_EQ(p.text(NetCheck), u"825.56");
    EXPECT_EQ(StubTaxableWages(p.entries, p.deductions), Exact::ratio(1015));

    // A deduction beyond the gross leaves no taxable wages, never fewer.
    p.set(Amount1, "2000.00");
    EXPECT_TRUE(StubTaxableWages(p.entries, p.deductions).isZero());
}

// The withholding is lowered to what is left of the gross after Social
// Security and Medicare: 87.68 + 1000 extra is more than
// 1080 - 66.96 - 15.66 = 997.38; the net check is then
// 1080 - 15.66 - 66.96 - 997.38 - 30 - 25 = -55.00.
TEST(CalculateW4, NeverWithholdsMoreThanTheGrossLeaves) {
    HourlyWithW4 p({"W4-2020 S", "", "52", "", "", "", "1000"});
    ASSERT_TRUE(p.calculate());
    EXPECT_EQ(p.text(FedTax), u"997.38");
    EXPECT_EQ(p.text(NetCheck), u"-55.00");
}

// Without a figured W-4 the federal tax is the one typed: no W-4, a W-4
// marked typed, a damaged W-4 (whose texts stay as they were).
TEST(CalculateW4, TypedDamagedOrNoW4KeepsTheTypedFederalTax) {
    const W4Texts cases[] = {
        {},
        {"W4-2020 S", "typed", "52", "", "", "", ""},
        {"W4-2020 X", "", "52", "", "", "", ""},
        {"W4-2020 S", "", "27", "", "", "", ""},
        {"W4-2019 S", "", "52", "1O", "", "", ""},
    };
    for (const W4Texts& w4 : cases) {
        SCOPED_TRACE(w4[0].toStdString() + " / " + w4[1].toStdString());
        HourlyWithW4 p(w4);
        ASSERT_TRUE(p.calculate());
        EXPECT_EQ(p.text(FedTax), u"100.00");
        // 1080 - 15.66 - 66.96 - 100 - 30 - 25, as the worked example has it.
        EXPECT_EQ(p.text(NetCheck), u"842.38");
        for (std::size_t i = 0; i < w4.size(); ++i)
            EXPECT_EQ(p.state->stub(kW4Fields[i], 3), w4[i]);
    }
}

// A year without tables and a paycheck date that is no date are said, and
// Calculate changes nothing at all.
TEST(CalculateW4, AYearWithoutTablesOrNoDateChangesNothing) {
    struct Refusal {
        const char* paydate;
        const char* message;
    };
    const Refusal refusals[] = {
        {"01-09-2031", "Brenvik has no federal withholding tables for 2031; type the federal tax, "
                       "or add that year's tables."},
        {"13/45/2026", "The paycheck date \"13/45/2026\" is not a date: the federal tax is figured "
                       "with the tables of its year."},
        {"", "The paycheck date is empty: the federal tax is figured with the tables of its year. "
             "Type the paycheck date."},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.paydate);
        HourlyWithW4 p(kSingleWeekly);
        p.set(Paydate, r.paydate);
        const Module1 before = *p.state;
        std::vector<QString> entriesBefore;
        for (int f = 1; f <= kLastDataField; ++f)
            entriesBefore.push_back(p.text(f));
        EXPECT_FALSE(p.calculate());
        EXPECT_EQ(p.messages.shown, std::vector<QString>{qs(r.message)});
        EXPECT_EQ(p.state->Stubs, before.Stubs);
        EXPECT_EQ(p.state->CalcCount, before.CalcCount);
        for (int f = 1; f <= kLastDataField; ++f)
            EXPECT_EQ(p.text(f), entriesBefore[static_cast<std::size_t>(f - 1)]) << f;
    }
}

// A minister on the Salaried Exempt basis with a W-4 (a voluntary agreement):
// Social Security and Medicare stay as typed (empty), and the federal tax is
// figured on the gross alone, housing allowed not counting as wages:
// 2,000 x 26 = 52,000 - 8,600 = 43,400; 1,240 + 12% x 23,500 = 4,060;
// / 26 = 156.1538 -> 156.15; net 2000 + 500 - 156.15 = 2343.85.
TEST(CalculateW4, AMinisterOnAnExemptBasisHasIncomeTaxWithheldOnly) {
    Payroll p;
    p.show(1);
    p.entries.setBasis(Basis::SalariedExempt);
    p.set(SalRate, "2000.00");
    p.set(HAllowed, "500.00");
    p.set(Paydate, "01-09-2026");
    const W4Texts w4 = {"W4-2020 S", "", "26", "", "", "", ""};
    for (std::size_t i = 0; i < w4.size(); ++i)
        p.entries.setText(kW4Fields[i], w4[i]);
    ASSERT_TRUE(p.calculate());
    EXPECT_EQ(p.text(SSwithheld), u"");
    EXPECT_EQ(p.text(MedWithheld), u"");
    EXPECT_EQ(p.text(FedTax), u"156.15");
    EXPECT_EQ(p.text(NetCheck), u"2343.85");
}

// The next stub carries the W-4 in force, as it carries the standing
// withholdings; so does the first stub of a new year.
TEST(CalculateW4, TheNextStubCarriesTheW4) {
    HourlyWithW4 p({"W4-2019 MS", "exempt", "24", "3", "", "", "12.50"});
    ASSERT_TRUE(p.calculate());
    ASSERT_TRUE(AppendStub(*p.state, p.entries, p.messages));
    EXPECT_EQ(p.state->CurrentStub, 4);
    const W4Texts carried = {"W4-2019 MS", "exempt", "24", "3", "", "", "12.50"};
    for (std::size_t i = 0; i < carried.size(); ++i) {
        EXPECT_EQ(p.state->stub(kW4Fields[i], 4), carried[i]);
        EXPECT_EQ(p.text(kW4Fields[i]), carried[i]);
    }
}
