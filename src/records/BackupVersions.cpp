#include "records/BackupVersions.h"

#include "records/SafeSaveParts.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <tuple>

using namespace safe_save;

namespace {

const QString kStampFormat = QStringLiteral("yyyy-MM-dd hh-mm-ss");
constexpr int kMostTurns = 999;

// A version waiting for its name is staged under a name of its own, apart
// from the record's own staging name: a version opened from the backup
// folder and saved there has its record and its versions in one folder.
QString stagingBaseOf(const QString& recordFileName) {
    return recordFileName + QStringLiteral(".version");
}

// "Mary Larsen 2014" of "Mary Larsen 2014.pch".
QString baseOf(const QString& recordFileName) {
    return recordFileName.right(4).compare(u".pch", Qt::CaseInsensitive) == 0
               ? recordFileName.chopped(4)
               : recordFileName;
}

QByteArray nameBytes(const QString& name) {
    return QFile::encodeName(name);
}

} // namespace

QString BackupFolderOf(const QString& recordPath) {
    const QString folder = QFileInfo(recordPath).absolutePath();
    if (QFileInfo(folder).fileName() == QLatin1String(kBackupFolderName))
        return folder;
    return folder + u'/' + QLatin1String(kBackupFolderName);
}

QString BackupVersionName(const QString& recordFileName, const QDateTime& at, int turn) {
    QString name = baseOf(recordFileName) + u' ' + at.toString(kStampFormat);
    if (turn > 1)
        name += QStringLiteral(" (%1)").arg(turn);
    return name + QStringLiteral(".pch");
}

std::optional<BackupVersion> ParseBackupVersion(const QString& fileName,
                                                const QString& recordFileName) {
    static const QRegularExpression stampAndTurn(
        QStringLiteral(R"(^(\d{4}-\d{2}-\d{2} \d{2}-\d{2}-\d{2})(?: \(([1-9]\d{0,2})\))?\.pch$)"));
    const QString prefix = baseOf(recordFileName) + u' ';
    if (!fileName.startsWith(prefix))
        return std::nullopt;
    const QRegularExpressionMatch match =
        stampAndTurn.match(QStringView(fileName).mid(prefix.size()));
    if (!match.hasMatch())
        return std::nullopt;
    const QString turn = match.captured(2);
    return BackupVersion{fileName, match.captured(1), turn.isEmpty() ? 1 : turn.toInt()};
}

std::optional<QString> RecordOfVersion(const QString& path) {
    static const QRegularExpression versionName(
        QStringLiteral(R"(^(.+) \d{4}-\d{2}-\d{2} \d{2}-\d{2}-\d{2}(?: \([1-9]\d{0,2}\))?\.pch$)"));
    const QFileInfo version(path);
    const QFileInfo folder(version.absolutePath());
    const QRegularExpressionMatch match = versionName.match(version.fileName());
    if (folder.fileName() != QLatin1String(kBackupFolderName) || !match.hasMatch())
        return std::nullopt;
    return folder.absolutePath() + u'/' + match.captured(1) + QStringLiteral(".pch");
}

std::vector<QString> VersionsPastTheKept(std::vector<BackupVersion> versions) {
    std::sort(versions.begin(), versions.end(), [](const BackupVersion& a, const BackupVersion& b) {
        return std::tie(a.stamp, a.turn) < std::tie(b.stamp, b.turn);
    });
    std::vector<QString> past;
    for (std::size_t i = 0; i + kKeptVersions < versions.size(); ++i)
        past.push_back(versions[i].fileName);
    return past;
}

struct PendingVersion::Staged {
    std::unique_ptr<Folder> recordFolder;
    std::unique_ptr<Folder> backups;
    // Whether the backup folder was made for this version, so that a save
    // that fails leaves no empty folder behind.
    bool madeFolder = false;
    QString recordFileName;
    QByteArray staging;
    std::vector<BackupVersion> versions;

    Staged() = default;
    Staged(const Staged&) = delete;
    Staged& operator=(const Staged&) = delete;
    ~Staged() {
        if (!staging.isEmpty())
            ::unlinkat(backups->fd(), staging.constData(), 0);
        if (madeFolder)
            ::unlinkat(recordFolder->fd(), kBackupFolderName, AT_REMOVEDIR);
    }
};

PendingVersion::PendingVersion() = default;
PendingVersion::PendingVersion(std::unique_ptr<Staged> staged) : staged_(std::move(staged)) {}
PendingVersion::PendingVersion(PendingVersion&&) noexcept = default;
PendingVersion& PendingVersion::operator=(PendingVersion&&) noexcept = default;
PendingVersion::~PendingVersion() = default;

