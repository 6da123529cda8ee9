// The backups of every replaced record: "<name>.bak" holds the file as it was
// before the save, and "Brenvik backups" beside the record the twenty latest
// versions the saves replaced, each as private as the record; a backup that
// cannot be written never stops the save.

#include "Child.h"
#include "Fixtures.h"
#include "TempFolder.h"
#include "records/BackupVersions.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Saves records into temporary folders and compares the bytes of the record, its .bak and its kept
// versions after each step. A save that fails yields no value; one that succeeds yields a message,
// empty when there is nothing to tell and otherwise saying which backup could not be kept and why.
// Cases that need a plain user or a full disk run in a child, which hands its failures back
// through ChildReport. recordAt supplies the material: the seed varies the contents, so versions
// can be told apart, and the path says where the save goes.
Module1 recordAt(const QString& path, int seed) {
    Module1 m = SixtyStubRecord(seed);
    m.RecordPath = path;
    return m;
}

TEST(Backup, EachSaveKeepsThePreviousVersionAndAFirstSaveNone) {
    TempFolder dir;
    const QString path = dir.file("ann.pch");
    auto saved = SaveRecordFile(recordAt(path, 1));
    ASSERT_TRUE(saved);
    // An empty message also covers the first save, which had no earlier file to keep.
    EXPECT_EQ(*saved, QString());
    EXPECT_FALSE(QFile::exists(BackupPathOf(path)));
    // The bytes must be taken before the next save replaces them; after save 2 the .bak must hold
    // record 1, after save 3 record 2.
    QByteArray previous = ReadBytes(path);
    for (int seed = 2; seed <= 4; ++seed) {
        saved = SaveRecordFile(recordAt(path, seed));
        ASSERT_TRUE(saved);
        EXPECT_EQ(*saved, QString());
        EXPECT_EQ(ReadBytes(BackupPathOf(path)), previous) << "after save " << seed;
        EXPECT_EQ(ReadBytes(path), SerializeRecord(recordAt(path, seed)));
        previous = ReadBytes(path);
    }
    // Each save overwrites the one .bak, so four saves leave these three entries and no temporary
    // file.
    EXPECT_EQ(FolderEntries(dir.path()),
              (QStringList{"Brenvik backups", "ann.pch", "ann.pch.bak"}));
}

// A record reached through a link keeps its backups beside itself, in its
// own (perhaps private) folder, never beside the link.
TEST(Backup, KeepsTheRecordsModeAndSitsBesideTheRecordALinkLeadsTo) {
    TempFolder dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("private") && QDir(dir.path()).mkpath("shared"));
    const QString target = dir.file("private/target.pch");
    ASSERT_TRUE(SaveRecordFile(recordAt(target, 1)));
    // Reading by the group but not by others is set on purpose, so that a backup made with some
    // default mode would most likely differ.
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup));
    const QString link = dir.file("shared/link.pch");
    ASSERT_TRUE(QFile::link(target, link));
    const QByteArray before = ReadBytes(target);
    const auto saved = SaveRecordFile(recordAt(link, 2));
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, QString());
    // The save goes through the link to its target; replacing the link itself would leave a
    // separate copy in the shared folder and the real record unchanged.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(FolderEntries(dir.file("shared")), QStringList{"link.pch"});
    EXPECT_EQ(ReadBytes(BackupPathOf(target)), before);
    EXPECT_EQ(QFileInfo(BackupPathOf(target)).permissions(), QFileInfo(target).permissions())
        << "a backup of a private record is private too";
    const QStringList versions = FolderEntries(BackupFolderOf(target));
    // The first save replaced nothing, so just the second one kept a version.
    ASSERT_EQ(versions.size(), 1);
    EXPECT_EQ(ReadBytes(BackupFolderOf(target) + u'/' + versions[0]), before);
}

