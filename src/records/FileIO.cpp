#include "FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

QString couldNot(const char* what, const QString& path, const QString& reason) {
    return QStringLiteral("Could not %1 %2: %3.")
        .arg(QLatin1String(what), DisplayName(path), reason);
}

// ICU writes a character that Windows-1252 lacks as the control code SUB;
// the files have always used "?" for it, so such text is encoded one
// character at a time.
QByteArray encodeCharacterwise(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    QStringEncoder encoder("windows-1252");
    QStringDecoder decoder("windows-1252");
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QStringView one = QStringView(text).mid(i, n);
        i += n;
        if (one.size() == 1 && one[0].unicode() < 0x80) {
            out += static_cast<char>(one[0].unicode());
            continue;
        }
        const QByteArray b = encoder.encode(one);
        const bool roundTrips =
            !encoder.hasError() && b.size() == 1 && QString(decoder.decode(b)) == one;
        encoder.resetState();
        decoder.resetState();
        out += roundTrips ? b : QByteArray("?");
    }
    return out;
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
    return info.filePath();
}

// Clears what an earlier save of `target` that was cut off left beside it:
// the staged file and the temporary files of QSaveFile made from its name.
void removeSaveLeftovers(const QString& target) {
    const QFileInfo info(target);
    QDir folder = info.dir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (IsSaveLeftover(name, info.fileName()))
            folder.remove(name);
}

// After a rename the folder's entry must reach the disk as well, or a power
// cut can bring back the old file. Best effort: the rename has happened.
void syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

// Text that is all ASCII is the same in Windows-1252. Most records and rate
// files are, and taking them as they are spares opening the code-page
// converter: a megabyte of memory and a good part of a record's load time.
QByteArray EncodeWindows1252(const QString& text) {
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toLatin1();
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError() && !bytes.contains('\x1a'))
        return bytes;
    return encodeCharacterwise(text);
}

QString DecodeWindows1252(const QByteArray& bytes) {
    if (std::all_of(bytes.begin(), bytes.end(),
                    [](char c) { return static_cast<uchar>(c) < 0x80; }))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

QString DisplayName(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool IsSaveLeftover(const QString& name, const QString& fileName) {
    const QString staging = fileName + QLatin1String(kSaveStagingSuffix);
    if (name == staging)
        return true;
    // QSaveFile's own temporary: the name, a dot and six letters or digits.
    if (name.size() != staging.size() + 7 || !name.startsWith(staging + u'.'))
        return false;
    for (QChar c : QStringView(name).right(6))
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            return false;
    return true;
}

namespace {

// The safe write itself; gives the bare reason when it fails. The new file
// takes `permissions` when given, else those of the file it replaces.
std::expected<void, QString> writeSafely(const QString& path, const QByteArray& bytes,
                                         bool createFolder,
                                         std::optional<QFileDevice::Permissions> permissions) {
    const auto fail = [](const QString& reason) { return std::unexpected(reason); };
    if (createFolder) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            return fail(QStringLiteral("the folder %1 cannot be created").arg(DisplayName(folder)));
    }
    const std::optional<QString> target = followLinks(path);
    if (!target)
        return fail(QStringLiteral("it leads round a loop of symbolic links"));
    const QFileInfo existing(*target);
    if (existing.isDir())
        return fail(QStringLiteral("it is a folder"));
    if (existing.exists() && !existing.isWritable())
        return fail(QStringLiteral("the file is read-only"));

    // The new text is written and synced under a name of our own beside the
    // file, then renamed over it in one step. A save that is cut off at any
    // point leaves the old file whole; what it may leave beside it carries
    // that name, and the next save clears it away.
    removeSaveLeftovers(*target);
    const QString staging = *target + QLatin1String(kSaveStagingSuffix);
    QSaveFile file(staging);
    // Unbuffered: QSaveFile::commit() does not notice when flushing its
    // write buffer fails (a full disk), and would put a cut-off file in place
    // and report success. Written straight through, every failed write shows.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    if (!permissions && existing.exists())
        permissions = existing.permissions();
    if (permissions && !file.setPermissions(*permissions)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    // A write that stops short (the disk filled up in the middle) sets no
    // error; the next one fails and gives the reason.
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return fail(reason);
        }
        written += n;
    }
    if (!file.commit())
        return fail(file.errorString());
    if (::rename(QFile::encodeName(staging).constData(), QFile::encodeName(*target).constData()) !=
        0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(staging);
        return fail(reason);
    }
    syncFolder(existing.absolutePath());
    return {};
}

} // namespace

std::expected<void, QString> SaveFileSafely(const QString& path, const QByteArray& bytes,
                                            bool createFolder) {
    if (auto written = writeSafely(path, bytes, createFolder, std::nullopt); !written)
        return std::unexpected(couldNot("save", path, written.error()));
    return {};
}

namespace {

// Keeps the file `target` as `backup` by giving it that second name: the
// bytes are neither copied nor synced again (they were when they were
// saved), and the backup shares the record's mode. The name is made in the
// record's own folder, whose sync at the end of the save makes it durable.
// Gives false, with nothing changed, where this does not serve: a backup in
// another folder, or in the way of a save, or a file system without links.
bool linkAsBackup(const QString& target, const std::optional<QString>& backup) {
    if (!backup)
        return false;
    const QFileInfo existing(*backup);
    if (existing.absolutePath() != QFileInfo(target).absolutePath() || existing.isDir() ||
        (existing.exists() && !existing.isWritable()))
        return false;
    removeSaveLeftovers(*backup);
    const QByteArray staging = QFile::encodeName(*backup + QLatin1String(kSaveStagingSuffix));
    if (::link(QFile::encodeName(target).constData(), staging.constData()) != 0)
        return false;
    const bool renamed = ::rename(staging.constData(), QFile::encodeName(*backup).constData()) == 0;
    // A rename onto a name of the same file (the backup already is the file,
    // as a save cut off before its own rename leaves it) does nothing.
    ::unlink(staging.constData());
    return renamed;
}

} // namespace

std::expected<void, QString> WriteBackupOf(const QString& path) {
    const std::optional<QString> target = followLinks(path);
    if (!target)
        return std::unexpected(QStringLiteral("it leads round a loop of symbolic links"));
    if (linkAsBackup(*target, followLinks(BackupPathOf(path))))
        return {};
    QFile current(*target);
    if (!current.open(QIODevice::ReadOnly))
        return std::unexpected(current.errorString());
    const QByteArray bytes = current.readAll();
    if (current.error() != QFileDevice::NoError)
        return std::unexpected(current.errorString());
    // The backup is as private as the record it keeps.
    return writeSafely(BackupPathOf(path), bytes, false, QFileInfo(*target).permissions());
}

QString BackupPathOf(const QString& path) {
    return path + QStringLiteral(".bak");
}

std::expected<QByteArray, QString> ReadWholeFile(const QString& path) {
    if (QFileInfo(path).isDir())
        return std::unexpected(couldNot("open", path, QStringLiteral("it is a folder")));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(couldNot("open", path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::unexpected(couldNot("open", path, file.errorString()));
    return bytes;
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
