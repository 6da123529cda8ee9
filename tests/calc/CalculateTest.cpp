/*
 * Runs the paystub calculation on payroll records and checks the texts it leaves in the entries
 * and in the stored stubs. The order of set-up matters: earlier stubs and basis codes go into the
 * state, show brings one stub on screen, set types over its entries, and calculate then works from
 * both. On the Hourly and Salaried bases the taxes are cumulative: the tax on the year's gross up
 * to this stub, less what earlier stubs withheld, so the earlier stubs decide the result as much
 * as the entries do. Row 0 of the stub table is working space for the earlier totals. The loops
 * build a new record for each case, so no total carries over from one case to the next.
 */
#include "Payroll.h"

#include <QRegularExpression>
#include <vector>

namespace {

// The worked Hourly example: stubs 1 and 2 earned 1000.00 each; stub 3 is on
// screen in a record of 10 stubs, so the stubs after it must not count.
struct WorkedExample : Payroll {
    WorkedExample() {
        storeStub(1, "1000.00", "62.00", "14.50");
        storeStub(2, "1000.00", "62.00", "14.50");
        // Amounts this large would show at once if later stubs were counted: seven times 5000.00
        // would add 35000.00 to the earlier gross of 2000.00.
        for (int n = 4; n <= 10; ++n)
            storeStub(n, "5000.00", "310.00", "72.50");
        // The basis code has to be in the stub before show, which brings it on screen; nothing
        // here calls setBasis, and the Hourly figures depend on it.
        state->stub(SalaryBasis, 3) = qs("1");
        show(3);
        set(SalRate, "20.00");
        set(HoursWorked, "44:00");
        set(OT, "4:00");
        set(Holiday, "8:00");
        set(VacUsed, "");
        set(SalAmount, "");
        set(SSwithheld, "");
        set(MedWithheld, "");
        set(NetCheck, "");
        set(FedTax, "100.00");
        set(StateTax, "30.00");
        set(Amount1, "25.00");
        set(PrevHours, "16:00");
        set(VacAllotted, "4:00");
        set(VacEarned, "");
        set(VacMax, "80:00");
    }
};

// The results as the user reads them, compared as text: "1500" and "1500.00" are different figures
// here, so a change of format fails a test as surely as a change of amount.
struct Figures {
    QString gross, ss, med, net, earned, left, caption;
    bool operator==(const Figures&) const = default;
};

// Reads the entries on screen, not the stored stub, so a test that cares about storing must check
// the state as well.
Figures figuresOf(const Payroll& p) {
    return {p.text(SalAmount), p.text(SSwithheld), p.text(MedWithheld),          p.text(NetCheck),
            p.text(VacEarned), p.text(VacLeft),    p.entries.deductionsCaption()};
}

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it must stay in
// the namespace of Figures; without it the failure would show raw bytes.
void PrintTo(const Figures& f, std::ostream* os) {
    *os << f.gross.toStdString() << " ss " << f.ss.toStdString() << " med " << f.med.toStdString()
        << " net " << f.net.toStdString() << " leave " << f.earned.toStdString() << "/"
        << f.left.toStdString() << " " << f.caption.toStdString();
}

} // namespace

