// The stub operations that save the record (Delete Last Stub, Begin New
// Year) when the save cannot finish: under every file-size limit up to the
// size of the file they write, each reports the failure, leaves the record in
// memory, the entries on screen and the file on disk as they were.

#include "Child.h"
#include "Fixtures.h"
#include "ScriptedSeams.h"
#include "TempFolder.h"
#include "calc/StubOperations.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

bool sameState(const Module1& a, const Module1& b) {
    return SameRecord(a, b) && a.CurrentStub == b.CurrentStub && a.RecordPath == b.RecordPath &&
           a.Stubs == b.Stubs;
}

// Compares the entries field by field over PaystubEntries::fields(), stopping at the first text
// that differs. The basis is not one of those texts, so it is compared on its own at the end.
bool sameEntries(const PaystubEntries& a, const PaystubEntries& b) {
    for (int f : PaystubEntries::fields())
        if (a.text(f) != b.text(f))
            return false;
    return a.basis() == b.basis();
}

TEST(CalcSaves, DeleteLastStubUnderEveryFileSizeLimit) {
    TempFolder dir;
    Module1 record = SixtyStubRecord(1);
    record.RecordPath = dir.file(QStringLiteral("garcia-2024.pch"));
    record.CurrentStub = 60;
    ASSERT_TRUE(SaveRecordFile(record));
    const QByteArray oldBytes = ReadBytes(record.RecordPath);
    // A copy with StubCount lowered to 59 is serialized to learn how many bytes a successful
    // delete writes. That size bounds the limits tried and is checked against the file saved at
    // the end.
    Module1 shorter = record;
    shorter.StubCount = 59;
    const qsizetype newSize = SerializeRecord(shorter).size();

    // The child works on its own copy of the captured variables, so nothing assigned in there
    // reaches the test. Findings come back only through the report.
    const ChildOutcome outcome = RunInChild([&](ChildReport& report) {
        // Filled once from the untouched record, this is the reference that the entries shown
        // under each limit are compared with.
        PaystubEntries entries;
        StubInfill(record, entries);
        Module1 state;
        std::unique_ptr<PaystubEntries> shown;
        ScriptedMessages messages;
        bool deleted = false;
        ForEveryFileSizeLimit(
            newSize,
            [&](qsizetype) {
                // State, entries and messages are made anew for each limit, so a change left by
                // one failed attempt cannot be carried into the next or blamed on it.
                state = record;
                shown = std::make_unique<PaystubEntries>();
                StubInfill(state, *shown);
                messages = ScriptedMessages();
            },
            [&] {
                deleted = DeleteLastStub(state, *shown, messages, IfChangedElsewhere::Keep) ==
                          SaveOutcome::Saved;
            },
            [&](qsizetype k) {
                const QString at = QStringLiteral(" (limit %1 of %2 bytes)").arg(k).arg(newSize);
                report.expect(!deleted, "reported success" + at);
                // The size is tested first, so shown[0] is not read from an empty list. Exactly
                // one message is demanded, which also catches a failure that is reported twice.
                report.expect(messages.shown.size() == 1 &&
                                  messages.shown[0].startsWith(
                                      "Could not save " + DisplayName(record.RecordPath) + ": "),
                              "no failure message" + at);
                report.expect(sameState(state, record), "the record in memory changed" + at);
                report.expect(sameEntries(*shown, entries), "the entries changed" + at);
                report.expect(ReadBytes(record.RecordPath) == oldBytes, "the file changed" + at);
            });
        // Reached only when the loop has returned. If the child dies earlier, count("limits")
        // gives -1 in the test and the comparison with newSize fails.
        report.count("limits", newSize);
        // The same call on the same record must succeed once no limit is set. Otherwise the
        // refusals above could have had a cause other than the limit.
        state = record;
        messages = ScriptedMessages();
        report.expect(DeleteLastStub(state, entries, messages, IfChangedElsewhere::Keep) ==
                              SaveOutcome::Saved &&
                          state.StubCount == 59,
                      "without a limit the stub is not deleted");
        // Confirms that newSize, computed from the shortened copy, is the size the operation
        // really writes, so the limits tried did reach up to it.
        report.expect(ReadBytes(record.RecordPath).size() == newSize, "the file was not saved");
    });
    EXPECT_TRUE(outcome.exitedCleanly);
    EXPECT_EQ(outcome.failures, std::vector<std::string>{});
    EXPECT_EQ(outcome.count("limits"), newSize);
    std::cout << "Delete Last Stub: " << outcome.count("limits") << " limits refused, then saved\n";
}

TEST(CalcSaves, BeginNewYearThatCannotSaveChangesNothing) {
    TempFolder dir;
    Module1 record = SixtyStubRecord(1);
    record.RecordPath = dir.file(QStringLiteral("garcia-2024.pch"));
    record.CurrentStub = 60;
    ASSERT_TRUE(SaveRecordFile(record));
    const QByteArray oldBytes = ReadBytes(record.RecordPath);
    const QString newYear = dir.file(QStringLiteral("garcia-2025.pch"));

    // Under every limit up to the size of the old year's file, its own save
    // fails first; with the new year's path a folder, the second one does.
    const ChildOutcome outcome = RunInChild([&](ChildReport& report) {
        Module1 state;
        ScriptedMessages messages;
        // Starts as Done, a value that check rejects, so an operation that never assigned its
        // result would not pass as a failure.
        NewYearOutcome result = NewYearOutcome::Done;
        // The limit is ignored: the parameter is there to fit ForEveryFileSizeLimit, and the
        // folder case below passes 0.
        const auto prepare = [&](qsizetype) {
            state = record;
            messages = ScriptedMessages();
        };
        const auto check = [&](const QString& at) {
            report.expect(result == NewYearOutcome::Failed, "did not fail" + at);
            report.expect(messages.shown.size() == 1 &&
                              messages.shown[0].startsWith("Could not save "),
                          "no failure message" + at);
            report.expect(sameState(state, record), "the record in memory changed" + at);
            report.expect(ReadBytes(record.RecordPath) == oldBytes,
                          "the old year's file changed" + at);
        };
        ForEveryFileSizeLimit(
            oldBytes.size(), prepare,
            [&] { result = BeginNewYear(state, newYear, messages, IfChangedElsewhere::Keep); },
            [&](qsizetype k) {
                check(QStringLiteral(" (limit %1 of %2 bytes)").arg(k).arg(oldBytes.size()));
                // This is kept out of check, because in the folder case something does exist at
                // the new year's path.
                report.expect(!QFile::exists(newYear), "a new year's file appeared");
            });
        // The folder may be made only after the loop, which requires that nothing exists at this
        // path. A regular file cannot be put in place of a directory.
        QDir().mkpath(newYear);
        prepare(0);
        {
            // Twice the old file's size leaves the old year's own save enough room, so the refusal
            // has to come from the folder. The block ends the limit's lifetime before check runs.
            const LimitedFileSize limited(oldBytes.size() * 2);
            result = BeginNewYear(state, newYear, messages, IfChangedElsewhere::Keep);
        }
        check(QStringLiteral(" (new year's path a folder)"));
        report.count("limits", oldBytes.size());
    });
    EXPECT_TRUE(outcome.exitedCleanly);
    EXPECT_EQ(outcome.failures, std::vector<std::string>{});
    EXPECT_EQ(outcome.count("limits"), oldBytes.size());
    std::cout << "Begin New Year: " << outcome.count("limits")
              << " limits and a new year's path that is a folder refused\n";
}

} // namespace
