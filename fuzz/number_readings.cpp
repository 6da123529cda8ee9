// The number readings over any text, and the amount and hours texts over any
// double: nothing crashes, FormatHours applied twice gives what it gives
// once, and every amount text has the pattern "0.00".

#include "FuzzCheck.h"
#include "TextForms.h"

#include <QRegularExpression>
#include <cmath>
#include <cstring>

namespace {

bool isAmountText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(^-?[0-9]+\.[0-9]{2}$)"));
    return pattern.match(text).hasMatch() && text != u"-0.00";
}

void checkHours(const QString& text) {
    const QString once = FormatHours(text);
    FUZZ_CHECK(FormatHours(once) == once, QStringLiteral("'%1' gave '%2'").arg(text, once));
    const double hours = HoursToDecimal(text);
    FUZZ_CHECK(std::isfinite(hours), text);
    FUZZ_CHECK(HoursToDecimal(once) == hours, text);
    FUZZ_CHECK(HoursRule(text) == once, text);
}

void checkNumber(double v) {
    const QString amount = FormatAmount(v);
    FUZZ_CHECK(!std::isfinite(v) || isAmountText(amount), amount);
    const QString general = GeneralNumberText(v);
    // Rounded to 15 digits, the very largest doubles pass the largest double,
    // so their text no longer reads as a number; every other one does.
    FUZZ_CHECK(StrictNumber(general).has_value() || std::fabs(v) > 1.79769313486231e308, general);
    checkHours(general);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(FuzzBytes(data, size));
    checkHours(text);

    const double lenient = LenientNumber(text);
    FUZZ_CHECK(std::isfinite(lenient), text);
    checkNumber(lenient);
    if (const auto strict = StrictNumber(text))
        FUZZ_CHECK(std::isfinite(*strict), text);

    const QString amount = AmountRule(text);
    FUZZ_CHECK(amount.isEmpty() || isAmountText(amount), amount);
    FUZZ_CHECK(isAmountText(PlainAmountRule(text)), PlainAmountRule(text));
    const QString guarded = GuardedAmountRule(text);
    FUZZ_CHECK(guarded.isEmpty() || isAmountText(guarded) || guarded == text, guarded);
    (void)AmountSeemsLow(text);

    // The raw bytes as a double, NaN, infinities and subnormals included.
    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        checkNumber(raw);
        FUZZ_CHECK(FormatAmount(raw).size() > 0, "empty amount");
    }
    return 0;
}
