#pragma once
// The earlier versions of a record that its saves keep. Each save that
// replaces a record keeps the file it replaces in the folder "Brenvik
// backups" beside the record, as "<name> <yyyy-mm-dd hh-mm-ss>.pch" (the
// time of that save), and the twenty latest versions of each record stay
// there. A version is an ordinary record file: Load Record opens it and
// Save As . . . puts it back.

#include "records/FileIO.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <expected>
#include <memory>
#include <optional>
#include <vector>

inline constexpr char kBackupFolderName[] = "Brenvik backups";
inline constexpr int kKeptVersions = 20;

// The folder a record's versions go to: "Brenvik backups" beside it, or the
// folder the record is in when that is itself such a folder (a version
// opened and saved where it is keeps its versions beside it, not deeper).
QString BackupFolderOf(const QString& recordPath);

// The name of a version of the record file "<name>.pch" kept at `at`:
// "<name> <yyyy-mm-dd hh-mm-ss>.pch"; the second one of the same second is
// "<name> <yyyy-mm-dd hh-mm-ss> (2).pch", and so on.
QString BackupVersionName(const QString& recordFileName, const QDateTime& at, int turn = 1);

// A version of a record, known by its name.
struct BackupVersion {
    QString fileName;
    QString stamp; // "yyyy-mm-dd hh-mm-ss", which sorts as the times do
    int turn = 1;
};

// Whether `fileName` is the name of a version of the record `recordFileName`.
std::optional<BackupVersion> ParseBackupVersion(const QString& fileName,
                                                const QString& recordFileName);

// The record a version in a backup folder was kept of ("<folder>/Mary
// Larsen 2014.pch" for "<folder>/Brenvik backups/Mary Larsen 2014
// 2026-03-13 14-05-09.pch"), so that Save As . . . can put it back;
// nothing for any other path.
std::optional<QString> RecordOfVersion(const QString& path);

// The names among `versions` beyond the kKeptVersions latest, oldest first.
std::vector<QString> VersionsPastTheKept(std::vector<BackupVersion> versions);

// The version a save keeps, made in two steps around the save, so that a
// save that fails changes nothing in the backup folder: before the save the
// file as it is gets a second name there (a staging name; a copy where the
// file system has no links), and once the new record is in place keep()
// gives it its version name and removes the versions past the twenty
// latest. Dropped unkept (the save failed), it is removed again, and so is
// a backup folder made for it.
class PendingVersion {
public:
    PendingVersion();
    PendingVersion(PendingVersion&&) noexcept;
    PendingVersion& operator=(PendingVersion&&) noexcept;
    ~PendingVersion();

    // Whether there is a version to keep: none for a first save, a save of
    // the bytes the file already holds, or a file identical to the newest
    // version kept.
    bool pending() const { return staged_ != nullptr; }
    std::expected<void, QString> keep(const QDateTime& at);

    struct Staged;
    explicit PendingVersion(std::unique_ptr<Staged> staged);

private:
    std::unique_ptr<Staged> staged_;
};

// The first step, for a save of `newBytes` over the record file of
// `target` (the file itself, a link to it followed: its versions are kept
// beside it). Nothing in the backup folder is followed: a link standing in
// it (or as the folder itself) is neither read nor written through; in a
// shared folder with the sticky bit, a backup folder that another user made
// is not used. A version that a save cut off before its naming left staged
// is named first. Gives the reason when the version cannot be kept; the
// save goes on all the same.
std::expected<PendingVersion, QString> PrepareBackupVersion(const SaveTarget& target,
                                                            const QByteArray& newBytes);
