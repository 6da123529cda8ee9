#pragma once
// The lines of the small settings files a person may read and edit, such as
// employer.ini: "[Group]" lines, "Key=Value" lines, comments starting with
// ";" or "#". A program that writes one group keeps every other line as it
// was.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

// The file's lines (Windows-1252; CR LF, lone LF and lone CR all end a line).
QStringList IniLines(const QByteArray& bytes);

// "[Group]" gives "Group"; any other line nothing.
std::optional<QString> IniGroupOf(const QString& line);

// The key and the value of a "Key=Value" line, blanks around each dropped;
// nothing for a comment or any other line.
std::optional<std::pair<QString, QString>> IniEntryOf(const QString& line);

// Where a group goes when the file does not hold it yet.
enum class NewGroupAt { Start, End };

// The file's bytes with the group named `group` (in any letter case) holding
// `groupLines` in place of those of its entries that `replaces` picks;
// comments, other entries and every other group stay as they were. The
// file is written in Windows-1252 with CR LF line ends.
QByteArray WithIniGroup(const QByteArray& existing, const QString& group,
                        const QStringList& groupLines,
                        const std::function<bool(const QString& key)>& replaces, NewGroupAt at);
