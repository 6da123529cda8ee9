// A save whose write, data sync or close of the staged file fails (the
// tracer makes that one call fail, as a full or failing disk would) is a
// failed save: it says so with the file and the reason, the old file stays
// byte for byte, the backup and the backup folder keep the versions they
// held, and the record in memory, its file stamp included, is as it was. A
// folder that cannot be synced after the rename leaves the record saved,
// and says that it may not survive a power cut.

#include "Child.h"
#include "Fixtures.h"
#include "ScriptedSeams.h"
#include "TempFolder.h"
#include "records/BackupVersions.h"
#include "records/RateSettings.h"

#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <map>

namespace {

using CallTest = std::function<bool(const SystemCall&, const std::vector<SystemCall>&)>;

bool firstOf(const char* name, const SystemCall& call, const std::vector<SystemCall>& before) {
    return call.name == name && std::none_of(before.begin(), before.end(),
                                             [name](const auto& c) { return c.name == name; });
}

bool isSync(const SystemCall& call, const std::vector<SystemCall>& before) {
    return firstOf("fdatasync", call, before);
}

// The sanitizers learn whether memory can be read by writing it into a pipe
// they have just made; such a write is theirs, not the save's.
bool isMemoryProbe(const std::vector<SystemCall>& calls, std::size_t write) {
    return write > 0 && (calls[write - 1].name == "pipe2" || calls[write - 1].name == "pipe");
}

// The staged file is the first file the save writes.
bool isWrite(const SystemCall& call, const std::vector<SystemCall>& before) {
    if (call.name != "write" || isMemoryProbe(before, before.size()))
        return false;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i].name == "write" && !isMemoryProbe(before, i))
            return false;
    return true;
}

// The close of the staged file: the first close after its sync.
bool isCloseAfterSync(const SystemCall& call, const std::vector<SystemCall>& before) {
    if (call.name != "close")
        return false;
    const auto sync = std::find_if(before.begin(), before.end(),
                                   [](const SystemCall& c) { return c.name == "fdatasync"; });
    return sync != before.end() &&
           std::none_of(sync, before.end(), [](const SystemCall& c) { return c.name == "close"; });
}

struct FailureCase {
    const char* what;
    CallTest fails;
    int error;
    const char* reason; // "" when the save goes through
};

const FailureCase kCases[] = {
    {"nothing fails", [](const SystemCall&, const std::vector<SystemCall>&) { return false; }, EIO,
     ""},
    {"the write fails", isWrite, ENOSPC, "No space left on device"},
    {"the data sync fails", isSync, EIO, "Input/output error"},
    {"the close after the sync fails", isCloseAfterSync, EIO, "Input/output error"},
};

// Exit statuses of the child.
constexpr int kSaveFailedAndNothingChanged = 0;
constexpr int kSaved = 10;
constexpr int kMemoryChanged = 11;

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

// The record was saved twice before, so that its backup and its version
// hold the generation before the file on disk; a failed save must leave
// that generation where it is.
TEST(FailedSync, ARecordWhoseWriteSyncOrCloseFailsIsNotSavedAndItsBackupsStay) {
    for (const FailureCase& c : kCases) {
        SCOPED_TRACE(c.what);
        TempFolder dir, out;
        const QString path = dir.file("garcia.pch");
        for (int seed : {0, 1}) {
            Module1 old = SixtyStubRecord(seed);
            old.RecordPath = path;
            ASSERT_TRUE(SaveRecordFile(old));
        }
        const QByteArray oldBytes = ReadBytes(path);
        const QByteArray generationBefore = SerializeRecord(SixtyStubRecord(0));
        ASSERT_EQ(ReadBytes(BackupPathOf(path)), generationBefore);
        const auto before = Snapshot(dir.path());
        const QString messageFile = out.file("message");
        const InjectionOutcome outcome = FailCallsInChild(c.fails, c.error, [&] {
            Module1 state;
            state.RecordPath = path;
            if (!OpenRecordFile(state))
                return 20;
            const Module1 before = state;
            const FileStamp stamp = state.OnDisk->stamp;
            Module1 edited = SixtyStubRecord(2);
            for (int n = 1; n <= kMaxStubs; ++n)
                state.stub(NetCheck, n) = edited.stub(NetCheck, n);
            const Module1 expected = state;
            ScriptedMessages messages;
            const auto saved = SaveRecordFile(state, messages);
            if (saved)
                return kSaved;
            WriteBytes(messageFile, saved.error().toUtf8());
            const bool same = SameRecord(state, expected) && state.RecordPath == path &&
                              state.OnDisk == before.OnDisk && state.OnDisk->stamp == stamp &&
                              messages.shown.empty();
            return same ? kSaveFailedAndNothingChanged : kMemoryChanged;
        });
        if (!outcome.traced)
            GTEST_SKIP() << "ptrace is not available here, so no call can be made to fail";
        if (!*c.reason) {
            EXPECT_EQ(outcome.failedCalls, 0);
            EXPECT_EQ(outcome.status, kSaved);
            EXPECT_NE(ReadBytes(path), oldBytes);
            EXPECT_EQ(ReadBytes(BackupPathOf(path)), oldBytes);
            continue;
        }
        EXPECT_EQ(outcome.failedCalls, 1);
        EXPECT_EQ(outcome.status, kSaveFailedAndNothingChanged);
        EXPECT_EQ(QString::fromUtf8(ReadBytes(messageFile)),
                  "Could not save " + DisplayName(path) + ": " + c.reason + ".");
        EXPECT_EQ(ReadBytes(path), oldBytes) << "the old file did not stay";
        EXPECT_EQ(ReadBytes(BackupPathOf(path)), generationBefore)
            << "the backup's generation was lost";
        EXPECT_EQ(Snapshot(dir.path()), before) << "the folder or its backups changed";
    }
}

