#include "records/OutputFile.h"

#include "records/BackupVersions.h"
#include "records/FileIO.h"
#include "records/SafeSaveParts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a FIFO may wait for the program that reads it to open it.
constexpr int kFifoReaderWaitMs = 5000;
constexpr int kFifoPollMs = 20;

std::unexpected<QString> couldNotSave(const QString& path, const QString& reason) {
    return std::unexpected(QStringLiteral("Could not save %1: %2.").arg(DisplayName(path), reason));
}

using safe_save::systemReason;

bool sameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A reader that went away must give a failed write (EPIPE), not end the
// program with SIGPIPE; the old disposition comes back afterwards.
class NoBrokenPipeSignal {
public:
    NoBrokenPipeSignal() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &old_);
    }
    ~NoBrokenPipeSignal() { ::sigaction(SIGPIPE, &old_, nullptr); }
    NoBrokenPipeSignal(const NoBrokenPipeSignal&) = delete;
    NoBrokenPipeSignal& operator=(const NoBrokenPipeSignal&) = delete;

private:
    struct sigaction old_ {};
};

// Gives 0 or the errno of the write that failed; a reader that went away
// gives EPIPE instead of ending the program.
int writeAll(int fd, const QByteArray& bytes) {
    const NoBrokenPipeSignal noSignal;
    return WriteAllBytes(fd, bytes);
}

// Opened without blocking, so that a FIFO without a reader and a device that
// waits (a serial line) cannot hang the run. A FIFO's reader may be starting
// at the same moment, so it is given a few seconds. The name itself is not
// followed unless only the kernel can follow it (a pipe behind /dev/fd/N).
int openNode(const safe_save::FoundFile& node) {
    const QByteArray name = QFile::encodeName(node.fileName);
    const int flags =
        O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (node.kernelLink ? 0 : O_NOFOLLOW);
    for (int waited = 0;; waited += kFifoPollMs) {
        const int fd = ::openat(node.folder->fd(), name.constData(), flags);
        if (fd >= 0 || errno != ENXIO || waited >= kFifoReaderWaitMs)
            return fd;
        QThread::msleep(kFifoPollMs);
    }
}

// Writes into a character device or FIFO that exists, as cp and tee do.
std::expected<void, QString> writeIntoNode(const QString& path, const safe_save::FoundFile& node,
                                           const QByteArray& bytes) {
    const int fd = openNode(node);
    if (fd < 0) {
        const int error = errno;
        return couldNotSave(path, error == ENXIO ? QStringLiteral("no program is reading from it")
                                                 : systemReason(error));
    }
    struct stat opened {};
    // The name may have been given to another file since it was looked at.
    if (::fstat(fd, &opened) != 0 || !(S_ISCHR(opened.st_mode) || S_ISFIFO(opened.st_mode))) {
        ::close(fd);
        return couldNotSave(path, QStringLiteral("it changed while it was being saved"));
    }
    // Written as a blocking stream from here on: a slow reader is waited for.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const int failed = writeAll(fd, bytes);
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (failed || closed)
        return couldNotSave(path, systemReason(failed ? failed : closed));
    return {};
}

bool standardOutputClosed = false;

bool isStandardOutput(const struct stat& file) {
    struct stat out {};
    return ::fstat(STDOUT_FILENO, &out) == 0 && sameInode(file, out);
}

} // namespace

std::expected<void, QString> WriteOutputFile(const QString& path, const QByteArray& bytes) {
    struct stat file {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &file) != 0 && errno == ENOENT) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QFileInfo::exists(folder))
            return couldNotSave(path, QStringLiteral("the folder %1 does not exist")
                                          .arg(DisplayName(QDir::cleanPath(folder))));
    }
    // The program's own standard output is written through the descriptor
    // it already has, whatever name leads there: opened again by name
    // (/dev/stdout leads to /proc/self/fd/1), a pipe or terminal that another
    // user set up refuses this one, and a file would be replaced instead of
    // written where the shell's redirection points.
    if (::stat(name.constData(), &file) == 0 && isStandardOutput(file))
        return WriteStandardOutput(bytes);
    // Any other name is followed as the safe save follows it, so that a link
    // another user planted in a shared folder leads nowhere.
    const auto node = safe_save::findFile(path, safe_save::FolderUse::Read);
    if (!node)
        return couldNotSave(path, node.error());
    if (::fstatat(node->folder->fd(), QFile::encodeName(node->fileName).constData(), &file,
                  node->kernelLink ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        return SaveFileSafely(path, bytes);
    if (S_ISCHR(file.st_mode) || S_ISFIFO(file.st_mode))
        return writeIntoNode(path, *node, bytes);
    if (S_ISBLK(file.st_mode))
        return couldNotSave(path, QStringLiteral("it is a block device, not a file"));
    if (S_ISSOCK(file.st_mode))
        return couldNotSave(path, QStringLiteral("it is a socket, not a file"));
    return SaveFileSafely(path, bytes);
}

void HoldClosedStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is the closed one itself.
        const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
        if (fd == STDOUT_FILENO)
            standardOutputClosed = true;
    }
}

std::expected<void, QString> WriteStandardOutput(const QByteArray& bytes) {
    const auto failed = [](const QString& reason) {
        return std::unexpected(
            QStringLiteral("Could not write to standard output: %1.").arg(reason));
    };
    if (standardOutputClosed)
        return failed(QStringLiteral("it is closed"));
    std::fflush(stdout);
    if (const int error = writeAll(STDOUT_FILENO, bytes))
        return failed(systemReason(error));
    return {};
}

bool IsSameFileOnDisk(const QString& a, const QString& b) {
    if (SameFile(a, b))
        return true;
    struct stat fa {};
    struct stat fb {};
    return ::stat(QFile::encodeName(a).constData(), &fa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &fb) == 0 && sameInode(fa, fb);
}

namespace {

enum class RecordName { None, Record, Backup };

RecordName recordNameOf(const QString& path) {
    if (path.isEmpty())
        return RecordName::None;
    if (path.endsWith(QStringLiteral(".pch.bak"), Qt::CaseInsensitive) || RecordOfVersion(path))
        return RecordName::Backup;
    if (path.endsWith(QStringLiteral(".pch"), Qt::CaseInsensitive))
        return RecordName::Record;
    return RecordName::None;
}

} // namespace

std::optional<QString> RecordNameRefusal(const QString& path, const QString& output) {
    RecordName name = recordNameOf(path);
    // A link named like a PDF that leads to a record counts as the record's name.
    if (name == RecordName::None)
        name = recordNameOf(QFileInfo(path).canonicalFilePath());
    if (name == RecordName::None)
        return std::nullopt;
    const QString what = name == RecordName::Record
                             ? QStringLiteral("looks like a pay-year record")
                             : QStringLiteral("is a backup of a pay-year record");
    return QStringLiteral("%1 %2; %3 must not replace one.").arg(DisplayName(path), what, output);
}

std::optional<QString> OutputOverRecord(const QString& record, const QString& output,
                                        const QString& kind) {
    if (IsSameFileOnDisk(record, output))
        return QStringLiteral("%1 is the record itself; name another file for the %2.")
            .arg(DisplayName(output), kind);
    return RecordNameRefusal(output, QStringLiteral("a ") + kind);
}