namespace {

// Gives the staged version `staging` its name for the save at `at`: the
// first turn of that second that is free. The name taken, or the reason.
std::expected<BackupVersion, QString> nameVersion(const Folder& backups, const QByteArray& staging,
                                                  const QString& recordFileName,
                                                  const QDateTime& at) {
    for (int turn = 1; turn <= kMostTurns; ++turn) {
        const QString name = BackupVersionName(recordFileName, at, turn);
        if (renameUnlessTaken(backups.fd(), staging, nameBytes(name)) == 0)
            return BackupVersion{name, at.toString(kStampFormat), turn};
        if (errno != EEXIST)
            return std::unexpected(systemReason(errno));
    }
    return std::unexpected(QStringLiteral("every version name of this second is taken"));
}

} // namespace

std::expected<void, QString> PendingVersion::keep(const QDateTime& at) {
    if (!staged_)
        return {};
    Staged& s = *staged_;
    const auto named = nameVersion(*s.backups, s.staging, s.recordFileName, at);
    if (!named)
        return std::unexpected(named.error());
    s.staging.clear();
    s.madeFolder = false;
    s.versions.push_back(*named);
    // A link among them is removed itself; what it points to is not touched.
    for (const QString& old : VersionsPastTheKept(std::move(s.versions)))
        ::unlinkat(s.backups->fd(), nameBytes(old).constData(), 0);
    ::fsync(s.backups->fd());
    staged_.reset();
    return {};
}

namespace {

// The bytes of the regular file `fd`, up to the bound of a record.
std::expected<QByteArray, QString> bytesOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::unexpected(systemReason(errno));
    if (!S_ISREG(st.st_mode))
        return std::unexpected(notAFile(st.st_mode));
    auto bytes = readUpTo(fd, kMaxReadBytes, st.st_size);
    if (!bytes)
        return std::unexpected(systemReason(bytes.error()));
    if (bytes->size() > kMaxReadBytes)
        return std::unexpected(QStringLiteral("it is too large to be a pay-year record"));
    return std::move(*bytes);
}

