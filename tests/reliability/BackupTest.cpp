// The backup of every replaced record: "<name>.bak" holds the file as it was
// before the save, one generation, as private as the record; a backup that
// cannot be written never stops the save.

#include "Child.h"
#include "Fixtures.h"
#include "TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(*saved, QString());
    EXPECT_FALSE(QFile::exists(BackupPathOf(path)));
    QByteArray previous = ReadBytes(path);
    for (int seed = 2; seed <= 4; ++seed) {
        saved = SaveRecordFile(recordAt(path, seed));
        ASSERT_TRUE(saved);
        EXPECT_EQ(*saved, QString());
        EXPECT_EQ(ReadBytes(BackupPathOf(path)), previous) << "after save " << seed;
        EXPECT_EQ(ReadBytes(path), SerializeRecord(recordAt(path, seed)));
        previous = ReadBytes(path);
    }
    EXPECT_EQ(FolderEntries(dir.path()), (QStringList{"ann.pch", "ann.pch.bak"}));
}

TEST(Backup, KeepsTheRecordsModeAndSitsBesideALink) {
    TempFolder dir;
    const QString target = dir.file("target.pch");
    ASSERT_TRUE(SaveRecordFile(recordAt(target, 1)));
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup));
    const QString link = dir.file("link.pch");
    ASSERT_TRUE(QFile::link(target, link));
    const QByteArray before = ReadBytes(target);
    ASSERT_TRUE(SaveRecordFile(recordAt(link, 2)));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadBytes(BackupPathOf(link)), before);
    EXPECT_EQ(QFileInfo(BackupPathOf(link)).permissions(), QFileInfo(target).permissions())
        << "a backup of a private record is private too";
}

TEST(Backup, ABackupInTheWayDoesNotStopTheSave) {
    // Root writes over a read-only file, so that case runs as a plain user.
    const ChildOutcome outcome = RunUnprivileged([](ChildReport& report) {
        TempFolder dir;
        const QString path = dir.file("ann.pch");
        const QString backup = BackupPathOf(path);
        const struct {
            const char* what;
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
            report.expect(saved && *saved == "The previous version of " + DisplayName(path) +
                                                 " could not be kept as a backup: " + c.reason +
                                                 ".",
                          what + ": message " + saved.value_or("(failed)"));
            report.expect(ReadBytes(path) == SerializeRecord(recordAt(path, 2)),
                          what + ": the record was not saved");
        }
        // A read-only record is not replaced, and gets no backup either.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        QDir(backup).removeRecursively();
        QFile::remove(backup);
        report.expect(!SaveRecordFile(recordAt(path, 3)), "a read-only record was replaced");
        report.expect(!QFile::exists(backup), "a refused save left a backup");
    });
    if (!outcome.skipReason.empty())
        GTEST_SKIP() << outcome.skipReason;
    EXPECT_TRUE(outcome.exitedCleanly);
    EXPECT_EQ(outcome.failures, std::vector<std::string>{});
}

} // namespace
