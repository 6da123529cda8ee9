#include "Currency.h"

#include <gtest/gtest.h>
#include <limits>

TEST(Currency, ExactFixedPointWithHalfAwayFromZeroConversion) {
    EXPECT_EQ(Currency::fromDouble(150.0).units(), 1500000);
    EXPECT_EQ(Currency::fromDouble(0.00005).units(), 1);
    EXPECT_EQ(Currency::fromDouble(-0.00005).units(), -1);
    EXPECT_EQ(Currency::fromDouble(1.23444).units(), 12344);
    EXPECT_EQ(Currency::fromDouble(0.1).units() * 3, Currency::fromDouble(0.3).units());
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += Currency::fromDouble(0.1);
    EXPECT_EQ(sum, Currency::fromDouble(1.0));
    EXPECT_EQ((Currency::fromDouble(450) - Currency::fromDouble(500)).toDouble(), -50.0);
    EXPECT_LT(Currency::fromDouble(-1), Currency());
}

TEST(Currency, SaturatesInsteadOfWrapping) {
    const auto max = Currency::fromUnits(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(max + Currency::fromDouble(1), max);
    EXPECT_EQ(Currency::fromDouble(1e300), max);
    EXPECT_EQ(Currency::fromDouble(-1e300).units(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ((Currency() - max - Currency::fromDouble(5)).units(),
              std::numeric_limits<std::int64_t>::min());
}
