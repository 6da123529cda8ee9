/*
 * Takes apart names and "city, state, ZIP" lines as people type them, and checks or plainly spells
 * text for a wage file. A name loses its suffix after a comma first, then is read as "Last, First"
 * or as words in speaking order. A place line is read from its end: the ZIP code, then the state
 * in front of it, and what remains is the city. Text that does not fit gives a message in place of
 * the parts. No state is kept between calls; the table of states is constant.
 */
#include "records/NameAndAddress.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>

namespace {

struct State {
    const char* code;
    const char* name;
};

// The two-letter postal codes of the states, the District of Columbia and
// the inhabited territories, with their names as ISO 3166-2:US gives them
// (the subdivision codes there are the postal codes).
constexpr std::array<State, 56> kStates = {{
    {"AL", "Alabama"},        {"AK", "Alaska"},         {"AZ", "Arizona"},
    {"AR", "Arkansas"},       {"CA", "California"},     {"CO", "Colorado"},
    {"CT", "Connecticut"},    {"DE", "Delaware"},       {"DC", "District of Columbia"},
    {"FL", "Florida"},        {"GA", "Georgia"},        {"HI", "Hawaii"},
    {"ID", "Idaho"},          {"IL", "Illinois"},       {"IN", "Indiana"},
    {"IA", "Iowa"},           {"KS", "Kansas"},         {"KY", "Kentucky"},
    {"LA", "Louisiana"},      {"ME", "Maine"},          {"MD", "Maryland"},
    {"MA", "Massachusetts"},  {"MI", "Michigan"},       {"MN", "Minnesota"},
    {"MS", "Mississippi"},    {"MO", "Missouri"},       {"MT", "Montana"},
    {"NE", "Nebraska"},       {"NV", "Nevada"},         {"NH", "New Hampshire"},
    {"NJ", "New Jersey"},     {"NM", "New Mexico"},     {"NY", "New York"},
    {"NC", "North Carolina"}, {"ND", "North Dakota"},   {"OH", "Ohio"},
    {"OK", "Oklahoma"},       {"OR", "Oregon"},         {"PA", "Pennsylvania"},
    {"RI", "Rhode Island"},   {"SC", "South Carolina"}, {"SD", "South Dakota"},
    {"TN", "Tennessee"},      {"TX", "Texas"},          {"UT", "Utah"},
    {"VT", "Vermont"},        {"VA", "Virginia"},       {"WA", "Washington"},
    {"WV", "West Virginia"},  {"WI", "Wisconsin"},      {"WY", "Wyoming"},
    {"AS", "American Samoa"}, {"GU", "Guam"},           {"MP", "Northern Mariana Islands"},
    {"PR", "Puerto Rico"},    {"VI", "Virgin Islands"},
}};

// The code of a state written as its code ("il", "Il.") or its name.
QString stateCodeOf(QString text) {
    text = text.trimmed();
    if (text.endsWith(u'.'))
        text.chop(1);
    // Two characters are looked up as a code and any other length as a full name. Unknown or empty
    // text gives an empty string, which the caller reads as "no state".
    const bool code = text.size() == 2;
    for (const State& s : kStates)
        if (text.compare(QLatin1String(code ? s.code : s.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.code);
    return QString();
}

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

bool isOneOf(const QString& word, std::initializer_list<const char*> list) {
    for (const char* w : list)
        if (word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Words compared without their periods.
QString bare(QString word) {
    return word.remove(u'.');
}

bool isTitle(const QString& word) {
    return isOneOf(bare(word), {"Rev", "Reverend", "Dr", "Pastor", "Mr", "Mrs", "Ms", "Miss"});
}

// The suffix a word stands for, in the SSA's form (JR, SR, II ...), or empty.
QString suffixOf(const QString& word) {
    const QString b = bare(word);
    return isOneOf(b, {"Jr", "Sr", "II", "III", "IV"}) ? b.toUpper() : QString();
}

// Particles that begin a last name written in several words.
bool isParticle(const QString& word) {
    // Letter case is ignored, so "Van" counts as well as "van".
    return isOneOf(word, {"da", "de", "del", "della", "der", "di", "du", "la", "le", "van", "von",
                          "den", "ter", "dos", "das"});
}

QStringList wordsOf(const QString& text) {
    QStringList words;
    // Dropping periods turns "N.Y." into "NY", which the state lookup can match; a word of nothing
    // but periods disappears.
    for (const QString& w : text.simplified().split(u' ', Qt::SkipEmptyParts))
        if (const QString b = bare(w); !b.isEmpty())
            words << b;
    return words;
}

bool isDigits(QStringView text) {
    // Only ASCII digits pass, while QChar::isDigit would also take those of other scripts. Empty
    // text fails, and zipAtEnd relies on that.
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The ZIP code at the end of a line: "62701", "62701-1234" or "627011234",
// after a blank or a comma (or alone); gives the position where it begins.
std::optional<qsizetype> zipAtEnd(const QString& line, PlaceParts& place) {
    const qsizetype start = line.lastIndexOf(u' ') + 1;
    const qsizetype comma = line.lastIndexOf(u',') + 1;
    // lastIndexOf gives -1 when it finds nothing, so a line that is only a ZIP code begins at 0.
    // In "Springfield, IL 62701" the comma gives 12 and the last blank 16, so the word begins at
    // 16.
    const qsizetype at = std::max(start, comma);
    const QStringView word = QStringView(line).mid(at);
    QStringView five, four;
    if (word.size() == 5)
        five = word;
    else if (word.size() == 9)
        five = word.left(5), four = word.mid(5);
    else if (word.size() == 10 && word[5] == u'-')
        five = word.left(5), four = word.mid(6);
    // A word of any other length leaves five empty and is refused here. place is written only
    // after this test, so a failed call leaves it unchanged.
    if (!isDigits(five) || (!four.isEmpty() && !isDigits(four)))
        return std::nullopt;
    place.zip = five.toString();
    place.zipExtension = four.toString();
    return at;
}

// Takes a suffix off the end of `words`, when there is one.
QString takeSuffix(QStringList& words) {
    // The only word left is not taken as a suffix, so the list never becomes empty here.
    if (words.size() > 1)
        if (QString s = suffixOf(words.last()); !s.isEmpty()) {
            words.removeLast();
            return s;
        }
    return QString();
}

void dropTitles(QStringList& words) {
    while (words.size() > 1 && isTitle(words.first()))
        words.removeFirst();
}

} // namespace

std::expected<PersonName, QString> SplitPersonName(const QString& text) {
    if (text.trimmed().isEmpty())
        return std::unexpected(QStringLiteral("the name is empty"));
    QStringList parts = text.split(u',');
    PersonName name;
    // "John Smith, Jr." is a name with its suffix after a comma, not the
    // "Last, First" form.
    while (parts.size() > 1 && !suffixOf(parts.last().trimmed()).isEmpty()) {
        // Suffixes come off from the right, and the leftmost of several is the one kept. "Smith,
        // John, Jr." leaves two parts, which are then read as last and first name.
        name.suffix = suffixOf(parts.last().trimmed());
        parts.removeLast();
    }
    if (parts.size() > 2)
        return std::unexpected(
            QStringLiteral("the name %1 has more than one comma").arg(quoted(text.trimmed())));
    QStringList given;
    QStringList last;
    if (parts.size() == 2) {
        last = wordsOf(parts[0]);
        given = wordsOf(parts[1]);
        dropTitles(last);
        dropTitles(given);
        // The suffix may stand in either half: "Smith Jr, John" or "Smith, John Jr". If both have
        // one, the given names' suffix wins because it is read second.
        for (QStringList* words : {&last, &given})
            if (const QString s = takeSuffix(*words); !s.isEmpty())
                name.suffix = s;
    } else {
        given = wordsOf(parts[0]);
        dropTitles(given);
        // The suffix must go before the last word is taken, or "John Smith Jr" would get the last
        // name "Jr".
        if (const QString s = takeSuffix(given); !s.isEmpty())
            name.suffix = s;
        if (given.size() >= 2) {
            // "Ludwig van der Berg" first gives "Berg", then "der" and "van" are put in front,
            // making "van der Berg". The loop stops at one given word, so a first name that looks
            // like a particle stays a first name.
            last << given.takeLast();
            while (given.size() > 1 && isParticle(given.last()))
                last.prepend(given.takeLast());
        }
    }
    // "Dr. Smith" ends here: without its title one word is left, and it cannot fill both names. So
    // does ", John", whose last name is empty.
    if (last.isEmpty() || given.isEmpty())
        return std::unexpected(QStringLiteral("the name %1 does not split into a first and a "
                                              "last name")
                                   .arg(quoted(text.trimmed())));
    name.first = given.takeFirst();
    name.middle = given.join(u' ');
    name.last = last.join(u' ');
    return name;
}

std::expected<PlaceParts, QString> SplitCityStateZip(const QString& text) {
    const QString line = text.simplified();
    if (line.isEmpty())
        return std::unexpected(QStringLiteral("the city, state and ZIP code are empty"));
    PlaceParts place;
    const auto zip = zipAtEnd(line, place);
    if (!zip)
        return std::unexpected(QStringLiteral("%1 has no ZIP code of five digits (or five and "
                                              "four) at its end")
                                   .arg(quoted(line)));
    // The cut can leave a comma, as in "Springfield, IL, 62701". It must go, or the search for the
    // last comma would find it and leave no words for the state.
    QString before = line.left(*zip).trimmed();
    if (before.endsWith(u','))
        before.chop(1);
    // The state is the last word before the ZIP code, or the last words
    // when it is written as a name of several ("New Mexico").
    const qsizetype comma = before.lastIndexOf(u',');
    QStringList words = wordsOf(before.mid(comma + 1));
    QString city = comma >= 0 ? before.left(comma) : QString();
    // The longest candidate is tried first, up to three words as in "District of Columbia". For
    // "Charleston West Virginia", two words give WV before "Virginia" alone could give VA and
    // leave "West" in the city.
    for (qsizetype take = std::min<qsizetype>(words.size(), 3); take >= 1; --take) {
        const QString code = stateCodeOf(words.mid(words.size() - take).join(u' '));
        // Without a comma, at least one word must remain for the city: "New York 10001" is not
        // read as a state with no city, and is refused.
        const bool rest = comma >= 0 || take < words.size();
        if (code.isEmpty() || !rest)
            continue;
        place.state = code;
        const QString inFront = words.mid(0, words.size() - take).join(u' ');
        // Words between the comma and the state join the city. Text before a comma keeps its
        // periods, so "St. Louis, MO" gives "St. Louis", while "St. Louis MO" gives "St Louis".
        city = comma >= 0 ? (city + u' ' + inFront) : inFront;
        break;
    }
    if (place.state.isEmpty())
        return std::unexpected(
            QStringLiteral("%1 has no two-letter state before its ZIP code").arg(quoted(line)));
    place.city = city.simplified();
    // A doubled comma, as in "Springfield,, IL 62701", leaves one at the end of the city.
    if (place.city.endsWith(u','))
        place.city.chop(1);
    if (place.city.isEmpty())
        return std::unexpected(QStringLiteral("%1 has no city").arg(quoted(line)));
    return place;
}

bool IsStateCode(const QString& code) {
    // The comparison is exact: "il" fails here, though SplitCityStateZip accepts it and gives
    // "IL".
    for (const State& s : kStates)
        if (code == QLatin1String(s.code))
            return true;
    return false;
}

bool IsZipCode(const QString& text) {
    // Nine digits without a hyphen are refused here, unlike in zipAtEnd.
    return (text.size() == 5 && isDigits(text)) ||
           (text.size() == 10 && text[5] == u'-' && isDigits(QStringView(text).left(5)) &&
            isDigits(QStringView(text).mid(6)));
}

QString WageFileText(const QString& text, bool upper) {
    // Nearly every text is plain ASCII already, and has no accent to drop.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return upper ? text.toUpper() : text;
    QString plain;
    // Form D splits an accented letter into its base letter and a combining mark, and the mark is
    // left out: "José" becomes "Jose". A letter with no such decomposition, such as "ø", stays, so
    // the result need not be ASCII.
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c;
    return upper ? plain.toUpper() : plain;
}

bool HoldsOnlyKeyboardText(const QString& text) {
    // The range runs from the blank to "~", so tabs and line ends fail; empty text passes.
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0x7e; });
}
