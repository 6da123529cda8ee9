// The number readings over any text, and the amount and hours texts over any
// exact number: nothing crashes, FormatHours applied twice gives what it gives
// once, every amount text has the pattern "0.00" and reads back as the value
// rounded once to the cent, and a general number text reads back within its
// 15 digits. A typed amount reads as the lenient reading does, and a text
// that is no amount passes the amount rules unchanged.

#include "FuzzCheck.h"
#include "records/TextForms.h"

#include <QRegularExpression>
#include <cstdint>
#include <cstring>

namespace {

bool isAmountText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(^-?[0-9]+\.[0-9]{2}$)"));
    return pattern.match(text).hasMatch() && text != u"-0.00";
}

void checkHours(const QString& text) {
    const QString once = FormatHours(text);
    FUZZ_CHECK(FormatHours(once) == once, QStringLiteral("'%1' gave '%2'").arg(text, once));
    FUZZ_CHECK(HoursToDecimal(once) == HoursToDecimal(text), text);
    FUZZ_CHECK(HoursRule(text) == once, text);
}

void checkNumber(const Exact& v) {
    const QString amount = FormatAmount(v);
    FUZZ_CHECK(isAmountText(amount), amount);
    // Read back, the amount is the value within half a cent (a rounding up to
    // 41 whole digits passes the readings' bound and is not read).
    if (const auto back = StrictNumber(amount)) {
        FUZZ_CHECK((*back - v).abs() <= Exact::ratio(1, 200), amount);
        FUZZ_CHECK(FormatAmount(*back) == amount, amount);
    }
    const QString general = GeneralNumberText(v);
    if (const auto back = StrictNumber(general))
        FUZZ_CHECK((*back - v).abs() * Exact::ratio(1000000000000000LL) <=
                       v.abs() * Exact::ratio(5),
                   general);
    checkHours(general);
}

bool plainNumberCharacters(const QString& text) {
    for (QChar c : text)
        if (!QStringLiteral("0123456789+-.eE").contains(c))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(FuzzBytes(data, size));
    checkHours(text);

    const Exact lenient = LenientNumber(text);
    checkNumber(lenient);
    // Plain amounts are read by a short way; leading zeros enough to pass it
    // send the text the long way, which must read the same.
    static const QRegularExpression numberStart(QStringLiteral("[0-9.]"));
    if (const qsizetype first = text.indexOf(numberStart); first >= 0)
        FUZZ_CHECK(LenientNumber(QString(text).insert(first, QString(19, u'0'))) == lenient, text);
    if (const auto strict = StrictNumber(text)) {
        checkNumber(*strict);
        if (plainNumberCharacters(text))
            FUZZ_CHECK(*strict == lenient, text);
    }

    // A typed amount is never another number than the lenient reading of the
    // same text without its separators, and the rules tidy only a typed
    // amount: any other text stays as typed.
    const std::optional<Exact> typed = TypedAmount(text);
    if (typed)
        FUZZ_CHECK(*typed == LenientNumber(QString(text).remove(u',')), text);
    const QString amount = AmountRule(text);
    FUZZ_CHECK(typed ? amount.isEmpty() || isAmountText(amount) : amount == text, amount);
    const QString plain = PlainAmountRule(text);
    FUZZ_CHECK(typed ? isAmountText(plain) : plain == text, plain);
    const QString guarded = GuardedAmountRule(text);
    FUZZ_CHECK(guarded.isEmpty() || isAmountText(guarded) || guarded == text, guarded);
    FUZZ_CHECK(!AmountSeemsLow(text) || typed, text);

    // The raw bytes as a ratio of two whole numbers, whatever their size and sign.
    if (size >= 12) {
        std::int64_t n = 0;
        std::int32_t d = 0;
        std::memcpy(&n, data, sizeof n);
        std::memcpy(&d, data + sizeof n, sizeof d);
        if (d != 0)
            checkNumber(Exact::ratio(n, d));
    }
    return 0;
}
