/*
 * Reads, checks and writes the employer's details in an INI file, through a table that ties each
 * key to the struct member holding its value. Reading walks the lines and fills the members by
 * that table; writing makes the group's lines from it and puts them into the bytes the file holds
 * at that moment, so other groups survive. The checks tidy a value before they judge it, and the
 * problem list runs them over the whole table. When loading, a missing file is an empty answer,
 * while a file that cannot be read is an error.
 */
#include "records/EmployerFile.h"

#include "records/FileIO.h"
#include "records/IniGroups.h"
#include "records/NameAndAddress.h"
#include "records/RateSettings.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

namespace {

const QString kGroup = QStringLiteral("Employer");

// The lengths of the fields of the SSA's file that hold these values (SSA
// Publication 42-007, EFW2 for tax year 2026, the RA and RE records).
struct FieldLength {
    const char* key;
    int length;
};
// A key without an entry here has no length check. The names must be spelled exactly as in
// kEmployerKeys, because lengthOf compares them by letter case too.
constexpr FieldLength kLengths[] = {
    {"Name", 57},        {"Address", 22},      {"City", 22},
    {"ContactName", 27}, {"ContactPhone", 15}, {"ContactEmail", 40},
};

int lengthOf(const char* key) {
    for (const FieldLength& f : kLengths)
        if (qstrcmp(f.key, key) == 0)
            return f.length;
    // Zero stands for "no limit"; EmployerValueProblem skips the length check on it.
    return 0;
}

bool is(const EmployerKey& key, const char* name) {
    return qstrcmp(key.key, name) == 0;
}

// An EIN's first two digits that the SSA refuses for a submitter (07, 08,
// 09, 17, 18, 19, 28, 29, 49, 69, 70, 78, 79, 89) or for an employer (00).
// The employer files as its own submitter, so both lists hold.
bool refusedEinPrefix(const QString& digits) {
    static const QStringList refused = {"00", "07", "08", "09", "17", "18", "19", "28",
                                        "29", "49", "69", "70", "78", "79", "89"};
    return refused.contains(digits.left(2));
}

// Expects a tidied, non-empty value. The form is checked first, so the prefix test can rely on two
// leading digits: 123456789 and 12-3456789 pass, "12 3456789" fails the form, and 07-1234567 has
// the form but fails on its prefix.
std::optional<QString> einProblem(const QString& value) {
    static const QRegularExpression form(QStringLiteral("^\\d{2}-?\\d{7}$"));
    if (!form.match(value).hasMatch())
        return QStringLiteral("The EIN must be nine digits, as 12-3456789 (a hyphen after the "
                              "second digit may stand).");
    if (refusedEinPrefix(value))
        return QStringLiteral("An EIN that begins with %1 is not one the SSA accepts; check the "
                              "number on the IRS's letter.")
            .arg(value.left(2));
    return std::nullopt;
}

std::optional<QString> emailProblem(const QString& value) {
    static const QRegularExpression form(QStringLiteral("^[!-?A-~]+@[!-~]+\\.[A-Za-z0-9]+$"));
    if (value.count(u'@') != 1 || !form.match(value).hasMatch())
        return QStringLiteral("The e-mail address must be written as name@example.org, without "
                              "blanks.");
    return std::nullopt;
}

// The comparison minds letter case, so the value must have been through TidyEmployerValue, which
// makes "t" into "T".
std::optional<QString> kindProblem(const QString& value) {
    for (const EmployerKind& k : kEmployerKinds)
        if (value == QLatin1String(k.code))
            return std::nullopt;
    return QStringLiteral("The kind of employer is one letter: T (a 501(c) organisation that is "
                          "not government, as a church), N (none of these), S, Y or F.");
}

// The pointer is into the static table and stays valid; null means a key the program does not
// know. The reader and the serializer both match through here, so a key written "zip" in the file
// is the same key to both.
const EmployerKey* keyNamed(const QString& name) {
    for (const EmployerKey& k : kEmployerKeys)
        if (name.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

// A caption inside a sentence: "Contact name" as "contact name", but "EIN"
// and "ZIP code" as they are.
QString inSentence(const char* caption) {
    QString text = QString::fromLatin1(caption);
    const QString first = text.section(u' ', 0, 0);
    if (first != first.toUpper())
        text[0] = text[0].toLower();
    return text;
}

// A line break inside a value would start a new line in the INI file and could be read back as
// another key or group, so each break becomes a blank.
QString oneLine(QString value) {
    return value.replace(u'\r', u' ').replace(u'\n', u' ').trimmed();
}

} // namespace

// The order here is the order of the lines written and of the problems listed. The names are also
// matched as text in kLengths and in the is() tests, so a key renamed here alone would quietly
// lose its checks.
const std::array<EmployerKey, 12> kEmployerKeys = {{
    {"EIN", &EmployerDetails::EIN, "EIN", true},
    {"Name", &EmployerDetails::Name, "Name", true},
    {"Address", &EmployerDetails::Address, "Street address", true},
    {"City", &EmployerDetails::City, "City", true},
    {"State", &EmployerDetails::State, "State", true},
    {"ZIP", &EmployerDetails::ZIP, "ZIP code", true},
    {"StateID", &EmployerDetails::StateID, "State employer number", false},
    {"KindOfEmployer", &EmployerDetails::KindOfEmployer, "Kind of employer", true},
    {"ContactName", &EmployerDetails::ContactName, "Contact name", true},
    {"ContactPhone", &EmployerDetails::ContactPhone, "Contact phone", true},
    {"ContactEmail", &EmployerDetails::ContactEmail, "Contact e-mail", true},
    {"BSOUserID", &EmployerDetails::BSOUserID, "BSO user ID", true},
}};

const std::array<EmployerKind, 5> kEmployerKinds = {{
    {"T", "a 501(c) organisation that is not government, as a church"},
    {"N", "none of these"},
    {"S", "a state or local government that is not 501(c)"},
    {"Y", "a state or local 501(c) organisation"},
    {"F", "the federal government"},
}};

QString EmployerFilePath() {
    return QFileInfo(RateSettingsPath()).absolutePath() + QStringLiteral("/employer.ini");
}

std::expected<std::optional<EmployerDetails>, QString> LoadEmployerFile(const QString& path) {
    // exists() follows links and is false for a link whose target is gone. Such a link is still
    // handed to the reader, so that it is not taken for an employer without details.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return std::optional<EmployerDetails>();
    const auto contents = ReadBoundedFile(path, FileKind::EmployerFile);
    if (!contents)
        return std::unexpected(contents.error());
    return std::optional(ReadEmployerFile(contents->bytes));
}

// Lines before the first group header, or under another group, are ignored. A second [Employer]
// group is read as well, and when a key occurs twice the last value wins.
EmployerDetails ReadEmployerFile(const QByteArray& bytes) {
    EmployerDetails details;
    bool inGroup = false;
    for (const QString& line : IniLines(bytes)) {
        if (const auto group = IniGroupOf(line)) {
            inGroup = group->compare(kGroup, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inGroup)
            continue;
        if (const auto entry = IniEntryOf(line))
            if (const EmployerKey* key = keyNamed(entry->first))
                details.*key->member = entry->second;
    }
    // A second pass over the same bytes; the loop above skips the [Deductions] lines.
    details.Deductions = ReadDeductionKinds(bytes);
    return details;
}

// Writes all the keys, an empty one as "Key=". details.Deductions is not written: that group stays
// as `existing` has it, and SaveDeductionKinds is the way to change it.
QByteArray SerializeEmployerFile(const EmployerDetails& details, const QByteArray& existing) {
    QStringList lines;
    for (const EmployerKey& k : kEmployerKeys)
        lines << QLatin1String(k.key) + u'=' + oneLine(details.*k.member);
    // The predicate tells the program's own keys, for which new lines are given, from lines a
    // person added to the group.
    return WithIniGroup(
        existing, kGroup, lines, [](const QString& key) { return keyNamed(key) != nullptr; },
        NewGroupAt::Start);
}

namespace {

// Saves the file with one of its groups written anew by `serialize` from
// what the file holds now.
std::expected<void, QString>
saveGroup(const QString& path, const std::function<QByteArray(const QByteArray&)>& serialize) {
    // The file is read again at the time of saving, so a change made to the other group since it
    // was loaded is not undone. With no file the group is written into empty bytes.
    QByteArray existing;
    if (QFileInfo::exists(path)) {
        auto contents = ReadBoundedFile(path, FileKind::EmployerFile);
        // Stop before anything is written: going on with empty bytes would replace an unreadable
        // file by one that holds this group alone.
        if (!contents)
            return std::unexpected(contents.error());
        existing = std::move(contents->bytes);
    }
    return SaveFileSafely(path, serialize(existing), true);
}

} // namespace

std::expected<void, QString> SaveEmployerFile(const EmployerDetails& details, const QString& path) {
    return saveGroup(
        path, [&](const QByteArray& existing) { return SerializeEmployerFile(details, existing); });
}

std::expected<void, QString> SaveDeductionKinds(const std::vector<DeductionLabel>& labels,
                                                const QString& path) {
    return saveGroup(path, [&](const QByteArray& existing) {
        return SerializeDeductionKinds(labels, existing);
    });
}

std::expected<DeductionKinds, QString> LoadDeductionKinds(const QString& path) {
    const auto loaded = LoadEmployerFile(path);
    if (!loaded)
        return std::unexpected(loaded.error());
    // The outer result is known to hold a value here; the inner optional is empty when there is no
    // file, and then no label is listed and each counts as after tax.
    return *loaded ? (*loaded)->Deductions : DeductionKinds();
}

// Judges the tidied value, so "il" passes as IL. The checks of form come first, then the
// characters, then the length, and the first problem found is the one returned. The EIN and the
// kind return at once, since their forms already fix both characters and length.
std::optional<QString> EmployerValueProblem(const EmployerKey& key, const QString& value) {
    const QString v = TidyEmployerValue(key, value);
    if (v.isEmpty())
        return std::nullopt;
    if (is(key, "EIN"))
        return einProblem(v);
    if (is(key, "State") && !IsStateCode(v))
        return QStringLiteral("The state must be the two-letter postal code, as IL or TX.");
    if (is(key, "ZIP") && !IsZipCode(v))
        return QStringLiteral("The ZIP code must be five digits, or five and four with a "
                              "hyphen, as 62701-1234.");
    if (is(key, "KindOfEmployer"))
        return kindProblem(v);
    // Tidying has removed the usual punctuation, so "217-555-0100" arrives as ten digits, while
    // "217-555-0100 x5" keeps its "x" and is refused.
    if (is(key, "ContactPhone")) {
        static const QRegularExpression digits(QStringLiteral("^\\d+$"));
        if (!digits.match(v).hasMatch())
            return QStringLiteral("The contact phone must be digits, as 2175550100.");
    }
    // An address of the right form goes on to the checks below, because the pattern sets no
    // length.
    if (is(key, "ContactEmail"))
        if (auto problem = emailProblem(v))
            return problem;
    if (is(key, "BSOUserID")) {
        static const QRegularExpression id(QStringLiteral("^[A-Za-z0-9]{8}$"));
        if (!id.match(v).hasMatch())
            return QStringLiteral("The BSO user ID must be the eight letters and digits the SSA's "
                                  "Business Services Online gave the person who uploads the "
                                  "file.");
    }
    if (!HoldsOnlyKeyboardText(WageFileText(v)))
        return QStringLiteral("The %1 holds a character the SSA's file cannot hold; write it with "
                              "the letters of a keyboard.")
            .arg(inSentence(key.caption));
    // A city of 23 characters is refused with both numbers, 22 and 23, in the message.
    if (const int length = lengthOf(key.key); length > 0 && v.size() > length)
        return QStringLiteral("The %1 may have at most %2 characters in the SSA's file; this "
                              "one has %3.")
            .arg(inSentence(key.caption))
            .arg(length)
            .arg(v.size());
    return std::nullopt;
}

// Tidying a tidy value changes nothing, so it may be done again. SerializeEmployerFile does not
// call this, only oneLine, so a state typed "il" reaches the file as IL only if the caller tidied
// it first.
QString TidyEmployerValue(const EmployerKey& key, const QString& value) {
    QString v = oneLine(value);
    if (is(key, "State") || is(key, "KindOfEmployer") || is(key, "BSOUserID"))
        v = v.toUpper();
    if (is(key, "ContactPhone")) {
        // The hyphen stands last in the class so that it means itself and not a range.
        static const QRegularExpression punctuation(QStringLiteral("[\\s().+-]"));
        v.remove(punctuation);
    }
    return v;
}

// Gives at most one sentence for each key: missing, or else wrong. An empty state employer number
// gives none, as it is not required and an empty value is no problem to EmployerValueProblem.
QStringList EmployerDetailsProblems(const EmployerDetails& details) {
    QStringList problems;
    for (const EmployerKey& k : kEmployerKeys) {
        const QString& value = details.*k.member;
        if (k.required && value.trimmed().isEmpty())
            problems << QStringLiteral("The %1 is missing.").arg(inSentence(k.caption));
        else if (auto problem = EmployerValueProblem(k, value))
            problems << *problem;
    }
    return problems << details.Deductions.problems;
}

QStringList EmployerAddressLines(const EmployerDetails& details) {
    QStringList lines;
    if (!details.Address.trimmed().isEmpty())
        lines << details.Address.trimmed();
    QString place = details.City.trimmed();
    // The outer trim drops the blank that join leaves when one part is empty: a ZIP alone gives
    // "62701", not " 62701".
    const QString stateZip =
        QStringList{details.State.trimmed(), details.ZIP.trimmed()}.join(u' ').trimmed();
    // The comma is written only between a city and what follows: "Springfield, IL 62701", but "IL
    // 62701" when the city is empty.
    if (!stateZip.isEmpty())
        place = place.isEmpty() ? stateZip : place + QStringLiteral(", ") + stateZip;
    if (!place.isEmpty())
        lines << place;
    return lines;
}

// An empty list means either no file or a file without an address; the caller cannot tell the two
// apart.
std::expected<QStringList, QString> EmployerAddressFromFile(const QString& path) {
    const auto loaded = LoadEmployerFile(path);
    if (!loaded)
        return std::unexpected(loaded.error());
    return *loaded ? EmployerAddressLines(**loaded) : QStringList();
}
