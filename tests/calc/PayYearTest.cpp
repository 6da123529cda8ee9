#include "Payroll.h"
#include "TempFolder.h"
#include "records/RecordFile.h"

#include <algorithm>
#include <vector>

namespace {

// A percentage (in hundred-thousandths: 6.2 % is 6200) of an amount in
// cents, rounded to the cent half up, as an exact ledger would work it out.
long long roundedCents(long long baseCents, long long perHundredThousand) {
    return (baseCents * perHundredThousand + 50000) / 100000;
}

void expectSameStubs(const Module1& a, const Module1& b) {
    ASSERT_EQ(a.StubCount, b.StubCount);
    for (int n = 1; n <= a.StubCount; ++n)
        for (int f = 1; f <= kLastStoredField; ++f)
            ASSERT_EQ(a.stub(f, n), b.stub(f, n)) << "stub " << n << " field " << f;
}

} // namespace

// Social Security and Medicare are cumulative, so however each stub rounds,
// the year's withholding is the exact tax on the year-to-date gross, and the
// Social Security stops exactly at the annual maximum tax.
TEST(PayYear, TwentySixStubsStopSocialSecurityExactlyAtTheAnnualMaximum) {
    Payroll p;
    p.show(1);
    p.entries.setBasis(Basis::Hourly);
    p.set(SalRate, "57.33");
    long long ytd = 0, ssSum = 0, medSum = 0;
    int crossing = 0;
    for (int n = 1; n <= 26; ++n) {
        if (n > 1) {
            ASSERT_TRUE(AppendStub(*p.state, p.entries, p.messages));
        }
        p.set(HoursWorked, "80:30");
        ASSERT_TRUE(p.calculate());
        ASSERT_EQ(p.text(SalAmount), u"4615.07") << n; // 80.5 x 57.33 = 4615.065
        const long long ss = cents(p.text(SSwithheld));
        const long long med = cents(p.text(MedWithheld));
        ytd += cents(p.text(SalAmount));
        ssSum += ss;
        medSum += med;
        EXPECT_EQ(ssSum, roundedCents(std::min(ytd, 11000000LL), 6200)) << "stub " << n;
        EXPECT_EQ(medSum, roundedCents(ytd, 1450)) << "stub " << n;
        EXPECT_EQ(cents(p.text(NetCheck)), cents(p.text(SalAmount)) - ss - med) << n;
        if (crossing == 0 && ytd > 11000000)
            crossing = n;
    }
    EXPECT_EQ(ssSum, 682000); // 6.2 % of 110000.00
    ASSERT_EQ(crossing, 24);
    // 6820.00 less the 6581.09 withheld on 106146.61 before it.
    EXPECT_EQ(p.state->stub(SSwithheld, 24), u"238.91");
    EXPECT_EQ(p.state->stub(SSwithheld, 25), u"0.00");
    EXPECT_EQ(p.state->stub(SSwithheld, 26), u"0.00");
    EXPECT_EQ(p.state->CalcCount, 26);
}

// The year-to-date Social Security and Medicare of a year-to-date gross, in
// cents, each rounded once half up: 6.2 % of the gross up to the maximum, and
// 1.45 % of the gross plus 0.9 % of what lies above the threshold.
struct Withheld {
    long long ss, med;
    bool operator==(const Withheld&) const = default;
};
Withheld exactWithholding(long long ytd, long long maximum, long long threshold) {
    const long long above = std::max(ytd - threshold, 0LL);
    return {(std::min(ytd, maximum) * 6200 + 50000) / 100000,
            (ytd * 1450 + above * 900 + 50000) / 100000};
}
void PrintTo(const Withheld& w, std::ostream* os) {
    *os << "ss " << w.ss << " med " << w.med << " (cents)";
}

// 26 biweekly stubs of 8635.00 at a maximum of 168600.00 and a threshold of
// 200000.00: the year crosses the maximum at stub 20 and the threshold at
// stub 24. After every stub the year-to-date withholding is the exact percent
// of the year-to-date gross rounded once (binary floating point withheld
// 125.20 instead of 125.21 Medicare on stub 18 and 125.21 instead of 125.20
// on stub 19).
TEST(PayYear, YearToDateWithholdingIsTheExactPercentAfterEveryStub) {
    Payroll p;
    p.rates.TxtSSmax = qs("168600.00");
    p.rates.TxtMedMax = qs("200000.00");
    long long ytd = 0;
    Withheld sum{0, 0};
    p.payBiweekly("8635.00", 26, [&](int n) {
        ytd += cents(p.text(SalAmount));
        sum.ss += cents(p.text(SSwithheld));
        sum.med += cents(p.text(MedWithheld));
        EXPECT_EQ(ytd, 863500LL * n);
        EXPECT_EQ(sum, exactWithholding(ytd, 16860000, 20000000)) << "after stub " << n;
        EXPECT_EQ(cents(p.text(NetCheck)),
                  cents(p.text(SalAmount)) - cents(p.text(SSwithheld)) - cents(p.text(MedWithheld)))
            << n;
    });
    EXPECT_EQ(p.state->StubCount, 26);
    EXPECT_EQ(p.state->stub(MedWithheld, 18), u"125.21");
    EXPECT_EQ(p.state->stub(MedWithheld, 19), u"125.20");
    // 6.2 % of 168600.00; 1.45 % of 224510.00 (3255.395) and 0.9 % of 24510.00 (220.59).
    EXPECT_EQ(sum, (Withheld{1045320, 347599}));
}

