#include "FrmEmployee.h"

#include "ControlTable.h"
#include "RecordFile.h"
#include "RecordNames.h"
#include "ScreenFlow.h"
#include "TextForms.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

using enum ControlKind;
constexpr Qt::Alignment kLabel = Qt::AlignRight | Qt::AlignTop;

// clang-format off
constexpr ControlSpec kControls[] = {
    {"Label1",         Label,   "Name",                  960,  360, 1695, 255, {}, kLabel},
    {"TxtEmployee(0)", TextBox, "",                     3000,  360, 3615, 375, {}, Qt::AlignLeft | Qt::AlignVCenter,
     nullptr, nullptr, "Name"},
    {"Label2",         Label,   "Address",               960,  720, 1695, 255, {}, kLabel},
    {"TxtEmployee(1)", TextBox, "",                     3000,  720, 3615, 375, {}, Qt::AlignLeft | Qt::AlignVCenter,
     nullptr, nullptr, "Address"},
    {"Label3",         Label,   "City, State, zip",      960, 1080, 1695, 255, {}, kLabel},
    {"TxtEmployee(2)", TextBox, "",                     3000, 1080, 3615, 375, {}, Qt::AlignLeft | Qt::AlignVCenter,
     nullptr, nullptr, "City, State, zip"},
    {"Label4",         Label,   "Soc Sec #",             960, 1440, 1695, 255, {}, kLabel},
    {"TxtEmployee(3)", TextBox, "",                     3000, 1440, 3615, 375, {}, Qt::AlignLeft | Qt::AlignVCenter,
     nullptr, nullptr, "Soc Sec #"},
    {"Label5",         Label,   "Date Hired",            960, 1800, 1695, 255, {}, kLabel},
    {"TxtEmployee(4)", TextBox, "",                     3000, 1800, 3615, 375, {}, Qt::AlignLeft | Qt::AlignVCenter,
     nullptr, nullptr, "Date Hired"},
    {"Label6",         Label,   "Next adjustment date",  120, 2160, 2535, 375, {}, kLabel},
    {"TxtEmployee(5)", TextBox, "",                     3000, 2160, 3615, 375, {}, Qt::AlignLeft | Qt::AlignVCenter,
     nullptr, nullptr, "Next adjustment date"},
    {"CmdNew",         Button,  "New Stub start",        240, 3000, 1815, 480},
    {"CmdProceed",     Button,  "View PayStubs",        2520, 3000, 2055, 495},
    {"CmdSave",        Button,  "Save Edits",           4800, 3000, 1815, 495},
    {"CmdRevert",      Button,  "Revert to Start",      7080, 3000, 2175, 495},
};
// clang-format on

constexpr const char* kFocusOrder[] = {
    "TxtEmployee(0)", "TxtEmployee(1)", "TxtEmployee(2)", "TxtEmployee(3)", "TxtEmployee(4)",
    "TxtEmployee(5)", "CmdProceed",     "CmdSave",        "CmdRevert",      "CmdNew"};

// The header cells that stub 1 takes from the boxes in the first-stub fill.
constexpr int kNameBox = 0;
constexpr int kSocSecBox = 3;
constexpr int kHireDateBox = 4;
constexpr int kLastFieldOfNewStub = 32;

} // namespace

FrmEmployee::FrmEmployee(ScreenContext& context, ScreenFlow& flow)
    : context_(context), flow_(flow) {
    SetUpFixedWindow(this, QStringLiteral("Employee General Information"), 9990, 3900,
                     {"MS Sans Serif", 9.75, true});
    BuildControls(this, kControls);
    FitOnScreen(this);
    SetFocusOrder(this, kFocusOrder);
    CenterOnScreen(this);

    for (int i = 0; i < 6; ++i)
        boxes_[i] = findChild<QLineEdit*>(QStringLiteral("TxtEmployee(%1)").arg(i));
    const auto button = [this](const char* name) {
        return findChild<QPushButton*>(QString::fromUtf8(name));
    };
    connect(button("CmdSave"), &QPushButton::clicked, this, &FrmEmployee::saveEdits);
    connect(button("CmdNew"), &QPushButton::clicked, this, &FrmEmployee::newStubStart);
    connect(button("CmdProceed"), &QPushButton::clicked, this, &FrmEmployee::viewPayStubs);
    connect(button("CmdRevert"), &QPushButton::clicked, this, &FrmEmployee::revertToStart);
    boxes_[0]->setFocus();
}