TEST(Backup, ABackupInTheWayDoesNotStopTheSave) {
    // Root writes over a read-only file, so that case runs as a plain user.
    const ChildOutcome outcome = RunUnprivileged([](ChildReport& report) {
        TempFolder dir;
        const QString path = dir.file("ann.pch");
        const QString backup = BackupPathOf(path);
        const struct {
            const char* what;
            // Puts the obstacle in place. It is run after the first save, so the second save has a
            // version to keep and something in its way.
            std::function<void()> block;
            QString reason;
        } cases[] = {
            {"a folder named like the backup", [&] { QDir().mkpath(backup); }, "it is a folder"},
            {"a read-only backup",
             [&] {
                 QFile f(backup);
                 f.open(QIODevice::WriteOnly);
                 f.write("old backup");
                 f.close();
                 QFile::setPermissions(backup, QFileDevice::ReadOwner);
             },
             "the file is read-only"},
        };
        for (const auto& c : cases) {
            // Clears what the case before left. The obstacle may be a folder or a file, so both
            // kinds of removal are tried and the one that does not fit does nothing.
            QFile::remove(path);
            QDir(backup).removeRecursively();
            QFile::remove(backup);
            if (!SaveRecordFile(recordAt(path, 1))) {
                report.fail(QStringLiteral("first save failed"));
                return;
            }
            c.block();
            const auto saved = SaveRecordFile(recordAt(path, 2));
            const QString what = QString::fromLatin1(c.what);
            report.expect(saved.has_value(), what + ": the save did not go on");
            // `saved &&` comes first because a failed save has no message to dereference; value_or
            // covers the same case in the text of the failure.
            report.expect(saved && *saved == "The previous version of " + DisplayName(path) +
                                                 " could not be kept as a backup: " + c.reason +
                                                 ".",
                          what + ": message " + saved.value_or("(failed)"));
            report.expect(ReadBytes(path) == SerializeRecord(recordAt(path, 2)),
                          what + ": the record was not saved");
        }
        // A read-only record is not replaced, and gets no backup either.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        // The backup of the last case must go first, or its presence afterwards would not show
        // whether the refused save had made one.
        QDir(backup).removeRecursively();
        QFile::remove(backup);
        report.expect(!SaveRecordFile(recordAt(path, 3)), "a read-only record was replaced");
        report.expect(!QFile::exists(backup), "a refused save left a backup");
    });
    // Tested before the outcome: where the child could not run as a plain user, the checks below
    // would say nothing about saving.
    if (!outcome.skipReason.empty())
        GTEST_SKIP() << outcome.skipReason;
    EXPECT_TRUE(outcome.exitedCleanly);
    // Compared with an empty list, not just tested for emptiness, so that the child's messages are
    // printed when it fails.
    EXPECT_EQ(outcome.failures, std::vector<std::string>{});
}

// The contents of the versions of the record at `path`, oldest first (by
// their names), each checked to be a version's name and a regular file.
std::vector<QByteArray> versionsOf(const QString& path) {
    std::vector<BackupVersion> versions;
    for (const QString& name : FolderEntries(BackupFolderOf(path))) {
        // The record's file name is part of the test, since the backup folder sits beside the
        // record and may serve other records of the same folder.
        const auto version = ParseBackupVersion(name, QFileInfo(path).fileName());
        EXPECT_TRUE(version) << "not a version's name: " << name.toStdString();
        EXPECT_FALSE(QFileInfo(BackupFolderOf(path) + u'/' + name).isSymLink());
        // A name that does not parse has been reported above and is left out here, so that the
        // empty result is not dereferenced.
        if (version)
            versions.push_back(*version);
    }
    // Versions that share a stamp are ordered by their turn; by the stamp alone their order would
    // be left open.
    std::sort(versions.begin(), versions.end(), [](const BackupVersion& a, const BackupVersion& b) {
        return std::tie(a.stamp, a.turn) < std::tie(b.stamp, b.turn);
    });
    std::vector<QByteArray> contents;
    for (const BackupVersion& v : versions)
        contents.push_back(ReadBytes(BackupFolderOf(path) + u'/' + v.fileName));
    return contents;
}

