/*
 * Checks how typed figures are told from mistakes in three places: the rate boxes, the stubs'
 * paycheck dates and the paystub's amount boxes. Each check returns what is wrong as data or
 * message text, compared whole, so an extra or missing complaint fails too. Separators are taken
 * out of the entries before the amounts are judged.
 */
#include "calc/FigureChecks.h"

#include <gtest/gtest.h>

namespace {

TEST(FigureChecks, WrongRatesNameEachRateBoxThatHoldsNoFigure) {
    // Only 6,2 and 2OO000, typed with letter O's, are reported: 168,600.00 passes with its comma,
    // the company is free text and the empty box passes.
    RateValues rates{QStringLiteral("6,2"),        QStringLiteral("1.45"),
                     QStringLiteral("168,600.00"), QStringLiteral("Smith, Jones and Co"),
                     QStringLiteral("2OO000"),     QString()};
    EXPECT_EQ(WrongRates(rates),
              QStringList({"Employee Social Security % holds 6,2, which is not a percentage.",
                           "Additional Medicare Tax  kicks in at holds 2OO000, which is not an "
                           "amount."}));
    EXPECT_EQ(RateBoxFigure(u"TxtSSpercent"), FigureKind::Percentage);
    EXPECT_EQ(RateBoxFigure(u"TxtMedMax"), FigureKind::Amount);
    EXPECT_EQ(RateBoxFigure(u"TxtCompany"), std::nullopt);
}

// The paycheck dates a save would keep that are no dates; blanks alone are
// no date to ask about, and the stub on screen counts with its box's date.
TEST(FigureChecks, UndatedStubsAreThoseWithATextThatIsNoDate) {
    Module1 record;
    record.StubCount = 5;
    record.CurrentStub = 4;
    const char* dates[] = {"03-13-2026", "12.5", "", "  ", "3/13"};
    for (int n = 1; n <= 5; ++n)
        record.stub(Paydate, n) = QString::fromLatin1(dates[n - 1]);
    const QDate today(2026, 6, 1);
    const auto stubs = [](const std::vector<UndatedStub>& undated) {
        std::vector<std::pair<int, QString>> s;
        for (const UndatedStub& u : undated)
            s.emplace_back(u.stub, u.paydate);
        return s;
    };
    using Expected = std::vector<std::pair<int, QString>>;
    // Stub 5's 3/13 passes as a date without a year.
    EXPECT_EQ(stubs(UndatedStubs(record, 5, today)), (Expected{{2, "12.5"}}));
    // The count limits the search: with 1, stub 2's 12.5 is not reached.
    EXPECT_EQ(stubs(UndatedStubs(record, 1, today)), Expected{});

    PaystubEntries entries;
    entries.setText(Paydate, QStringLiteral("Mar 2 - Mar 15"));
    // The box's text stands in for stub 4's stored blanks.
    EXPECT_EQ(stubs(UndatedStubs(record, 5, today, &entries)),
              (Expected{{2, "12.5"}, {4, "Mar 2 - Mar 15"}}));
}

TEST(FigureChecks, SeparatorsOfTypedAmountsAreTakenOutOfTheEntries) {
    PaystubEntries entries;
    entries.setText(SalAmount, QStringLiteral("1,250.00"));
    entries.setText(FedTax, QStringLiteral("1,25"));
    entries.setText(Holder1, QStringLiteral("Dues, 2026"));
    TakeOutThousandsSeparators(entries);
    EXPECT_EQ(entries.text(SalAmount), "1250.00");
    // A comma with two digits after it separates no thousands, so it stays and is reported below.
    EXPECT_EQ(entries.text(FedTax), "1,25");
    EXPECT_EQ(entries.text(Holder1), "Dues, 2026");
    EXPECT_EQ(WrongAmounts(entries),
              QStringList{"Federal Tax holds 1,25, which is not an amount."});
}

} // namespace
