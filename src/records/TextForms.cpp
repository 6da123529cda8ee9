#include "records/TextForms.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <string>

namespace {

// The longest number a reading accepts: at most this many digits before the
// point and this many after it (leading and trailing zeros aside). A longer
// one, such as 1e308 or a text of 400 digits, is not a number; this keeps
// every figure's size, and so the time and memory of the arithmetic, bounded.
constexpr long kDigitBound = 40;

// The parts of a number text as read: sign, the digits of the mantissa with
// the point taken out, and the power of ten that places them.
struct NumberParts {
    bool negative = false;
    std::string digits;
    long exponent = 0; // value = digits x 10^exponent
};

// The exponent digits read with saturation: any exponent past the digit
// bound refuses the number, so its exact size does not matter.
long saturatedExponent(long sofar, char digit) {
    const long next = sofar * 10 + (digit - '0');
    return next > 1000000 ? 1000000 : next;
}

// The exact value, or nothing when the number passes the digit bound.
std::optional<Exact> valueOf(NumberParts parts) {
    std::string& d = parts.digits;
    const std::size_t first = d.find_first_not_of('0');
    if (first == std::string::npos)
        return Exact();
    const std::size_t last = d.find_last_not_of('0');
    parts.exponent += static_cast<long>(d.size() - 1 - last);
    d = d.substr(first, last - first + 1);
    const long integerDigits = static_cast<long>(d.size()) + parts.exponent;
    if (integerDigits > kDigitBound || -parts.exponent > kDigitBound)
        return std::nullopt;
    return Exact::decimal(d, parts.exponent, parts.negative);
}

// Reads an optional sign, digits with at most one point and an exponent
// from s at i. `exponentNeedsDigits`: an "e" without digits after it ends the
// number there (false, the lenient reading) or spoils it (true).
std::optional<NumberParts> readNumber(const std::string& s, std::size_t& i,
                                      bool exponentNeedsDigits) {
    NumberParts parts;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        parts.negative = s[i++] == '-';
    bool point = false;
    long fraction = 0;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            parts.digits += s[i];
            fraction += point;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (parts.digits.empty())
        return std::nullopt;
    parts.exponent = -fraction;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            negativeExponent = s[j++] == '-';
        const std::size_t firstDigit = j;
        long exponent = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            exponent = saturatedExponent(exponent, s[j++]);
        if (j > firstDigit) {
            parts.exponent += negativeExponent ? -exponent : exponent;
            i = j;
        } else if (exponentNeedsDigits) {
            return std::nullopt;
        }
    }
    return parts;
}

QString latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

const QRegularExpression& numericDatePattern() {
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{1,2})([/.-])(\d{1,2})(?:\2(\d{2}|\d{4}))?$)"));
    return re;
}

const QRegularExpression& isoDatePattern() {
    static const QRegularExpression re(QStringLiteral(R"(^(\d{4})([-/])(\d{1,2})\2(\d{1,2})$)"));
    return re;
}

