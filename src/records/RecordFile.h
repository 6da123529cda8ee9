#pragma once
// The pay-year record file: the marker line "expanded", six header lines, then
// 40 lines per stub, each line one cell followed by CR LF, in Windows-1252.
// An older short form (no marker, 32 lines per stub) is read, never written.

#include "records/FileIO.h"
#include "records/Module1.h"
#include "records/Seams.h"

#include <QByteArray>
#include <QString>
#include <expected>
#include <vector>

// What a record file holds, before it is put into the record state.
struct RecordContents {
    std::array<QString, kHeaderCells> header;
    std::vector<std::array<QString, kFieldCount>> stubs; // fields 1..40 used
    bool endedInsideStub = false;
};

// The longest line of a pay-year record, in characters: no cell of a real
// record comes near it (a name, an address, a label of a few dozen), and a
// file with a longer line is no record. The bound keeps what a read costs
// in proportion to a real year's stubs, not to whatever file was named.
inline constexpr qsizetype kLongestRecordLine = 4096;

struct RecordReadError {
    enum Kind { IncompleteHeader, TooManyStubs, LineTooLong } kind;
    qsizetype lineLength = 0; // LineTooLong: the length of the first such line
};

// Parses the bytes of a record file; lines may end in CR LF, LF or CR.
std::expected<RecordContents, RecordReadError> ParseRecord(const QByteArray& bytes);

// The bytes of the record in the full form.
QByteArray SerializeRecord(const Module1& state);

// The file RecordPath named when the record was read or last saved: its stamp,
// which a save compares with the file on disk before it replaces it, and,
// while the record is open on screen, the lock on the file.
struct RecordOnDisk {
    QString path;
    FileStamp stamp;
    FileLock lock;
};

// Reads the file named by RecordPath into EmployeeInfo, Stubs and StubCount,
// with every hours field in "h:mm" form, and notes the file in OnDisk. On
// failure the record state is left exactly as it was and the message to show
// is returned. On success the result holds a warning to show, or the empty
// text.
std::expected<QString, QString> LoadRecordFile(Module1& state);

// The same, for a record opened on screen: the file is also locked for this
// Brenvik, and when another one has it open already the warning says so.
std::expected<QString, QString> OpenRecordFile(Module1& state);

// The same, for the bytes of a record file already in memory; messages name
// RecordPath as the file.
std::expected<QString, QString> LoadRecordBytes(Module1& state, const QByteArray& bytes);

// Writes the whole record to RecordPath; the old file stays whole on failure.
// When the save replaces an existing file, that file as it was is kept as
// "<name>.bak" beside it (beside the file a link leads to), once the new
// file is in place. A backup that cannot be written does not stop the save,
// nor does a folder that cannot be synced after it: the result then holds
// the message to show after it, else the empty text.
std::expected<QString, QString> SaveRecordFile(const Module1& state);

// The save of a record on screen, as it stands: replaces whatever file is at
// RecordPath, even one another program changed (SaveRecordAndTell looks at
// that first). Tells the user of a backup that could not be kept, or of a
// folder that could not be synced, after the save; the failure of the save
// itself is left to the caller to show. A save that succeeds notes the new
// file in OnDisk and holds its lock.
std::expected<void, QString> SaveRecordFile(Module1& state, MessageBoxes& messages);

// Whether a save may replace a record file that another program changed
// since this record was read or last saved: only when the user said so.
enum class IfChangedElsewhere { Keep, Replace };

// What a save of the record on screen came to. ChangedElsewhere: the file
// was changed by another program and the save had no leave to replace it;
// nothing was written or shown, and the window asks the user and saves again
// with the answer. The steps that save hand it up unchanged.
enum class SaveOutcome { Saved, Failed, ChangedElsewhere };

// The save of the record on screen as every command makes it: first whether
// another program changed the file (ChangedElsewhere without leave), then
// SaveRecordFile with its backup notice, and, when the save fails, the
// message that says why (Failed).
SaveOutcome SaveRecordAndTell(Module1& state, MessageBoxes& messages, IfChangedElsewhere ifChanged);
