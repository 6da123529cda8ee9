// The record file in awkward places: read-only, in a folder that cannot be
// written, a path that is a folder, reached through a symbolic link, with
// narrow permissions. Run as an unprivileged user, because root passes every
// permission check and CI runs as root.

#include "Child.h"
#include "Fixtures.h"
#include "TempFolder.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

constexpr QFileDevice::Permissions kReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

mode_t modeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

// One case: the file at `path` holds the old record; saving the new one
// through `savePath` must either succeed or fail with the message
// "Could not save <savePath>: <reason>." and leave every byte as it was.
struct SaveAttempt {
    bool saved = false;
    QString error;
};

SaveAttempt saveNew(const QString& savePath) {
    Module1 m = SixtyStubRecord(2);
    m.RecordPath = savePath;
    const auto result = SaveRecordFile(m);
    return {bool(result), result ? QString() : result.error()};
}

void writeOld(const QString& path) {
    Module1 m = SixtyStubRecord(1);
    m.RecordPath = path;
    (void)SaveRecordFile(m);
}

void runCases(ChildReport& report) {
    // The temporary folder of the test run may belong to root; /tmp is open to all.
    std::optional<QTemporaryDir> scratch(std::in_place);
    if (!scratch->isValid())
        scratch.emplace(QStringLiteral("/tmp/brenvik-XXXXXX"));
    if (!scratch->isValid()) {
        report.skip(QStringLiteral("there is no folder that uid %1 can write").arg(::geteuid()));
        return;
    }
    const QString root = scratch->path();
    const QByteArray oldBytes = SerializeRecord(SixtyStubRecord(1));
    const QByteArray newBytes = SerializeRecord(SixtyStubRecord(2));
    const auto expectRefused = [&](const SaveAttempt& a, const QString& path, const QString& why) {
        report.expect(!a.saved, why + ": the save reported success");
        report.expect(a.error.startsWith("Could not save " + DisplayName(path) + ": ") &&
                          a.error.endsWith(u'.'),
                      why + ": message " + a.error);
    };

    // A read-only record file is not replaced, but it still loads.
    {
        const QString path = root + "/readonly.pch";
        writeOld(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        const SaveAttempt a = saveNew(path);
        expectRefused(a, path, "read-only file");
        report.expect(a.error.endsWith(u": the file is read-only."), "read-only: " + a.error);
        report.expect(ReadBytes(path) == oldBytes, "read-only file: the old bytes changed");
        report.expect(modeOf(path) == 0440, "read-only file: its mode changed");
        report.expect(FolderEntries(root) == QStringList{"readonly.pch"},
                      "read-only file: the folder holds " + FolderEntries(root).join(u' '));
        Module1 loaded;
        loaded.RecordPath = path;
        const auto result = LoadRecordFile(loaded);
        report.expect(result && loaded.StubCount == 60, "a read-only record does not load");
        report.count("read-only file", 1);
    }

    // A folder that cannot be written: the file in it cannot be replaced.
    {
        const QString folder = root + "/locked";
        QDir().mkpath(folder);
        const QString path = folder + "/locked.pch";
        writeOld(path);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const SaveAttempt a = saveNew(path);
        expectRefused(a, path, "unwritable folder");
        report.expect(ReadBytes(path) == oldBytes, "unwritable folder: the old bytes changed");
        report.expect(FolderEntries(folder) == QStringList{"locked.pch"},
                      "unwritable folder: it holds " + FolderEntries(folder).join(u' '));
        const SaveAttempt fresh = saveNew(folder + "/new.pch");
        expectRefused(fresh, folder + "/new.pch", "new file in an unwritable folder");
        report.expect(FolderEntries(folder) == QStringList{"locked.pch"},
                      "unwritable folder, new file: it holds " + FolderEntries(folder).join(u' '));
        QFile::setPermissions(folder, kFolder);
        report.count("unwritable folder", 2);
    }

    // A path that is a folder.
    {
        const QString path = root + "/folder.pch";
        QDir().mkpath(path);
        const SaveAttempt a = saveNew(path);
        expectRefused(a, path, "path that is a folder");
        report.expect(a.error.endsWith(u": it is a folder."), "folder: " + a.error);
        report.expect(QFileInfo(path).isDir() && FolderEntries(path).isEmpty(),
                      "the folder was changed");
        report.count("path that is a folder", 1);
    }

    // A symbolic link, relative, to a record in another folder: the link
    // stays a link to the same place and the record it points to is replaced,
    // even when the link's own folder cannot be written, with its backups
    // beside it. A link to a record not yet there creates it.
    {
        QDir().mkpath(root + "/records");
        QDir().mkpath(root + "/links");
        const QString target = root + "/records/garcia.pch";
        writeOld(target);
        QFile::setPermissions(target, kReadWrite | QFileDevice::ReadGroup);
        const QString link = root + "/links/garcia.pch";
        QFile::link(QStringLiteral("../records/garcia.pch"), link);
        const QString dangling = root + "/links/next-year.pch";
        QFile::link(QStringLiteral("../records/next-year.pch"), dangling);
        QFile::setPermissions(root + "/links", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const SaveAttempt a = saveNew(link);
        report.expect(a.saved, "save through a link failed: " + a.error);
        report.expect(QFileInfo(link).isSymLink(), "the link is no longer a link");
        report.expect(QFile::symLinkTarget(link) == target, "the link points elsewhere");
        report.expect(ReadBytes(target) == newBytes, "the linked record did not get the new bytes");
        report.expect(modeOf(target) == 0640, "the linked record lost its mode");
        const SaveAttempt b = saveNew(dangling);
        report.expect(b.saved, "save through a link to a new record failed: " + b.error);
        report.expect(QFileInfo(dangling).isSymLink(), "the link to a new record was replaced");
        report.expect(ReadBytes(root + "/records/next-year.pch") == newBytes,
                      "the new record was not created where the link points");
        // The replaced record's backups are beside it, none beside the link.
        report.expect(
            FolderEntries(root + "/records") ==
                QStringList({"Brenvik backups", "garcia.pch", "garcia.pch.bak", "next-year.pch"}),
            "the records folder holds " + FolderEntries(root + "/records").join(u' '));
        report.expect(ReadBytes(root + "/records/garcia.pch.bak") == oldBytes,
                      "the backup beside the linked record is not the old record");
        report.expect(FolderEntries(root + "/links") ==
                          QStringList({"garcia.pch", "next-year.pch"}),
                      "the links folder holds " + FolderEntries(root + "/links").join(u' '));
        QFile::setPermissions(root + "/links", kFolder);
        report.count("symbolic link", 2);
    }

    // Narrow permissions are kept by the save that replaces the file.
    for (const QFileDevice::Permissions perms : {kReadWrite | QFileDevice::ReadGroup, kReadWrite}) {
        const QString path = root + "/private.pch";
        writeOld(path);
        QFile::setPermissions(path, perms);
        const mode_t before = modeOf(path);
        const SaveAttempt a = saveNew(path);
        report.expect(a.saved, "save of a narrow-mode file failed: " + a.error);
        report.expect(
            modeOf(path) == before,
            QStringLiteral("mode %1 became %2").arg(before, 0, 8).arg(modeOf(path), 0, 8));
        report.expect(ReadBytes(path) == newBytes,
                      "the narrow-mode file did not get the new bytes");
        QFile::remove(path);
        report.count("kept mode", 1);
    }
    report.count("uid", ::geteuid());
}

TEST(FileSystemCases, ReadOnlyLockedFolderFolderPathLinkAndModeBehave) {
    const ChildOutcome outcome = RunUnprivileged(runCases);
    if (!outcome.skipReason.empty())
        GTEST_SKIP() << outcome.skipReason;
    EXPECT_TRUE(outcome.exitedCleanly);
    EXPECT_EQ(outcome.failures, std::vector<std::string>{});
    EXPECT_NE(outcome.count("uid"), 0) << "the cases ran as root, who ignores permission bits";
    EXPECT_EQ(outcome.count("symbolic link"), 2);
    EXPECT_EQ(outcome.count("kept mode"), 2);
}

} // namespace
