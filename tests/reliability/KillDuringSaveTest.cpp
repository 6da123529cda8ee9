// A save of a 60-stub record killed with SIGKILL on entry to every system
// call it makes, from the first to the last: the record file is always byte
// for byte the old one or the new one, nothing but the save's own staged
// files is ever left beside it, and the next save clears them away or,
// where the record was already replaced, puts the old file in its place
// as a version.

#include "Child.h"
#include "Fixtures.h"
#include "TempFolder.h"
#include "records/BackupVersions.h"

#include <gtest/gtest.h>
#include <map>

namespace {

struct Scenario {
    const char* name;
    bool oldFileExists;
};

TEST(KillDuringSave, EveryKillLeavesTheOldFileOrTheNewAndNoStrangeFile) {
    const Module1 oldRecord = SixtyStubRecord(1);
    const Module1 newRecord = SixtyStubRecord(2);
    const QByteArray oldHash = Sha256(SerializeRecord(oldRecord));
    const QByteArray newHash = Sha256(SerializeRecord(newRecord));
    ASSERT_NE(oldHash, newHash);
    ASSERT_EQ(oldRecord.StubCount, 60);
    ASSERT_NE(oldRecord.EmployeeInfo[HeaderName], u"fixture missing");
    const QString fileName = QStringLiteral("garcia-2024.pch");
    const QString backupName = fileName + QStringLiteral(".bak");
    const QString versionsName = QLatin1String(kBackupFolderName);

    for (const Scenario scenario :
         {Scenario{"replacing a record", true}, Scenario{"first save of a record", false}}) {
        SCOPED_TRACE(scenario.name);
        TempFolder dir;
        const QString path = dir.file(fileName);
        Module1 saving = newRecord;
        saving.RecordPath = path;
        const auto save = [&saving] {
            if (!SaveRecordFile(saving))
                ::_exit(1);
        };
        const auto freshStart = [&] {
            QDir(dir.file(versionsName)).removeRecursively();
            for (const QString& name : FolderEntries(dir.path()))
                QFile::remove(dir.file(name));
            if (scenario.oldFileExists) {
                Module1 old = oldRecord;
                old.RecordPath = path;
                ASSERT_TRUE(SaveRecordFile(old));
            }
        };

        // One traced save that runs to its end names the calls to kill at.
        freshStart();
        const TraceOutcome whole = TraceInChild(std::nullopt, save);
        if (!whole.traced)
            GTEST_SKIP() << "ptrace is not available here, so the save cannot be stepped";
        ASSERT_TRUE(whole.finishedCleanly);
        EXPECT_EQ(Sha256(ReadBytes(path)), newHash);
        // Replacing a record keeps the old one as its backup and as a version.
        if (scenario.oldFileExists) {
            EXPECT_EQ(FolderEntries(dir.path()), (QStringList{versionsName, fileName, backupName}));
            EXPECT_EQ(Sha256(ReadBytes(dir.file(backupName))), oldHash);
            const QStringList versions = FolderEntries(dir.file(versionsName));
            ASSERT_EQ(versions.size(), 1);
            EXPECT_EQ(Sha256(ReadBytes(dir.file(versionsName + "/" + versions[0]))), oldHash);
        } else {
            EXPECT_EQ(FolderEntries(dir.path()), QStringList{fileName});
        }

        std::map<std::string, int> killsAt;
        int kills = 0, missed = 0, leftovers = 0, backups = 0, versionsSeen = 0, oldSeen = 0,
            newSeen = 0, noFile = 0;
        for (const SystemCall& call : whole.calls) {
            SCOPED_TRACE("killed on entry to " + call.name + " #" +
                         std::to_string(call.occurrence));
            freshStart();
            const TraceOutcome outcome = TraceInChild(call, save);
            if (!outcome.killed) {
                // A call of the sanitizers' own that this run did not make.
                EXPECT_TRUE(outcome.finishedCleanly);
                ++missed;
            } else {
                ++kills;
                ++killsAt[call.name];
            }
            if (!QFile::exists(path)) {
                EXPECT_FALSE(scenario.oldFileExists) << "the record file vanished";
                ++noFile;
            } else {
                const QByteArray hash = Sha256(ReadBytes(path));
                EXPECT_TRUE(hash == newHash || (scenario.oldFileExists && hash == oldHash))
                    << "the file is neither the old nor the new one";
                (hash == newHash ? newSeen : oldSeen)++;
            }
            for (const QString& name : FolderEntries(dir.path())) {
                if (name == fileName)
                    continue;
                if (name == versionsName) {
                    // A version, kept or still staged, is the whole old file.
                    EXPECT_TRUE(scenario.oldFileExists);
                    for (const QString& version : FolderEntries(dir.file(name))) {
                        EXPECT_EQ(Sha256(ReadBytes(dir.file(name + "/" + version))), oldHash)
                            << "the version is not the whole old file: " << version.toStdString();
                        const bool staged = IsSaveLeftover(version, fileName + ".version");
                        EXPECT_TRUE(staged || ParseBackupVersion(version, fileName))
                            << "a file of unknown origin was left: " << version.toStdString();
                        (staged ? leftovers : versionsSeen)++;
                    }
                    continue;
                }
                if (name == backupName) {
                    // A backup, when there is one, is a whole earlier version.
                    EXPECT_TRUE(scenario.oldFileExists);
                    EXPECT_EQ(Sha256(ReadBytes(dir.file(name))), oldHash)
                        << "the backup is not the whole old file";
                    ++backups;
                    continue;
                }
                EXPECT_TRUE(IsSaveLeftover(name, fileName) || IsSaveLeftover(name, backupName))
                    << "a file of unknown origin was left: " << name.toStdString();
                ++leftovers;
            }
            // The next save mends whatever the killed one left.
            const bool fileWasThere = QFile::exists(path);
            ASSERT_TRUE(SaveRecordFile(saving));
            EXPECT_EQ(Sha256(ReadBytes(path)), newHash);
            // A record replaced has its backup folder; a first save made none.
            const QStringList mended = scenario.oldFileExists
                                           ? QStringList{versionsName, fileName, backupName}
                                       : fileWasThere ? QStringList{fileName, backupName}
                                                      : QStringList{fileName};
            EXPECT_EQ(FolderEntries(dir.path()), mended);
            // What is left in the backup folder is whole old versions only,
            // and the old file is among them whatever the kill cut short:
            // a version the killed save had staged but not named yet gets
            // its name from the next save.
            int versionsLeft = 0;
            for (const QString& version : FolderEntries(dir.file(versionsName))) {
                EXPECT_TRUE(ParseBackupVersion(version, fileName)) << version.toStdString();
                EXPECT_EQ(Sha256(ReadBytes(dir.file(versionsName + "/" + version))), oldHash);
                ++versionsLeft;
            }
            EXPECT_EQ(versionsLeft >= 1, scenario.oldFileExists) << "the old file was lost";
        }
        std::string calls;
        for (const auto& [name, n] : killsAt)
            calls += " " + name + " x" + std::to_string(n);
        std::cout << scenario.name << ": " << kills << " kill points (" << oldSeen
                  << " left the old file, " << newSeen << " the new one, " << noFile
                  << " no file yet, " << backups << " a whole backup, " << versionsSeen
                  << " a whole version, " << leftovers << " a staged file beside it; " << missed
                  << " calls not reached); killed at:" << calls << "\n";
        EXPECT_GE(kills, 8) << "the save makes fewer system calls than it must";
        EXPECT_GE(killsAt["write"], 1);
        EXPECT_GE(killsAt["fdatasync"] + killsAt["fsync"], 2)
            << "the file and its folder are synced";
        EXPECT_GE(killsAt["rename"] + killsAt["renameat"] + killsAt["renameat2"], 1);
        EXPECT_LE(missed, kills / 4);
    }
}

TEST(KillDuringSave, TheNextSaveClearsOnlyWhatASaveLeft) {
    TempFolder dir;
    Module1 m = SixtyStubRecord(1);
    m.RecordPath = dir.file(QStringLiteral("garcia-2024.pch"));
    const QStringList leftovers = {"garcia-2024.pch.brenvik-save",
                                   "garcia-2024.pch.brenvik-save.Ab12Cd"};
    const QStringList kept = {"garcia-2024.pch.bak",
                              "garcia-2024.pch.AbCdEf",
                              "garcia-2024.pch.brenvik-save.bak",
                              "garcia-2024.pch.brenvik-save.Ab12Cd.old",
                              "other.pch.brenvik-save",
                              ".garcia-2024.pch.brenvik-save"};
    for (const QString& name : leftovers + kept)
        ASSERT_TRUE(WriteBytes(dir.file(name), "someone's bytes"));
    ASSERT_TRUE(SaveRecordFile(m));
    QStringList expected = kept;
    expected << "garcia-2024.pch";
    expected.sort();
    EXPECT_EQ(FolderEntries(dir.path()), expected);
    for (const QString& name : kept)
        EXPECT_EQ(ReadBytes(dir.file(name)), "someone's bytes") << name.toStdString();
}

} // namespace
