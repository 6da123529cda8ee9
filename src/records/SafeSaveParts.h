#pragma once
// The parts of the safe save (FileIO.cpp) that the backup versions
// (BackupVersions.cpp) are made with: calls on names inside one opened
// folder, a staging name of the file's own created new (never through a
// link), and the write that checks every result. Nothing else uses them.

#include "records/FileIO.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <expected>
#include <fcntl.h>
#include <optional>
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

// The file a path names, its symbolic links followed; nothing for a loop.
std::optional<QString> followLinks(const QString& path);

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

// Writes, syncs and closes the staged file `fd`, checking every result.
std::expected<SavedFile, QString> finishStaged(int fd, const QByteArray& bytes,
                                               std::optional<mode_t> mode, bool lock);

} // namespace safe_save
