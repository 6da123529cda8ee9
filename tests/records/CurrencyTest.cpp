#include "records/Currency.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
Exact q(long long n, long long d = 1) {
    return Exact::ratio(n, d);
}
} // namespace

TEST(Currency, ExactFixedPointWithHalfAwayFromZeroConversion) {
    EXPECT_EQ(Currency::fromExact(q(150)).units(), q(1500000));
    EXPECT_EQ(Currency::fromExact(q(5, 100000)).units(), q(1));
    EXPECT_EQ(Currency::fromExact(q(-5, 100000)).units(), q(-1));
    EXPECT_EQ(Currency::fromExact(q(123444, 100000)).units(), q(12344));
    EXPECT_EQ(Currency::fromExact(q(1, 10)).units() * q(3), Currency::fromExact(q(3, 10)).units());
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += Currency::fromExact(q(1, 10));
    EXPECT_EQ(sum, Currency::fromExact(q(1)));
    EXPECT_EQ((Currency::fromExact(q(450)) - Currency::fromExact(q(500))).toExact(), q(-50));
    EXPECT_LT(Currency::fromExact(q(-1)), Currency());
    // Hours in minutes: 8:20 at 4 decimals is 8.3333, a third at 4.99995 rounds up.
    EXPECT_EQ(Currency::fromExact(q(25, 3)).units(), q(83333));
    EXPECT_EQ(Currency::fromExact(q(2, 3)).units(), q(6667));
}

// A figure past 64 bits of ten-thousandths is held exactly: it neither
// stops at the limit nor wraps round to the other sign.
TEST(Currency, NoFigureStopsAtALimit) {
    const Currency max = Currency::fromUnits(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ((max + Currency::fromExact(q(1))).toExact(),
              Exact::decimal("9223372036854785807", -4, false));
    const Exact huge = Exact::decimal("1", 39, false) + q(5, 100000);
    EXPECT_EQ(Currency::fromExact(huge).units(),
              Exact::decimal("10000000000000000000000000000000000000000001", 0, false));
    EXPECT_EQ(Currency::fromExact(-huge).toExact(),
              -Exact::decimal("10000000000000000000000000000000000000000001", -4, false));
    EXPECT_LT(Currency() - max - max, Currency() - max);
    EXPECT_GT(max + max, max);
}
