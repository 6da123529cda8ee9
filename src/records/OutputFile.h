#pragma once
// The files the command line writes where the user names them (a PDF, a CSV).

#include <QByteArray>
#include <QString>
#include <expected>
#include <optional>

// Writes `bytes` as the output file `path`, never making a folder and never
// replacing anything that is not a regular file:
// - in a folder that does not exist: "Could not save <file>: the folder
//   <folder> does not exist.", nothing created;
// - the program's own standard output (/dev/stdout, or the file it goes to):
//   written there, as when no file is named;
// - an existing character device or FIFO: written straight into, as cp and
//   tee do (a FIFO that no program reads from within a few seconds is given
//   up on with a message rather than waited on for ever);
// - an existing block device or socket: refused with a message;
// - a regular file, or a name not yet taken: the safe save (SaveFileSafely).
// On failure gives "Could not save <file>: <reason>.".
std::expected<void, QString> WriteOutputFile(const QString& path, const QByteArray& bytes);

// Why an output must not be written under the name `path`, if so: the name,
// or the name of the file a symbolic link there leads to, is a pay-year
// record's ("<file> looks like a pay-year record; <output> must not replace
// one.": any name ending in ".pch", in any letter case) or a record's
// backup's ("<file> is a backup of a pay-year record; <output> must not
// replace one.": ".pch.bak", and a version in a "Brenvik backups" folder).
// `output` names the output with its article: "a CSV", "the report".
std::optional<QString> RecordNameRefusal(const QString& path, const QString& output);
// A program started with standard input, output or error closed would give
// that number to the next file it opens, and what it says on standard error
// or writes to standard output would go into that file (a record, a staged
// save). Each closed one is held open on /dev/null instead, and standard
// output's having been closed is kept for WriteStandardOutput. Called once,
// first thing in main().
void HoldClosedStandardStreams();

// Writes `bytes` to the program's standard output, all of them; a closed
// standard output gives "Could not write to standard output: it is
// closed.", any other failure "Could not write to standard output:
// <reason>." (a reader that went away: "Broken pipe", never SIGPIPE).
std::expected<void, QString> WriteStandardOutput(const QByteArray& bytes);

// Whether two names lead to one file: the same file after links and "./"
// (SameFile), or one file under two names (a hard link).
bool IsSameFileOnDisk(const QString& a, const QString& b);

// Why the output file `output` (a "PDF" or "CSV", as `kind` says) must not be
// written beside the pay-year record `record`, which it would erase: it is
// the record itself, under any name ("<file> is the record itself; name
// another file for the <kind>."), or it is named like a record or a
// record's backup, or leads to one by a link (RecordNameRefusal, with "a
// <kind>"). Nothing when it may be written.
std::optional<QString> OutputOverRecord(const QString& record, const QString& output,
                                        const QString& kind);
