#pragma once
// The steps by which the windows (and the command line) change the record
// state outside the stub operations: starting, naming and writing a record,
// the header the employee screen hands on, the stub on screen, and leaving
// the record. A window reads its boxes, calls one step and shows what it
// gives; a step that saves shows its own failure message, and hands up the
// finding that another program changed the file (SaveOutcome) for the
// window to ask about, having changed nothing then.

#include "calc/PaystubEntries.h"
#include "records/Module1.h"
#include "records/RecordFile.h"
#include "records/Seams.h"

#include <QString>
#include <array>
#include <expected>
#include <optional>

using HeaderTexts = std::array<QString, kHeaderCells>;

// Start New: no file, no stubs, and every text a record can leave behind
// blank, so that the new record starts empty.
void StartNewRecord(Module1& record);

// Load Record with the name the dialog gave after its checks (nothing when
// they refused it): the file read and locked for this Brenvik. The messages
// of a failed read or of a warning are shown. A refused name or a failed
// read leaves RecordPath empty and the record otherwise as it was. True when
// the record was read.
bool OpenRecordNamed(Module1& record, const std::optional<QString>& name, MessageBoxes& messages);

// Whether the record has a name for its file yet (blanks are none).
bool HasRecordName(const Module1& record);

// The header as the employee screen's six boxes show it.
void TakeHeader(Module1& record, const HeaderTexts& header);

// The summary's address block: the header texts of kSummaryHeaderCells (name,
// address, city/state/zip, Social Security number, date hired).
void TakeSummaryHeader(Module1& record, const HeaderTexts& header);

// Both ways from the employee screen onto the paystub screen: whether the
// screen opens on a new stub, the summary's address block and the header, as
// the boxes show them.
void GoOnToPaystubs(Module1& record, const HeaderTexts& header, bool onNewStub);

// Save Edits of a record without a file, under the name just chosen (nothing
// when the checks refused it). A name that could not be written is no name of
// the record: RecordPath is left empty. Saved when the record was saved.
SaveOutcome SaveUnderNewName(Module1& record, const std::optional<QString>& name,
                             MessageBoxes& messages, IfChangedElsewhere ifChanged);

// A new record named and written with its header before the paystub screen
// opens: stub 1 blank (fields 0 to 32), shown. A refused name or a failed
// save leaves RecordPath empty, so the next try asks again. Saved when written.
SaveOutcome WriteNewRecord(Module1& record, const std::optional<QString>& name,
                           MessageBoxes& messages, IfChangedElsewhere ifChanged);

// Stub 1 takes the name, Social Security number and hire date of the header
// while it has no name and the header has one. The count becomes 1 only for
// a record without stubs: a loaded record whose first stub lacks a name
// keeps all of its stubs.
void FillFirstStub(Module1& record, const HeaderTexts& header);

// Stub `stub` on screen: it becomes current and fills the entries.
void ShowStub(Module1& record, PaystubEntries& entries, int stub);

// A move of the paystub screen: the entries copied into the stub on screen,
// then stub `stub` (held within 1 to StubCount) shown.
void MoveToStub(Module1& record, PaystubEntries& entries, int stub);

// A basis click stores its code in the stub at once, not only at the next
// copy of the entries.
void ChooseBasis(Module1& record, PaystubEntries& entries, Basis basis);

// The leave earned, tidied by the hours rule, goes into the stub at once.
void StoreLeaveEarned(Module1& record, PaystubEntries& entries);

// SAVE AND EXIT's save: the entries copied into the stub on screen and the
// record saved.
SaveOutcome SaveRecordOnScreen(Module1& record, const PaystubEntries& entries,
                               MessageBoxes& messages, IfChangedElsewhere ifChanged);

// Save As: the record saved under `path`; a save that did not happen puts
// the previous name back, so the record still belongs to its own file.
SaveOutcome SaveRecordAs(Module1& record, const PaystubEntries& entries, const QString& path,
                         MessageBoxes& messages, IfChangedElsewhere ifChanged);

// The paystub screen left: no stub on screen and none counted. A record
// that was saved and closed (SAVE AND EXIT, Save As) forgets its file name.
enum class LeaveFile { KeepName, ForgetName };
void LeaveRecord(Module1& record, LeaveFile file);

// The main screen shown again: the lock on the record's file is let go.
void LetGoOfRecordFile(Module1& record);
