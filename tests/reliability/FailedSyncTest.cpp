// A save whose data sync or close of the staged file fails (the tracer makes
// that one call fail with EIO, as a failing disk would) is a failed save: it
// says so with the file and the reason, the old file stays byte for byte,
// the folder gains nothing but a whole backup, and the record in memory, its
// file stamp included, is as it was.

#include "Child.h"
#include "Fixtures.h"
#include "ScriptedSeams.h"
#include "TempFolder.h"
#include "records/RateSettings.h"

#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

using CallTest = std::function<bool(const SystemCall&, const std::vector<SystemCall>&)>;

bool isSync(const SystemCall& call, const std::vector<SystemCall>& before) {
    return call.name == "fdatasync" &&
           std::none_of(before.begin(), before.end(),
                        [](const SystemCall& c) { return c.name == "fdatasync"; });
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
    bool saveFails;
};

const FailureCase kCases[] = {
    {"nothing fails", [](const SystemCall&, const std::vector<SystemCall>&) { return false; },
     false},
    {"the data sync fails", isSync, true},
    {"the close after the sync fails", isCloseAfterSync, true},
};

// Exit statuses of the child.
constexpr int kSaveFailedAndNothingChanged = 0;
constexpr int kSaved = 10;
constexpr int kMemoryChanged = 11;

TEST(FailedSync, ARecordWhoseSyncOrCloseFailsIsNotSaved) {
    for (const FailureCase& c : kCases) {
        SCOPED_TRACE(c.what);
        TempFolder dir, out;
        const QString path = dir.file("garcia.pch");
        Module1 old = SixtyStubRecord(1);
        old.RecordPath = path;
        ASSERT_TRUE(SaveRecordFile(old));
        const QByteArray oldBytes = ReadBytes(path);
        const QString messageFile = out.file("message");
        const InjectionOutcome outcome = FailCallsInChild(c.fails, EIO, [&] {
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
        EXPECT_EQ(outcome.failedCalls, c.saveFails ? 1 : 0);
        if (!c.saveFails) {
            EXPECT_EQ(outcome.status, kSaved);
            EXPECT_NE(ReadBytes(path), oldBytes);
            continue;
        }
        EXPECT_EQ(outcome.status, kSaveFailedAndNothingChanged);
        EXPECT_EQ(QString::fromUtf8(ReadBytes(messageFile)),
                  "Could not save " + DisplayName(path) + ": Input/output error.");
        EXPECT_EQ(ReadBytes(path), oldBytes) << "the old file did not stay";
        EXPECT_EQ(FolderEntries(dir.path()), (QStringList{"garcia.pch", "garcia.pch.bak"}));
        EXPECT_EQ(ReadBytes(BackupPathOf(path)), oldBytes);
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
        const InjectionOutcome outcome = FailCallsInChild(c.fails, EIO, [&] {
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
        EXPECT_EQ(outcome.failedCalls, c.saveFails ? 1 : 0);
        if (!c.saveFails) {
            EXPECT_EQ(outcome.status, kSaved);
            continue;
        }
        EXPECT_EQ(outcome.status, kSaveFailedAndNothingChanged);
        EXPECT_EQ(QString::fromUtf8(ReadBytes(messageFile)),
                  "Could not save " + DisplayName(path) + ": Input/output error.");
        EXPECT_EQ(ReadBytes(path), oldBytes);
        EXPECT_EQ(FolderEntries(dir.path()), QStringList{"paystub.ini"});
    }
}

} // namespace
