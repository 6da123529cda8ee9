#pragma once
// A settings file in the INI form QSettings writes (brenvik.ini beside the
// rate settings), read through the bounded reader and written through the
// safe save like every other file Brenvik keeps, so that a named pipe, a
// huge file or a link to a record standing in its place costs a message
// and the defaults, never a hang or a record replaced by settings text:
//
//   [General]
//   RecordFolder=/home/pat/Payroll
//
//   [EmployerReport]
//   Records=/home/pat/Payroll/2026, /home/pat/old.pch
//   ScheduleB=true
//
// Values are written and read as QSettings does (its quoting and escapes,
// a list as items after ", "), so a file either one wrote reads the same in
// the other. Lines and groups this program does not touch are kept as they
// are.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <expected>
#include <functional>
#include <optional>
#include <vector>

class SettingsFile {
public:
    // The file at `path`: empty when there is none. Its message when it
    // cannot be read ("Could not open <file>: <reason>.", "<file> is too
    // large to be a settings file.") or is no settings file ("<file> is not
    // a settings file: its line <n> is neither a [group] nor a key=value
    // line.", also for anything named like a pay-year record).
    static std::expected<SettingsFile, QString> Load(const QString& path);
    // The settings that `bytes` hold; the number of the first line that is
    // no settings line when there is one.
    static std::expected<SettingsFile, qsizetype> Parse(const QByteArray& bytes);

    // The value of `key` in `group` ("General" for the keys QSettings keeps
    // outside any group), as the items of a list: one item for a plain
    // value, none for an empty list. Nothing when the file lacks the key.
    std::optional<QStringList> items(const QString& group, const QString& key) const;
    // A plain value, or `fallback` when the key is missing or holds a list.
    QString text(const QString& group, const QString& key, const QString& fallback = {}) const;
    bool flag(const QString& group, const QString& key, bool fallback) const;

    void setText(const QString& group, const QString& key, const QString& value);
    void setItems(const QString& group, const QString& key, const QStringList& items);
    void setFlag(const QString& group, const QString& key, bool value);

    // The file's bytes: its own lines with the values set, UTF-8, LF line ends.
    QByteArray bytes() const;

private:
    struct Entry {
        QString group, key;
        qsizetype line;
    };
    const Entry* entry(const QString& group, const QString& key) const;
    void setRaw(const QString& group, const QString& key, const QByteArray& value);

    std::vector<QByteArray> lines_;
    std::vector<Entry> entries_;
};

// Reads the file at `path`, lets `change` set its values and writes it
// through the safe save (its folder made when missing) when that changed
// its bytes. A file that cannot be read as settings is left exactly as it
// is and its message returned, as is "Could not save <file>: <reason>.".
std::expected<void, QString> UpdateSettingsFile(const QString& path,
                                                const std::function<void(SettingsFile&)>& change);
