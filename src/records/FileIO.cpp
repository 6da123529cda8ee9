#include "records/FileIO.h"

#include "records/SafeSaveParts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QThread>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

using namespace safe_save;

namespace {

QString couldNot(const char* what, const QString& path, const QString& reason) {
    return QStringLiteral("Could not %1 %2: %3.")
        .arg(QLatin1String(what), DisplayName(path), reason);
}

QByteArray nativeName(const QString& path) {
    return QFile::encodeName(path);
}

// The code page's upper half as Qt's converter reads it, once, and the way
// back from each of those characters to its byte. Encoding through the table
// keeps every character that has a byte, whatever came before it: Qt 6.4's
// encoder keeps an error once it has met one, even after resetState().
struct CodePage {
    std::array<char16_t, 128> upper{};
    QHash<char16_t, char> bytes;
};

const CodePage& windows1252() {
    static const CodePage page = [] {
        CodePage p;
        QByteArray high(128, '\0');
        for (int i = 0; i < 128; ++i)
            high[i] = static_cast<char>(0x80 + i);
        QStringDecoder decoder("windows-1252");
        const QString text = decoder.isValid() ? QString(decoder.decode(high)) : QString();
        for (int i = 0; i < 128; ++i) {
            // Without a converter of its own (or for a byte it does not
            // know), a byte stands for the character of the same number.
            const char16_t c = text.size() == 128 && text[i] != QChar::ReplacementCharacter
                                   ? text[i].unicode()
                                   : char16_t(0x80 + i);
            p.upper[i] = c;
            p.bytes.insert(c, static_cast<char>(0x80 + i));
        }
        return p;
    }();
    return page;
}

bool isAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

// Text that is all ASCII is the same in Windows-1252. Most records and rate
// files are, and taking them as they are spares building the code-page table.
QByteArray EncodeWindows1252(const QString& text) {
    if (isAscii(text))
        return text.toLatin1();
    const CodePage& page = windows1252();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            out += static_cast<char>(c.unicode());
            continue;
        }
        // A character beyond the 16-bit range is two code units, one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        out += page.bytes.value(c.unicode(), '?');
    }
    return out;
}

QString DecodeWindows1252(QByteArrayView bytes) {
    if (std::all_of(bytes.begin(), bytes.end(),
                    [](char c) { return static_cast<uchar>(c) < 0x80; }))
        return QString::fromLatin1(bytes);
    const CodePage& page = windows1252();
    QString out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = static_cast<uchar>(bytes[i]);
        out[i] = b < 0x80 ? QChar(b) : QChar(page.upper[b - 0x80]);
    }
    return out;
}

QString DisplayName(const QString& path) {
    return QDir::toNativeSeparators(path);
}

namespace safe_save {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

FileStamp stampOf(const struct stat& st) {
    return FileStamp{static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino),
                     static_cast<qint64>(st.st_size), static_cast<qint64>(st.st_mtim.tv_sec),
                     static_cast<qint64>(st.st_mtim.tv_nsec)};
}

// What a name that is not a regular file is, for a message.
QString notAFile(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a named pipe, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a file");
    return QStringLiteral("it is not a regular file");
}

QString tooLarge(const QString& path, FileKind kind) {
    const char* what = kind == FileKind::PayYearRecord       ? "a pay-year record"
                       : kind == FileKind::RateSettings      ? "a rate settings file"
                       : kind == FileKind::EmployerFile      ? "an employer file"
                       : kind == FileKind::WithholdingTables ? "a withholding tables file"
                                                             : "a settings file";
    return QStringLiteral("%1 is too large to be %2.")
        .arg(DisplayName(path), QString::fromLatin1(what));
}

// Reads what is left of `fd`, at most `limit` + 1 bytes, so that a file that
// grew past the bound while it was read is still seen as too large. Room is
// made at once for the `expected` size and one byte more, so a file of that
// size is read, and its end seen, in the one buffer.
std::expected<QByteArray, int> readUpTo(int fd, qint64 limit, qint64 expected) {
    QByteArray bytes;
    bytes.reserve(std::clamp<qint64>(expected, 0, limit) + 1);
    for (;;) {
        const qint64 spare = bytes.capacity() - bytes.size();
        const qint64 room =
            std::min<qint64>(limit + 1 - bytes.size(), spare > 0 ? spare : 64 * 1024);
        if (room <= 0)
            return bytes;
        const qsizetype at = bytes.size();
        bytes.resize(at + room);
        const ssize_t n = ::read(fd, bytes.data() + at, static_cast<size_t>(room));
        if (n < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        if (n < 0)
            return std::unexpected(errno);
        bytes.resize(at + n);
        if (n == 0)
            return bytes;
    }
}

} // namespace safe_save

