#include "TextForms.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <string>

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Parses a plain decimal number (no sign) with std::from_chars, which does not
// depend on the process locale; Qt sets the C library locale from the
// environment, and a German locale would otherwise read "8.5" as 8.
std::optional<double> parseUnsigned(const std::string& s) {
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The 15 significant digits of |v| and the decimal exponent of the first one.
struct Digits15 {
    bool negative = false;
    std::string digits; // exactly 15 characters
    int exponent = 0;   // |v| = 0.d1d2...d15 * 10^(exponent + 1)
};

Digits15 significantDigits(double v) {
    Digits15 out;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);
    std::size_t i = 0;
    if (s[i] == '-') {
        out.negative = true;
        ++i;
    }
    const std::size_t e = s.find('e');
    for (std::size_t k = i; k < e; ++k)
        if (s[k] != '.')
            out.digits += s[k];
    out.exponent = std::stoi(s.substr(e + 1));
    return out;
}

void incrementDecimal(std::string& digits) {
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0; --i) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return;
        }
    }
    digits.insert(digits.begin(), '1');
}

QString plainInteger(double wholeValue) {
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, wholeValue, std::chars_format::fixed, 0);
    return QString::fromLatin1(buf, res.ptr - buf);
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

double LenientNumber(QStringView text) {
    std::string s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n')
            s += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x01';

    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    std::string number;
    bool point = false;
    bool anyDigit = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            number += s[i];
            anyDigit = true;
        } else if (s[i] == '.' && !point) {
            number += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent += s[j++];
        const std::size_t firstDigit = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            exponent += s[j++];
        if (j > firstDigit)
            number += exponent;
    }
    if (number.front() == '.')
        number.insert(number.begin(), '0');
    // A number too large or too small for a double reads as 0, like any other
    // text that holds no usable number.
    const double value = parseUnsigned(number).value_or(0.0);
    return negative ? -value : value;
}

std::optional<double> StrictNumber(QStringView text) {
    const QString t = text.toString().trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        negative = t[i++] == u'-';
    std::string number;
    qsizetype intDigits = 0, fracDigits = 0;
    while (i < t.size() && isDigit(t[i])) {
        number += static_cast<char>(t[i++].unicode());
        ++intDigits;
    }
    if (i < t.size() && t[i] == u'.') {
        number += '.';
        ++i;
        while (i < t.size() && isDigit(t[i])) {
            number += static_cast<char>(t[i++].unicode());
            ++fracDigits;
        }
    }
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        number += 'e';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            number += static_cast<char>(t[i++].unicode());
        qsizetype expDigits = 0;
        while (i < t.size() && isDigit(t[i])) {
            number += static_cast<char>(t[i++].unicode());
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    if (number.front() == '.')
        number.insert(number.begin(), '0');
    auto value = parseUnsigned(number);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

QString RoundedDecimalText(double v, int decimals) {
    if (!std::isfinite(v))
        v = 0;
    const Digits15 d = significantDigits(v);
    const int keep = d.exponent + 1 + decimals; // digits left of the rounding place
    std::string kept;
    if (keep > 0) {
        kept = d.digits.substr(0, std::min<std::size_t>(keep, d.digits.size()));
        if (keep > static_cast<int>(d.digits.size()))
            kept.append(keep - d.digits.size(), '0');
    }
    if (keep >= 0 && keep < static_cast<int>(d.digits.size()) && d.digits[keep] >= '5')
        incrementDecimal(kept);

    const std::size_t firstNonZero = kept.find_first_not_of('0');
    const bool zero = firstNonZero == std::string::npos;
    kept = zero ? std::string() : kept.substr(firstNonZero);
    if (kept.size() < static_cast<std::size_t>(decimals) + 1)
        kept.insert(0, decimals + 1 - kept.size(), '0');
    if (decimals > 0)
        kept.insert(kept.size() - decimals, 1, '.');
    if (d.negative && !zero)
        kept.insert(kept.begin(), '-');
    return QString::fromLatin1(kept.data(), static_cast<qsizetype>(kept.size()));
}

QString FormatAmount(double v) {
    return RoundedDecimalText(v, 2);
}

QString GeneralNumberText(double v) {
    if (!std::isfinite(v) || v == 0)
        return QStringLiteral("0");
    const Digits15 d = significantDigits(v);
    std::string digits = d.digits;
    digits.erase(digits.find_last_not_of('0') + 1);
    const int point = d.exponent + 1;
    std::string out;
    if (point <= 0)
        out = "0." + std::string(-point, '0') + digits;
    else if (point >= static_cast<int>(digits.size()))
        out = digits + std::string(point - digits.size(), '0');
    else
        out = digits.substr(0, point) + "." + digits.substr(point);
    if (d.negative)
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

namespace {
// The text without the spaces and tabs around it: "8:30 " is the hours 8:30.
QString withoutBlanksAround(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && (text[first] == u' ' || text[first] == u'\t'))
        ++first;
    while (last > first && (text[last - 1] == u' ' || text[last - 1] == u'\t'))
        --last;
    return text.mid(first, last - first);
}
} // namespace

QString FormatHours(const QString& typed) {
    const QString text = withoutBlanksAround(typed);
    if (text.right(3).startsWith(u':'))
        return text;
    if (text.isEmpty())
        return QString();
    const std::optional<double> v = StrictNumber(text);
    if (!v)
        return text; // not an hours text and not a number: left for the user to mend
    const double hours = std::trunc(*v);
    const float minutes = static_cast<float>(60.0 * std::fabs(*v - hours));
    if (hours == 0 && minutes == 0)
        return QString();
    QString mm = RoundedDecimalText(minutes, 0);
    if (mm.size() < 2)
        mm.prepend(u'0');
    const QString sign = *v < 0 ? QStringLiteral("-") : QString();
    return sign + plainInteger(std::fabs(hours)) + u':' + mm;
}

double HoursToDecimal(const QString& text) {
    const QString hoursText = FormatHours(text);
    if (hoursText.isEmpty())
        return 0;
    const double whole = std::trunc(LenientNumber(hoursText));
    const double minutes = LenientNumber(hoursText.right(2));
    // An hours part of 0 carries no sign of its own, so the sign comes from the
    // text: "0:30" is half an hour and "-0:30" minus half an hour.
    double sign = 1;
    if (whole < 0 || (whole == 0 && hoursText.trimmed().startsWith(u'-')))
        sign = -1;
    return whole + sign * minutes / 60.0;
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

QString AmountRule(const QString& text) {
    const QString amount = FormatAmount(LenientNumber(text));
    return amount == u"0.00" ? QString() : amount;
}

QString GuardedAmountRule(const QString& text) {
    const QString amount = SortsAfterSpace(text) ? FormatAmount(LenientNumber(text)) : text;
    return amount == u"0.00" ? QString() : amount;
}

QString PlainAmountRule(const QString& text) {
    return FormatAmount(LenientNumber(text));
}

bool AmountSeemsLow(const QString& text) {
    return LenientNumber(text) < 100000;
}

QString DateRule(const QString& text, QDate today) {
    if (const auto date = RecognizeDate(text, today))
        return FormatDate(*date);
    return text;
}
