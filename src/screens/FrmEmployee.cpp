/*
 * Builds a fixed window of six header boxes and four buttons, and carries the box texts into the
 * pay-year record that the screens share through context_. The constructor lays out the controls
 * from kControls and then looks the boxes up by name into boxes_, which the other methods use
 * without a null check. Save Edits hands over the header and stays on this screen, while both
 * paystub buttons meet in goOnToPaystubs, which stops if a record without a file could not be
 * saved. Leaving means asking flow_ to show the next screen first and to unload this one last.
 */
#include "screens/FrmEmployee.h"

#include "calc/RecordSteps.h"
#include "records/HeaderFields.h"
#include "records/RecordFile.h"
#include "records/TextForms.h"
#include "screens/CommandChecks.h"
#include "screens/ControlTable.h"
#include "screens/RecordNames.h"
#include "screens/SaveAskingFirst.h"
#include "screens/ScreenFlow.h"
#include "screens/UserGuide.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

using enum ControlKind;
constexpr Qt::Alignment kLabel = Qt::AlignRight | Qt::AlignTop;

// A header cell's label and box: the label right-aligned at `labelLeft`,
// the box beside it, on one row.
constexpr ControlSpec labelOf(HeaderCell cell, int labelLeft, int top, int width, int height) {
    // The caption and control name come from the same header-field table that the constructor
    // searches by, so a renamed row stays in step in both places.
    const HeaderFieldRow& row = HeaderFieldOf(cell);
    return {row.label, Label, row.caption, labelLeft, top, width, height, {}, kLabel};
}
constexpr ControlSpec boxOf(HeaderCell cell, int top) {
    const HeaderFieldRow& row = HeaderFieldOf(cell);
    ControlSpec box{row.box, TextBox, "", 3000, top, 3615, 375};
    // The box has no caption of its own, so assistive tools get the label's caption as its name.
    box.accessibleName = row.caption;
    return box;
}

// clang-format off
constexpr ControlSpec kControls[] = {
    labelOf(HeaderName, 960, 360, 1695, 255),           boxOf(HeaderName, 360),
    labelOf(HeaderAddress, 960, 720, 1695, 255),        boxOf(HeaderAddress, 720),
    labelOf(HeaderCityStateZip, 960, 1080, 1695, 255),  boxOf(HeaderCityStateZip, 1080),
    labelOf(HeaderSocSec, 960, 1440, 1695, 255),        boxOf(HeaderSocSec, 1440),
    labelOf(HeaderDateHired, 960, 1800, 1695, 255),     boxOf(HeaderDateHired, 1800),
    labelOf(HeaderNextAdjustment, 120, 2160, 2535, 375), boxOf(HeaderNextAdjustment, 2160),
    {"CmdNew",         Button,  "New Stub start",        240, 3000, 1815, 480},
    {"CmdProceed",     Button,  "View PayStubs",        2520, 3000, 2055, 495},
    {"CmdSave",        Button,  "Save Edits",           4800, 3000, 1815, 495},
    {"CmdRevert",      Button,  "Revert to Start",      7080, 3000, 2175, 495},
};
// clang-format on

constexpr const char* kFocusOrder[] = {HeaderFieldOf(HeaderName).box,
                                       HeaderFieldOf(HeaderAddress).box,
                                       HeaderFieldOf(HeaderCityStateZip).box,
                                       HeaderFieldOf(HeaderSocSec).box,
                                       HeaderFieldOf(HeaderDateHired).box,
                                       HeaderFieldOf(HeaderNextAdjustment).box,
                                       "CmdProceed",
                                       "CmdSave",
                                       "CmdRevert",
                                       "CmdNew"};

} // namespace

