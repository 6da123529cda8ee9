/*
 * Changes the shared record state for the windows, leaving the file itself to OpenRecordFile and
 * SaveRecordAndTell. Both are given only the record, so a step that opens or saves sets RecordPath
 * first and, on failure, clears it or puts the old one back. The texts of the stub on screen live
 * in two places: StubOut copies the entries into the row CurrentStub names, and StubInfill fills
 * them from it. The copy out therefore has to come before CurrentStub moves or the record is
 * saved.
 */
#include "calc/RecordSteps.h"

#include "records/HeaderFields.h"
#include "records/RecordFile.h"
#include "records/TextForms.h"

#include <algorithm>

namespace {

// Field 33 and the W-4's fields 34 to 40 lie above this bound, so WriteNewRecord leaves them as
// they stand.
constexpr int kLastFieldOfNewStub = 32;

} // namespace

void StartNewRecord(Module1& record) {
    record.RecordPath.clear();
    record.CurrentStub = 0;
    record.StubCount = 0;
    for (auto& field : record.Stubs)
        for (QString& cell : field)
            cell.clear();
    for (QString& cell : record.EmployeeInfo)
        cell.clear();
    for (QString& cell : record.PrintHeader)
        cell.clear();
}

bool OpenRecordNamed(Module1& record, const std::optional<QString>& name, MessageBoxes& messages) {
    record.RecordPath = name.value_or(QString());
    if (!name)
        return false;
    const auto loaded = OpenRecordFile(record);
    if (!loaded) {
        // Nothing was read: the record in memory is the one from before,
        // and RecordPath must not name a file it did not come from.
        record.RecordPath.clear();
        messages.inform(loaded.error());
        return false;
    }
    // A read that succeeded can still bring a warning text; it is shown, and the record counts as
    // open.
    if (!loaded->isEmpty())
        messages.inform(*loaded);
    return true;
}

bool HasRecordName(const Module1& record) {
    return SortsAfterSpace(record.RecordPath);
}

void TakeHeader(Module1& record, const HeaderTexts& header) {
    record.EmployeeInfo = header;
}

void TakeSummaryHeader(Module1& record, const HeaderTexts& header) {
    // Cells of PrintHeader outside this list keep what they held.
    for (HeaderCell cell : kSummaryHeaderCells)
        record.PrintHeader[cell] = header[cell];
}

// The summary's address block then always belongs to the record summarised,
// the paystub prints the edited address and the next save of the record
// writes it (JUST EXIT drops it with everything else unsaved).
void GoOnToPaystubs(Module1& record, const HeaderTexts& header, bool onNewStub) {
    record.OpenOnNewStub = onNewStub;
    TakeSummaryHeader(record, header);
    TakeHeader(record, header);
}

SaveOutcome SaveUnderNewName(Module1& record, const std::optional<QString>& name,
                             MessageBoxes& messages, IfChangedElsewhere ifChanged) {
    record.RecordPath = name.value_or(QString());
    if (!name)
        return SaveOutcome::Failed;
    const SaveOutcome saved = SaveRecordAndTell(record, messages, ifChanged);
    // ChangedElsewhere counts as not saved too: the name is dropped, and a retry has to pass it
    // again.
    if (saved != SaveOutcome::Saved)
        record.RecordPath.clear();
    return saved;
}

SaveOutcome WriteNewRecord(Module1& record, const std::optional<QString>& name,
                           MessageBoxes& messages, IfChangedElsewhere ifChanged) {
    record.RecordPath = name.value_or(QString());
    if (!name)
        return SaveOutcome::Failed;
    for (int field = 0; field <= kLastFieldOfNewStub; ++field)
        record.stub(field, 1).clear();
    record.CurrentStub = 1;
    const SaveOutcome saved = SaveRecordAndTell(record, messages, ifChanged);
    if (saved != SaveOutcome::Saved)
        record.RecordPath.clear();
    return saved;
}

void FillFirstStub(Module1& record, const HeaderTexts& header) {
    if (!record.stub(EmployeeName, 1).isEmpty() || !SortsAfterSpace(header[HeaderName]))
        return;
    record.stub(EmployeeName, 1) = header[HeaderName];
    record.stub(SocSec, 1) = header[HeaderSocSec];
    record.stub(HireDate, 1) = header[HeaderDateHired];
    // A loaded record of 3 stubs whose first has no name gets the name but still counts 3.
    if (record.StubCount == 0)
        record.StubCount = 1;
}

void ShowStub(Module1& record, PaystubEntries& entries, int stub) {
    record.CurrentStub = static_cast<std::int16_t>(stub);
    // StubInfill reads the row CurrentStub names, so the number has to be set first.
    StubInfill(record, entries);
}

// A move to where the screen already stands refills the entries all the same.
void MoveToStub(Module1& record, PaystubEntries& entries, int stub) {
    // The entries go out while CurrentStub still names their own row; after the move they would
    // overwrite the stub moved to. With 5 stubs, a request for 0 then shows stub 1 and one for 9
    // shows stub 5. The clamp needs a StubCount of at least 1, which StubInfill sees to whenever a
    // stub is shown.
    StubOut(record, entries);
    ShowStub(record, entries, std::clamp(stub, 1, int(record.StubCount)));
}

void ChooseBasis(Module1& record, PaystubEntries& entries, Basis basis) {
    entries.setBasis(basis);
    record.stub(SalaryBasis, record.CurrentStub) = BasisCode(basis);
}

void StoreLeaveEarned(Module1& record, PaystubEntries& entries) {
    // setText runs the hours rule by itself only for Holiday and VacUsed, so it is applied here.
    // The stub takes the tidied text back from the entries, which keeps the two alike.
    entries.setText(VacEarned, HoursRule(entries.text(VacEarned)));
    record.stub(VacEarned, record.CurrentStub) = entries.text(VacEarned);
}

SaveOutcome SaveRecordOnScreen(Module1& record, const PaystubEntries& entries,
                               MessageBoxes& messages, IfChangedElsewhere ifChanged) {
    StubOut(record, entries);
    return SaveRecordAndTell(record, messages, ifChanged);
}

SaveOutcome SaveRecordAs(Module1& record, const PaystubEntries& entries, const QString& path,
                         MessageBoxes& messages, IfChangedElsewhere ifChanged) {
    const QString previousPath = record.RecordPath;
    record.RecordPath = path;
    const SaveOutcome saved = SaveRecordOnScreen(record, entries, messages, ifChanged);
    // Only the name is taken back; the entries stay copied into the current stub, as after any
    // failed save.
    if (saved != SaveOutcome::Saved)
        record.RecordPath = previousPath;
    return saved;
}

// Only the counts are reset: the rows and the header texts stay in memory until something
// overwrites them.
void LeaveRecord(Module1& record, LeaveFile file) {
    record.StubCount = 0;
    record.CurrentStub = 0;
    if (file == LeaveFile::ForgetName)
        record.RecordPath.clear();
}

void LetGoOfRecordFile(Module1& record) {
    record.OnDisk.reset();
}