// The record file as it is now, and its ownership.
struct CurrentFile {
    QByteArray bytes;
    struct stat st {};
};
std::expected<std::optional<CurrentFile>, QString> currentFile(const Folder& folder,
                                                               const QString& fileName) {
    const int fd = ::openat(folder.fd(), nameBytes(fileName).constData(),
                            O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        return std::nullopt;
    if (fd < 0)
        return std::unexpected(systemReason(errno));
    FileLock closer(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    auto bytes = bytesOf(fd);
    if (!bytes)
        return std::unexpected(bytes.error());
    return CurrentFile{std::move(*bytes), st};
}

// Why the backup folder in `parent` could not be opened.
QString folderRefusal(const Folder& parent, int error) {
    struct stat st {};
    if (::fstatat(parent.fd(), kBackupFolderName, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode))
            return QStringLiteral("it is a symbolic link, which Brenvik does not follow");
        if (!S_ISDIR(st.st_mode))
            return QStringLiteral("a file of that name is in the way");
    }
    return systemReason(error);
}

// In a folder that everyone may write to and that has the sticky bit,
// another user may have made "Brenvik backups" first, to be handed the
// versions: there only a backup folder of this user's own, or of the shared
// folder's owner, is used, as the kernel's protected-links rule trusts a link.
std::optional<QString> foreignFolder(const Folder& parent, const Folder& backups) {
    struct stat outer {};
    struct stat inner {};
    if (::fstat(parent.fd(), &outer) != 0 || ::fstat(backups.fd(), &inner) != 0)
        return std::nullopt;
    const bool sharedSticky = (outer.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    if (!sharedSticky || inner.st_uid == ::geteuid() || inner.st_uid == outer.st_uid)
        return std::nullopt;
    return QStringLiteral("it belongs to %1, in a folder that everyone may write to")
        .arg(userName(inner.st_uid));
}

// A backup folder just made takes the group and the permissions of the
// folder it sits in, so that the group that shares the records there can
// keep and open their versions too; but never is it open to all for
// writing, as a shared /tmp is: there another user could crowd the real
// versions out. Where its group cannot be given, the group gets nothing.
void shareLikeItsFolder(const Folder& parent, const Folder& backups) {
    struct stat outer {};
    if (::fstat(parent.fd(), &outer) != 0)
        return;
    // Its set-group-ID bit too, so that what is made in it takes that group.
    mode_t mode = (outer.st_mode & (S_ISGID | 0775)) | S_IRWXU;
    if (::fchown(backups.fd(), uid_t(-1), outer.st_gid) != 0)
        mode &= ~mode_t(S_IRWXG);
    ::fchmod(backups.fd(), mode);
}

// The versions of the record in the backup folder, by one unsorted pass.
std::vector<BackupVersion> versionsIn(const Folder& folder, const QString& recordFileName) {
    std::vector<BackupVersion> versions;
    const int scanFd = ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = scanFd < 0 ? nullptr : ::fdopendir(scanFd);
    if (!dir) {
        if (scanFd >= 0)
            ::close(scanFd);
        return versions;
    }
    while (const dirent* entry = ::readdir(dir))
        if (auto version = ParseBackupVersion(QFile::decodeName(entry->d_name), recordFileName))
            versions.push_back(std::move(*version));
    ::closedir(dir);
    return versions;
}

// Whether the newest version kept holds `bytes`. A link in its place is
// not read through, so it never stands for a version.
bool newestHolds(const Folder& folder, const std::vector<BackupVersion>& versions,
                 const QByteArray& bytes) {
    const auto newest = std::max_element(
        versions.begin(), versions.end(), [](const BackupVersion& a, const BackupVersion& b) {
            return std::tie(a.stamp, a.turn) < std::tie(b.stamp, b.turn);
        });
    if (newest == versions.end())
        return false;
    const int fd = ::openat(folder.fd(), nameBytes(newest->fileName).constData(),
                            O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    FileLock closer(fd);
    const auto held = bytesOf(fd);
    return held && *held == bytes;
}

// A save cut off after its rename and before its version had a name leaves
// the file it replaced under the version's staging name. That file (this
// user's, and no longer what the record holds) is the version the save
// kept, and gets its name now, by the time it was staged; anything else
// there is removed with the other leftovers.
void nameCutOffVersion(const Folder& backups, const QString& recordFileName,
                       const QByteArray& recordBytes) {
    const QByteArray staging = stagingName(stagingBaseOf(recordFileName), 0);
    const int fd = ::openat(backups.fd(), staging.constData(),
                            O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    FileLock closer(fd);
    struct stat st {};
    const auto held = bytesOf(fd);
    if (!held || *held == recordBytes || ::fstat(fd, &st) != 0 || st.st_uid != ::geteuid())
        return;
    const QDateTime staged = QDateTime::fromSecsSinceEpoch(st.st_ctim.tv_sec);
    (void)nameVersion(backups, staging, recordFileName, staged);
}

} // namespace

std::expected<PendingVersion, QString> PrepareBackupVersion(const SaveTarget& target,
                                                            const QByteArray& newBytes) {
    auto s = std::make_unique<PendingVersion::Staged>();
    s->recordFolder =
        std::make_unique<Folder>(target.folderPath, ::fcntl(target.folder, F_DUPFD_CLOEXEC, 0));
    if (s->recordFolder->fd() < 0)
        return std::unexpected(systemReason(s->recordFolder->error()));
    const auto current = currentFile(*s->recordFolder, target.fileName);
    if (!current)
        return std::unexpected(current.error());

    const QString backupFolderName = QLatin1String(kBackupFolderName);
    const bool inBackupFolder = QFileInfo(target.folderPath).fileName() == backupFolderName;
    s->recordFileName = target.fileName;
    s->backups = inBackupFolder ? std::make_unique<Folder>(
                                      target.folderPath, ::fcntl(target.folder, F_DUPFD_CLOEXEC, 0))
                                : std::make_unique<Folder>(*s->recordFolder, backupFolderName);
    const bool usable = s->backups->fd() >= 0 && !foreignFolder(*s->recordFolder, *s->backups);
    // What a save cut off before its version had its name left goes first,
    // also when this save keeps none.
    if (usable && *current)
        nameCutOffVersion(*s->backups, s->recordFileName, (*current)->bytes);
    if (usable)
        removeSaveLeftovers(*s->backups, stagingBaseOf(s->recordFileName));
    // A first save, or a save that changes nothing, replaces nothing worth keeping.
    if (!*current || (*current)->bytes == newBytes)
        return PendingVersion();

    if (s->backups->fd() < 0 && s->backups->error() == ENOENT) {
        if (::mkdirat(s->recordFolder->fd(), kBackupFolderName, 0700) != 0)
            return std::unexpected(systemReason(errno));
        s->madeFolder = true;
        s->backups = std::make_unique<Folder>(*s->recordFolder, backupFolderName);
        shareLikeItsFolder(*s->recordFolder, *s->backups);
    }
    if (s->backups->fd() < 0)
        return std::unexpected(folderRefusal(*s->recordFolder, s->backups->error()));
    if (const auto foreign = foreignFolder(*s->recordFolder, *s->backups))
        return std::unexpected(*foreign);

    s->versions = versionsIn(*s->backups, s->recordFileName);
    if (newestHolds(*s->backups, s->versions, (*current)->bytes))
        return PendingVersion();
    const QByteArray& bytes = (*current)->bytes;
    auto staging = stageSecondName(
        *s->recordFolder, s->recordFileName, *s->backups, stagingBaseOf(s->recordFileName),
        (*current)->st, [&bytes]() -> std::expected<QByteArray, QString> { return bytes; });
    if (!staging)
        return std::unexpected(staging.error());
    s->staging = *staging;
    return PendingVersion(std::move(s));
}