TEST(BackupVersions, TwentyOneSavesKeepTwentyVersionsAndTheNextDropsTheOldest) {
    TempFolder dir;
    const QString path = dir.file("Mary Larsen 2014.pch");
    std::vector<QByteArray> written;
    // The first save keeps nothing, so save n keeps record n-1. After save 21 the versions are
    // records 1 to 20, which is the full number; save 22 adds record 21 and drops record 1.
    for (int seed = 1; seed <= 22; ++seed) {
        const auto saved = SaveRecordFile(recordAt(path, seed));
        ASSERT_TRUE(saved);
        EXPECT_EQ(*saved, QString());
        written.push_back(ReadBytes(path));
        if (seed == 1) {
            // The mode is narrowed once, after the first save. The later saves must carry it on to
            // the record and to each version, which the loop at the end compares.
            ASSERT_TRUE(
                QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
        if (seed == 21) {
            EXPECT_EQ(versionsOf(path), std::vector(written.begin(), written.begin() + 20));
        }
    }
    // Records 2 to 21, which are written[1] to written[20]; record 22 is the current file and not
    // a version.
    EXPECT_EQ(versionsOf(path), std::vector(written.begin() + 1, written.begin() + 21));
    for (const QString& name : FolderEntries(BackupFolderOf(path))) {
        const QString version = BackupFolderOf(path) + u'/' + name;
        EXPECT_EQ(QFileInfo(version).permissions(), QFileInfo(path).permissions())
            << "a version of a private record is private too";
        // Each version gets a fresh record to load into, so that nothing is left over from the one
        // before.
        Module1 loaded;
        loaded.RecordPath = version;
        EXPECT_TRUE(LoadRecordFile(loaded)) << "a version is an ordinary record";
    }
    EXPECT_EQ(FolderEntries(dir.path()),
              (QStringList{"Brenvik backups", "Mary Larsen 2014.pch", "Mary Larsen 2014.pch.bak"}));
}

TEST(BackupVersions, AnIdenticalSaveKeepsNoneAndARestoredVersionIsNotKeptTwice) {
    TempFolder dir;
    const QString path = dir.file("ann.pch");
    ASSERT_TRUE(SaveRecordFile(recordAt(path, 1)));
    ASSERT_TRUE(SaveRecordFile(recordAt(path, 1)));
    // Not even the folder may exist: a save that changes nothing must not create it.
    EXPECT_FALSE(QFileInfo::exists(BackupFolderOf(path))) << "an identical save kept a version";
    const QByteArray first = ReadBytes(path);
    ASSERT_TRUE(SaveRecordFile(recordAt(path, 2)));
    EXPECT_EQ(versionsOf(path), std::vector{first});
    ASSERT_TRUE(SaveRecordFile(recordAt(path, 2)));
    EXPECT_EQ(versionsOf(path), std::vector{first});

    // The user copies the version back over the record; the save after
    // that replaces a file the newest version already holds.
    ASSERT_TRUE(WriteBytes(path, first));
    ASSERT_TRUE(SaveRecordFile(recordAt(path, 3)));
    // The file replaced was the restored record 1, and the newest version already holds those
    // bytes.
    EXPECT_EQ(versionsOf(path), std::vector{first});
    const QByteArray third = ReadBytes(path);
    ASSERT_TRUE(SaveRecordFile(recordAt(path, 4)));
    // Record 3 differs from the newest version, so this save keeps it, after the first.
    EXPECT_EQ(versionsOf(path), (std::vector{first, third}));
}

TEST(BackupVersions, AFailedSaveLeavesTheBackupFolderAsItWas) {
    TempFolder dir;
    const QString path = dir.file("ann.pch");
    ASSERT_TRUE(SaveRecordFile(recordAt(path, 1)));
    ASSERT_TRUE(SaveRecordFile(recordAt(path, 2)));
    const QStringList before = FolderEntries(BackupFolderOf(path));
    // Makes sure there is a version to lose; with an empty folder the comparison at the end would
    // show little.
    ASSERT_EQ(before.size(), 1);
    const ChildOutcome outcome = RunInChild([&](ChildReport& report) {
        // Set inside the child, so that the limit does not reach the files the test process
        // writes. The object must live until the save has returned.
        const LimitedFileSize limited(100); // the disk fills up during the save
        report.expect(!SaveRecordFile(recordAt(path, 3)), "a cut-off save succeeded");
    });
    EXPECT_TRUE(outcome.exitedCleanly);
    EXPECT_EQ(outcome.failures, std::vector<std::string>{});
    // The refused save may neither add the version it was about to keep nor remove the one already
    // there.
    EXPECT_EQ(FolderEntries(BackupFolderOf(path)), before);
}

TEST(BackupVersions, AVersionThatCannotBeKeptIsToldAndTheSaveGoesOn) {
    // Root writes into a read-only folder, so this runs as a plain user.
    const ChildOutcome outcome = RunUnprivileged([](ChildReport& report) {
        TempFolder dir;
        const QString path = dir.file("ann.pch");
        const QString folder = BackupFolderOf(path);
        const struct {
            const char* what;
            std::function<void()> block;
            QString reason;
        } cases[] = {
            {"a file named like the folder", [&] { WriteBytes(folder, "a note"); },
             "a file of that name is in the way"},
            {"a folder that cannot be written",
             [&] {
                 // The folder can be listed and entered, but no file can be created in it, so the
                 // version fails while the record beside it can still be replaced.
                 QDir().mkpath(folder);
                 QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
             },
             "Permission denied"},
        };
        for (const auto& c : cases) {
            const QString what = QString::fromLatin1(c.what);
            // Write permission has to come back first, since entries cannot be deleted from a
            // folder without it. Where nothing of that name exists yet, the calls have no effect.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
            QDir(folder).removeRecursively();
            QFile::remove(folder);
            QFile::remove(path);
            report.expect(SaveRecordFile(recordAt(path, 1)).has_value(), what + ": first save");
            c.block();
            const auto saved = SaveRecordFile(recordAt(path, 2));
            report.expect(saved.has_value(), what + ": the save did not go on");
            // The message names the folder and the reason, unlike the one for a failed .bak, so
            // the user can tell which of the two backups was not kept.
            report.expect(saved && *saved == "The previous version of " + DisplayName(path) +
                                                 " could not be kept in " + DisplayName(folder) +
                                                 ": " + c.reason + ".",
                          what + ": message " + saved.value_or("(failed)"));
            // The message alone is not enough: the new record must have reached the disk although
            // its earlier version was not kept.
            report.expect(ReadBytes(path) == SerializeRecord(recordAt(path, 2)),
                          what + ": the record was not saved");
        }
    });
    if (!outcome.skipReason.empty())
        GTEST_SKIP() << outcome.skipReason;
    EXPECT_TRUE(outcome.exitedCleanly);
    EXPECT_EQ(outcome.failures, std::vector<std::string>{});
}

} // namespace