FrmEmployee::FrmEmployee(ScreenContext& context, ScreenFlow& flow)
    : context_(context), flow_(flow) {
    SetUpFixedWindow(this, QStringLiteral("Employee General Information"), 9990, 3900,
                     {"MS Sans Serif", 9.75, true});
    BuildControls(this, kControls);
    FitOnScreen(this);
    SetFocusOrder(this, kFocusOrder);
    CenterOnScreen(this);

    // This must follow BuildControls, since findChild finds only controls that exist. Each row's
    // cell is its index in boxes_; a cell without a row would stay null and break showHeader and
    // boxTexts.
    for (const HeaderFieldRow& row : kHeaderFields)
        boxes_[row.cell] = findChild<QLineEdit*>(QString::fromLatin1(row.box));
    const auto button = [this](const char* name) {
        return findChild<QPushButton*>(QString::fromUtf8(name));
    };
    connect(button("CmdSave"), &QPushButton::clicked, this, &FrmEmployee::saveEdits);
    connect(button("CmdNew"), &QPushButton::clicked, this, &FrmEmployee::newStubStart);
    connect(button("CmdProceed"), &QPushButton::clicked, this, &FrmEmployee::viewPayStubs);
    connect(button("CmdRevert"), &QPushButton::clicked, this, &FrmEmployee::revertToStart);
    OpenGuideOnF1(this, context_, "employee-screen");
    boxes_[HeaderName]->setFocus();
}

void FrmEmployee::showHeader(const HeaderTexts& header) {
    for (int cell = 0; cell < kHeaderCells; ++cell)
        boxes_[cell]->setText(header[cell]);
}

// The window manager's close is Revert to Start: back to the main screen,
// nothing saved.
void FrmEmployee::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps Qt from closing the window itself; it goes through flow_ instead,
    // after the main screen is back.
    event->ignore();
    revertToStart();
}

HeaderTexts FrmEmployee::boxTexts() const {
    HeaderTexts texts;
    for (int cell = 0; cell < kHeaderCells; ++cell)
        texts[cell] = boxes_[cell]->text();
    return texts;
}

// The dialog that names a new record's file starts from the employee's
// name and this year.
std::optional<QString> FrmEmployee::chooseNewRecordName(const QString& title) {
    return ChooseRecordName(
        context_, {.title = title,
                   .mode = FileDialogMode::Save,
                   .proposal = ProposedRecordName(boxes_[0]->text(), context_.today().year())});
}

void FrmEmployee::saveEdits() {
    Module1& record = context_.record;
    // Asked before TakeHeader, so that a refusal comes before the header is handed over.
    if (!SaveDespiteUndatedStubs(context_.messages,
                                 UndatedStubs(record, record.StubCount, context_.today())))
        return;
    // The record takes the texts before a save is tried, because the save functions below are
    // given the record and not the boxes.
    TakeHeader(record, boxTexts());
    if (HasRecordName(record)) {
        SaveAskingFirst(context_.messages, record.RecordPath, [&](IfChangedElsewhere ifChanged) {
            return SaveRecordAndTell(record, context_.messages, ifChanged);
        });
        return;
    }
    const std::optional<QString> name = chooseNewRecordName(QStringLiteral("Save file as -"));
    // Without a chosen name the path passed here is empty, but SaveUnderNewName gets the optional
    // itself and can tell that there is no name.
    SaveAskingFirst(context_.messages, name.value_or(QString()), [&](IfChangedElsewhere ifChanged) {
        return SaveUnderNewName(record, name, context_.messages, ifChanged);
    });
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
    // Read once, so GoOnToPaystubs and FillFirstStub work with the same texts even though a dialog
    // may open between them.
    const HeaderTexts header = boxTexts();
    // WriteNewRecord below is given no header, so the record is handed it first.
    GoOnToPaystubs(record, header, onNewStub);
    if (record.RecordPath.isEmpty()) {
        const std::optional<QString> name =
            chooseNewRecordName(QStringLiteral("Name of this file will be -"));
        const auto written = [&](IfChangedElsewhere ifChanged) {
            return WriteNewRecord(record, name, context_.messages, ifChanged);
        };
        // Every outcome but Saved ends here, before the first stub is filled or a screen changes.
        if (SaveAskingFirst(context_.messages, name.value_or(QString()), written) !=
            SaveOutcome::Saved)
            return;
    }
    // The paystub screen's constructor opens the record at once, so the first stub has to be
    // filled before that screen is loaded.
    FillFirstStub(record, header);
    flow_.loadAndShowPaystubScreen();
    flow_.unloadEmployeeScreen();
}

void FrmEmployee::revertToStart() {
    flow_.showMainScreen();
    flow_.unloadEmployeeScreen();
}
