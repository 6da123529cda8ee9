#pragma once
// The folder the record file dialogs open in: the folder of the record last
// chosen in one, remembered across runs, and the user's documents folder
// until there is one. Never the working directory, which for a program
// started from a terminal may be any folder (a source tree, say).
//
// It is kept in Brenvik's own settings file, brenvik.ini beside the rate
// settings file (read and written as a SettingsFile); the rate settings file
// holds the rates alone.

#include <QString>
#include <optional>

class RecordFolder {
public:
    static QString settingsPath();
    // The user's documents folder, or the home folder when there is none.
    static QString documentsFolder();
    // What keeps brenvik.ini from being read (a named pipe, a huge file, a
    // link to a record), as the message the main screen shows at the start;
    // nothing when it reads or is not there.
    static std::optional<QString> settingsProblem();

    QString startFolder() const;
    // The record at `recordPath` was chosen: later dialogs open in its folder.
    void remember(const QString& recordPath);
};
