/*
 * Holds an INI-style settings file as its lines of bytes beside an index of entries, where an
 * entry gives group, key and line number. Parse fills both, and values stay escaped in their lines
 * until a getter asks for one, when unescaped and fromStoredForm turn it into text. Setters run
 * the other way, through appendEscaped into setRaw, which replaces one line or inserts one and
 * moves the index along. Comments, blank lines and the order of the file so survive a change,
 * though line ends come out as LF. UpdateSettingsFile strings the steps together: load, change,
 * and save when the bytes differ.
 */
#include "records/SettingsFile.h"

#include "records/FileIO.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

namespace {

// "[Group]" gives "Group"; any other line nothing.
std::optional<QString> groupOf(QByteArrayView line) {
    // The size test also keeps front() and back() off an empty line. Blanks inside the brackets
    // are dropped, so "[ A ]" names group "A".
    const QByteArrayView t = line.trimmed();
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']')
        return QString::fromUtf8(t.sliced(1, t.size() - 2).trimmed());
    return std::nullopt;
}

// Blank lines count as comments too, so Parse keeps them instead of refusing the file.
bool isComment(QByteArrayView line) {
    const QByteArrayView t = line.trimmed();
    return t.isEmpty() || t.front() == ';' || t.front() == '#';
}

// The key and the value as written of a "key=value" line.
std::optional<std::pair<QString, QByteArrayView>> entryOf(QByteArrayView line) {
    // Only the first = splits the line: "a=b=c" is key "a" with value "b=c". The value is a view
    // into the caller's bytes, so the line must outlive it.
    const qsizetype eq = line.indexOf('=');
    if (eq < 0 || line.first(eq).trimmed().isEmpty())
        return std::nullopt;
    return std::pair{QString::fromUtf8(line.first(eq).trimmed()), line.sliced(eq + 1)};
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The character a one-letter escape stands for, or 0 when it is none. 0 can serve as that mark
// because a written NUL, "\0", goes through the octal branch of the caller.
char escapedAs(char c) {
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\':
        return c;
    default:
        return 0;
    }
}

// A value as written: its text after the escapes, and the items when it is
// a list (an unquoted comma between them).
struct ReadValue {
    QString text;
    QStringList items;
    bool isList = false;
};

// Blanks at the end of an unquoted piece are not part of it.
void chopBlanks(QString& text, qsizetype keep) {
    // The first `keep` characters are out of reach: they end with an escape, and a blank that was
    // escaped belongs to the value.
    while (text.size() > keep && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
}

// Walks the raw bytes once, piece by piece. For instance a , "b c" gives the items "a" and "b c":
// the blank before the comma is chopped because that piece had no quotes, while blanks within
// quotes stay.
ReadValue unescaped(QByteArrayView raw) {
    ReadValue value;
    // The runs handed to the decoder break only at a backslash, quote or comma, ASCII bytes that
    // never occur inside a longer UTF-8 sequence, so no character is cut in two.
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    bool inQuotes = false, quoted = false;
    qsizetype i = 0, keep = 0;
    const auto skipBlanks = [&] {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t'))
            ++i;
        keep = value.text.size();
    };
    skipBlanks();
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\\') {
            // A lone backslash at the end of the value adds nothing.
            if (++i >= raw.size())
                break;
            const char e = raw[i++];
            if (const char plain = escapedAs(e)) {
                value.text += QLatin1Char(plain);
            } else if (e == 'x' || (e >= '0' && e <= '7')) {
                const int base = e == 'x' ? 16 : 8;
                uint code = e == 'x' ? 0 : uint(e - '0');
                // Takes as many digits as follow, with no upper count: "\x41" is the letter A, but
                // "\x41b" is the single code 0x41B. appendEscaped guards against this when it
                // writes.
                while (i < raw.size() &&
                       (base == 16 ? isHexDigit(raw[i]) : raw[i] >= '0' && raw[i] <= '7'))
                    code = code * base + uint(QByteArray(1, raw[i++]).toUInt(nullptr, 16));
                value.text += QChar(char16_t(code));
            }
            keep = value.text.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            // Blanks between a closing quote and the next comma are no part of the text.
            if (!inQuotes)
                skipBlanks();
        } else if (c == ',' && !inQuotes) {
            if (!quoted)
                chopBlanks(value.text, keep);
            value.isList = true;
            value.items << value.text;
            // Must come before skipBlanks, which sets `keep` from the length of the text;
            // otherwise the next piece would start with the old piece's bound.
            value.text.clear();
            quoted = false;
            ++i;
            skipBlanks();
        } else {
            // Starting one past i guarantees progress when the run begins with a comma inside
            // quotes.
            qsizetype j = i + 1;
            while (j < raw.size() && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',')
                ++j;
            value.text += fromUtf8(raw.sliced(i, j - i));
            i = j;
        }
    }
    if (!quoted)
        chopBlanks(value.text, keep);
    // No comma follows the last piece, so it is added here; "a," therefore gives two items, the
    // second empty.
    if (value.isList)
        value.items << value.text;
    return value;
}