TEST(PayYear, AWholeYearIsSavedReadBackAndRolledIntoTheNext) {
    TempFolder folder;
    Payroll p;
    Module1& year = *p.state;
    year.RecordPath = folder.file(qs("ann-2025.pch"));
    year.EmployeeInfo = {qs("Ann Smith"),   qs("1 Main St"),  qs("Brenvik, MN 55000"),
                         qs("123-45-6789"), qs("03-15-2013"), qs("")};
    // What the employee screen leaves for a new record: stub 1 named.
    year.stub(HireDate, 1) = qs("03-15-2013");
    year.stub(SocSec, 1) = qs("123-45-6789");
    year.stub(EmployeeName, 1) = qs("Ann Smith");
    year.StubCount = 1;
    year.OpenOnNewStub = true;
    OpenPaystubScreen(year, p.entries, p.messages);
    ASSERT_EQ(p.entries.showingCaption(), u"Showing stub  1 of  1");

    p.entries.setBasis(Basis::Hourly);
    p.set(SalRate, "25.00");
    p.set(AssignedHours, "40:00");
    p.set(VacAllotted, "4:00");
    p.set(VacMax, "60:00");
    p.set(Holder1, "Union dues");
    p.set(Amount1, "25.00");

    // One pay period: a day of leave every sixth period, paid like a work day.
    const auto payPeriod = [&p](int n) {
        const bool leaveDay = n % 6 == 0;
        p.set(HoursWorked, leaveDay ? "72:00" : "80:00");
        if (leaveDay)
            AddLeaveDay(p.entries);
        p.set(FedTax, "150.00");
        p.entries.setText(Range, QStringLiteral("period %1").arg(n));
        ASSERT_TRUE(p.calculate());
    };

    int leave = 0;
    for (int n = 1; n <= 26; ++n) {
        if (n > 1) {
            const QString lastLeft = p.text(VacLeft);
            ASSERT_TRUE(AppendStub(*p.state, p.entries, p.messages));
            EXPECT_EQ(p.text(PrevHours), lastLeft) << n;
            EXPECT_TRUE(p.text(VacUsed).isEmpty()) << n;
        }
        payPeriod(n);
        leave = std::min(leave + 4 - (n % 6 == 0 ? 8 : 0), 60);
        EXPECT_EQ(p.text(VacLeft), QStringLiteral("%1:00").arg(leave)) << n;
        EXPECT_EQ(p.text(SalAmount), u"2000.00") << n;
        EXPECT_EQ(p.text(SSwithheld), u"124.00") << n;
        EXPECT_EQ(p.text(MedWithheld), u"29.00") << n;
        EXPECT_EQ(p.text(NetCheck), u"1672.00") << n;
    }
    EXPECT_EQ(p.text(VacLeft), u"60:00");

    // The last stub deleted (saved with 25) and made again gives the same stub.
    const auto lastStub = std::make_unique<Module1>(year);
    ASSERT_EQ(DeleteLastStub(year, p.entries, p.messages, IfChangedElsewhere::Keep),
              SaveOutcome::Saved);
    EXPECT_EQ(loaded(year.RecordPath)->StubCount, 25);
    ASSERT_TRUE(AppendStub(year, p.entries, p.messages));
    payPeriod(26);
    for (int f = 1; f <= kLastStoredField; ++f)
        EXPECT_EQ(year.stub(f, 26), lastStub->stub(f, 26)) << f;

    // SAVE AND EXIT, then Load Record.
    StubOut(year, p.entries);
    ASSERT_TRUE(SaveRecordFile(year).has_value());
    const auto reread = loaded(year.RecordPath);
    EXPECT_EQ(reread->EmployeeInfo, year.EmployeeInfo);
    expectSameStubs(*reread, year);

    // Begin New Year from the record read back.
    PaystubEntries entries;
    OpenPaystubScreen(*reread, entries, p.messages);
    ASSERT_EQ(reread->CurrentStub, 26);
    ASSERT_EQ(BeginNewYear(*reread, folder.file(qs("ann-2026.pch")), p.messages,
                           IfChangedElsewhere::Keep),
              NewYearOutcome::Done);
    EXPECT_EQ(reread->StubCount, 0);
    expectSameStubs(*loaded(folder.file(qs("ann-2025.pch"))), year);

    const auto next = loaded(folder.file(qs("ann-2026.pch")));
    ASSERT_EQ(next->StubCount, 1);
    EXPECT_EQ(next->EmployeeInfo, year.EmployeeInfo);
    const std::vector<std::pair<int, const char*>> carried = {
        {Holder1, "Union dues"},     {Amount1, "25.00"},       {VacMax, "60:00"},
        {VacAllotted, "4:00"},       {VacEarned, "4:00"},      {AssignedHours, "40:00"},
        {SalRate, "25.00"},          {HireDate, "03-15-2013"}, {SocSec, "123-45-6789"},
        {EmployeeName, "Ann Smith"}, {SalaryBasis, "1"},       {PrevHours, "60:00"},
    };
    for (int f = 1; f <= kLastStoredField; ++f) {
        const auto it = std::find_if(carried.begin(), carried.end(),
                                     [f](const auto& c) { return c.first == f; });
        EXPECT_EQ(next->stub(f, 1), it == carried.end() ? QString() : qs(it->second)) << f;
    }
}
