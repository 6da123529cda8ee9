#include "OutputFile.h"

#include "FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace {

std::unexpected<QString> couldNotSave(const QString& path, const QString& reason) {
    return std::unexpected(QStringLiteral("Could not save %1: %2.").arg(DisplayName(path), reason));
}

bool sameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

std::expected<void, QString> WriteOutputFile(const QString& path, const QByteArray& bytes) {
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0) {
        const QString folder = QFileInfo(path).absolutePath();
        if (errno == ENOENT && !QFileInfo::exists(folder))
            return couldNotSave(path, QStringLiteral("the folder %1 does not exist")
                                          .arg(DisplayName(QDir::cleanPath(folder))));
    }
    return SaveFileSafely(path, bytes);
}

bool IsSameFileOnDisk(const QString& a, const QString& b) {
    if (SameFile(a, b))
        return true;
    struct stat fa {
    }, fb{};
    return ::stat(QFile::encodeName(a).constData(), &fa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &fb) == 0 && sameInode(fa, fb);
}
