#pragma once
// The parts of the safe save (FileIO.cpp) that the backup versions
// (BackupVersions.cpp) are made with: calls on names inside one opened
// folder, a staging name of the file's own created new (never through a
// link), the write that checks every result, and the way a path is followed
// to its file. Nothing else uses them.

#include "records/FileIO.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <expected>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

namespace safe_save {

// A folder opened for the calls on names inside it, closed when done.
class Folder {
public:
    explicit Folder(const QString& path)
        : path_(path),
          fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
          error_(fd_ < 0 ? errno : 0) {}
    // A folder `name` inside `parent`, never through a link.
    Folder(const Folder& parent, const QString& name)
        : path_(parent.path() + u'/' + name),
          fd_(::openat(parent.fd(), QFile::encodeName(name).constData(),
                       O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)),
          error_(fd_ < 0 ? errno : 0) {}
    // A folder already opened as `fd`, taken over (-1: it could not be, errno says why).
    Folder(const QString& path, int fd) : path_(path), fd_(fd), error_(fd < 0 ? errno : 0) {}
    ~Folder() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    int fd() const { return fd_; }
    // Why it could not be opened (errno), when it could not.
    int error() const { return error_; }
    const QString& path() const { return path_; }

private:
    QString path_;
    int fd_;
    int error_;
};

QString systemReason(int error);
// What a name that is not a regular file is, for a message.
QString notAFile(mode_t mode);

// Where a path leads. Its symbolic links are followed as the kernel's
// protected-links rule follows them, whatever the machine's own setting: a
// link in a folder that has the sticky bit and that everyone may write to
// (as /tmp) is followed only by the user it belongs to, or when it belongs
// to the folder's owner. Every folder on the way is opened without
// following a link, so none can be swapped for one behind the save's back.
// The result is the folder that holds the file, opened, and the file's name
// there, which is no link (or not there yet), except a link of /proc that
// only the kernel can follow (a pipe or socket behind /dev/fd/N), which is
// marked so. For a read the folder is only passed through (O_PATH); for a
// change it is opened for reading, so that it can be synced and listed.
// Gives the reason when the path cannot be followed.
struct FoundFile {
    std::unique_ptr<Folder> folder;
    QString fileName;
    bool kernelLink = false;
    QString path() const;
};
enum class FolderUse { Read, Change };
std::expected<FoundFile, QString> findFile(const QString& path, FolderUse use);

// The name of a user, for a message: "nobody", or "user 1234" without one.
QString userName(uid_t uid);

// Reads what is left of `fd`, at most `limit` + 1 bytes; the errno on failure.
std::expected<QByteArray, int> readUpTo(int fd, qint64 limit, qint64 expected);

// Removes what a cut-off save of `fileName` in `folder` can have left.
void removeSaveLeftovers(const Folder& folder, const QString& fileName);

// "<file>.brenvik-save", or from the second attempt on one of its own.
QByteArray stagingName(const QString& fileName, int attempt);
inline constexpr int kStagingAttempts = 8;

// The staging file of `fileName`, created new: its descriptor and name.
std::expected<std::pair<int, QByteArray>, QString> createStaging(const Folder& folder,
                                                                 const QString& fileName);

// Gives the staged file `fd` the group and permissions of the file `like`
// it replaces or copies, and the owner too where this user may (root);
// false, with the reason in errno, when they cannot all be kept.
bool keepOwnership(int fd, const struct stat& like);

// Writes, syncs and closes the staged file `fd`, checking every result;
// first gives it the ownership of `like` when one is given.
std::expected<SavedFile, QString> finishStaged(int fd, const QByteArray& bytes,
                                               const struct stat* like, bool lock);

// Renames `from` to `to` in `folder` unless `to` is taken (then errno is EEXIST).
int renameUnlessTaken(int folder, const QByteArray& from, const QByteArray& to);

// Gives the file `fileName` in `from` a second name in `to`, under a staging
// name of `stagingBase` made new (linkat never follows its new name), or,
// where the file system cannot link it there, writes a copy of `bytes()`
// with the ownership of `like`. The staged name, or why it could not be made
// (nothing is left then).
std::expected<QByteArray, QString>
stageSecondName(const Folder& from, const QString& fileName, const Folder& to,
                const QString& stagingBase, const struct stat& like,
                const std::function<std::expected<QByteArray, QString>()>& bytes);

} // namespace safe_save
