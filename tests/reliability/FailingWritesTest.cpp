// Saves cut off by a file-size limit (RLIMIT_FSIZE, with SIGXFSZ ignored, so
// the write fails with EFBIG) after every byte count from 0 to the size of
// the new file: each one that cannot finish says so, with the file and the
// reason, and leaves the old file, the folder and the record in memory as
// they were; the limit that fits the file lets the save through.

#include "Child.h"
#include "Fixtures.h"
#include "TempFolder.h"
#include "records/RateSettings.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Runs `save` under every limit from 0 to `newSize` bytes and checks what it
// left. `save` gives the error text of a failed save, or nothing on success.
void SaveUnderEveryLimit(ChildReport& report, const QString& path, const QByteArray& oldBytes,
                         const QByteArray& newBytes,
                         const std::function<std::optional<QString>()>& save) {
    const QString folder = QFileInfo(path).absolutePath();
    // Taken once, before the first save. Nothing is reset between limits, so the folder is
    // compared with this list at every limit, and a backup that an earlier limit left behind still
    // counts as new.
    const QStringList entriesBefore = FolderEntries(folder);
    const QString expectedStart = "Could not save " + DisplayName(path) + ": ";
    long long failures = 0;
    // Set by each save and read by the check that follows it; empty means the save reported
    // success.
    std::optional<QString> error;
    const auto check = [&](qsizetype k) {
        const QString at = QStringLiteral(" (limit %1 of %2 bytes)").arg(k).arg(newBytes.size());
        // A limit of k bytes lets a file grow to exactly k. For a new file of 500 bytes, limits 0
        // to 499 must fail and 500 must succeed.
        if (k < newBytes.size()) {
            if (!error) {
                report.fail("a save that could not be written reported success" + at);
                return;
            }
            ++failures;
            // The extra 1 is the closing full stop, so a message that names the file but gives no
            // reason, ending in ": .", does not pass.
            report.expect(error->startsWith(expectedStart) && error->endsWith(u'.') &&
                              error->size() > expectedStart.size() + 1 &&
                              !error->contains(u"Unknown error"),
                          "message without file and reason: " + *error + at);
            if (k == 0 || k == newBytes.size() - 1)
                report.note(*error);
            // A null array stands for no old file, which is how the callers pass that case.
            const bool oldFileExists = !oldBytes.isNull();
            report.expect(QFile::exists(path) == oldFileExists,
                          "the file appeared or vanished" + at);
            // QByteArray compares null and empty as equal, so only the existence check before this
            // can tell a missing file from an empty one.
            report.expect(ReadBytes(path) == oldBytes, "the old file changed" + at);
            // The one thing a failed save may add is the backup of the old
            // file, written before the new one, and it must be whole.
            QStringList entries = FolderEntries(folder);
            const QString backup = BackupPathOf(path);
            if (entries.contains(QFileInfo(backup).fileName()) &&
                !entriesBefore.contains(QFileInfo(backup).fileName())) {
                report.expect(ReadBytes(backup) == oldBytes, "the backup is not the old file" + at);
                entries.removeOne(QFileInfo(backup).fileName());
            }
            report.expect(entries == entriesBefore,
                          "the folder changed: " + FolderEntries(folder).join(u' ') + at);
        } else {
            // The message is built even when the save succeeded, so value_or is needed:
            // dereferencing the empty optional would be undefined.
            report.expect(!error,
                          "the save failed though the file fits: " + error.value_or("") + at);
            report.expect(ReadBytes(path) == newBytes, "the new file is not what was saved" + at);
        }
    };
    // The extra limit is the one that fits. It has to run last, because its save replaces the old
    // file that the checks at smaller limits compare with.
    ForEveryFileSizeLimit(
        newBytes.size() + 1, [](qsizetype) {}, [&] { error = save(); }, check);
    report.count("limits", newBytes.size() + 1);
    report.count("failed saves", failures);
}

// Brings results with different value types to the one form the limit loop takes; the value of a
// successful result is dropped.
template <typename T> std::optional<QString> errorOf(const std::expected<T, QString>& result) {
    if (result)
        return std::nullopt;
    return result.error();
}

// The parameter tells whether an old file is there to be replaced.
class FailingWrites : public ::testing::TestWithParam<bool> {};