TEST(CalculateStub, WorkedHourlyExample) {
    WorkedExample p;
    ASSERT_TRUE(p.calculate());

    // Gross: 40 regular hours x 20.00 + 4 overtime x 30.00 + 8 holiday x 20.00 = 1080.00. Social
    // Security: 3080.00 x 6.2 % = 190.96, less 124.00 is 66.96. Medicare: 3080.00 x 1.45 % =
    // 44.66, less 29.00 is 15.66. Net: 1080.00 - 66.96 - 15.66 - 100.00 - 30.00 - 25.00 = 842.38.
    // Leave: 16:00 + 4:00 = 20:00.
    EXPECT_EQ(figuresOf(p), (Figures{qs("1080.00"), qs("66.96"), qs("15.66"), qs("842.38"),
                                     qs("4:00"), qs("20:00"), qs("Deducted was 237.62")}));
    // Earlier totals cover stubs 1 and 2 only; cell 10 ends as the allowance.
    EXPECT_EQ(p.state->stub(SSwithheld, 0), u"6696.00");
    // The Medicare cell keeps the plain total 14.50 + 14.50. The Social Security cell was
    // overwritten with what may still be withheld this year: 110000.00 x 6.2 % = 6820.00, less
    // 124.00 is 6696.00.
    EXPECT_EQ(p.state->stub(MedWithheld, 0), u"29.00");
    EXPECT_EQ(p.state->stub(SalAmount, 0), u"2000.00");
    // The entries are stored into stub 3 and the run is counted.
    for (int f : PaystubEntries::fields())
        EXPECT_EQ(p.state->stub(f, 3), p.text(f)) << f;
    EXPECT_EQ(p.state->stub(SalaryBasis, 3), u"1");
    // Calculate writes to the stub on screen, so the stub after it keeps its amount.
    EXPECT_EQ(p.state->stub(SalAmount, 4), u"5000.00");
    EXPECT_EQ(p.state->CalcCount, 1);
    EXPECT_TRUE(p.messages.shown.empty());
}

TEST(CalculateStub, GrossOfEachBasis) {
    struct Case {
        Basis basis;
        const char *hours, *overtime, *holiday, *leave, *rate, *typedSalary, *gross;
    };
    // Hours worked include the overtime: 44:00 with 4:00 overtime is 40 x 20.00 + 4 x 30.00 =
    // 920.00. Hourly pays the minutes, while Hourly Exempt counts whole hours only: 8:30 pays 8 x
    // 20.00, and 44:30, 4:30 and 8:30 pay as 44, 4 and 8, giving 1080.00. Half a cent rounds up,
    // 0.125 to 0.13. The salaried bases copy the rate as typed, with no cents added, unless a
    // salary is typed; on Salaried Exempt a typed 0.00 counts as none.
    const std::vector<Case> cases = {
        {Basis::Hourly, "8:30", "", "", "", "20.00", "", "170.00"},
        {Basis::HourlyExempt, "8:30", "", "", "", "20.00", "", "160.00"},
        {Basis::Hourly, "0:30", "", "", "", "20.00", "", "10.00"},
        {Basis::Hourly, "44:00", "4:00", "", "", "20.00", "", "920.00"},
        {Basis::Hourly, "40:00", "", "", "8:00", "20.00", "", "960.00"},
        {Basis::HourlyExempt, "44:30", "4:30", "8:30", "", "20.00", "", "1080.00"},
        {Basis::Hourly, "80:00", "", "", "", "", "", "0.00"},
        {Basis::Hourly, "1:00", "", "", "", "0.125", "", "0.13"},
        {Basis::Salaried, "80:00", "", "", "", "1500", "", "1500"},
        {Basis::Salaried, "", "", "", "", "1500.00", "750.00", "750.00"},
        {Basis::SalariedExempt, "", "", "", "", "1500.00", "", "1500.00"},
        {Basis::SalariedExempt, "", "", "", "", "1500.00", "0.00", "1500.00"},
        {Basis::SalariedExempt, "", "", "", "", "1500.00", "700", "700"},
    };
    for (const Case& c : cases) {
        Payroll p;
        p.show(1);
        p.entries.setBasis(c.basis);
        p.set(HoursWorked, c.hours);
        p.set(OT, c.overtime);
        p.set(Holiday, c.holiday);
        p.set(VacUsed, c.leave);
        p.set(SalRate, c.rate);
        p.set(SalAmount, c.typedSalary);
        ASSERT_TRUE(p.calculate());
        EXPECT_EQ(p.text(SalAmount), qs(c.gross))
            << static_cast<int>(c.basis) << " " << c.hours << " at " << c.rate;
    }
}

