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
    const char* what = kind == FileKind::PayYearRecord  ? "a pay-year record"
                       : kind == FileKind::RateSettings ? "a rate settings file"
                       : kind == FileKind::EmployerFile ? "an employer file"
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
    const QByteArray name = nativeName(path);
    // Looked at before it is opened: opening some devices alone does
    // something (a tape rewinds, a terminal becomes ours).
    struct stat st {};
    if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return std::unexpected(couldNot("open", path, notAFile(st.st_mode)));
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::unexpected(couldNot("open", path, openFailure(name, errno)));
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

// Writes, syncs and closes the staged file `fd`, checking every result.
std::expected<SavedFile, QString> finishStaged(int fd, const QByteArray& bytes,
                                               std::optional<mode_t> mode, bool lock) {
    const auto failWith = [fd](int error) {
        ::close(fd);
        return std::unexpected(systemReason(error));
    };
    if (mode && ::fchmod(fd, *mode) != 0)
        return failWith(errno);
    if (const int failed = WriteAllBytes(fd, bytes))
        return failWith(failed);
    if (::fdatasync(fd) != 0)
        return failWith(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return failWith(errno);
    SavedFile saved{stampOf(st), FileLock()};
    // The lock goes with the file, so it is held the moment the file takes
    // the record's name; a second handle keeps it after the close below.
    if (lock && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        saved.lock = FileLock(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    // A close can report what the sync did not (a network file system).
    if (::close(fd) != 0)
        return std::unexpected(systemReason(errno));
    return saved;
}

// Puts `bytes` under the exact name `fileName` in `folder`: staged, synced,
// renamed over the name (whatever it is: a link there is replaced, never
// followed), and the folder synced so the new entry survives a power cut.
std::expected<SavedFile, QString> replaceName(const Folder& folder, const QString& fileName,
                                              const QByteArray& bytes, std::optional<mode_t> mode,
                                              bool lock) {
    removeSaveLeftovers(folder, fileName);
    auto staged = createStaging(folder, fileName);
    if (!staged)
        return std::unexpected(staged.error());
    const QByteArray& staging = staged->second;
    auto saved = finishStaged(staged->first, bytes, mode, lock);
    if (saved && ::renameat(folder.fd(), staging.constData(), folder.fd(),
                            nativeName(fileName).constData()) != 0)
        saved = std::unexpected(systemReason(errno));
    if (!saved) {
        ::unlinkat(folder.fd(), staging.constData(), 0);
        return saved;
    }
    // Best effort: the rename has happened, and the file is complete.
    ::fsync(folder.fd());
    return saved;
}

// The file that a path names, following symbolic links, so that a save
// through a link replaces what it points to and the link stays a link.
// Nothing when the links go round in a loop.
std::optional<QString> followLinks(const QString& path) {
    QFileInfo info(path);
    for (int hop = 0; hop < 40 && info.isSymLink(); ++hop)
        info = QFileInfo(info.symLinkTarget());
    if (info.isSymLink())
        return std::nullopt;
    return info.absoluteFilePath();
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

// The mode of the file at `fileName` in `folder`, if there is one.
std::optional<mode_t> modeOf(const Folder& folder, const QString& fileName) {
    struct stat st {};
    if (::fstatat(folder.fd(), nativeName(fileName).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return st.st_mode & 07777;
}

} // namespace safe_save

std::expected<SavedFile, QString> ReplaceFile(const QString& path, const QByteArray& bytes,
                                              bool createFolder, bool lock) {
    const auto fail = [&path](const QString& reason) {
        return std::unexpected(couldNot("save", path, reason));
    };
    if (createFolder) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            return fail(QStringLiteral("the folder %1 cannot be created").arg(DisplayName(folder)));
    }
    const std::optional<QString> target = followLinks(path);
    if (!target)
        return fail(QStringLiteral("it leads round a loop of symbolic links"));
    const QFileInfo info(*target);
    const Folder folder(info.absolutePath());
    if (folder.fd() < 0)
        return fail(systemReason(errno));
    if (const auto refused = refusalToReplace(folder, info.fileName()))
        return fail(*refused);
    auto saved = replaceName(folder, info.fileName(), bytes, modeOf(folder, info.fileName()), lock);
    if (!saved)
        return fail(saved.error());
    return saved;
}

std::expected<void, QString> SaveFileSafely(const QString& path, const QByteArray& bytes,
                                            bool createFolder) {
    if (auto saved = ReplaceFile(path, bytes, createFolder, false); !saved)
        return std::unexpected(saved.error());
    return {};
}

namespace {

// Keeps `target` as `backupName` in `folder` by giving it that second name:
// the bytes are neither copied nor synced again (they were when they were
// saved), and the backup shares the record's mode. The link is made under a
// staging name (never through a link: linkat does not follow its new name)
// and renamed over the backup's name. Gives false, with nothing changed,
// where this does not serve: another file system, or one without links.
bool linkAsBackup(const QString& target, const Folder& folder, const QString& backupName) {
    removeSaveLeftovers(folder, backupName);
    const QByteArray source = nativeName(target);
    for (int attempt = 0; attempt < kStagingAttempts; ++attempt) {
        const QByteArray staging = stagingName(backupName, attempt);
        if (::linkat(AT_FDCWD, source.constData(), folder.fd(), staging.constData(), 0) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const bool renamed = ::renameat(folder.fd(), staging.constData(), folder.fd(),
                                        nativeName(backupName).constData()) == 0;
        // A rename onto a name of the same file (the backup already is the
        // file, as a save cut off before its own rename leaves it) does
        // nothing and leaves the staging name.
        ::unlinkat(folder.fd(), staging.constData(), 0);
        // The save syncs the record's folder; a backup beside a link to a
        // record elsewhere needs its own folder synced.
        if (renamed && QFileInfo(target).absolutePath() != folder.path())
            ::fsync(folder.fd());
        return renamed;
    }
    return false;
}

} // namespace

std::expected<void, QString> WriteBackupOf(const QString& path) {
    const std::optional<QString> target = followLinks(path);
    if (!target)
        return std::unexpected(QStringLiteral("it leads round a loop of symbolic links"));
    const QFileInfo backup(BackupPathOf(path));
    const Folder folder(backup.absolutePath());
    if (folder.fd() < 0)
        return std::unexpected(systemReason(errno));
    if (const auto refused = refusalToReplace(folder, backup.fileName()))
        return std::unexpected(*refused);
    if (linkAsBackup(*target, folder, backup.fileName()))
        return {};
    const auto current = ReadBoundedFile(*target, FileKind::PayYearRecord);
    if (!current)
        return std::unexpected(current.error());
    struct stat st {};
    if (::stat(nativeName(*target).constData(), &st) != 0)
        return std::unexpected(systemReason(errno));
    // The backup is as private as the record it keeps.
    if (auto saved =
            replaceName(folder, backup.fileName(), current->bytes, st.st_mode & 07777, false);
        !saved)
        return std::unexpected(saved.error());
    return {};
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
