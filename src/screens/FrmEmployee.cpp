#include "screens/FrmEmployee.h"

#include "calc/RecordSteps.h"
#include "records/RecordFile.h"
#include "records/TextForms.h"
#include "screens/ControlTable.h"
#include "screens/RecordNames.h"
#include "screens/ScreenFlow.h"
#include "screens/UserGuide.h"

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
    OpenGuideOnF1(this, context_, "employee-screen");
    boxes_[0]->setFocus();
}

void FrmEmployee::showHeader(const std::array<QString, 6>& header) {
    for (int i = 0; i < 6; ++i)
        boxes_[i]->setText(header[i]);
}

// The window manager's close is Revert to Start: back to the main screen,
// nothing saved.
void FrmEmployee::closeEvent(QCloseEvent* event) {
    event->ignore();
    revertToStart();
}

HeaderTexts FrmEmployee::boxTexts() const {
    HeaderTexts texts;
    for (int i = 0; i < 6; ++i)
        texts[i] = boxes_[i]->text();
    return texts;
}

void FrmEmployee::saveEdits() {
    Module1& record = context_.record;
    TakeHeader(record, boxTexts());
    if (HasRecordName(record))
        SaveRecordAndTell(record, context_.messages);
    else
        SaveUnderNewName(record,
                         ChooseRecordName(context_, QStringLiteral("Save file as -"),
                                          FileDialogMode::NameNewFile),
                         context_.messages);
}

void FrmEmployee::newStubStart() {
    goOnToPaystubs(true);
}

void FrmEmployee::viewPayStubs() {
    goOnToPaystubs(false);
}

// A record without a file is named and written with its header before the
// paystub screen opens; when that failed, the screen stays.
void FrmEmployee::goOnToPaystubs(bool onNewStub) {
    Module1& record = context_.record;
    const HeaderTexts header = boxTexts();
    GoOnToPaystubs(record, header, onNewStub);
    if (record.RecordPath.isEmpty() &&
        !WriteNewRecord(record,
                        ChooseRecordName(context_, QStringLiteral("Name of this file will be -"),
                                         FileDialogMode::NameNewFile),
                        context_.messages))
        return;
    FillFirstStub(record, header);
    flow_.loadAndShowPaystubScreen();
    flow_.unloadEmployeeScreen();
}

void FrmEmployee::revertToStart() {
    flow_.showMainScreen();
    flow_.unloadEmployeeScreen();
}