// The exempt bases do not figure the two taxes. The typed 50.00 and 12.00 differ on purpose from
// the 62.00 and 14.50 that the year-to-date method would give, so a computed amount could not pass
// for a typed one.
TEST(CalculateStub, ExemptBasesKeepTypedWithholdingAndSubtractIt) {
    struct Case {
        Basis basis;
        const char *hours, *rate, *ss, *med, *housing, *net, *housingAllowed, *caption;
    };
    // Housing is added to the net check but is no deduction: 1000.00 + 200.00 - 50.00 - 12.00 -
    // 100.00 = 1038.00, while the caption still says 162.00. An empty withholding subtracts
    // nothing and stays empty instead of becoming 0.00.
    const std::vector<Case> cases = {
        {Basis::SalariedExempt, "", "1000.00", "50.00", "12.00", "", "838.00", "",
         "Deducted was 162.00"},
        {Basis::HourlyExempt, "40:00", "25.00", "50.00", "12.00", "", "838.00", "",
         "Deducted was 162.00"},
        {Basis::SalariedExempt, "", "1000.00", "", "", "", "900.00", "", "Deducted was 100.00"},
        {Basis::SalariedExempt, "", "1000.00", "50.00", "12.00", "200.00", "1038.00", "200.00",
         "Deducted was 162.00"},
    };
    for (const Case& c : cases) {
        Payroll p;
        p.storeStub(1, "1000.00", "62.00", "14.50");
        p.storeStub(2, "", "", "");
        p.show(2);
        p.entries.setBasis(c.basis);
        p.set(HoursWorked, c.hours);
        p.set(SalRate, c.rate);
        p.set(SSwithheld, c.ss);
        p.set(MedWithheld, c.med);
        p.set(Housing, c.housing);
        p.set(FedTax, "100.00");
        ASSERT_TRUE(p.calculate());
        EXPECT_EQ(p.text(SSwithheld), qs(c.ss));
        EXPECT_EQ(p.text(MedWithheld), qs(c.med));
        EXPECT_EQ(p.text(HAllowed), qs(c.housingAllowed));
        EXPECT_EQ(p.text(NetCheck), qs(c.net)) << static_cast<int>(c.basis);
        EXPECT_EQ(p.entries.deductionsCaption(), qs(c.caption));
        EXPECT_EQ(p.state->stub(SSwithheld, 2), qs(c.ss));
    }
}

TEST(CalculateStub, StubCrossingTheSocialSecurityMaximumWithholdsTheRemainder) {
    Payroll p;
    p.rates.TxtSSmax = qs("10000.00");
    p.storeStub(1, "9450.00", "585.90", "137.03");
    // Basis and rate are stored in stub 1 before it is shown, because each AppendStub below
    // carries them on to the new stub; that is where its 1080.00 comes from.
    p.state->stub(SalaryBasis, 1) = qs("2");
    p.state->stub(SalRate, 1) = qs("1080.00");
    p.show(1);
    ASSERT_TRUE(AppendStub(*p.state, p.entries, p.messages));
    ASSERT_TRUE(p.calculate());
    EXPECT_EQ(p.text(SalAmount), u"1080.00");
    // The year's gross of 10530.00 passes the maximum, so the base is 10000.00: 620.00 less the
    // 585.90 withheld before is 34.10, not 6.2 % of 1080.00.
    EXPECT_EQ(p.text(SSwithheld), u"34.10");
    EXPECT_EQ(p.state->stub(SSwithheld, 0), u"34.10"); // the allowance left it

    // The stub just calculated is now an earlier one. Its stored 34.10 brings the year's
    // withholding to exactly 620.00, so this stub has nothing left to withhold.
    ASSERT_TRUE(AppendStub(*p.state, p.entries, p.messages));
    ASSERT_TRUE(p.calculate());
    EXPECT_EQ(p.text(SalAmount), u"1080.00");
    EXPECT_EQ(p.text(SSwithheld), u"0.00");
    // Medicare goes on: 11610.00 at 1.45 % less the 152.69 withheld before.
    EXPECT_EQ(p.text(MedWithheld), u"15.66");
    EXPECT_EQ(p.text(NetCheck), u"1064.34");
}

