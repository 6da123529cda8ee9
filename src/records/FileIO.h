#pragma once
// The one way this program puts bytes on disk, and the code page of its files.

#include <QByteArray>
#include <QString>
#include <expected>

// Windows-1252, the single-byte code page the record files have always used.
// A character that the code page cannot hold is written as "?".
QByteArray EncodeWindows1252(const QString& text);
QString DecodeWindows1252(const QByteArray& bytes);

// The file name as the user should read it in a message.
QString DisplayName(const QString& path);

// Writes `bytes` to `path` through QSaveFile, creating the folder when
// `createFolder` is set: the old file stays whole until the new one is
// complete and synced. On failure gives "Could not save <file>: <reason>.".
std::expected<void, QString> SaveFileSafely(const QString& path, const QByteArray& bytes,
                                            bool createFolder = false);

// Reads the whole file; on failure gives "Could not open <file>: <reason>.".
std::expected<QByteArray, QString> ReadWholeFile(const QString& path);
