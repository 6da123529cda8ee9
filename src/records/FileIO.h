#pragma once
// The one way this program puts bytes on disk and takes them back, and the
// code page of its files.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <expected>
#include <memory>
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

enum class FileKind { PayYearRecord, RateSettings, EmployerFile, WithholdingTables, SettingsFile };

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
// lock on it, taken before it got the file's name; and what to tell the user
// after it (the folder could not be synced), or the empty text.
struct SavedFile {
    FileStamp stamp;
    FileLock lock;
    QString notice;
};

// The file a save replaces, as the save found it: its folder, open (no link
// on the way can be swapped in), the file's name there and the whole path.
struct SaveTarget {
    int folder = -1;
    QString folderPath;
    QString fileName;
    QString path() const;
};

// What a save does around the one step in which its new file takes the
// file's name: beforeRename once the new bytes are complete and synced
// beside the file, whose old version is still in place; afterRename once
// the new file has the name. A save that fails calls neither, or only the
// first.
class AroundTheRename {
public:
    virtual ~AroundTheRename() = default;
    virtual void beforeRename(const SaveTarget& target) = 0;
    virtual void afterRename() = 0;
};

// Writes `bytes` to `path`, creating the folder when `createFolder` is set:
// the new bytes go to a staging file of their own beside the file, are
// synced, and are renamed over the file in one step, so the old file stays
// whole until the new one is complete. A symbolic link stays a link (the
// file it points to gets the bytes), but only a link the kernel's
// protected-links rule would follow (FoundFile in SafeSaveParts.h). The
// replacing file keeps the old one's group and permissions (and, saved by
// root, its owner), so that whoever could open it still can; where they
// cannot be kept nothing is saved: "<file> could not keep its group <group>
// and its permissions; nothing was saved. Use Save As . . . for a copy of
// your own." A read-only file, a folder, a device or a named pipe is not
// replaced. A failed write, sync or close is a failed save: "Could not save
// <file>: <reason>.", and the old file as it was. A folder that cannot be
// synced after the rename leaves the file saved, with the notice "<file> was
// saved, but the folder could not be synced (<reason>); it may be lost if the
// power fails now."
std::expected<void, QString> SaveFileSafely(const QString& path, const QByteArray& bytes,
                                            bool createFolder = false);
std::expected<SavedFile, QString> ReplaceFile(const QString& path, const QByteArray& bytes,
                                              bool createFolder, bool lock,
                                              AroundTheRename* around = nullptr);

// "<stem> (n).<ext>" of a path for n from 2 on, the path itself for 1: the
// names a new file takes in turn when the one before is taken ("John Doe
// paystub.pdf", "John Doe paystub (2).pdf", ...).
QString NumberedPath(const QString& path, int n);

// Saves `bytes` as a new file: at `path`, or when an entry of that name is
// there (a link included, even one that leads nowhere), at the first
// NumberedPath(path, n) that is free. Nothing is replaced and the name is
// never followed: the staged file takes the name only while it is free
// (renameat2 RENAME_NOREPLACE). Gives the path written, or "Could not save
// <file>: <reason>.".
std::expected<QString, QString> SaveNewFile(const QString& path, const QByteArray& bytes,
                                            bool createFolder);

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

// The file a save replaces, kept as "<file>.bak" beside it (one generation),
// in two steps around the save, so that a save that fails leaves the backup
// as it was: before the rename the file gets a second name under the
// backup's staging name (no copy; a copy with the file's ownership where the
// file system has no links), and once the new file is in place keep()
// renames it over "<file>.bak" (a link there is replaced, never followed).
// Dropped unkept, the staged name goes again.
class PendingBackup {
public:
    PendingBackup();
    PendingBackup(PendingBackup&&) noexcept;
    PendingBackup& operator=(PendingBackup&&) noexcept;
    ~PendingBackup();
    std::expected<void, QString> keep();

    struct Staged;
    explicit PendingBackup(std::unique_ptr<Staged> staged);

private:
    std::unique_ptr<Staged> staged_;
};

// The first step for the file of `target`. A save cut off between its
// rename and the backup's leaves the file it replaced staged here, which
// this save clears away: that file is kept as a version in the backup
// folder (PrepareBackupVersion). Gives the reason when the backup cannot be
// kept.
std::expected<PendingBackup, QString> PrepareBackupOf(const SaveTarget& target);
QString BackupPathOf(const QString& path);

// Writes all of `bytes` to `fd`; 0, or the errno of the write that failed. A
// write that stops short (the disk filled up in the middle) sets no error, so
// the rest is written again and that write gives the reason.
int WriteAllBytes(int fd, const QByteArray& bytes);

// Whether two names lead to the same file, links resolved. A name whose file
// does not exist yet is compared by its cleaned absolute path.
bool SameFile(const QString& a, const QString& b);
