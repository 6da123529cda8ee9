#pragma once
// Fixed-point money for the wage-base split: a 64-bit count of ten-thousandths,
// so sums and differences are exact. Values beyond the range saturate instead
// of wrapping, so a nonsense gross can never turn into a negative total.

#include <QString>
#include <compare>
#include <cstdint>

class Currency {
public:
    constexpr Currency() = default;
    // Rounds to four decimals, half away from zero (after rounding to 15
    // significant digits, as every amount of the program is).
    static Currency fromDouble(double v);
    static constexpr Currency fromUnits(std::int64_t units) {
        Currency c;
        c.units_ = units;
        return c;
    }
    constexpr std::int64_t units() const { return units_; }
    double toDouble() const { return static_cast<double>(units_) / 10000.0; }

    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t units_ = 0;
};