std::optional<FileStamp> StampOf(const QString& path) {
    struct stat st {};
    if (::stat(nativeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return stampOf(st);
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FileLock::~FileLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

// A shared lock is enough to ask: it is refused while another holds the
// lock of a record on screen, and it is let go at once by the close.
bool IsOpenInAnotherBrenvik(const QString& path) {
    const int fd =
        ::open(nativeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const FileLock closer(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

namespace {

// Why a name could not be opened: a link that leads nowhere says where it
// leads.
QString openFailure(const QByteArray& name, int error) {
    if (error == ENOENT) {
        struct stat link {};
        if (::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return QStringLiteral("it is a link to %1, which does not exist")
                .arg(DisplayName(QFile::symLinkTarget(QFile::decodeName(name))));
    }
    return systemReason(error);
}

// Whether the file was written while it was read: its size or modification
// time moved, or what was read is not what it now holds.
bool changedWhileRead(const struct stat& before, const struct stat& after, qsizetype bytesRead) {
    return before.st_size != after.st_size || before.st_mtim.tv_sec != after.st_mtim.tv_sec ||
           before.st_mtim.tv_nsec != after.st_mtim.tv_nsec || bytesRead != after.st_size;
}

struct OneRead {
    FileContents contents;
    bool changed = false;
};

QString changedWhileBeingRead(const QString& path) {
    return QStringLiteral("Could not read %1: another program changed it while it was being "
                          "read.")
        .arg(DisplayName(path));
}

std::expected<OneRead, QString> readOnce(const QString& path, FileKind kind, bool lock) {
    const auto file = findFile(path, FolderUse::Read);
    if (!file)
        return std::unexpected(couldNot("open", path, file.error()));
    const int folder = file->folder->fd();
    const QByteArray name = nativeName(file->fileName);
    // Looked at before it is opened: opening some devices alone does
    // something (a tape rewinds, a terminal becomes ours).
    struct stat st {};
    if (::fstatat(folder, name.constData(), &st, file->kernelLink ? 0 : AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(st.st_mode))
        return std::unexpected(couldNot("open", path, notAFile(st.st_mode)));
    const int fd = ::openat(folder, name.constData(),
                            O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                (file->kernelLink ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return std::unexpected(couldNot("open", path, openFailure(nativeName(path), errno)));
    FileLock closer(fd);
    // The name may have been given to something else since it was looked at.
    if (::fstat(fd, &st) != 0)
        return std::unexpected(couldNot("open", path, systemReason(errno)));
    if (!S_ISREG(st.st_mode))
        return std::unexpected(couldNot("open", path, notAFile(st.st_mode)));
    if (st.st_size > kMaxReadBytes)
        return std::unexpected(tooLarge(path, kind));
    const auto bytes = readUpTo(fd, kMaxReadBytes, st.st_size);
    if (!bytes)
        return std::unexpected(couldNot("open", path, systemReason(bytes.error())));
    if (bytes->size() > kMaxReadBytes)
        return std::unexpected(tooLarge(path, kind));
    struct stat after {};
    if (::fstat(fd, &after) != 0)
        return std::unexpected(couldNot("open", path, systemReason(errno)));
    OneRead read{FileContents{*bytes, stampOf(st), FileLock(), false},
                 changedWhileRead(st, after, bytes->size())};
    if (lock && !read.changed) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            read.contents.lock = std::move(closer);
        else
            read.contents.lockedElsewhere = errno == EWOULDBLOCK;
    }
    return read;
}

} // namespace

std::expected<FileContents, QString> ReadBoundedFile(const QString& path, FileKind kind,
                                                     bool lock) {
    // Another program writing the file in place (a copy, a sync tool, an
    // editor) can be half-way through it: what was read may hold part of
    // it. Such a read is made once more; a file still changing is refused.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto read = readOnce(path, kind, lock);
        if (!read)
            return std::unexpected(read.error());
        if (!read->changed)
            return std::move(read->contents);
    }
    return std::unexpected(changedWhileBeingRead(path));
}

namespace {

// How long a file must have stayed as it is before a read of it is taken
// as the file itself and not a moment of another program's rewriting it.
// The stamp a write leaves is only as fine as the clock's tick, and a
// program that rewrites a file a piece at a time pauses between the
// pieces; a file last changed longer ago than this is taken as it is read.
constexpr qint64 kQuietMilliseconds = 250;

// How long ago the file's last change was, by the clock that stamps it.
qint64 millisecondsSince(const FileStamp& stamp) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return (now.tv_sec - stamp.modifiedSeconds) * 1000 +
           (now.tv_nsec - stamp.modifiedNanoseconds) / 1000000;
}

} // namespace

std::expected<FileContents, QString> ReadQuietFile(const QString& path, FileKind kind) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto read = readOnce(path, kind, false);
        if (!read)
            return std::unexpected(read.error());
        if (read->changed)
            continue;
        const qint64 since = millisecondsSince(read->contents.stamp);
        if (since >= kQuietMilliseconds)
            return std::move(read->contents);
        // Changed a moment ago: what was read stands only if the file stays
        // as it was until it has been quiet long enough.
        QThread::msleep(
            static_cast<unsigned long>(kQuietMilliseconds - std::max<qint64>(since, 0)));
        if (StampOf(path) == read->contents.stamp)
            return std::move(read->contents);
    }
    return std::unexpected(changedWhileBeingRead(path));
}

std::expected<QByteArray, QString> ReadWholeFile(const QString& path) {
    auto contents = ReadBoundedFile(path, FileKind::PayYearRecord);
    if (!contents)
        return std::unexpected(contents.error());
    return std::move(contents->bytes);
}

qsizetype LongestNameToSave(const QString& folder) {
    QFileInfo asked(folder);
    while (!asked.isDir() && asked.absolutePath() != asked.absoluteFilePath())
        asked = QFileInfo(asked.absolutePath());
    const long longest = ::pathconf(nativeName(asked.absoluteFilePath()).constData(), _PC_NAME_MAX);
    // "<file>.brenvik-save.XXXXXX", the longest name a save stages under.
    const qsizetype staging = qsizetype(sizeof kSaveStagingSuffix - 1) + 7;
    return (longest > 0 ? longest : 255) - staging;
}

bool IsSaveLeftover(const QString& name, const QString& fileName) {
    const QString staging = fileName + QLatin1String(kSaveStagingSuffix);
    if (name == staging)
        return true;
    // A staging file under a name of its own: the name, a dot and six
    // letters or digits.
    if (name.size() != staging.size() + 7 || !name.startsWith(staging + u'.'))
        return false;
    for (QChar c : QStringView(name).right(6))
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            return false;
    return true;
}

namespace safe_save {

// Removes the names a cut-off save of `fileName` can have left, and no
// other: the staging name itself, and only when that was there (the mark
// of a save cut off, or of a name someone else holds) the staging files of
// their own names, found by one unsorted pass over the folder.
void removeSaveLeftovers(const Folder& folder, const QString& fileName) {
    const QByteArray staging = nativeName(fileName + QLatin1String(kSaveStagingSuffix));
    struct stat st {};
    if (::fstatat(folder.fd(), staging.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    ::unlinkat(folder.fd(), staging.constData(), 0);
    const int scanFd = ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = scanFd < 0 ? nullptr : ::fdopendir(scanFd);
    if (!dir) {
        if (scanFd >= 0)
            ::close(scanFd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::size_t length = std::strlen(entry->d_name);
        if (length == std::size_t(staging.size()) + 7 &&
            std::memcmp(entry->d_name, staging.constData(), staging.size()) == 0 &&
            IsSaveLeftover(QFile::decodeName(entry->d_name), fileName))
            ::unlinkat(folder.fd(), entry->d_name, 0);
    }
    ::closedir(dir);
}

// The name the new bytes are staged under: "<file>.brenvik-save", or, when
// that name is held by a file this user cannot remove, one of its own.
QByteArray stagingName(const QString& fileName, int attempt) {
    QString name = fileName + QLatin1String(kSaveStagingSuffix);
    if (attempt > 0) {
        static constexpr char letters[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        name += u'.';
        for (int i = 0; i < 6; ++i)
            name += QChar(letters[QRandomGenerator::global()->bounded(62)]);
    }
    return nativeName(name);
}

// Creates the staging file, new and never through a link (O_EXCL).
std::expected<std::pair<int, QByteArray>, QString> createStaging(const Folder& folder,
                                                                 const QString& fileName) {
    for (int attempt = 0; attempt < kStagingAttempts; ++attempt) {
        QByteArray name = stagingName(fileName, attempt);
        const int fd = ::openat(folder.fd(), name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return std::pair{fd, std::move(name)};
        if (errno != EEXIST)
            return std::unexpected(systemReason(errno));
    }
    return std::unexpected(QStringLiteral("no staging name beside it is free"));
}

bool keepOwnership(int fd, const struct stat& like) {
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    // Only root may give a file to another owner; any member of the group
    // may give it the group. Nothing is asked where nothing changes, so
    // a file system without owners (a FAT stick) is not refused.
    const uid_t owner = ::geteuid() == 0 ? like.st_uid : uid_t(-1);
    if ((owner != uid_t(-1) && now.st_uid != owner) || now.st_gid != like.st_gid)
        if (::fchown(fd, owner, like.st_gid) != 0)
            return false;
    // After the change of owner, which clears the set-id bits.
    const mode_t mode = like.st_mode & 07777;
    if (::fchmod(fd, mode) != 0 || ::fstat(fd, &now) != 0)
        return false;
    if ((now.st_mode & 07777) != mode || now.st_gid != like.st_gid ||
        (owner != uid_t(-1) && now.st_uid != owner)) {
        errno = EPERM;
        return false;
    }
    return true;
}

// Writes, syncs and closes the staged file `fd`, checking every result.
std::expected<SavedFile, QString> finishStaged(int fd, const QByteArray& bytes,
                                               const struct stat* like, bool lock) {
    const auto failWith = [fd](int error) {
        ::close(fd);
        return std::unexpected(systemReason(error));
    };
    if (like && !keepOwnership(fd, *like))
        return failWith(errno);
    if (const int failed = WriteAllBytes(fd, bytes))
        return failWith(failed);
    if (::fdatasync(fd) != 0)
        return failWith(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return failWith(errno);
    SavedFile saved{stampOf(st), FileLock(), QString()};
    // The lock goes with the file, so it is held the moment the file takes
    // the record's name; a second handle keeps it after the close below.
    if (lock && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        saved.lock = FileLock(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    // A close can report what the sync did not (a network file system).
    if (::close(fd) != 0)
        return std::unexpected(systemReason(errno));
    return saved;
}

int renameUnlessTaken(int folder, const QByteArray& from, const QByteArray& to) {
    if (::renameat2(folder, from.constData(), folder, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system that cannot promise it: the name is looked at first.
    struct stat st {};
    if (::fstatat(folder, to.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::renameat(folder, from.constData(), folder, to.constData());
}

std::expected<QByteArray, QString>
stageSecondName(const Folder& from, const QString& fileName, const Folder& to,
                const QString& stagingBase, const struct stat& like,
                const std::function<std::expected<QByteArray, QString>()>& bytes) {
    removeSaveLeftovers(to, stagingBase);
    const QByteArray source = nativeName(fileName);
    for (int attempt = 0; attempt < kStagingAttempts; ++attempt) {
        QByteArray name = stagingName(stagingBase, attempt);
        if (::linkat(from.fd(), source.constData(), to.fd(), name.constData(), 0) == 0)
            return name;
        if (errno == EEXIST)
            continue;
        if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != EOPNOTSUPP &&
            errno != ENOSYS)
            return std::unexpected(systemReason(errno));
        const auto copied = bytes();
        if (!copied)
            return std::unexpected(copied.error());
        auto staged = createStaging(to, stagingBase);
        if (!staged)
            return std::unexpected(staged.error());
        if (auto written = finishStaged(staged->first, *copied, &like, false); !written) {
            ::unlinkat(to.fd(), staged->second.constData(), 0);
            return std::unexpected(written.error());
        }
        return staged->second;
    }
    return std::unexpected(QStringLiteral("no staging name is free"));
}

// Why the existing entry `fileName` in `folder` may not be replaced, if so.
std::optional<QString> refusalToReplace(const Folder& folder, const QString& fileName) {
    const QByteArray name = nativeName(fileName);
    struct stat st {};
    if (::fstatat(folder.fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    if (S_ISLNK(st.st_mode))
        return std::nullopt;
    if (!S_ISREG(st.st_mode))
        return notAFile(st.st_mode);
    if (::faccessat(folder.fd(), name.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0 &&
        (errno == EACCES || errno == EROFS || errno == EPERM))
        return QStringLiteral("the file is read-only");
    return std::nullopt;
}

// The regular file at `fileName` in `folder`, if there is one.
std::optional<struct stat> regularFileAt(const Folder& folder, const QString& fileName) {
    struct stat st {};
    if (::fstatat(folder.fd(), nativeName(fileName).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
        return std::nullopt;
    return st;
}

} // namespace safe_save

namespace {

QString groupName(gid_t gid) {
    if (const group* g = ::getgrgid(gid))
        return QString::fromLocal8Bit(g->gr_name);
    return QString::number(gid);
}

QString ownershipNotKept(const QString& path, gid_t gid) {
    return QStringLiteral("%1 could not keep its group %2 and its permissions; nothing was saved. "
                          "Use Save As . . . for a copy of your own.")
        .arg(DisplayName(path), groupName(gid));
}

// The staged file of a save: its name in the folder, removed again unless
// the save puts it in place.
class StagedFile {
public:
    StagedFile(const Folder& folder, QByteArray name) : folder_(folder), name_(std::move(name)) {}
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile() {
        if (!name_.isEmpty())
            ::unlinkat(folder_.fd(), name_.constData(), 0);
    }
    // Renames it over `fileName`, whatever is there (a link is replaced,
    // never followed); the errno of the rename, or 0.
    int renameOver(const QString& fileName) {
        if (::renameat(folder_.fd(), name_.constData(), folder_.fd(),
                       nativeName(fileName).constData()) != 0)
            return errno;
        name_.clear();
        return 0;
    }
    const QByteArray& name() const { return name_; }
    // It has been given a name of its own: there is nothing left to remove.
    void named() { name_.clear(); }

private:
    const Folder& folder_;
    QByteArray name_;
};

} // namespace

QString SaveTarget::path() const {
    return folderPath == u"/" ? u'/' + fileName : folderPath + u'/' + fileName;
}

std::expected<SavedFile, QString> ReplaceFile(const QString& path, const QByteArray& bytes,
                                              bool createFolder, bool lock,
                                              AroundTheRename* around) {
    const auto fail = [&path](const QString& reason) {
        return std::unexpected(couldNot("save", path, reason));
    };
    if (createFolder) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            return fail(QStringLiteral("the folder %1 cannot be created").arg(DisplayName(folder)));
    }
    const auto file = findFile(path, FolderUse::Change);
    if (!file)
        return fail(file.error());
    const Folder& folder = *file->folder;
    const QString& name = file->fileName;
    if (const auto refused = refusalToReplace(folder, name))
        return fail(*refused);
    const std::optional<struct stat> old = regularFileAt(folder, name);
    removeSaveLeftovers(folder, name);
    auto created = createStaging(folder, name);
    if (!created)
        return fail(created.error());
    StagedFile staged(folder, created->second);
    // Before a byte is written: a file that others can open now must stay
    // so, or it is not replaced at all.
    if (old && !keepOwnership(created->first, *old)) {
        ::close(created->first);
        return std::unexpected(ownershipNotKept(path, old->st_gid));
    }
    auto saved = finishStaged(created->first, bytes, nullptr, lock);
    if (!saved)
        return fail(saved.error());
    if (around)
        around->beforeRename(SaveTarget{folder.fd(), folder.path(), name});
    if (const int error = staged.renameOver(name))
        return fail(systemReason(error));
    if (around)
        around->afterRename();
    // The rename has happened and the file is complete, but until the folder
    // is on the disk a power cut may bring the old entry back. A file system
    // that cannot sync a folder at all (EINVAL) does what it can.
    if (::fsync(folder.fd()) != 0 && errno != EINVAL)
        saved->notice = QStringLiteral("%1 was saved, but the folder could not be synced (%2); it "
                                       "may be lost if the power fails now.")
                            .arg(DisplayName(path), systemReason(errno));
    return saved;
}

std::expected<void, QString> SaveFileSafely(const QString& path, const QByteArray& bytes,
                                            bool createFolder) {
    if (auto saved = ReplaceFile(path, bytes, createFolder, false); !saved)
        return std::unexpected(saved.error());
    return {};
}

QString NumberedPath(const QString& path, int n) {
    if (n <= 1)
        return path;
    const QFileInfo info(path);
    // The last suffix only: "J. Doe paystub.pdf" becomes "J. Doe paystub (2).pdf".
    const QString suffix = info.suffix().isEmpty() || info.fileName() == u'.' + info.suffix()
                               ? QString()
                               : u'.' + info.suffix();
    return path.chopped(suffix.size()) + QStringLiteral(" (%1)").arg(n) + suffix;
}

std::expected<QString, QString> SaveNewFile(const QString& path, const QByteArray& bytes,
                                            bool createFolder) {
    const auto fail = [&path](const QString& reason) {
        return std::unexpected(couldNot("save", path, reason));
    };
    const QFileInfo info(path);
    if (createFolder && !QDir().mkpath(info.absolutePath()))
        return fail(QStringLiteral("the folder %1 cannot be created")
                        .arg(DisplayName(info.absolutePath())));
    // The folder is followed as any path is; the name itself never is.
    const auto file = findFile(info.absoluteFilePath(), FolderUse::Change);
    if (!file)
        return fail(file.error());
    const Folder& folder = *file->folder;
    auto created = createStaging(folder, file->fileName);
    if (!created)
        return fail(created.error());
    StagedFile staged(folder, created->second);
    if (auto written = finishStaged(created->first, bytes, nullptr, false); !written)
        return fail(written.error());
    constexpr int kMostNumbers = 9999;
    for (int n = 1; n <= kMostNumbers; ++n) {
        const QString name = NumberedPath(file->fileName, n);
        if (renameUnlessTaken(folder.fd(), staged.name(), nativeName(name)) == 0) {
            staged.named();
            ::fsync(folder.fd());
            return NumberedPath(path, n);
        }
        if (errno != EEXIST)
            return fail(systemReason(errno));
    }
    return fail(QStringLiteral("every name of that kind is taken"));
}

struct PendingBackup::Staged {
    std::unique_ptr<Folder> folder;
    QString backupName;
    QByteArray staging;

    Staged() = default;
    Staged(const Staged&) = delete;
    Staged& operator=(const Staged&) = delete;
    ~Staged() {
        if (!staging.isEmpty())
            ::unlinkat(folder->fd(), staging.constData(), 0);
    }
};

PendingBackup::PendingBackup() = default;
PendingBackup::PendingBackup(std::unique_ptr<Staged> staged) : staged_(std::move(staged)) {}
PendingBackup::PendingBackup(PendingBackup&&) noexcept = default;
PendingBackup& PendingBackup::operator=(PendingBackup&&) noexcept = default;
PendingBackup::~PendingBackup() = default;

std::expected<void, QString> PendingBackup::keep() {
    if (!staged_)
        return {};
    Staged& s = *staged_;
    if (::renameat(s.folder->fd(), s.staging.constData(), s.folder->fd(),
                   nativeName(s.backupName).constData()) != 0)
        return std::unexpected(systemReason(errno));
    // A rename onto another name of the same file (the backup already was
    // this file) does nothing and leaves the staged name: it goes now.
    ::unlinkat(s.folder->fd(), s.staging.constData(), 0);
    s.staging.clear();
    staged_.reset();
    return {};
}

std::expected<PendingBackup, QString> PrepareBackupOf(const SaveTarget& target) {
    auto s = std::make_unique<PendingBackup::Staged>();
    s->folder =
        std::make_unique<Folder>(target.folderPath, ::fcntl(target.folder, F_DUPFD_CLOEXEC, 0));
    if (s->folder->fd() < 0)
        return std::unexpected(systemReason(s->folder->error()));
    const Folder& folder = *s->folder;
    s->backupName = BackupPathOf(target.fileName);
    const std::optional<struct stat> record = regularFileAt(folder, target.fileName);
    if (!record)
        return PendingBackup();
    if (const auto refused = refusalToReplace(folder, s->backupName))
        return std::unexpected(*refused);
    const auto bytes = [&target]() -> std::expected<QByteArray, QString> {
        return ReadWholeFile(target.path());
    };
    auto staged = stageSecondName(folder, target.fileName, folder, s->backupName, *record, bytes);
    if (!staged)
        return std::unexpected(staged.error());
    s->staging = *staged;
    return PendingBackup(std::move(s));
}

QString BackupPathOf(const QString& path) {
    return path + QStringLiteral(".bak");
}

bool SameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.canonicalFilePath();
    const QString cb = fb.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

int WriteAllBytes(int fd, const QByteArray& bytes) {
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n =
            ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        written += n;
    }
    return 0;
}
