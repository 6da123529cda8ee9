/*
 * Turns the seven W-4 texts of a stub into a W4 and back again. ReadW4 settles the form code
 * first, because the version it gives decides how the later texts are judged, and the first fault
 * ends the reading with a message that quotes the text. W4TextsOf goes the other way through the
 * same kFormCodes table, so a code it writes is one that ReadW4 finds. ReadPlainAmount serves the
 * amount fields here and the figures of the withholding table files.
 */
#include "records/W4Form.h"

#include "records/TextForms.h"

#include <QStringList>
#include <algorithm>
#include <optional>

namespace {

struct FormCode {
    const char* code;
    W4Version version;
    W4Status status;
};
// ReadW4 compares these with an upper-cased text whose blanks are collapsed, so a code with a
// small letter or a double blank would not be found. Each pair of version and status stands here
// once, which lets W4TextsOf look a code up backwards.
constexpr FormCode kFormCodes[] = {
    {"W4-2020 S", W4Version::From2020, W4Status::Single},
    {"W4-2020 M", W4Version::From2020, W4Status::Married},
    {"W4-2020 H", W4Version::From2020, W4Status::HeadOfHousehold},
    {"W4-2019 S", W4Version::Before2020, W4Status::Single},
    {"W4-2019 M", W4Version::Before2020, W4Status::Married},
    {"W4-2019 MS", W4Version::Before2020, W4Status::MarriedSingleRate},
};

QStringList wordsOf(const QString& text) {
    return text.simplified().split(u' ', Qt::SkipEmptyParts);
}

// The W4 in the result is a fresh default, so nothing read before the fault reaches the caller.
StubW4 damaged(const QString& problem) {
    return {StubW4::Kind::Damaged, W4{}, problem};
}

// A whole number from `low` to `high`, or none.
std::optional<int> wholeOf(const QString& text, int low, int high) {
    const std::optional<Exact> value = StrictNumber(text);
    if (!value)
        return std::nullopt;
    const std::optional<std::int64_t> whole = value->toInt64();
    // The range is checked on the 64-bit value, before the cast to int could cut it short.
    if (!whole || *whole < low || *whole > high)
        return std::nullopt;
    return static_cast<int>(*whole);
}

QString quoted(const QString& text) {
    return QStringLiteral("\"%1\"").arg(text.trimmed());
}

QString amountText(const Exact& amount) {
    return amount.isZero() ? QString() : FormatAmount(amount);
}

// Field 35's words into the flags of `w4`; false on a word that is none of them.
bool readFlags(const QString& text, W4& w4) {
    // A repeated word is accepted and sets its flag again. Flags set before an unknown word stay
    // set in `w4`, so the caller must drop it on false.
    for (const QString& word : wordsOf(text.toLower())) {
        if (word == u"step2")
            w4.step2 = true;
        else if (word == u"exempt")
            w4.exempt = true;
        else if (word == u"typed")
            w4.typed = true;
        else
            return false;
    }
    return true;
}

// Digits with commas only between groups of three ("2,000", not "20,00"),
// then at most one decimal point and its digits.
bool isPlainAmount(QStringView text) {
    // ".5" passes with an empty whole part, but "5." and "." do not. A second point, as in
    // "1.2.3", lands in the fraction "2.3" and fails the digit test there.
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    const auto allDigits = [](QStringView t) {
        return std::ranges::all_of(t, [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    if (!allDigits(fraction) || (point >= 0 && fraction.isEmpty()))
        return false;
    if (!whole.contains(u','))
        return allDigits(whole);
    const QList<QStringView> groups = whole.split(u',');
    if (groups.first().isEmpty() || groups.first().size() > 3)
        return false;
    // The first group may be shorter than three digits. It is known by where its view starts in
    // the text, since the lambda sees one group at a time: "2,000" gives "2" and "000", while
    // "20,00" fails on "00".
    return std::ranges::all_of(groups, [&](QStringView g) {
        return allDigits(g) && (g.data() == groups.first().data() || g.size() == 3);
    });
}

} // namespace

std::optional<Exact> ReadPlainAmount(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Exact();
    if (!isPlainAmount(trimmed))
        return std::nullopt;
    // Commas go only after their places were checked; otherwise "20,00" would read as 2000.
    return StrictNumber(QString(trimmed).remove(u','));
}

// Must agree with the pairs in kFormCodes: Single and Married stand there under both versions.
bool StatusFitsForm(W4Status status, W4Version version) {
    if (status == W4Status::HeadOfHousehold)
        return version == W4Version::From2020;
    if (status == W4Status::MarriedSingleRate)
        return version == W4Version::Before2020;
    return true;
}

bool IsPayFrequency(int periods) {
    return std::ranges::any_of(kPayFrequencies,
                               [periods](const PayFrequency& f) { return f.periods == periods; });
}

StubW4 ReadW4(const W4Texts& texts) {
    const QString form = wordsOf(texts[0].toUpper()).join(u' ');
    if (form.isEmpty())
        return {};
    const auto code = std::ranges::find_if(
        kFormCodes, [&form](const FormCode& c) { return form == QLatin1String(c.code); });
    if (code == std::end(kFormCodes))
        return damaged(QStringLiteral("the form and filing status %1 are none that Brenvik knows")
                           .arg(quoted(texts[0])));
    W4 w4;
    w4.version = code->version;
    w4.status = code->status;
    const bool older = w4.version == W4Version::Before2020;

    if (!readFlags(texts[1], w4))
        return damaged(QStringLiteral("%1 holds a word other than step2, exempt and typed")
                           .arg(quoted(texts[1])));
    if (older && w4.step2)
        return damaged(QStringLiteral("a 2019-or-earlier W-4 has no Step 2 box"));

    // The bounds are the ends of the accepted range; IsPayFrequency then refuses a number between
    // them such as 13. A frequency above 260 would need a higher bound here as well as its row in
    // the table.
    const std::optional<int> periods = wholeOf(texts[2], 1, 260);
    if (!periods || !IsPayFrequency(*periods))
        return damaged(
            QStringLiteral("the pay periods per year %1 are none of 52, 26, 24, 12, 4, 2 and 260")
                .arg(quoted(texts[2])));
    w4.periods = *periods;

    if (older) {
        const std::optional<int> allowances =
            texts[3].trimmed().isEmpty() ? 0 : wholeOf(texts[3], 0, 99);
        if (!allowances)
            return damaged(QStringLiteral("the allowances %1 are not a whole number from 0 to 99")
                               .arg(quoted(texts[3])));
        w4.allowances = *allowances;
    }

    struct AmountField {
        int index;
        const char* what;
        Exact* into;
    };
    // An index is the field number less 34, so 3 is field 37. On an older form that text was
    // already read as allowances, and its null target is skipped in the loop before it could be
    // written through.
    const AmountField amounts[] = {
        {3, "the Step 3 amount", older ? nullptr : &w4.credits},
        {4, "the Step 4(a) amount", &w4.otherIncome},
        {5, "the Step 4(b) amount", &w4.deductions},
        {6, "the extra amount", &w4.extra},
    };
    for (const AmountField& a : amounts) {
        if (older && a.index == 3)
            continue;
        const std::optional<Exact> value = ReadPlainAmount(texts[a.index]);
        if (!value)
            return damaged(QStringLiteral("%1 %2 is not an amount")
                               .arg(QLatin1String(a.what), quoted(texts[a.index])));
        *a.into = *value;
    }
    // These two texts are read on an older form too, so an empty text or "0" passes while "50"
    // makes the W-4 damaged.
    if (older && !(w4.otherIncome.isZero() && w4.deductions.isZero()))
        return damaged(QStringLiteral("a 2019-or-earlier W-4 has no Step 4(a) or 4(b)"));
    return {StubW4::Kind::OnFile, w4, QString()};
}

W4Texts W4TextsOf(const W4& w4) {
    W4Texts texts;
    // A pair that is not in the table leaves the first text empty, which ReadW4 takes as no W-4 on
    // file.
    for (const FormCode& c : kFormCodes)
        if (c.version == w4.version && c.status == w4.status)
            texts[0] = QLatin1String(c.code);
    QStringList flags;
    // ReadW4 refuses step2 on an older form, so the flag is left out there.
    if (w4.step2 && w4.version == W4Version::From2020)
        flags << QStringLiteral("step2");
    if (w4.exempt)
        flags << QStringLiteral("exempt");
    if (w4.typed)
        flags << QStringLiteral("typed");
    texts[1] = flags.join(u' ');
    texts[2] = QString::number(w4.periods);
    if (w4.version == W4Version::From2020) {
        texts[3] = amountText(w4.credits);
        texts[4] = amountText(w4.otherIncome);
        texts[5] = amountText(w4.deductions);
    } else {
        texts[3] = QString::number(w4.allowances);
    }
    texts[6] = amountText(w4.extra);
    return texts;
}
