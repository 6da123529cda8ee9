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