TEST(CalculateStub, StubCrossingTheAdditionalMedicareThreshold) {
    Payroll p;
    p.storeStub(1, "199000.00", "6820.00", "2885.50");
    p.storeStub(2, "", "", "");
    p.show(2);
    p.entries.setBasis(Basis::Salaried);
    p.set(SalAmount, "2000.00");
    ASSERT_TRUE(p.calculate());
    // 201000.00 x 1.45 % = 2914.50, and 0.9 % of the 1000.00 above the threshold is 9.00; 2923.50
    // less the 2885.50 withheld before is 38.00.
    EXPECT_EQ(p.text(MedWithheld), u"38.00");
    EXPECT_EQ(p.text(SSwithheld), u"0.00");
    EXPECT_EQ(p.text(NetCheck), u"1962.00");
}

// The net check must always match the Social Security amount on the stub,
// also when the cap cuts a typed amount; with no basis it is not computed.
TEST(CalculateStub, CapCutsTypedSocialSecurityAndTheNetCheckFollows) {
    struct Case {
        Basis basis;
        const char *earlierSS, *typedSS, *typedNet, *ss, *net, *caption;
    };
    // The cap is 10000.00 x 6.2 % = 620.00, so earlier withholding of 600.00 leaves 20.00, and
    // 700.00 leaves -80.00, which replaces even an empty entry and raises the net check to
    // 1080.00. With no basis the typed net check stays, and the caption follows it: 1000.00 -
    // 938.00 = 62.00, although the Social Security entry was cut to 20.00.
    const std::vector<Case> cases = {
        {Basis::SalariedExempt, "600.00", "62.00", "", "20.00", "980.00", "Deducted was 20.00"},
        {Basis::HourlyExempt, "600.00", "62.00", "", "20.00", "980.00", "Deducted was 20.00"},
        {Basis::SalariedExempt, "700.00", "", "", "-80.00", "1080.00", "Deducted was -80.00"},
        {Basis::SalariedExempt, "600.00", "20.00", "", "20.00", "980.00", "Deducted was 20.00"},
        {Basis::None, "600.00", "62.00", "938.00", "20.00", "938.00", "Deducted was 62.00"},
    };
    for (const Case& c : cases) {
        Payroll p;
        p.rates.TxtSSmax = qs("10000.00");
        p.storeStub(1, "9000.00", c.earlierSS, "130.50");
        p.storeStub(2, "", "", "");
        p.show(2);
        p.entries.setBasis(c.basis);
        p.set(SalRate, "1000.00");
        p.set(HoursWorked, "1");
        p.set(SalAmount, c.basis == Basis::None ? "1000.00" : "");
        p.set(SSwithheld, c.typedSS);
        p.set(NetCheck, c.typedNet);
        ASSERT_TRUE(p.calculate());
        const Figures first = figuresOf(p);
        EXPECT_EQ(first.ss, qs(c.ss)) << static_cast<int>(c.basis) << " typed " << c.typedSS;
        EXPECT_EQ(first.net, qs(c.net)) << static_cast<int>(c.basis) << " typed " << c.typedSS;
        EXPECT_EQ(first.caption, qs(c.caption));
        EXPECT_EQ(p.state->stub(SSwithheld, 2), qs(c.ss));
        EXPECT_EQ(p.state->stub(NetCheck, 2), qs(c.net));

        // The second run starts from the amount already cut. The allowance counts earlier stubs
        // only, not this stub's own stored amount, so it is 20.00 again; counting it would shrink
        // the entry with each run.
        ASSERT_TRUE(p.calculate());
        EXPECT_EQ(figuresOf(p), first) << "second run, basis " << static_cast<int>(c.basis);
    }
}

TEST(CalculateStub, CalculateTwiceGivesTheSameFigures) {
    for (Basis basis : {Basis::Hourly, Basis::Salaried, Basis::SalariedExempt, Basis::HourlyExempt,
                        Basis::None}) {
        WorkedExample p;
        p.entries.setBasis(basis);
        p.set(SSwithheld, "40.00");
        p.set(MedWithheld, "10.00");
        // Housing is here because it adds to the net check; a run that built on the previous
        // result would add it twice.
        p.set(Housing, "150.00");
        ASSERT_TRUE(p.calculate());
        const Figures first = figuresOf(p);
        // A copy of the whole table, row 0 included, so working totals that pile up from run to
        // run are caught too. Only the run counter may move.
        const auto row = p.state->Stubs;
        ASSERT_TRUE(p.calculate());
        EXPECT_EQ(figuresOf(p), first) << static_cast<int>(basis);
        EXPECT_EQ(p.state->Stubs, row) << static_cast<int>(basis);
        EXPECT_EQ(p.state->CalcCount, 2);
    }
}

