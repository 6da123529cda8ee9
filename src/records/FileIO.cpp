#include "FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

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

} // namespace

QByteArray EncodeWindows1252(const QString& text) {
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError() && !bytes.contains('\x1a'))
        return bytes;
    return encodeCharacterwise(text);
}

QString DecodeWindows1252(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

QString DisplayName(const QString& path) {
    return QDir::toNativeSeparators(path);
}

std::expected<void, QString> SaveFileSafely(const QString& path, const QByteArray& bytes,
                                            bool createFolder) {
    if (createFolder) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            return std::unexpected(couldNot(
                "save", path,
                QStringLiteral("the folder %1 cannot be created").arg(DisplayName(folder))));
    }
    if (QFileInfo(path).isDir())
        return std::unexpected(couldNot("save", path, QStringLiteral("it is a folder")));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return std::unexpected(couldNot("save", path, file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return std::unexpected(couldNot("save", path, reason));
    }
    if (!file.commit())
        return std::unexpected(couldNot("save", path, file.errorString()));
    return {};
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
