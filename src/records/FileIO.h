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
// complete and synced, then the new one replaces it in one rename. A symbolic
// link stays a link (the file it points to gets the bytes), the file's
// permissions are kept, and a read-only file is not replaced. On failure
// gives "Could not save <file>: <reason>.".
std::expected<void, QString> SaveFileSafely(const QString& path, const QByteArray& bytes,
                                            bool createFolder = false);

// A save stages the new bytes as "<file>.brenvik-save" beside the file. A save
// that is cut off (a crash, a kill, a power cut) may leave that file, or a
// temporary file of QSaveFile named "<file>.brenvik-save.XXXXXX", behind; the
// next save of the file removes them.
inline constexpr char kSaveStagingSuffix[] = ".brenvik-save";

// Whether the file `name` beside the file `fileName` is such a leftover.
bool IsSaveLeftover(const QString& name, const QString& fileName);

// Keeps the file at `path` as it is now as "<path>.bak" (one generation),
// with the file's own permissions: as a second name of the same file where
// the file system allows it (no copy, and the save's folder sync covers it),
// else through the same safe write. Gives the reason when it cannot.
std::expected<void, QString> WriteBackupOf(const QString& path);
QString BackupPathOf(const QString& path);

// Reads the whole file; on failure gives "Could not open <file>: <reason>.".
std::expected<QByteArray, QString> ReadWholeFile(const QString& path);

// Whether two names lead to the same file, links resolved. A name whose file
// does not exist yet is compared by its cleaned absolute path.
bool SameFile(const QString& a, const QString& b);
