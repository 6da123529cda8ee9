/*
 * Replaces one group's entries in the text of a settings file and hands back the new bytes. The
 * old bytes are decoded and split into lines; a line is tested as a group heading first and,
 * inside the wanted group, as an entry that may be dropped. Nothing here touches the disk or keeps
 * state between calls.
 */
#include "records/IniGroups.h"

#include "records/FileIO.h"

QStringList IniLines(const QByteArray& bytes) {
    QString text = DecodeWindows1252(bytes);
    // CR LF has to go first: with lone CR turned first, "a\r\nb" would gain an empty line in the
    // middle.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<QString> IniGroupOf(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith(u'[') && t.endsWith(u']'))
        return t.mid(1, t.size() - 2).trimmed();
    return std::nullopt;
}

std::optional<std::pair<QString, QString>> IniEntryOf(const QString& line) {
    const QString t = line.trimmed();
    const qsizetype eq = t.indexOf(u'=');
    // The test eq <= 0 covers both a missing "=" and an empty key. The first "=" splits, so
    // "a=b=c" gives "a" and "b=c".
    if (t.startsWith(u';') || t.startsWith(u'#') || eq <= 0)
        return std::nullopt;
    return std::pair{t.left(eq).trimmed(), t.mid(eq + 1).trimmed()};
}

QByteArray WithIniGroup(const QByteArray& existing, const QString& group,
                        const QStringList& groupLines,
                        const std::function<bool(const QString& key)>& replaces, NewGroupAt at) {
    QStringList out;
    const auto ourGroup = [&] { out << u'[' + group + u']' << groupLines; };
    bool written = false, inGroup = false;
    for (const QString& line : IniLines(existing)) {
        if (const auto name = IniGroupOf(line)) {
            inGroup = name->compare(group, Qt::CaseInsensitive) == 0;
            if (inGroup && !written) {
                ourGroup();
                written = true;
            }
            if (inGroup)
                continue;
        }
        // Within the group, only the entries this program writes are replaced.
        if (inGroup) {
            const auto entry = IniEntryOf(line);
            if (entry && replaces(entry->first))
                continue;
        }
        out << line;
    }
    if (!written) {
        // ourGroup appends to out, so the lines gathered so far are set aside and put back before
        // or after the group.
        const QStringList others = out;
        out.clear();
        if (at == NewGroupAt::End) {
            out << others;
            if (!others.isEmpty() && !others.last().trimmed().isEmpty())
                out << QString();
        }
        ourGroup();
        if (at == NewGroupAt::Start && !others.isEmpty())
            out << QString() << others;
    }
    return EncodeWindows1252(out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}
