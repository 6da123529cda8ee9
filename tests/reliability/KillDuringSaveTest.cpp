// A save killed with SIGKILL at every system call it makes, from the first
// to the last: the record file is always byte for byte the old one or the new
// one, nothing but the save's own staged file is ever left beside it, and the
// next save clears that away.

#include "Child.h"
#include "Fixtures.h"
#include "TempFolder.h"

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
    ASSERT_NE(oldRecord.EmployeeInfo[0], u"fixture missing");

    for (const Scenario scenario :
         {Scenario{"replacing a record", true}, Scenario{"first save of a record", false}}) {
        SCOPED_TRACE(scenario.name);
        TempFolder dir;
        const QString path = dir.file(QStringLiteral("garcia-2024.pch"));
        Module1 saving = newRecord;
        saving.RecordPath = path;
        std::map<std::string, int> killsAt;
        int kills = 0, leftovers = 0, oldSeen = 0, newSeen = 0;
        for (int k = 0;; ++k) {
            SCOPED_TRACE("killed at system call " + std::to_string(k));
            for (const QString& name : FolderEntries(dir.path()))
                QFile::remove(dir.file(name));
            if (scenario.oldFileExists) {
                Module1 old = oldRecord;
                old.RecordPath = path;
                ASSERT_TRUE(SaveRecordFile(old));
            }

            const KillOutcome outcome = KillAtSystemCall(k, [&saving] {
                if (!SaveRecordFile(saving))
                    ::_exit(1);
            });
            if (!outcome.traced)
                GTEST_SKIP() << "ptrace is not available here, so the save cannot be stepped";

            const QByteArray hash = Sha256(ReadBytes(path));
            const bool exists = QFile::exists(path);
            if (outcome.finishedCleanly || outcome.killed) {
                if (!exists) {
                    EXPECT_FALSE(scenario.oldFileExists) << "the record file vanished";
                } else {
                    EXPECT_TRUE(hash == newHash || (scenario.oldFileExists && hash == oldHash))
                        << "the file is neither the old nor the new one after a kill at "
                        << outcome.callName;
                    (hash == newHash ? newSeen : oldSeen)++;
                }
            }
            for (const QString& name : FolderEntries(dir.path())) {
                if (name == u"garcia-2024.pch")
                    continue;
                EXPECT_TRUE(IsSaveLeftover(name, QStringLiteral("garcia-2024.pch")))
                    << "a file of unknown origin was left: " << name.toStdString();
                ++leftovers;
            }
            if (!outcome.killed) {
                EXPECT_TRUE(outcome.finishedCleanly) << "the save itself failed";
                EXPECT_EQ(hash, newHash);
                EXPECT_EQ(FolderEntries(dir.path()), QStringList{"garcia-2024.pch"});
                break;
            }
            ++kills;
            ++killsAt[outcome.callName];

            // The next save mends whatever the killed one left.
            ASSERT_TRUE(SaveRecordFile(saving));
            EXPECT_EQ(Sha256(ReadBytes(path)), newHash);
            EXPECT_EQ(FolderEntries(dir.path()), QStringList{"garcia-2024.pch"});
        }
        std::string calls;
        for (const auto& [name, n] : killsAt)
            calls += " " + name + "x" + std::to_string(n);
        RecordProperty(std::string(scenario.name) + " kills", kills);
        std::cout << scenario.name << ": " << kills << " kill points (" << oldSeen
                  << " left the old "
                  << "file, " << newSeen << " the new one, " << leftovers
                  << " left a staged file); killed at:" << calls << "\n";
        EXPECT_GE(kills, 8) << "the save makes fewer system calls than it must";
        EXPECT_GE(killsAt["write"], 1);
        EXPECT_GE(killsAt["rename"] + killsAt["renameat"] + killsAt["renameat2"], 1);
    }
}

} // namespace