void FrmEmployee::showHeader(const std::array<QString, 6>& header) {
    for (int i = 0; i < 6; ++i)
        boxes_[i]->setText(header[i]);
}

void FrmEmployee::closeEvent(QCloseEvent* event) {
    event->ignore();
}

QString FrmEmployee::boxText(int index) const {
    return boxes_[index]->text();
}

void FrmEmployee::copyBoxesInto(std::array<QString, 6>& cells, int count) const {
    for (int i = 0; i < count; ++i)
        cells[i] = boxText(i);
}

void FrmEmployee::saveEdits() {
    Module1& record = context_.record;
    copyBoxesInto(record.EmployeeInfo, 6);
    const bool newFile = !SortsAfterSpace(record.RecordPath);
    if (newFile) {
        const auto name = ChooseRecordName(context_, QStringLiteral("Save file as -"),
                                           FileDialogMode::NameNewFile);
        record.RecordPath = name.value_or(QString());
        if (!name)
            return;
    }
    // A file named just now that could not be written is no file of the
    // record: the next save asks for a name again.
    if (!SaveRecordAndTell(record, context_.messages) && newFile)
        record.RecordPath.clear();
}

void FrmEmployee::newStubStart() {
    context_.record.OpenOnNewStub = true;
    goOnToPaystubs();
}

void FrmEmployee::viewPayStubs() {
    context_.record.OpenOnNewStub = false;
    goOnToPaystubs();
}

// Both ways onto the paystub screen take the header as the boxes show it: the
// summary's address block, so that it always belongs to the record
// summarised, and the record's header in memory, so that the paystub prints
// the edited address and the next save of the record writes it (JUST EXIT
// drops it with everything else unsaved).
void FrmEmployee::goOnToPaystubs() {
    copyBoxesInto(context_.record.PrintHeader, 5);
    copyBoxesInto(context_.record.EmployeeInfo, 6);
    if (context_.record.RecordPath.isEmpty() && !nameAndWriteNewFile())
        return;
    fillFirstStub();
    flow_.loadAndShowPaystubScreen();
    flow_.unloadEmployeeScreen();
}

// A record without a file is named and written with its header before the
// paystub screen opens. False when that failed: the screen stays, and
// RecordPath is empty so the next try asks again.
bool FrmEmployee::nameAndWriteNewFile() {
    Module1& record = context_.record;
    const auto name = ChooseRecordName(context_, QStringLiteral("Name of this file will be -"),
                                       FileDialogMode::NameNewFile);
    record.RecordPath = name.value_or(QString());
    if (!name)
        return false;
    for (int field = 0; field <= kLastFieldOfNewStub; ++field)
        record.stub(field, 1).clear();
    record.CurrentStub = 1;
    if (!SaveRecordAndTell(record, context_.messages)) {
        record.RecordPath.clear();
        return false;
    }
    return true;
}

// Stub 1 takes the name, Social Security number and hire date while it has
// no name. The count becomes 1 only for a record without stubs: a loaded
// record whose first stub lacks a name keeps all of its stubs.
void FrmEmployee::fillFirstStub() {
    Module1& record = context_.record;
    if (!record.stub(EmployeeName, 1).isEmpty() || !SortsAfterSpace(boxText(kNameBox)))
        return;
    record.stub(EmployeeName, 1) = boxText(kNameBox);
    record.stub(SocSec, 1) = boxText(kSocSecBox);
    record.stub(HireDate, 1) = boxText(kHireDateBox);
    if (record.StubCount == 0)
        record.StubCount = 1;
}

void FrmEmployee::revertToStart() {
    flow_.showMainScreen();
    flow_.unloadEmployeeScreen();
}
