// A record that a group shares: owned by one user and a group, mode 0660,
// in a folder the group may write. Saved by another member of the group, or
// by root, the replacing file keeps the group and the mode (root also gives
// it back to its owner), so the record's first owner can still open it, and
// save it, with its versions. Where the saver cannot give the file its
// group, nothing is saved and the message says why.

#include "Child.h"
#include "Fixtures.h"
#include "TempFolder.h"
#include "records/BackupVersions.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr unsigned kOwner = 65534, kColleague = 65533, kStranger = 65532, kRoot = 0;
constexpr unsigned kOffice = 65530; // the group both clerks belong to

Module1 recordAt(const QString& path, int seed) {
    Module1 m = SixtyStubRecord(seed);
    m.RecordPath = path;
    return m;
}

struct stat statOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// A user, with the office group or without.
ChildOutcome RunAs(unsigned uid, bool inOffice, const std::function<void(ChildReport&)>& body) {
    if (uid == kRoot)
        return RunInChild(body);
    return RunAsUserInGroups(
        uid, uid, inOffice ? std::vector<unsigned>{kOffice} : std::vector<unsigned>{}, body);
}

// Every entry of the folder and of its backup folder, with its bytes.
std::map<QString, QByteArray> Snapshot(const QString& folder) {
    std::map<QString, QByteArray> files;
    for (const QString& name : FolderEntries(folder))
        files[name] = ReadBytes(folder + u'/' + name);
    for (const QString& name : FolderEntries(folder + u'/' + kBackupFolderName))
        files[kBackupFolderName + (u'/' + name)] =
            ReadBytes(folder + u'/' + kBackupFolderName + u'/' + name);
    return files;
}

TEST(Ownership, ASaveKeepsTheRecordsGroupAndModeOrSavesNothing) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "three users are needed, and only root can become them";
    struct Case {
        const char* what;
        unsigned saver;
        bool saverInOffice;
        unsigned fileGroup;
        mode_t fileMode, folderMode;
        bool saved;
        unsigned ownerAfter;
    };
    const Case cases[] = {
        {"a colleague of the group", kColleague, true, kOffice, 0660, 0770, true, kColleague},
        {"root", kRoot, false, kOffice, 0660, 0770, true, kOwner},
        {"the owner", kOwner, true, kOffice, 0640, 0770, true, kOwner},
        // Anyone may write the file and the folder, but only a member of its
        // group can give the new file that group.
        {"a stranger to the file's group", kStranger, false, kOwner, 0666, 0777, false, kOwner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const QString office = dir.file("office");
        ASSERT_TRUE(QDir().mkpath(office));
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        ASSERT_EQ(::chown(QFile::encodeName(office).constData(), kRoot, kOffice), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(office).constData(), c.folderMode), 0);
        const QString path = office + "/ann.pch";
        ChildOutcome outcome = RunAs(kOwner, true, [&](ChildReport& report) {
            report.expect(SaveRecordFile(recordAt(path, 1)).has_value(), "the first save failed");
        });
        ASSERT_EQ(outcome.skipReason, "");
        ASSERT_EQ(outcome.failures, std::vector<std::string>{});
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kOwner, c.fileGroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.fileMode), 0);
        const auto before = Snapshot(office);

        outcome = RunAs(c.saver, c.saverInOffice, [&](ChildReport& report) {
            const auto saved = SaveRecordFile(recordAt(path, 2));
            report.note(saved ? *saved : saved.error());
        });
        ASSERT_EQ(outcome.failures, std::vector<std::string>{});
        ASSERT_EQ(outcome.notes.size(), 1u);
        const struct stat after = statOf(path);
        EXPECT_EQ(after.st_gid, c.fileGroup);
        EXPECT_EQ(after.st_mode & 07777, c.fileMode);
        EXPECT_EQ(after.st_uid, c.ownerAfter);
        if (!c.saved) {
            const group* g = ::getgrgid(c.fileGroup);
            EXPECT_EQ(QString::fromStdString(outcome.notes[0]),
                      DisplayName(path) + " could not keep its group " +
                          (g ? QString::fromLocal8Bit(g->gr_name) : QString::number(c.fileGroup)) +
                          " and its permissions; nothing was saved. Use Save As . . . for a copy "
                          "of your own.");
            EXPECT_EQ(Snapshot(office), before) << "something changed before the refusal";
            continue;
        }
        EXPECT_EQ(outcome.notes[0], "");
        EXPECT_EQ(ReadBytes(path), SerializeRecord(recordAt(path, 2)));
        // The owner still opens the record, saves it and keeps its versions.
        outcome = RunAs(kOwner, true, [&](ChildReport& report) {
            Module1 loaded;
            loaded.RecordPath = path;
            const auto load = LoadRecordFile(loaded);
            report.expect(load.has_value(),
                          "the owner cannot open it: " + (load ? QString() : load.error()));
            const auto saved = SaveRecordFile(recordAt(path, 3));
            report.expect(saved && saved->isEmpty(),
                          "the owner's save: " + (saved ? *saved : saved.error()));
        });
        EXPECT_EQ(outcome.failures, std::vector<std::string>{});
        EXPECT_EQ(FolderEntries(BackupFolderOf(path)).size(), 2);
    }
}

} // namespace