std::optional<QDate> validDate(int year, int month, int day) {
    QDate d(year, month, day);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

int fullYear(const QString& digits) {
    const int y = digits.toInt();
    if (digits.size() == 2)
        return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

std::optional<QDate> dateWithMonthName(const QString& text) {
    static const QStringList formats = {
        QStringLiteral("MMMM d, yyyy"), QStringLiteral("MMMM d yyyy"),
        QStringLiteral("MMM d, yyyy"),  QStringLiteral("MMM d yyyy"),
        QStringLiteral("d MMMM yyyy"),  QStringLiteral("d MMM yyyy"),
        QStringLiteral("d-MMM-yyyy"),   QStringLiteral("d-MMMM-yyyy"),
        QStringLiteral("MMM. d, yyyy"), QStringLiteral("d. MMMM yyyy"),
    };
    const QLocale c = QLocale::c();
    for (const QString& f : formats) {
        const QDate d = c.toDate(text, f);
        // Qt reads a minus sign in front of the year as a year before Christ
        // ("5-Mar--2013"); a typed date never means one.
        if (d.isValid() && d.year() > 0)
            return d;
    }
    return std::nullopt;
}

} // namespace

namespace {

// The lenient reading of the common amount, "1080.00": at most 18 digits
// and no exponent, read straight from the text. Nothing when the text needs
// the full reading (more digits, or an "e" after the number).
std::optional<Exact> plainLenientNumber(QStringView text) {
    std::array<char, 18> digits;
    std::size_t count = 0;
    long fraction = 0;
    bool negative = false, signAllowed = true, point = false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t' || u == u'\n')
            continue;
        if (signAllowed && (u == u'+' || u == u'-')) {
            negative = u == u'-';
        } else if (u >= u'0' && u <= u'9') {
            if (count == digits.size())
                return std::nullopt;
            digits[count++] = static_cast<char>(u);
            fraction += point;
        } else if (u == u'.' && !point) {
            point = true;
        } else if (u == u'e' || u == u'E') {
            return std::nullopt;
        } else {
            break;
        }
        signAllowed = false;
    }
    if (count == 0)
        return Exact();
    return Exact::decimal(std::string_view(digits.data(), count), -fraction, negative);
}

} // namespace

namespace {

// The number the lenient reading finds in `text`, past the plain case:
// nothing when there is none, and an empty value when it passes the digit
// bound.
std::optional<std::optional<Exact>> leniently(QStringView text) {
    std::string s;
    s.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n')
            s += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x01';
    std::size_t i = 0;
    const std::optional<NumberParts> parts = readNumber(s, i, false);
    if (!parts)
        return std::nullopt;
    return valueOf(*parts);
}

} // namespace

Exact LenientNumber(QStringView text) {
    if (const std::optional<Exact> plain = plainLenientNumber(text))
        return *plain;
    // A number past the digit bound reads as 0, like any other text that
    // holds no usable number.
    return leniently(text).value_or(std::nullopt).value_or(Exact());
}

bool HoldsUnreadableNumber(QStringView text) {
    if (plainLenientNumber(text))
        return false;
    const auto number = leniently(text);
    return number && !*number;
}

std::optional<Exact> StrictNumber(QStringView text) {
    const QString t = text.toString().trimmed();
    std::string s;
    s.reserve(static_cast<std::size_t>(t.size()));
    for (QChar c : t)
        s += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x01';
    std::size_t i = 0;
    const std::optional<NumberParts> parts = readNumber(s, i, true);
    if (!parts || i != s.size())
        return std::nullopt;
    return valueOf(*parts);
}

namespace {
bool isLenientBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

// One to three digits, then groups of three, each after a separator, then
// the decimal part if any: the thousands separators in their places.
const QRegularExpression& groupedNumberPattern() {
    static const QRegularExpression re(QStringLiteral(R"(^[+-]?\d{1,3}(?:,\d{3})+(?:\.\d*)?$)"));
    return re;
}
} // namespace

std::optional<Exact> TypedAmount(QStringView text) {
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text)
        if (!isLenientBlank(c))
            compact += c;
    if (compact.isEmpty())
        return Exact();
    // Any other blank (a carriage return, a no-break space) ends the lenient
    // reading, so it is no part of an amount.
    if (compact.trimmed().size() != compact.size())
        return std::nullopt;
    if (compact.contains(u',')) {
        if (!groupedNumberPattern().match(compact).hasMatch())
            return std::nullopt;
        compact.remove(u',');
    }
    return StrictNumber(compact);
}

QString WithoutThousandsSeparators(const QString& text) {
    if (!text.contains(u',') || !TypedAmount(text))
        return text;
    return QString(text).remove(u',');
}

QString RoundedDecimalText(const Exact& v, int decimals) {
    return latin1(v.roundedText(decimals));
}

QString FormatAmount(const Exact& v) {
    return RoundedDecimalText(v, 2);
}

QString GeneralNumberText(const Exact& v) {
    return latin1(v.significantText(15));
}

