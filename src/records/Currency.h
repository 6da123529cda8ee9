#pragma once
// Fixed-point money for the wage-base split: a 64-bit count of ten-thousandths,
// so sums and differences are exact. Values beyond the range saturate instead
// of wrapping, so a nonsense gross can never turn into a negative total.

#include "records/Exact.h"

#include <compare>
#include <cstdint>

class Currency {
public:
    constexpr Currency() = default;
    // Rounds to four decimals, once, half away from zero.
    static Currency fromExact(const Exact& v);
    static constexpr Currency fromUnits(std::int64_t units) {
        Currency c;
        c.units_ = units;
        return c;
    }
    constexpr std::int64_t units() const { return units_; }
    Exact toExact() const { return Exact::ratio(units_, 10000); }

    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t units_ = 0;
};
