#include "Currency.h"

#include "TextForms.h"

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

Currency Currency::fromDouble(double v) {
    // Rounded through the decimal text, so 0.00005 and 1.00005 round up exactly
    // as they read, which binary scaling by 10000 does not guarantee.
    const QString text = RoundedDecimalText(v, 4);
    const QString digits = QString(text).remove(u'.');
    bool ok = false;
    const std::int64_t units = digits.toLongLong(&ok);
    if (!ok)
        return fromUnits(text.startsWith(u'-') ? kMin : kMax);
    return fromUnits(units);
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
