#pragma once
// The files the command line writes where the user names them (a PDF, a CSV).

#include <QByteArray>
#include <QString>
#include <expected>

// Writes `bytes` as the output file `path` through the safe save
// (SaveFileSafely), never making a folder: in a folder that does not exist it
// gives "Could not save <file>: the folder <folder> does not exist." and
// creates nothing. On failure gives "Could not save <file>: <reason>.".
std::expected<void, QString> WriteOutputFile(const QString& path, const QByteArray& bytes);

// Whether two names lead to one file: the same file after links and "./"
// (SameFile), or one file under two names (a hard link).
bool IsSameFileOnDisk(const QString& a, const QString& b);
