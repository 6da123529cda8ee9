#pragma once
// Exact money for the employer reports: a decimal value m / 10^s, read from
// the decimal texts of the stubs and the rate settings without any binary
// rounding. Sums, differences and products are exact; a figure is rounded
// once, half away from zero, where its "0.00" text is written. The whole of
// the reports' arithmetic goes through this one type.

#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>

class ReportAmount {
public:
    constexpr ReportAmount() = default;
    // The lenient reading of a text (blanks, tabs and line feeds skipped, a
    // sign, digits with one point, an exponent), kept exactly; a text with no
    // number reads as 0. A value is held to 18 decimals (rounded half away
    // from zero, digits past the 20th dropped); no text of a record or of the
    // rate settings comes near that.
    static ReportAmount fromText(QStringView text);
    static ReportAmount fromCents(std::int64_t cents);

    ReportAmount operator+(const ReportAmount& o) const;
    ReportAmount operator-(const ReportAmount& o) const;
    ReportAmount operator*(const ReportAmount& o) const;
    ReportAmount& operator+=(const ReportAmount& o) { return *this = *this + o; }
    ReportAmount& operator-=(const ReportAmount& o) { return *this = *this - o; }
    // The value divided by 100: a percent text as the fraction it stands for.
    ReportAmount percent() const;
    ReportAmount half() const;

    std::strong_ordering operator<=>(const ReportAmount& o) const;
    bool operator==(const ReportAmount& o) const { return (*this <=> o) == 0; }
    bool isZero() const { return mantissa_ == 0; }

    // Whole cents, rounded half away from zero.
    std::int64_t roundedCents() const;
    // The "0.00" text of the value, rounded half away from zero.
    QString text() const;
    // The exact value as a plain decimal without trailing zeros ("12.4").
    QString exactText() const;

private:
    __extension__ using Wide = __int128;
    static constexpr int kMaxScale = 18;
    ReportAmount(Wide mantissa, int scale);
    static ReportAmount normalized(Wide mantissa, int scale);
    ReportAmount atScale(int scale) const;

    Wide mantissa_ = 0;
    int scale_ = 0; // decimals: the value is mantissa_ / 10^scale_
};