// Every folder sync fails (the record's folder, and the backup folder when
// a version is kept): the save has put the record in place, and says that
// the folder may not be on the disk yet; the record on screen is saved as
// after any save.
TEST(FailedSync, AFolderThatCannotBeSyncedIsSaidAfterTheSave) {
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing a record" : "a first save");
        TempFolder dir, out;
        const QString path = dir.file("garcia.pch");
        Module1 edited = SixtyStubRecord(2);
        edited.RecordPath = path;
        if (replacing) {
            Module1 old = SixtyStubRecord(1);
            old.RecordPath = path;
            ASSERT_TRUE(SaveRecordFile(old));
        }
        const QString messageFile = out.file("message");
        const auto isFolderSync = [](const SystemCall& call, const std::vector<SystemCall>&) {
            return call.name == "fsync";
        };
        const InjectionOutcome outcome = FailCallsInChild(isFolderSync, EIO, [&] {
            Module1 state = edited;
            ScriptedMessages messages;
            const auto saved = SaveRecordFile(state, messages);
            if (!saved)
                return 20;
            WriteBytes(messageFile, messages.shown.empty() ? "" : messages.shown[0].toUtf8());
            const bool asAfterASave = messages.shown.size() == 1 && state.OnDisk &&
                                      state.OnDisk->path == path &&
                                      StampOf(path) == state.OnDisk->stamp;
            return asAfterASave ? kSaved : kMemoryChanged;
        });
        if (!outcome.traced)
            GTEST_SKIP() << "ptrace is not available here, so no call can be made to fail";
        EXPECT_GE(outcome.failedCalls, 1);
        EXPECT_EQ(outcome.status, kSaved);
        EXPECT_EQ(QString::fromUtf8(ReadBytes(messageFile)),
                  DisplayName(path) +
                      " was saved, but the folder could not be synced (Input/output error); it "
                      "may be lost if the power fails now.");
        EXPECT_EQ(ReadBytes(path), SerializeRecord(edited));
        if (replacing) {
            EXPECT_EQ(ReadBytes(BackupPathOf(path)), SerializeRecord(SixtyStubRecord(1)));
        }
    }
}

TEST(FailedSync, RateSettingsWhoseSyncOrCloseFailsAreNotSaved) {
    for (const FailureCase& c : kCases) {
        SCOPED_TRACE(c.what);
        TempFolder dir, out;
        const QString path = dir.file("paystub.ini");
        RateValues old;
        old.TxtSSpercent = "6.2";
        ASSERT_TRUE(SaveRateSettings(old, path));
        const QByteArray oldBytes = ReadBytes(path);
        const QString messageFile = out.file("message");
        const InjectionOutcome outcome = FailCallsInChild(c.fails, c.error, [&] {
            RateValues edited = old;
            edited.TxtCompany = "Garcia Farms";
            const auto saved = SaveRateSettings(edited, path);
            if (saved)
                return kSaved;
            WriteBytes(messageFile, saved.error().toUtf8());
            return edited.TxtCompany == "Garcia Farms" ? kSaveFailedAndNothingChanged
                                                       : kMemoryChanged;
        });
        if (!outcome.traced)
            GTEST_SKIP() << "ptrace is not available here, so no call can be made to fail";
        EXPECT_EQ(outcome.failedCalls, *c.reason ? 1 : 0);
        if (!*c.reason) {
            EXPECT_EQ(outcome.status, kSaved);
            continue;
        }
        EXPECT_EQ(outcome.status, kSaveFailedAndNothingChanged);
        EXPECT_EQ(QString::fromUtf8(ReadBytes(messageFile)),
                  "Could not save " + DisplayName(path) + ": " + c.reason + ".");
        EXPECT_EQ(ReadBytes(path), oldBytes);
        EXPECT_EQ(FolderEntries(dir.path()), QStringList{"paystub.ini"});
    }
}

} // namespace
