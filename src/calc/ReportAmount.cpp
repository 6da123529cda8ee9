/*
 * Does decimal arithmetic on a 128-bit mantissa and a count of decimals, so that no binary
 * fraction enters the reports. fromText and fromCents make values; sums, differences and
 * comparisons first bring both sides to the larger scale through atScale, while products, percent
 * and half go through normalized, which holds the scale to 18 decimals. Results too large stop at
 * kLimit with their sign instead of wrapping. Rounding to cents happens in roundedCents, which
 * text builds on; exactText writes the value unrounded.
 */
#include "ReportAmount.h"

#include <algorithm>
#include <limits>

namespace {

__extension__ using Wide = __int128;

// Values beyond about 10^20 dollars saturate instead of wrapping, as the
// wage split's currency does: a nonsense amount never turns negative.
constexpr Wide kLimit = Wide(std::numeric_limits<std::int64_t>::max()) * 10'000'000'000'000'000;

// kLimit is about 9.2 * 10^34 and the type reaches about 1.7 * 10^38, so two clamped values can be
// added before the sum is clamped again.
Wide clamp(Wide v) {
    return v > kLimit ? kLimit : (v < -kLimit ? -kLimit : v);
}

// 10^n, held at 10^38 (the most the type holds) for larger n: a product with
// it saturates, and a value divided by it rounds to zero.
Wide power10(int n) {
    Wide p = 1;
    for (int i = 0; i < std::min(n, 38); ++i)
        p *= 10;
    return p;
}

Wide mul(Wide a, Wide b) {
    Wide r = 0;
    // A product that overflows the type has lost its value, so the sign is taken from the factors.
    if (__builtin_mul_overflow(a, b, &r))
        return (a < 0) != (b < 0) ? -kLimit : kLimit;
    return clamp(r);
}

// a / b rounded half away from zero (b > 0).
Wide roundedDivide(Wide a, Wide b) {
    const Wide q = a / b;
    const Wide r = a % b;
    // Division truncates toward zero and the remainder has the sign of a, so its size is what
    // counts: -125 / 10 gives -12 remainder -5, twice 5 reaches 10, and the result is -13.
    const Wide twice = (r < 0 ? -r : r) * 2;
    if (twice >= b)
        return a < 0 ? q - 1 : q + 1;
    return q;
}

bool isSkipped(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

} // namespace

ReportAmount::ReportAmount(Wide mantissa, int scale) : mantissa_(mantissa), scale_(scale) {}

ReportAmount ReportAmount::normalized(Wide mantissa, int scale) {
    if (scale > kMaxScale) {
        mantissa = roundedDivide(mantissa, power10(scale - kMaxScale));
        scale = kMaxScale;
    }
    return ReportAmount(clamp(mantissa), scale);
}

// `scale` must not be below scale_: power10 gives 1 for a negative count, so the mantissa would
// stay while the scale shrank. 12.5 (125, scale 1) at scale 2 becomes 1250.
ReportAmount ReportAmount::atScale(int scale) const {
    return ReportAmount(mul(mantissa_, power10(scale - scale_)), scale);
}

ReportAmount ReportAmount::fromCents(std::int64_t cents) {
    return ReportAmount(cents, 2);
}

ReportAmount ReportAmount::fromText(QStringView text) {
    qsizetype i = 0;
    const auto skip = [&] {
        while (i < text.size() && isSkipped(text[i]))
            ++i;
    };
    const auto digitAt = [&](qsizetype k) {
        // isDigit also accepts digits of other scripts, for which subtracting u'0' would give a
        // wrong number.
        return k < text.size() && text[k].isDigit() && text[k].unicode() < 128;
    };
    skip();
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    Wide mantissa = 0;
    int scale = 0;
    bool point = false, anyDigit = false;
    for (;; ++i) {
        // Blanks are skipped between digits too, so "1 234.5" reads as 1234.5; a comma or a second
        // point ends the number, so "1,234" reads as 1.
        skip();
        if (digitAt(i)) {
            anyDigit = true;
            // Digits past what the type holds add nothing a record can show.
            if (mantissa < kLimit / 10 && scale < kMaxScale + 2) {
                mantissa = mantissa * 10 + (text[i].unicode() - u'0');
                scale += point ? 1 : 0;
            } else if (!point) {
                // Dropping a digit before the point would make the value ten times too small, so
                // it saturates; after the point the digit is dropped and the scale stays.
                mantissa = kLimit;
            }
        } else if (i < text.size() && text[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return {};
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        while (j < text.size() && isSkipped(text[j]))
            ++j;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            negativeExponent = text[j++] == u'-';
        int exponent = 0;
        bool anyExponentDigit = false;
        for (; j < text.size(); ++j) {
            if (isSkipped(text[j]))
                continue;
            if (!digitAt(j))
                break;
            anyExponentDigit = true;
            // The cap keeps a long run of exponent digits from overflowing the int.
            exponent = std::min(exponent * 10 + (text[j].unicode() - u'0'), 1000);
        }
        // An "e" with no digits after it is ignored: "12e" reads as 12.
        if (anyExponentDigit) {
            if (negativeExponent) {
                scale += exponent;
            } else {
                // A positive exponent first uses up decimals, then multiplies: "1.25e3" is 125 at
                // scale 2, so 2 are lifted and the 1 left makes it 1250 at scale 0.
                const int lift = std::min(exponent, scale);
                scale -= lift;
                mantissa = mul(mantissa, power10(std::min(exponent - lift, 40)));
            }
        }
    }
    if (scale > 60)
        return {}; // smaller than anything a cent can show
    return normalized(negative ? -mantissa : mantissa, scale);
}

ReportAmount ReportAmount::operator+(const ReportAmount& o) const {
    const int s = std::max(scale_, o.scale_);
    return ReportAmount(clamp(atScale(s).mantissa_ + o.atScale(s).mantissa_), s);
}

ReportAmount ReportAmount::operator-(const ReportAmount& o) const {
    const int s = std::max(scale_, o.scale_);
    return ReportAmount(clamp(atScale(s).mantissa_ - o.atScale(s).mantissa_), s);
}

ReportAmount ReportAmount::operator*(const ReportAmount& o) const {
    // The scales add up to as many as 36 decimals, which normalized rounds back to 18.
    return normalized(mul(mantissa_, o.mantissa_), scale_ + o.scale_);
}

ReportAmount ReportAmount::percent() const {
    // Only the scale moves: 6.2 is 62 at scale 1, and 62 at scale 3 is 0.062.
    return normalized(mantissa_, scale_ + 2);
}

ReportAmount ReportAmount::half() const {
    // Times 5 with one more decimal is half: 0.25 becomes 125 at scale 3, or 0.125.
    return normalized(mul(mantissa_, 5), scale_ + 1);
}

std::strong_ordering ReportAmount::operator<=>(const ReportAmount& o) const {
    const int s = std::max(scale_, o.scale_);
    return atScale(s).mantissa_ <=> o.atScale(s).mantissa_;
}

std::int64_t ReportAmount::roundedCents() const {
    const Wide cents = scale_ >= 2 ? roundedDivide(mantissa_, power10(scale_ - 2))
                                   : mul(mantissa_, power10(2 - scale_));
    const Wide top = std::numeric_limits<std::int64_t>::max();
    // The lower bound is -top, not the smallest int64, so text can negate the result without
    // overflow.
    return static_cast<std::int64_t>(cents > top ? top : (cents < -top ? -top : cents));
}

QString ReportAmount::text() const {
    const std::int64_t cents = roundedCents();
    const std::int64_t magnitude = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QChar(u'0'));
}

QString ReportAmount::exactText() const {
    Wide m = mantissa_ < 0 ? -mantissa_ : mantissa_;
    int s = scale_;
    while (s > 0 && m % 10 == 0) {
        m /= 10;
        --s;
    }
    QString digits;
    do {
        digits.prepend(QChar(u'0' + static_cast<int>(m % 10)));
        m /= 10;
    } while (m > 0);
    // At least one digit has to stand before the point: 5 at scale 2 is padded to "005" and
    // becomes "0.05".
    while (digits.size() <= s)
        digits.prepend(u'0');
    if (s > 0)
        digits.insert(digits.size() - s, u'.');
    return mantissa_ < 0 ? u'-' + digits : digits;
}
