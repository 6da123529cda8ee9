#pragma once
// The one way this program puts bytes on disk and takes them back, and the
// code page of its files.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <expected>
#include <optional>

// Windows-1252, the single-byte code page the record files have always used.
// A character that the code page cannot hold is written as "?"; every other
// character keeps its own byte.
QByteArray EncodeWindows1252(const QString& text);
QString DecodeWindows1252(QByteArrayView bytes);

// The file name as the user should read it in a message.
QString DisplayName(const QString& path);

// One version of a file on disk: a save makes a new file (a new inode), and
// another program that writes into it changes its size or modification time.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file a path leads to (links followed), nothing
// when there is no such file.
std::optional<FileStamp> StampOf(const QString& path);

// An advisory lock (flock) on one file, held for as long as this object
// lives; a process that ends, however it ends, lets go of its locks.
class FileLock {
public:
    FileLock() = default;
    explicit FileLock(int fd) : fd_(fd) {}
    FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Whether another Brenvik has the record at `path` open on screen: it holds
// the lock that reading a record for the screen takes (and every save of it
// moves to the new file). Locks belong to open files, not to programs, so
// the lock this Brenvik holds on its own record counts too: the caller
// leaves that record out.
bool IsOpenInAnotherBrenvik(const QString& path);

// The largest file Brenvik reads. A year of 60 stubs is about 15 KB; the
// bound keeps a wrong file (a disk image, an endless device) from filling
// the memory.
inline constexpr qint64 kMaxReadBytes = 16 * 1024 * 1024;

enum class FileKind { PayYearRecord, RateSettings, EmployerFile, SettingsFile };

struct FileContents {
    QByteArray bytes;
    FileStamp stamp;
    // When asked for: the file locked for this reader, or not held when
    // another process holds the lock.
    FileLock lock;
    bool lockedElsewhere = false;
};

// Reads a whole regular file of at most kMaxReadBytes, opened without
// blocking, so that a named pipe or a device is refused at once and left
// as it is. A file whose size or modification time changed while it was
// read (another program writing it) is read once more; if it changes again
// it is refused. Messages: "Could not open <file>: <reason>." (a link that
// leads nowhere: "it is a link to <target>, which does not exist"), "<file>
// is too large to be a pay-year record." (or "... a rate settings file.",
// "... an employer file.", "... a settings file."), "Could not read <file>: another program changed
// it while it was being read.".
std::expected<FileContents, QString> ReadBoundedFile(const QString& path, FileKind kind,
                                                     bool lock = false);

// The same for a file that nobody is known to be writing (the records an
// employer report reads): a file changed within the last moment, which a
// program may be writing in place a piece at a time, is read only once it
// has stayed as it was for a moment; one that keeps changing is refused
// with "Could not read <file>: another program changed it while it was
// being read.".
std::expected<FileContents, QString> ReadQuietFile(const QString& path, FileKind kind);

// The same for a record, the bytes alone.
std::expected<QByteArray, QString> ReadWholeFile(const QString& path);

// What a save put in place: the new file's stamp and, when asked for, the
// lock on it, taken before it got the file's name.
struct SavedFile {
    FileStamp stamp;
    FileLock lock;
};

// Writes `bytes` to `path`, creating the folder when `createFolder` is set:
// the new bytes go to a staging file of their own beside the file, are
// synced, and are renamed over the file in one step, so the old file stays
// whole until the new one is complete. A symbolic link stays a link (the
// file it points to gets the bytes), the file's permissions are kept, and a
// read-only file, a folder, a device or a named pipe is not replaced. A
// failed write, sync or close is a failed save: "Could not save <file>:
// <reason>.", and the old file as it was.
std::expected<void, QString> SaveFileSafely(const QString& path, const QByteArray& bytes,
                                            bool createFolder = false);
std::expected<SavedFile, QString> ReplaceFile(const QString& path, const QByteArray& bytes,
                                              bool createFolder, bool lock);

// A save stages the new bytes as "<file>.brenvik-save" beside the file. A save
// that is cut off (a crash, a kill, a power cut) may leave that file behind,
// and, when that name was taken by a file it could not remove, one named
// "<file>.brenvik-save.XXXXXX"; the next save of the file removes them.
inline constexpr char kSaveStagingSuffix[] = ".brenvik-save";

// The longest name, in bytes, of a file that SaveFileSafely can save in
// `folder`: the longest its file system holds (255 on the usual ones) less
// the staging suffix and its six letters. A folder not made yet is asked of
// its nearest existing parent.
qsizetype LongestNameToSave(const QString& folder);

// Whether the file `name` beside the file `fileName` is such a leftover.
bool IsSaveLeftover(const QString& name, const QString& fileName);

// Keeps the file at `path` as it is now as "<path>.bak" (one generation),
// with the file's own permissions: as a second name of the same file where
// the file system allows it (no copy, and the save's folder sync covers it),
// else as a copy written safely. The backup's name is never followed: a link
// there is replaced by the backup. Gives the reason when it cannot.
std::expected<void, QString> WriteBackupOf(const QString& path);
QString BackupPathOf(const QString& path);

// Writes all of `bytes` to `fd`; 0, or the errno of the write that failed. A
// write that stops short (the disk filled up in the middle) sets no error, so
// the rest is written again and that write gives the reason.
int WriteAllBytes(int fd, const QByteArray& bytes);

// Whether two names lead to the same file, links resolved. A name whose file
// does not exist yet is compared by its cleaned absolute path.
bool SameFile(const QString& a, const QString& b);
