// The names of the versions a save keeps: "<name> <yyyy-mm-dd hh-mm-ss>.pch"
// in "Brenvik backups" beside the record, and which names are versions of
// which record.

#include "records/BackupVersions.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kAt(QDate(2026, 3, 13), QTime(14, 5, 9));

TEST(BackupVersions, AreNamedAfterTheRecordAndTheTimeOfTheSave) {
    EXPECT_EQ(BackupVersionName("Mary Larsen 2014.pch", kAt),
              "Mary Larsen 2014 2026-03-13 14-05-09.pch");
    EXPECT_EQ(BackupVersionName("Mary Larsen 2014.pch", kAt, 3),
              "Mary Larsen 2014 2026-03-13 14-05-09 (3).pch");
    EXPECT_EQ(BackupVersionName("SMITH.PCH", kAt), "SMITH 2026-03-13 14-05-09.pch");
    EXPECT_EQ(BackupFolderOf("/pay/2014/ann.pch"), "/pay/2014/Brenvik backups");
    // A version saved where it is keeps its own versions beside it.
    EXPECT_EQ(BackupFolderOf("/pay/Brenvik backups/ann 2026-03-13 14-05-09.pch"),
              "/pay/Brenvik backups");
}

TEST(BackupVersions, AreKnownByTheirRecordsName) {
    const struct {
        const char* name;
        const char* record;
        int turn; // 0: not a version of that record
    } cases[] = {
        {"Mary Larsen 2014 2026-03-13 14-05-09.pch", "Mary Larsen 2014.pch", 1},
        {"Mary Larsen 2014 2026-03-13 14-05-09 (12).pch", "Mary Larsen 2014.pch", 12},
        {"Mary Larsen 2014 2026-03-13 14-05-09.pch", "Mary Larsen.pch", 0},
        {"Mary Larsen 2026-03-13 14-05-09.pch", "Mary Larsen 2014.pch", 0},
        {"Mary Larsen 2014 2026-03-13 14-05-09.pch.bak", "Mary Larsen 2014.pch", 0},
        {"Mary Larsen 2014 2026-3-13 14-05-09.pch", "Mary Larsen 2014.pch", 0},
        {"Mary Larsen 2014 2026-03-13 14-05-09 (x).pch", "Mary Larsen 2014.pch", 0},
        {"Mary Larsen 2014 2026-03-13 14-05-09.PCH", "Mary Larsen 2014.pch", 0},
        // A version of a version is not one of the record itself.
        {"ann 2026-03-13 14-05-09 2026-03-14 08-00-00.pch", "ann.pch", 0},
        {"ann 2026-03-13 14-05-09 2026-03-14 08-00-00.pch", "ann 2026-03-13 14-05-09.pch", 1},
    };
    for (const auto& c : cases) {
        const auto version =
            ParseBackupVersion(QString::fromUtf8(c.name), QString::fromUtf8(c.record));
        EXPECT_EQ(version ? version->turn : 0, c.turn) << c.name << " of " << c.record;
    }
}

TEST(BackupVersions, KnowTheRecordTheyWereKeptOf) {
    EXPECT_EQ(RecordOfVersion("/pay/Brenvik backups/Mary Larsen 2014 2026-03-13 14-05-09 (2).pch"),
              "/pay/Mary Larsen 2014.pch");
    EXPECT_EQ(RecordOfVersion("/pay/Mary Larsen 2014 2026-03-13 14-05-09.pch"), std::nullopt)
        << "not in a backup folder";
    EXPECT_EQ(RecordOfVersion("/pay/Brenvik backups/Mary Larsen 2014.pch"), std::nullopt);
}

TEST(BackupVersions, TheTwentyLatestAreKeptByTimeAndTurn) {
    std::vector<BackupVersion> versions;
    for (int i = 0; i < 22; ++i) // listed in no order: the folder's own
        versions.push_back({QStringLiteral("v%1").arg((i * 7) % 22), "2026-03-13 14-05-09", 1});
    for (BackupVersion& v : versions) {
        const int n = v.fileName.mid(1).toInt();
        v.stamp = n < 11 ? "2026-03-13 14-05-09" : "2026-03-13 14-05-10";
        v.turn = 1 + n % 11;
    }
    EXPECT_EQ(VersionsPastTheKept(versions), (std::vector<QString>{"v0", "v1"}));
    versions.resize(20);
    EXPECT_EQ(VersionsPastTheKept(versions), std::vector<QString>{});
}

} // namespace
