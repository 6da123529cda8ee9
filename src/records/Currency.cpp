/*
 * Builds amounts from exact values, 1.23456 giving 12346 units, or from unit counts.
 */
#include "records/Currency.h"

Currency Currency::fromExact(const Exact& v) {
    return fromWhole(v.roundedUnits(4));
}

Currency Currency::fromUnits(std::int64_t units) {
    return fromWhole(Exact::ratio(units));
}
