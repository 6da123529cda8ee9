#include "calc/StubOperations.h"

#include "records/FileIO.h"
#include "records/RecordFile.h"
#include "records/TextForms.h"

#include <memory>

namespace {

void blankRow(Module1& state, int stub) {
    for (int f = 1; f <= kLastStoredField; ++f)
        state.stub(f, stub).clear();
}

// Makes row `toStub` of `to` a new stub following stub `fromStub` of `from`:
// blank apart from the carried fields and the previous hours, so no text of a
// stub that once stood in the row (or of another record) shows on it. Stub 0
// is the totals column, not a stub, and passes nothing on.
void startStubAfter(const Module1& from, int fromStub, Module1& to, int toStub) {
    blankRow(to, toStub);
    if (fromStub < 1)
        return;
    for (int f : kCarriedFields)
        to.stub(f, toStub) = from.stub(f, fromStub);
    to.stub(PrevHours, toStub) = from.stub(VacLeft, fromStub);
}

void addDay(PaystubEntries& entries, int field) {
    const Exact hours = HoursToDecimal(entries.text(field)) +
                        HoursToDecimal(entries.text(AssignedHours)) / Exact::ratio(5);
    entries.setText(field, FormatHours(GeneralNumberText(hours)));
}

} // namespace

bool AppendStub(Module1& state, PaystubEntries& entries, MessageBoxes& messages) {
    if (state.StubCount >= kMaxStubs) {
        messages.inform(QStringLiteral("A record holds at most 60 stubs."));
        return false;
    }
    const int n = ++state.StubCount;
    state.CurrentStub = static_cast<std::int16_t>(n);
    startStubAfter(state, n - 1, state, n);
    StubInfill(state, entries);
    return true;
}

SaveOutcome DeleteLastStub(Module1& state, PaystubEntries& entries, MessageBoxes& messages,
                           IfChangedElsewhere ifChanged) {
    const std::int16_t countBefore = state.StubCount;
    const std::int16_t currentBefore = state.CurrentStub;
    const bool removes = state.StubCount > 1;
    if (removes)
        --state.StubCount;
    state.CurrentStub = state.StubCount;
    // The file holds stubs 1 to StubCount only, so the removed row need not be
    // blank for the save, and when nothing was saved it is still there to
    // take back.
    const SaveOutcome saved = SaveRecordAndTell(state, messages, ifChanged);
    if (saved != SaveOutcome::Saved) {
        state.StubCount = countBefore;
        state.CurrentStub = currentBefore;
        return saved;
    }
    if (removes)
        blankRow(state, countBefore);
    StubInfill(state, entries);
    return saved;
}

NewYearOutcome BeginNewYear(Module1& state, const QString& newPath, MessageBoxes& messages,
                            IfChangedElsewhere ifChanged) {
    // One stub written over the old year's file would erase the year.
    if (SameFile(newPath, state.RecordPath)) {
        messages.inform(
            QStringLiteral("The new year needs a file of its own: %1 holds this year's stubs.")
                .arg(DisplayName(state.RecordPath)));
        return NewYearOutcome::Rejected;
    }

    // The old year is kept whole on disk, as the table stands, before anything
    // else happens.
    switch (SaveRecordAndTell(state, messages, ifChanged)) {
    case SaveOutcome::Saved:
        break;
    case SaveOutcome::Failed:
        return NewYearOutcome::Failed;
    case SaveOutcome::ChangedElsewhere:
        return NewYearOutcome::ChangedElsewhere;
    }

    // The new year is built apart, so that a failed save leaves the record in
    // memory exactly as it was.
    auto newYear = std::make_unique<Module1>();
    newYear->EmployeeInfo = state.EmployeeInfo;
    newYear->RecordPath = newPath;
    newYear->StubCount = 1;
    startStubAfter(state, state.StubCount, *newYear, 1);
    // A new year's file was never read, so no other program's version of it
    // is known to be lost; its name was asked about when it was chosen.
    if (SaveRecordAndTell(*newYear, messages, IfChangedElsewhere::Replace) != SaveOutcome::Saved)
        return NewYearOutcome::Failed;

    // No record is open any more; none of the old year's stubs stays behind in
    // the table.
    for (int n = 1; n <= kMaxStubs; ++n)
        blankRow(state, n);
    state.RecordPath = newPath;
    state.StubCount = 0;
    state.CurrentStub = 0;
    messages.inform(QStringLiteral("Data saved and unloaded"));
    return NewYearOutcome::Done;
}

void AddHoliday(PaystubEntries& entries) {
    addDay(entries, Holiday);
}

void AddLeaveDay(PaystubEntries& entries) {
    addDay(entries, VacUsed);
}

void OpenPaystubScreen(Module1& state, PaystubEntries& entries, MessageBoxes& messages) {
    entries.reset();
    state.CurrentStub = state.StubCount;
    state.CalcCount = 0;
    StubInfill(state, entries);
    // Opening on a new stub adds one only when the last stub is finished (has
    // a gross salary); an unfinished last stub is shown instead.
    if (state.OpenOnNewStub && !LenientNumber(state.stub(SalAmount, state.CurrentStub)).isZero())
        AppendStub(state, entries, messages);
    state.OpenOnNewStub = false;
}
