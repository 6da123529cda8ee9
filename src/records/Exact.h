#pragma once
// The one number type of money, rates and hours: an exact rational number
// (GMP's mpq_t), so that 0.01 x 1.45 x 3241.03 is exactly 46.994935 and a
// figure is rounded only where its text is written. h:mm hours are exactly
// h + m/60, which no decimal or binary fraction holds.

// Qt's global header first: moc, which reads every header of the records
// library, cannot parse <compare> on its own.
#include <QtGlobal>
#include <compare>
#include <cstdint>
#include <gmp.h>
#include <optional>
#include <string>
#include <string_view>

class Exact {
public:
    Exact() = default;
    Exact(const Exact& other);
    Exact(Exact&& other) noexcept;
    Exact& operator=(const Exact& other);
    Exact& operator=(Exact&& other) noexcept;
    ~Exact();

    // n / d, d not zero.
    static Exact ratio(long long n, long long d = 1);
    // The decimal number whose digits (0-9 only, leading zeros allowed) are
    // `digits`, times 10 to the power `exponent`.
    static Exact decimal(std::string_view digits, long exponent, bool negative);

    Exact operator+(const Exact& o) const;
    Exact operator-(const Exact& o) const;
    Exact operator*(const Exact& o) const;
    Exact operator/(const Exact& o) const; // o not zero
    Exact operator-() const;
    Exact& operator+=(const Exact& o) { return *this = *this + o; }

    bool operator==(const Exact& o) const;
    std::strong_ordering operator<=>(const Exact& o) const;

    int sign() const; // -1, 0 or 1
    bool isZero() const { return sign() == 0; }
    Exact abs() const;
    Exact truncated() const; // toward zero: 8.75 gives 8, -8.75 gives -8

    // The value rounded half away from zero to `decimals` places, as a whole
    // number of 10^-decimals units (0.125 at 2 places gives 13).
    Exact roundedUnits(int decimals) const;
    // The value rounded to the nearest whole number, a half going to the even one.
    Exact roundedHalfEven() const;
    // The whole number this value is, when it is one and fits.
    std::optional<std::int64_t> toInt64() const;

    // Plain decimal text rounded half away from zero to `decimals` places:
    // exactly `decimals` digits after the point, no sign when it is zero.
    std::string roundedText(int decimals) const;
    // Plain decimal text of the value rounded half away from zero to
    // `significant` significant digits, without trailing zeros ("8.33333333333333").
    std::string significantText(int significant) const;
    // "n/d", for test messages.
    std::string fractionText() const;

private:
    friend struct ExactAccess;
    // A value whose numerator and denominator fit in 64 bits (every amount,
    // rate and hours figure of a payroll) is held as n_/d_ in lowest terms
    // and computed in 128-bit integers; only a larger one is held in GMP's
    // mpq_t, so the common figure costs no allocation.
    std::int64_t n_ = 0;
    std::int64_t d_ = 1;
    bool big_ = false;
    mpq_t q_; // set up only while big_
};