// One text as QSettings writes it: quoted when it holds ; , = or begins or
// ends with a blank, control characters, quotes and backslashes escaped,
// the rest in UTF-8; a text that begins with @ gets a second one, which
// tells it from the forms QSettings writes for other types.
void appendEscaped(const QString& text, QByteArray& out) {
    const QString value = text.startsWith(u'@') ? u'@' + text : text;
    // `out` may already hold the key's earlier list items, so quotes and the blank test apply from
    // here on only.
    const qsizetype start = out.size();
    bool needsQuotes = false, hexBefore = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        needsQuotes = needsQuotes || c == u';' || c == u',' || c == u'=';
        // A digit right after a hex escape would be read as part of it.
        if (hexBefore && c < 0x80 && isHexDigit(char(c))) {
            // hexBefore stays set, so a whole run of digits is escaped: U+0001 followed by "2f"
            // becomes \x1\x32\x66.
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        hexBefore = false;
        switch (c) {
        case u'\0':
            out += "\\0";
            hexBefore = true;
            continue;
        case u'\a':
            out += "\\a";
            continue;
        case u'\b':
            out += "\\b";
            continue;
        case u'\f':
            out += "\\f";
            continue;
        case u'\n':
            out += "\\n";
            continue;
        case u'\r':
            out += "\\r";
            continue;
        case u'\t':
            out += "\\t";
            continue;
        case u'\v':
            out += "\\v";
            continue;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(c);
            continue;
        default:
            break;
        }
        if (c <= 0x1F) {
            out += "\\x" + QByteArray::number(c, 16);
            hexBefore = true;
        } else if (c < 0x80) {
            out += char(c);
        } else {
            // Both halves of a surrogate pair must be converted together, since half a pair has no
            // UTF-8 form.
            const bool pair =
                value[i].isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate();
            out += value.mid(i, pair ? 2 : 1).toUtf8();
            i += pair ? 1 : 0;
        }
    }
    // Looks at the bytes written, not the text: a tab at either end is already "\t" and needs no
    // quotes, but a plain space would be lost on reading.
    if (needsQuotes ||
        (out.size() > start && (out.at(start) == ' ' || out.at(out.size() - 1) == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// A text as QSettings keeps it: a doubled @ stands for one, and a text that
// holds a NUL is written as @String(...).
QString fromStoredForm(const QString& text) {
    if (text.startsWith(QStringLiteral("@@")))
        return text.mid(1);
    // The prefix is 8 characters and the closing bracket one more: "@String(ab)" has 11, so 2 are
    // kept from position 8.
    if (text.startsWith(QStringLiteral("@String(")) && text.endsWith(u')'))
        return text.mid(8, text.size() - 9);
    return text;
}

QString notSettings(const QString& path, const QString& why) {
    return QStringLiteral("%1 is not a settings file: %2.").arg(DisplayName(path), why);
}

} // namespace

// Entries before the first header belong to the group with the empty name. On failure the result
// is the number of the offending line, counted from 1, whereas the index counts from 0.
std::expected<SettingsFile, qsizetype> SettingsFile::Parse(const QByteArray& bytes) {
    SettingsFile file;
    QString group;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype number = qsizetype(file.lines_.size());
        if (const auto name = groupOf(line)) {
            group = *name;
        } else if (const auto entry = isComment(line) ? std::nullopt : entryOf(line)) {
            file.entries_.push_back({group, entry->first, number});
        } else if (!isComment(line)) {
            return std::unexpected(number + 1);
        }
        file.lines_.push_back(std::move(line));
    }
    // Splitting "a=1\n" leaves an empty last piece. Without dropping it, bytes() would add a blank
    // line at each save.
    if (!file.lines_.empty() && file.lines_.back().isEmpty())
        file.lines_.pop_back();
    return file;
}

std::expected<SettingsFile, QString> SettingsFile::Load(const QString& path) {
    const QFileInfo info(path);
    // A missing file means empty settings, but a link whose target is missing is not treated so
    // and goes on to the read.
    if (!info.exists() && !info.isSymLink())
        return SettingsFile();
    // A link to a record would have the record's lines taken for settings
    // and, once saved, replaced by them.
    if (info.canonicalFilePath().endsWith(QStringLiteral(".pch"), Qt::CaseInsensitive))
        return std::unexpected(notSettings(path, QStringLiteral("it leads to a pay-year record")));
    const auto contents = ReadBoundedFile(path, FileKind::SettingsFile);
    if (!contents)
        return std::unexpected(contents.error());
    auto file = Parse(contents->bytes);
    if (!file)
        return std::unexpected(notSettings(
            path, QStringLiteral("its line %1 is neither a [group] nor a key=value line")
                      .arg(QLocale(QLocale::English).toString(file.error()))));
    return std::move(*file);
}

// The pointer leads into entries_ and holds only until that vector changes.
const SettingsFile::Entry* SettingsFile::entry(const QString& group, const QString& key) const {
    // A key written twice counts with its last line, as QSettings reads it.
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
        if (e->group == group && e->key == key)
            return &*e;
    return nullptr;
}

// A missing key gives nothing, a stored empty list gives an empty list, and a single value gives a
// list of one.
std::optional<QStringList> SettingsFile::items(const QString& group, const QString& key) const {
    const Entry* e = entry(group, key);
    if (!e)
        return std::nullopt;
    // The split is used untested, which rests on each entry pointing at a key=value line; setRaw
    // keeps that true by shifting the line numbers.
    const ReadValue value = unescaped(entryOf(lines_[size_t(e->line)])->second);
    if (value.text == u"@Invalid()" && !value.isList)
        return QStringList();
    QStringList items = value.isList ? value.items : QStringList{value.text};
    for (QString& item : items)
        item = fromStoredForm(item);
    return items;
}

QString SettingsFile::text(const QString& group, const QString& key,
                           const QString& fallback) const {
    const auto value = items(group, key);
    // An unquoted comma makes a value a list, so a hand-written "a, b" yields the fallback here.
    return value && value->size() == 1 ? value->constFirst() : fallback;
}

bool SettingsFile::flag(const QString& group, const QString& key, bool fallback) const {
    const auto value = items(group, key);
    if (!value || value->size() != 1)
        return fallback;
    const QString t = value->constFirst().trimmed().toLower();
    // Whatever is not empty, "0" or "false" counts as true, even "no".
    return !(t.isEmpty() || t == u"0" || t == u"false");
}

void SettingsFile::setText(const QString& group, const QString& key, const QString& value) {
    QByteArray raw;
    appendEscaped(value, raw);
    setRaw(group, key, raw);
}

void SettingsFile::setItems(const QString& group, const QString& key, const QStringList& items) {
    // An empty list is told from a list of one empty text as QSettings does.
    if (items.isEmpty())
        return setRaw(group, key, "@Invalid()");
    QByteArray raw;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            raw += ", ";
        // An item's own comma puts it in quotes, so reading splits only at the separators added
        // here.
        appendEscaped(items[i], raw);
    }
    setRaw(group, key, raw);
}

void SettingsFile::setFlag(const QString& group, const QString& key, bool value) {
    setRaw(group, key, value ? "true" : "false");
}

// `value` must already be escaped, since it goes into the line as it is. For a key written twice,
// the last line is replaced, the one that readers use.
void SettingsFile::setRaw(const QString& group, const QString& key, const QByteArray& value) {
    const QByteArray line = key.toUtf8() + '=' + value;
    if (const Entry* e = entry(group, key)) {
        lines_[size_t(e->line)] = line;
        return;
    }
    // A new key goes after the last key of its group, or in a new group at the end.
    qsizetype at = -1;
    for (qsizetype i = 0; i < qsizetype(lines_.size()); ++i)
        if (groupOf(lines_[size_t(i)]) == group)
            at = i;
    for (const Entry& e : entries_)
        if (e.group == group && e.line > at)
            at = e.line;
    if (at < 0) {
        if (!lines_.empty())
            lines_.emplace_back();
        lines_.push_back('[' + group.toUtf8() + ']');
        at = qsizetype(lines_.size()) - 1;
    }
    // With lines [a], x=1, [b], y=2, a new key in group a has `at` 1, so y moves from 3 to 4 and
    // the new line becomes 2. The new entry is pushed after this loop, or it would be shifted as
    // well.
    for (Entry& e : entries_)
        if (e.line > at)
            ++e.line;
    lines_.insert(lines_.begin() + at + 1, line);
    entries_.push_back({group, key, at + 1});
}

QByteArray SettingsFile::bytes() const {
    QByteArray out;
    for (const QByteArray& line : lines_)
        out += line + '\n';
    return out;
}

// Compares the two serialized forms, not the bytes on disk, so a file that differs only in its
// line ends is not rewritten when `change` alters nothing.
std::expected<void, QString> UpdateSettingsFile(const QString& path,
                                                const std::function<void(SettingsFile&)>& change) {
    auto file = SettingsFile::Load(path);
    if (!file)
        return std::unexpected(file.error());
    const QByteArray before = file->bytes();
    change(*file);
    if (file->bytes() == before)
        return {};
    return SaveFileSafely(path, file->bytes(), true);
}
