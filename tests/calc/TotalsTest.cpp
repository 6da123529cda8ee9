// The running sum into the totals column that Calculate and both printouts
// make.

#include "calc/Totals.h"

#include "Payroll.h"

namespace {

TEST(SumIntoTotals, EachRunningSumIsAnAmountTextReadBackBeforeTheNextStub) {
    struct Case {
        std::vector<const char*> texts; // field 12 of stubs 1, 2, ...
        TotalReading reading;
        const char* total;
    };
    const Case cases[] = {
        {{"100.00", "250.50"}, TotalReading::Amounts, "350.50"},
        // Rounded to cents at every step: 0.005 twice makes 0.02, not 0.01.
        {{"0.005", "0.005"}, TotalReading::Amounts, "0.02"},
        // An hours text reads as its whole hours, or, for the summary, as hours.
        {{"40:30", "1"}, TotalReading::Amounts, "41.00"},
        {{"40:30", "1"}, TotalReading::AmountsOrHours, "41.50"},
        {{"", "abc", "-5"}, TotalReading::Amounts, "-5.00"},
    };
    for (const Case& c : cases) {
        Module1 m;
        for (size_t n = 0; n < c.texts.size(); ++n)
            m.stub(SalAmount, static_cast<int>(n) + 1) = qs(c.texts[n]);
        m.stub(NetCheck, 0) = qs("left alone");
        const int fields[] = {SalAmount};
        SumIntoTotals(m, fields, StubsThrough(static_cast<int>(c.texts.size())), c.reading);
        EXPECT_EQ(m.stub(SalAmount, 0), qs(c.total)) << c.texts[0];
        EXPECT_EQ(m.stub(NetCheck, 0), u"left alone");
    }
}

TEST(SumIntoTotals, OverNoStubsAndOverTheStubsChosen) {
    Module1 m;
    for (int n = 1; n <= 4; ++n)
        m.stub(FedTax, n) = QString::number(n * 10);
    const int fields[] = {FedTax};
    SumIntoTotals(m, fields, StubsThrough(0), TotalReading::Amounts);
    EXPECT_EQ(m.stub(FedTax, 0), u"");
    SumIntoTotals(m, fields, StubsThrough(0), TotalReading::Amounts, qs("0"));
    EXPECT_EQ(m.stub(FedTax, 0), u"0");
    const std::vector<int> chosen = {2, 4};
    SumIntoTotals(m, fields, chosen, TotalReading::AmountsOrHours);
    EXPECT_EQ(m.stub(FedTax, 0), u"60.00");
    EXPECT_EQ(StubsThrough(3), (std::vector<int>{1, 2, 3}));
}

} // namespace
