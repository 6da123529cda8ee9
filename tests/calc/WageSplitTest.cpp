/*
 * Checks how sscalc splits each stub's gross between two limits, the Social Security maximum and
 * the threshold for the higher Medicare rate. Each case puts its gross texts into a Module1 and
 * its limits into RateValues, compares five columns stub by stub, then two column sums, and last
 * that the rows outside the record are zero. The split works on a running total, so the order of
 * the rows within a case matters.
 */
#include "calc/WageSplit.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// One stub's row of the split: its gross, then columns 2 to 6.
struct Row {
    // The last columns follow the earlier ones. medicareWages is the change in aboveThreshold
    // since the row before, so it can be negative; socialSecurityWages is the growth of capped,
    // and 0 where capped falls.
    const char* gross;
    double running, aboveThreshold, medicareWages, capped, socialSecurityWages;
};

// The limits are texts, as in the rate settings, so empty ones can be tried. The number of rows
// becomes the stub count.
struct Case {
    const char* name;
    const char *maximum, *threshold;
    std::vector<Row> rows;
    double medicareSum, socialSecuritySum;
};

// The whole or half-cent amounts of the table as currency.
Currency money(double v) {
    // A unit is a ten-thousandth, so 150 becomes 1500000. Rounding matters because a product of
    // doubles can fall just short of the whole number.
    return Currency::fromUnits(std::llround(v * 10000));
}

} // namespace

// GoogleTest calls this to show a Currency in a failure message. Four decimals show every unit.
inline void PrintTo(const Currency& c, std::ostream* os) {
    *os << c.toExact().roundedText(4);
}

TEST(sscalc, SplitsEveryStubAgainstTheTwoLimits) {
    const std::vector<Row> fiveOf150 = {
        {"150.00", 150, 0, 0, 150, 150}, {"150.00", 300, 0, 0, 300, 150},
        {"150.00", 450, 0, 0, 450, 150}, {"150.00", 600, 0, 0, 500, 50},
        {"150.00", 750, 50, 50, 500, 0},
    };
    // The -300.00 takes the running total from 750 to 450, which gives back the 50 above the
    // threshold. The next stub fills the cap from 450 to 500 again, so the Social Security sum is
    // 550.
    std::vector<Row> withNegative = fiveOf150;
    withNegative.push_back({"-300.00", 450, 0, -50, 450, 0});
    withNegative.push_back({"200.00", 650, 0, 0, 500, 50});

    // Gross texts are read leniently: abc adds 0 and 1,234.50 adds 1, which gives the running
    // totals 150, 150 and 151.
    const std::vector<Case> cases = {
        {"five stubs of 150", "500.00", "700.00", fiveOf150, 50, 500},
        {"a negative gross", "500.00", "700.00", withNegative, 0, 550},
        // The maximum above the year's total: no Social Security columns, but
        // the wages above the threshold are still reported.
        {"year between threshold and maximum",
         "250000.00",
         "200000.00",
         {{"105000.00", 105000, 0, 0, 0, 0}, {"105000.00", 210000, 10000, 10000, 0, 0}},
         10000,
         0},
        {"year below both limits",
         "500.00",
         "700.00",
         {{"100.00", 100, 0, 0, 0, 0}, {"100.00", 200, 0, 0, 0, 0}},
         0,
         0},
        {"year exactly at the maximum",
         "300.00",
         "700.00",
         {{"150.00", 150, 0, 0, 150, 150}, {"150.00", 300, 0, 0, 300, 150}},
         0,
         300},
        {"empty threshold",
         "300.00",
         " ",
         {{"150.00", 150, 150, 150, 150, 150}, {"150.00", 300, 300, 150, 300, 150}},
         300,
         300},
        {"empty maximum",
         "",
         "700.00",
         {{"150.00", 150, 0, 0, 0, 0}, {"abc", 150, 0, 0, 0, 0}, {"1,234.50", 151, 0, 0, 0, 0}},
         0,
         0},
        {"no stubs", "100.00", "700.00", {}, 0, 0},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case, so no text of a longer case is left over.
        auto state = std::make_unique<Module1>();
        // Slots above the count (an earlier record's stubs) split nothing.
        for (int i = 1; i < kStubSlots; ++i)
            state->stub(SalAmount, i) = QStringLiteral("99.00");
        const int count = static_cast<int>(c.rows.size());
        state->StubCount = static_cast<std::int16_t>(count);
        for (int i = 1; i <= count; ++i)
            state->stub(SalAmount, i) = QString::fromLatin1(c.rows[i - 1].gross);
        RateValues rates;
        rates.TxtSSmax = QString::fromLatin1(c.maximum);
        rates.TxtMedMax = QString::fromLatin1(c.threshold);

        const WageSplitTable split = sscalc(*state, rates);

        Currency medicareSum, socialSecuritySum;
        for (int i = 1; i <= count; ++i) {
            const Row& r = c.rows[i - 1];
            SCOPED_TRACE(i);
            EXPECT_EQ(split[SplitRunningGross][i], money(r.running));
            EXPECT_EQ(split[SplitAboveThreshold][i], money(r.aboveThreshold));
            EXPECT_EQ(split[SplitMedicareWages][i], money(r.medicareWages));
            EXPECT_EQ(split[SplitCappedGross][i], money(r.capped));
            EXPECT_EQ(split[SplitSocialSecurityWages][i], money(r.socialSecurityWages));
            EXPECT_EQ(split[0][i], Currency());
            // Summed from the result and not from the table, so the expected sums also check the
            // table's rows against each other.
            medicareSum += split[SplitMedicareWages][i];
            socialSecuritySum += split[SplitSocialSecurityWages][i];
        }
        EXPECT_EQ(medicareSum, money(c.medicareSum));
        EXPECT_EQ(socialSecuritySum, money(c.socialSecuritySum));
        // Row 0 and the rows above the count must be zero in all seven columns, which shows that
        // the 99.00 texts were not read.
        for (int col = 0; col < 7; ++col) {
            EXPECT_EQ(split[col][0], Currency()) << "row 0, column " << col;
            for (int i = count + 1; i < kStubSlots; ++i)
                ASSERT_EQ(split[col][i], Currency()) << "row " << i << ", column " << col;
        }
    }
}
