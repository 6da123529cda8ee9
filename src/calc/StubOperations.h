#pragma once
// The operations that change the sequence of stubs of the open record, the
// two "add a day" commands and the opening step of the paystub screen. None
// of them copies the entries into the table first: each works on the table as
// last stored.

#include "calc/PaystubEntries.h"
#include "records/Module1.h"
#include "records/RecordFile.h"
#include "records/Seams.h"
#include "records/StubFields.h"

#include <array>

// Appends a stub that carries the standing values of the last one and shows
// it. On a record of 60 stubs shows "A record holds at most 60 stubs.",
// changes nothing and returns false.
bool AppendStub(Module1& state, PaystubEntries& entries, MessageBoxes& messages);

// Removes the last stub (a record keeps at least one), saves the record and
// shows the new last stub. When the save fails, shows "Could not save <file>:
// <reason>.", leaves the record in memory and the entries as they were and
// returns Failed; ChangedElsewhere (see SaveRecordAndTell) leaves them so too.
SaveOutcome DeleteLastStub(Module1& state, PaystubEntries& entries, MessageBoxes& messages,
                           IfChangedElsewhere ifChanged);

enum class NewYearOutcome { Rejected, Failed, ChangedElsewhere, Done };

// Rolls the record into a new year's file `newPath` (named by the user and
// checked before) holding one stub with the carried fields of the last stub
// and its leave balance as previous hours.
// Rejected: the name names the old year's own file ("The new year needs a
// file of its own: <file> holds this year's stubs."); nothing changed.
// Failed: a save failed (its message shown); nothing changed in memory.
// ChangedElsewhere: another program changed the old year's file and there was
// no leave to replace it; nothing written, shown or changed.
// Done: the old year was saved to its own file first, the new file written,
// "Data saved and unloaded" shown; StubCount and CurrentStub are 0 and
// RecordPath names the new year's file. The caller then shows the main screen
// and closes the paystub screen.
NewYearOutcome BeginNewYear(Module1& state, const QString& newPath, MessageBoxes& messages,
                            IfChangedElsewhere ifChanged);

// Add one day of a five-day week of the assigned weekly hours to the holiday
// or the leave-used entry.
void AddHoliday(PaystubEntries& entries);
void AddLeaveDay(PaystubEntries& entries);

// The opening step of the paystub screen: CurrentStub = StubCount, CalcCount
// = 0, the entries filled afresh, and, when OpenOnNewStub is set and the last
// stub has a gross salary, a new stub appended (with its 60-stub message);
// OpenOnNewStub is cleared.
void OpenPaystubScreen(Module1& state, PaystubEntries& entries, MessageBoxes& messages);
