#include "records/Currency.h"

#include <limits>

namespace {
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::int64_t saturate(bool overflow, std::int64_t result, bool towardsMax) {
    if (!overflow)
        return result;
    return towardsMax ? kMax : kMin;
}
} // namespace

Currency Currency::fromExact(const Exact& v) {
    if (const auto units = v.roundedUnits(4).toInt64())
        return fromUnits(*units);
    return fromUnits(v.sign() < 0 ? kMin : kMax);
}

Currency Currency::operator+(Currency o) const {
    std::int64_t r;
    const bool overflow = __builtin_add_overflow(units_, o.units_, &r);
    return fromUnits(saturate(overflow, r, o.units_ > 0));
}

Currency Currency::operator-(Currency o) const {
    std::int64_t r;
    const bool overflow = __builtin_sub_overflow(units_, o.units_, &r);
    return fromUnits(saturate(overflow, r, o.units_ < 0));
}