TEST_P(FailingWrites, RecordFileUnderEveryFileSizeLimit) {
    const bool oldFileExists = GetParam();
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("garcia-2024.pch"));
    Module1 oldRecord = SixtyStubRecord(1);
    oldRecord.RecordPath = path;
    if (oldFileExists) {
        ASSERT_TRUE(SaveRecordFile(oldRecord));
    }
    const QByteArray oldBytes = oldFileExists ? ReadBytes(path) : QByteArray();
    Module1 newRecord = SixtyStubRecord(2);
    newRecord.RecordPath = path;
    const QByteArray newBytes = SerializeRecord(newRecord);

    // The size limit applies to a whole process, so the saves run in a child and the test binary
    // keeps its own limit. Findings go through the report, because expectations checked in the
    // child would not count in the parent.
    const ChildOutcome outcome = RunInChild([&](ChildReport& report) {
        const Module1 before = newRecord;
        SaveUnderEveryLimit(report, path, oldBytes, newBytes, [&]() -> std::optional<QString> {
            const auto error = errorOf(SaveRecordFile(newRecord));
            // This text lacks the expected start, so a changed record is reported at a failing
            // limit as a bad message and at the fitting limit as a failed save.
            if (!SameRecord(before, newRecord) || before.RecordPath != newRecord.RecordPath)
                return QStringLiteral("the record in memory changed");
            return error;
        });
    });
    EXPECT_TRUE(outcome.exitedCleanly);
    EXPECT_EQ(outcome.failures, std::vector<std::string>{});
    EXPECT_EQ(outcome.count("limits"), newBytes.size() + 1);
    // One failure for each limit below the full size. The exact count also shows that the loop ran
    // to its end, which an empty failure list alone would not.
    EXPECT_EQ(outcome.count("failed saves"), newBytes.size());
    std::cout << "record file of " << newBytes.size() << " bytes: " << outcome.count("failed saves")
              << " cut-off saves refused, 1 that fits saved\n";
    for (const std::string& message : outcome.notes)
        std::cout << "  " << message << "\n";
}

TEST_P(FailingWrites, RateSettingsUnderEveryFileSizeLimit) {
    const bool oldFileExists = GetParam();
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("config/paystub.ini"));
    RateValues oldValues;
    LoadRateSettings(oldValues, FixturePath(QStringLiteral("paystub.ini")));
    // The load's result is not looked at, so this value is the proof that the fixture was read.
    ASSERT_EQ(oldValues.TxtSSpercent, u"6.2");
    if (oldFileExists) {
        ASSERT_TRUE(SaveRateSettings(oldValues, path));
    } else {
        // With the folder already there, a save that fails in the new-file case cannot owe it to a
        // missing folder.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    }
    const QByteArray oldBytes = oldFileExists ? ReadBytes(path) : QByteArray();
    RateValues newValues = oldValues;
    newValues.TxtSSmax = QStringLiteral("176100.00");
    newValues.TxtCompany = QString::fromUtf8("Brenvik Hardware & Feed, Inc. — Süd");
    const QByteArray newBytes = SerializeRateSettings(newValues);

    const ChildOutcome outcome = RunInChild([&](ChildReport& report) {
        SaveUnderEveryLimit(report, path, oldBytes, newBytes, [&]() -> std::optional<QString> {
            // Copied afresh for each save, so a change is reported at the limit where it happened.
            const RateValues before = newValues;
            const auto error = errorOf(SaveRateSettings(newValues, path));
            if (before.TxtCompany != newValues.TxtCompany || before.TxtSSmax != newValues.TxtSSmax)
                return QStringLiteral("the values in memory changed");
            return error;
        });
    });
    EXPECT_TRUE(outcome.exitedCleanly);
    EXPECT_EQ(outcome.failures, std::vector<std::string>{});
    EXPECT_EQ(outcome.count("failed saves"), newBytes.size());
    std::cout << "rate settings file of " << newBytes.size()
              << " bytes: " << outcome.count("failed saves")
              << " cut-off saves refused, 1 that fits saved\n";
}

INSTANTIATE_TEST_SUITE_P(OldFile, FailingWrites, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Replaced" : "New"; });

} // namespace
