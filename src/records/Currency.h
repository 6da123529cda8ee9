#pragma once
// Fixed-point money for the wage-base split: an exact count of
// ten-thousandths, so sums and differences are exact and no figure, however
// large, stops at a limit or wraps round.

#include "records/Exact.h"

#include <compare>
#include <cstdint>

class Currency {
public:
    Currency() = default;
    // Rounds to four decimals, once, half away from zero.
    static Currency fromExact(const Exact& v);
    // `units` ten-thousandths.
    static Currency fromUnits(std::int64_t units);
    // The whole number of ten-thousandths.
    Exact units() const { return units_; }
    Exact toExact() const { return units_ / Exact::ratio(10000); }

    Currency operator+(const Currency& o) const { return fromWhole(units_ + o.units_); }
    Currency operator-(const Currency& o) const { return fromWhole(units_ - o.units_); }
    Currency& operator+=(const Currency& o) { return *this = *this + o; }
    bool operator==(const Currency& o) const { return units_ == o.units_; }
    std::strong_ordering operator<=>(const Currency& o) const { return units_ <=> o.units_; }

private:
    static Currency fromWhole(Exact units) {
        Currency c;
        c.units_ = std::move(units);
        return c;
    }
    Exact units_; // always a whole number
};
