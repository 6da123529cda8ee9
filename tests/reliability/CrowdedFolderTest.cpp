// A save costs the same in a folder of 1,500 files as in an empty one: the
// clean-up of what a cut-off save left looks at the exact names it may have
// left and does not list the folder, unless the staging name itself was
// there, and then removes only the save's own leftovers.

#include "Child.h"
#include "Fixtures.h"
#include "TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

// The system calls of one save of `m` to `path`, made in a traced child.
std::vector<SystemCall> callsOfASave(const Module1& m) {
    const TraceOutcome outcome = TraceInChild(std::nullopt, [&m] {
        if (!SaveRecordFile(m))
            ::_exit(1);
    });
    EXPECT_TRUE(outcome.finishedCleanly);
    return outcome.calls;
}

long countOf(const std::vector<SystemCall>& calls, const std::string& name) {
    return std::count_if(calls.begin(), calls.end(),
                         [&name](const SystemCall& c) { return c.name == name; });
}

void fillFolder(const TempFolder& dir, int files) {
    for (int i = 0; i < files; ++i)
        ASSERT_TRUE(WriteBytes(dir.file(QStringLiteral("employee-%1.pch").arg(i)), "a record"));
}

TEST(CrowdedFolder, ASaveAmong1500FilesMakesTheCallsOfASaveInAnEmptyFolder) {
    TempFolder empty, crowded;
    fillFolder(crowded, 1500);
    Module1 m = SixtyStubRecord(1);
    std::vector<SystemCall> calls[2];
    int i = 0;
    for (const TempFolder* dir : {&empty, &crowded}) {
        m.RecordPath = dir->file("garcia.pch");
        ASSERT_TRUE(SaveRecordFile(m)); // a file to replace, with its backup
        calls[i] = callsOfASave(m);
        if (calls[i].empty())
            GTEST_SKIP() << "ptrace is not available here, so the save cannot be traced";
        EXPECT_EQ(countOf(calls[i], "getdents64"), 0) << "the folder was listed";
        ++i;
    }
    // The calls on files, in order; memory calls of the sanitizers vary.
    const std::set<std::string> onFiles = {
        "openat",     "close",     "read",   "write",     "fdatasync",  "fsync",
        "renameat",   "renameat2", "linkat", "unlinkat",  "newfstatat", "statx",
        "fstat",      "lstat",     "stat",   "faccessat", "faccessat2", "access",
        "getdents64", "fchmod",    "flock",  "fcntl",     "readlink",   "lseek"};
    std::vector<std::string> names[2];
    for (int k = 0; k < 2; ++k)
        for (const SystemCall& c : calls[k])
            if (onFiles.contains(c.name))
                names[k].push_back(c.name);
    EXPECT_GE(names[0].size(), 10u);
    EXPECT_EQ(names[0], names[1]);
    EXPECT_EQ(FolderEntries(crowded.path()).size(), 1502u);
}

TEST(CrowdedFolder, AStagedFileLeftBehindIsTheOneReasonToListTheFolder) {
    TempFolder dir;
    fillFolder(dir, 1500);
    Module1 m = SixtyStubRecord(1);
    m.RecordPath = dir.file("garcia.pch");
    ASSERT_TRUE(WriteBytes(dir.file("garcia.pch.brenvik-save"), "cut off"));
    ASSERT_TRUE(WriteBytes(dir.file("garcia.pch.brenvik-save.x1Y2z3"), "cut off"));
    ASSERT_TRUE(WriteBytes(dir.file("garcia.pch.brenvik-save.x1Y2z"), "the user's"));
    const std::vector<SystemCall> calls = callsOfASave(m);
    if (calls.empty())
        GTEST_SKIP() << "ptrace is not available here, so the save cannot be traced";
    EXPECT_GE(countOf(calls, "getdents64"), 1);
    QStringList entries = FolderEntries(dir.path());
    EXPECT_EQ(entries.size(), 1502);
    EXPECT_TRUE(entries.contains("garcia.pch"));
    EXPECT_TRUE(entries.contains("garcia.pch.brenvik-save.x1Y2z"));
}

} // namespace