TEST(CalculateStub, NoBasisComputesOnlyTheCapLeaveAndCaption) {
    Payroll p;
    // "9" is the code of no basis, so the stub shows with none selected. The 8:00 hours at 20.00
    // would give a gross if any hourly basis were assumed.
    p.state->stub(SalaryBasis, 1) = qs("9");
    p.show(1);
    p.set(SalRate, "20.00");
    p.set(HoursWorked, "8:00");
    p.set(MedWithheld, "3.00");
    p.set(PrevHours, "10:00");
    p.set(VacAllotted, "2:00");
    p.set(VacMax, "80:00");
    ASSERT_TRUE(p.calculate());
    EXPECT_EQ(figuresOf(p), (Figures{qs(""), qs(""), qs("3.00"), qs(""), qs("2:00"), qs("12:00"),
                                     qs("Deducted was 0.00")}));
    EXPECT_EQ(p.state->stub(VacLeft, 1), u"12:00");
    EXPECT_EQ(p.state->stub(MedWithheld, 1), u"3.00");
    // The unknown code stays as it was stored; Calculate does not replace it with an empty or
    // default one.
    EXPECT_EQ(p.state->stub(SalaryBasis, 1), u"9");
    EXPECT_EQ(p.state->CalcCount, 1);
}

TEST(CalculateStub, SocialSecurityPercentReadingZeroChangesNothing) {
    for (const char* percent : {"", "0", "abc", " "}) {
        WorkedExample p;
        p.rates.TxtSSpercent = qs(percent);
        // A successful run overwrites this cell with the allowance, so the marker shows that the
        // refusal comes before even the working totals are written.
        p.state->stub(SSwithheld, 0) = qs("scratch");
        const auto before = p.state->Stubs;
        EXPECT_FALSE(p.calculate());
        EXPECT_EQ(p.messages.shown, std::vector<QString>{qs("No social security rates loaded")});
        EXPECT_EQ(p.state->Stubs, before);
        EXPECT_EQ(p.state->CalcCount, 0);
        EXPECT_TRUE(p.text(SalAmount).isEmpty());
        EXPECT_TRUE(p.text(VacEarned).isEmpty());
        EXPECT_TRUE(p.text(HAllowed).isEmpty());
        EXPECT_EQ(p.entries.deductionsCaption(), u"Deducted was 0.00");
    }
}

TEST(CalculateStub, EmptyLimitsReadAsZero) {
    struct Case {
        const char *maximum, *threshold, *earlierSS, *ss, *med, *allowance;
    };
    // The last column is the allowance left in row 0: 110000.00 x 6.2 % = 6820.00 with nothing
    // withheld before, and 0 - 62.00 = -62.00 without a maximum. Without a threshold Medicare is
    // 1.45 % + 0.9 % of 1000.00 = 23.50.
    const std::vector<Case> cases = {
        // No threshold: the Additional Medicare percent applies to the whole year.
        {"110000.00", "", "", "62.00", "23.50", "6820.00"},
        {"110000.00", " ", "", "62.00", "23.50", "6820.00"},
        // No maximum: the base is 0, so the amount is minus what was withheld.
        {"", "200000.00", "", "0.00", "14.50", "0.00"},
        {"", "200000.00", "62.00", "-62.00", "14.50", "-62.00"},
    };
    for (const Case& c : cases) {
        Payroll p;
        p.rates.TxtSSmax = qs(c.maximum);
        p.rates.TxtMedMax = qs(c.threshold);
        p.storeStub(1, "", c.earlierSS, "");
        p.storeStub(2, "", "", "");
        p.show(2);
        p.entries.setBasis(Basis::Salaried);
        p.set(SalRate, "1000.00");
        ASSERT_TRUE(p.calculate());
        EXPECT_EQ(p.text(SSwithheld), qs(c.ss)) << c.maximum << "/" << c.threshold;
        EXPECT_EQ(p.text(MedWithheld), qs(c.med)) << c.maximum << "/" << c.threshold;
        EXPECT_EQ(p.state->stub(SSwithheld, 0), qs(c.allowance));
    }
}