namespace {
// The text without the spaces and tabs around it: "8:30 " is the hours 8:30.
QStringView withoutBlanksAround(QStringView text) {
    qsizetype first = 0, last = text.size();
    while (first < last && (text[first] == u' ' || text[first] == u'\t'))
        ++first;
    while (last > first && (text[last - 1] == u' ' || text[last - 1] == u'\t'))
        --last;
    return text.sliced(first, last - first);
}

// `text`, a part of `typed`, as a text of its own: `typed` itself when it is all of it.
QString partOf(QString&& typed, QStringView text) {
    return text.size() == typed.size() ? std::move(typed) : text.toString();
}
} // namespace

// Taken by value: the text read from a record is nearly always "h:mm" already
// and is handed back as it came, without a copy.
QString FormatHours(QString typed) {
    const QStringView text = withoutBlanksAround(typed);
    if (text.right(3).startsWith(u':'))
        return partOf(std::move(typed), text);
    if (text.isEmpty())
        return QString();
    const std::optional<Exact> v = StrictNumber(text);
    if (!v)
        return partOf(std::move(typed),
                      text); // not an hours text and not a number: left for the user to mend
    const Exact hours = v->truncated();
    const Exact minutes = (*v - hours).abs() * Exact::ratio(60);
    if (hours.isZero() && minutes.isZero())
        return QString();
    QString mm = RoundedDecimalText(minutes, 0);
    if (mm.size() < 2)
        mm.prepend(u'0');
    // A value written as 0:00 has no sign, as an amount that rounds to zero has none.
    const bool negative = v->sign() < 0 && !(hours.isZero() && mm == u"00");
    return (negative ? QStringLiteral("-") : QString()) + RoundedDecimalText(hours.abs(), 0) +
           u':' + mm;
}

Exact HoursToDecimal(const QString& text) {
    const QString hoursText = FormatHours(text);
    if (hoursText.isEmpty())
        return Exact();
    const Exact whole = LenientNumber(hoursText).truncated();
    const Exact minutes = LenientNumber(hoursText.right(2));
    // An hours part of 0 carries no sign of its own, so the sign comes from the
    // text: "0:30" is half an hour and "-0:30" minus half an hour.
    const bool negative =
        whole.sign() < 0 || (whole.isZero() && hoursText.trimmed().startsWith(u'-'));
    const Exact fraction = minutes / Exact::ratio(60);
    return negative ? whole - fraction : whole + fraction;
}

std::optional<QDate> RecognizeDate(const QString& text, QDate today) {
    const QString t = text.simplified();
    // A text that reads wholly as a number is an amount or hours, never a
    // date: "12.5" is not the 5th of December. Of the forms without a year
    // this leaves m/d and m-d.
    if (t.isEmpty() || StrictNumber(t))
        return std::nullopt;
    if (auto m = numericDatePattern().match(t); m.hasMatch()) {
        const int year = m.captured(4).isEmpty() ? today.year() : fullYear(m.captured(4));
        return validDate(year, m.captured(1).toInt(), m.captured(3).toInt());
    }
    if (auto m = isoDatePattern().match(t); m.hasMatch())
        return validDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    return dateWithMonthName(t);
}

QString FormatDate(QDate date) {
    return date.toString(QStringLiteral("MM-dd-yyyy"));
}

bool SortsAfterSpace(const QString& text) {
    return QString::compare(text, QStringLiteral(" ")) > 0;
}

QString HoursRule(const QString& text) {
    return FormatHours(text);
}

QString PlainAmountRule(const QString& text) {
    const std::optional<Exact> amount = TypedAmount(text);
    return amount ? FormatAmount(*amount) : text;
}

QString AmountRule(const QString& text) {
    const QString amount = PlainAmountRule(text);
    return amount == u"0.00" ? QString() : amount;
}

QString GuardedAmountRule(const QString& text) {
    return SortsAfterSpace(text) ? AmountRule(text) : text;
}

bool AmountSeemsLow(const QString& text) {
    const std::optional<Exact> amount = TypedAmount(text);
    return amount && *amount < Exact::ratio(100000);
}

QString DateRule(const QString& text, QDate today) {
    if (const auto date = RecognizeDate(text, today))
        return FormatDate(*date);
    return text;
}