TEST(CalculateStub, LeaveBalance) {
    struct Case {
        const char *previous, *allotted, *earned, *used, *holiday, *maximum, *earnedAfter, *left;
    };
    // The balance is previous + earned - used, then cut to the maximum. Earned is filled from
    // allotted only when empty: a typed 6:00 gives 16:00 + 6:00 - 8:00 = 14:00, and the holiday
    // hours do not count. The cap lowers the balance, not the hours earned: 78:00 + 4:00 ends at
    // 80:00 with 4:00 still earned. Overdrawn leave goes negative, and with all entries empty the
    // results stay empty rather than 0:00.
    const std::vector<Case> cases = {
        {"16:00", "4:00", "", "", "", "80:00", "4:00", "20:00"},
        {"16:00", "4:00", "6:00", "8:00", "8:00", "80:00", "6:00", "14:00"},
        {"78:00", "4:00", "", "", "", "80:00", "4:00", "80:00"},
        // An empty or blank maximum is no cap; any number caps, 0:00 too.
        {"16:00", "4:00", "", "", "", "", "4:00", "20:00"},
        {"16:00", "4:00", "", "", "", "  ", "4:00", "20:00"},
        {"16:00", "4:00", "", "", "", "\t", "4:00", "20:00"},
        {"16:00", "4:00", "", "", "", "0:00", "4:00", "0:00"},
        {"16:00", "4:00", "", "", "", "12:00", "4:00", "12:00"},
        {"2:00", "", "", "8:00", "", "80:00", "", "-6:00"},
        {"0:30", "0:30", "", "", "", "80:00", "0:30", "1:00"},
        {"10:20", "1:10", "", "0:45", "", "80:00", "1:10", "10:45"},
        {"", "", "", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        Payroll p;
        p.show(1);
        p.set(PrevHours, c.previous);
        p.set(VacAllotted, c.allotted);
        p.set(VacEarned, c.earned);
        p.set(VacUsed, c.used);
        p.set(Holiday, c.holiday);
        p.set(VacMax, c.maximum);
        ASSERT_TRUE(p.calculate());
        EXPECT_EQ(p.text(VacEarned), qs(c.earnedAfter)) << c.previous;
        EXPECT_EQ(p.text(VacLeft), qs(c.left))
            << c.previous << " + " << c.earned << " - " << c.used;
    }
}

// Figures where binary floating point and exact arithmetic part: each is the
// tax on a year-to-date gross that ends in a half cent, less what the earlier
// stub withheld. Worked by hand; the double figure is what the computation in
// double precision, rounded through 15 significant digits, gave.
TEST(CalculateStub, ExactFiguresWhereBinaryFloatingPointMissesTheCent) {
    struct Case {
        const char* what;
        const char *ssMax, *earlierGross, *earlierSs, *earlierMed;
        Basis basis;
        const char *hours, *rate;
        // The one entry the case checks; a set-up that has two interesting figures appears twice
        // with a different field.
        int field;
        const char* figure;
    };
    const std::vector<Case> cases = {
        // 17710.00 x 1.45 % = 256.795; less 209.80 is 46.995 (double 46.994999999999948).
        {"Medicare of 46.995", "110000.00", "14469.00", "897.08", "209.80", Basis::Salaried, "",
         "3241.00", MedWithheld, "47.00"},
        // The gross 112395.32 passes the maximum 110007.50: 110007.50 x 6.2 % = 6820.465;
        // less 6720.51 is 99.955 (double 99.954999999999927), and the allowance is the same.
        {"Social Security cap crossing", "110007.50", "108395.32", "6720.51", "1571.73",
         Basis::Salaried, "", "4000.00", SSwithheld, "99.96"},
        // 200010.00 x 1.45 % = 2900.145, and 0.9 % of the 10.00 above the threshold is
        // 0.09; less 2800.30 is 99.935 (double 99.934999999999945).
        {"Additional Medicare crossing", "110000.00", "193124.14", "6820.00", "2800.30",
         Basis::Salaried, "", "6885.86", MedWithheld, "99.94"},
        {"Additional Medicare crossing, its Social Security", "110000.00", "193124.14", "6820.00",
         "2800.30", Basis::Salaried, "", "6885.86", SSwithheld, "0.00"},
        // 70:20 is 70 1/3 hours: x 47.49 = 3324.30 + 15.83 = 3340.13; the year to date
        // 22890.00 x 1.45 % = 331.905, less 283.47 is 48.435 (double 48.434999999999945).
        {"hours in minutes times a rate, the gross", "110000.00", "19549.87", "1212.09", "283.47",
         Basis::Hourly, "70:20", "47.49", SalAmount, "3340.13"},
        {"hours in minutes times a rate, its Medicare", "110000.00", "19549.87", "1212.09",
         "283.47", Basis::Hourly, "70:20", "47.49", MedWithheld, "48.44"},
    };
    for (const Case& c : cases) {
        Payroll p;
        p.rates.TxtSSmax = qs(c.ssMax);
        p.storeStub(1, c.earlierGross, c.earlierSs, c.earlierMed);
        p.storeStub(2, "", "", "");
        p.show(2);
        p.entries.setBasis(c.basis);
        p.set(HoursWorked, c.hours);
        p.set(SalRate, c.rate);
        ASSERT_TRUE(p.calculate()) << c.what;
        // The exact half cent rounds up, 46.995 to 47.00, where the double value just below it
        // would give 46.99.
        EXPECT_EQ(p.text(c.field), qs(c.figure)) << c.what;
    }
}

// A record of 60 stubs at the largest amounts the readings take (40 digits):
// Calculate ends, and every figure it writes is an amount text of bounded
// length. A sum that passes 40 digits reads as 0 when it is read again, like
// any text that is not a number.
TEST(CalculateStub, SixtyStubsAtTheLargestAmountsStayBounded) {
    Payroll p;
    const std::string largest(40, '9');
    const QString amount = QString::fromStdString(largest + ".99");
    for (int n = 1; n <= 59; ++n) {
        p.storeStub(n, "", "", "");
        // Set directly in the state, so that 59 earlier stubs of 40-digit amounts enter the year's
        // totals and push the sums past 40 digits.
        for (int f : {SalAmount, SSwithheld, MedWithheld})
            p.state->stub(f, n) = amount;
    }
    p.storeStub(60, "", "", "");
    p.show(60);
    p.rates.TxtSSmax = amount;
    p.rates.TxtMedMax = QString::fromStdString(largest);
    p.rates.TxtSSpercent = QString::fromStdString(largest);
    p.entries.setBasis(Basis::Hourly);
    p.set(HoursWorked, "99999999999:59");
    // Overtime equal to the hours worked leaves no regular hours, so the whole product is paid at
    // one and a half times the rate.
    p.set(OT, "99999999999:59");
    p.set(SalRate, (largest + ".99").c_str());
    p.set(FedTax, (largest + ".99").c_str());
    ASSERT_TRUE(p.calculate());
    const QRegularExpression amountText(QStringLiteral(R"(^-?[0-9]+\.[0-9]{2}$)"));
    for (int f : {SalAmount, SSwithheld, MedWithheld, NetCheck}) {
        const QString& text = p.text(f);
        EXPECT_TRUE(amountText.match(text).hasMatch()) << f << " " << text.toStdString();
        // A generous bound, not an exact length: multiplying two 40-digit readings gives about 80
        // digits, and the limit only has to show that the text does not grow without end.
        EXPECT_LE(text.size(), 160) << f << " " << text.toStdString();
    }
}
