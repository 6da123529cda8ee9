/*
 * Lays out a small dialog from a table of controls and turns its check box and two date boxes into
 * a print job over the record's stubs. Both the print and the preview button build that job afresh
 * through summaryJob, so the boxes count as they stand at the click. The dialog closes after a job
 * only when the print or preview call returns true; otherwise it keeps its entries.
 */
#include "screens/FrmSummary.h"

#include "printing/PrintSummary.h"
#include "screens/ControlTable.h"
#include "screens/PrintDialog.h"
#include "screens/ScreenContext.h"
#include "screens/UserGuide.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr Qt::Alignment kLabel = Qt::AlignLeft | Qt::AlignTop;

// The names are lookup keys: findChild matches them exactly, case included, so "cmdprint" must
// stay lower case here, in kFocusOrder and in the constructor. The numbers are left, top, width
// and height: CmdExit ends at 5040 + 615 = 5655, inside the window height of 5970.
const ControlSpec kControls[] = {
    {"Label3",
     ControlKind::Label,
     "Be sure default printer is ready",
     600,
     240,
     2775,
     615,
     {},
     kLabel},
    {"ChkAll", ControlKind::CheckBox, "Select All Stubs", 600, 1080, 2415, 375},
    {"Label4", ControlKind::Label, "Or set range of dates", 480, 1680, 2655, 375, {}, kLabel},
    {"TxtStartDate",
     ControlKind::TextBox,
     "",
     240,
     2280,
     1815,
     495,
     {},
     Qt::AlignLeft | Qt::AlignVCenter,
     nullptr,
     nullptr,
     "Start Date"},
    {"Label1", ControlKind::Label, "Start Date", 2280, 2400, 1575, 255, {}, kLabel},
    {"TxtEndDate",
     ControlKind::TextBox,
     "",
     240,
     2880,
     1815,
     495,
     {},
     Qt::AlignLeft | Qt::AlignVCenter,
     nullptr,
     nullptr,
     "End Date"},
    {"Label2", ControlKind::Label, "End Date", 2280, 3000, 1575, 495, {}, kLabel},
    {"cmdprint", ControlKind::Button, "Print Summary", 360, 3720, 2175, 495},
    {"CmdPreview", ControlKind::Button, "Preview . . .", 360, 4320, 2175, 495},
    {"CmdExit", ControlKind::Button, "Exit", 360, 5040, 2175, 615},
};

const char* const kFocusOrder[] = {"ChkAll",   "TxtStartDate", "TxtEndDate",
                                   "cmdprint", "CmdPreview",   "CmdExit"};

} // namespace

FrmSummary::FrmSummary(ScreenContext& context, QWidget* paystubScreen)
    : QWidget(paystubScreen, FixedWindowFlags(Qt::Dialog)), context_(context) {
    SetUpDialogOverScreen(this, QStringLiteral("Summaries"), 4140, 5970);
    // The controls must exist before the focus order and the findChild calls below, which look
    // them up by name.
    BuildControls(this, kControls);
    FitOnScreen(this);
    SetFocusOrder(this, kFocusOrder);
    connect(findChild<QPushButton*>(QStringLiteral("cmdprint")), &QPushButton::clicked, this,
            &FrmSummary::printSummary);
    connect(findChild<QPushButton*>(QStringLiteral("CmdPreview")), &QPushButton::clicked, this,
            &FrmSummary::previewSummary);
    connect(findChild<QPushButton*>(QStringLiteral("CmdExit")), &QPushButton::clicked, this,
            &FrmSummary::unload);
    ExitOnEscape(this);
    OpenGuideOnF1(this, context_, "print-summary");
    findChild<QWidget*>(QStringLiteral("ChkAll"))->setFocus();
}

// The window manager's close is Exit, as Escape is.
void FrmSummary::closeEvent(QCloseEvent* event) {
    // Ignoring the event stops Qt from closing the widget itself, so unload alone decides how the
    // dialog goes away.
    event->ignore();
    unload();
}

// A date that is not a date is reported and leaves the dialog open, so the
// user can mend it and print again.
void FrmSummary::printSummary() {
    const auto job = summaryJob();
    // The order of the tests matters: job is dereferenced only after DoneOrTold has passed it,
    // since an expected that holds an error has no PrintJob to read.
    if (!DoneOrTold(context_.messages, job) || !PrintAndTell(context_, *job))
        return;
    unload();
}

// The preview shows the page Print Summary would print; printed from there,
// the dialog closes as after Print Summary. Closed without printing, the
// dialog stays as it was.
void FrmSummary::previewSummary() {
    const auto job = summaryJob();
    if (DoneOrTold(context_.messages, job) && PreviewAndTell(context_, *job, this))
        unload();
}

std::expected<PrintJob, QString> FrmSummary::summaryJob() const {
    // The dates go on as typed, even with ChkAll ticked; SummaryPrintJob gets all three entries,
    // and its error text is returned unchanged.
    const SummaryRange range{findChild<QCheckBox*>(QStringLiteral("ChkAll"))->isChecked(),
                             findChild<QLineEdit*>(QStringLiteral("TxtStartDate"))->text(),
                             findChild<QLineEdit*>(QStringLiteral("TxtEndDate"))->text()};
    return SummaryPrintJob(context_.record, context_.rates, range, context_.today());
}

void FrmSummary::unload() {
    CloseDialogOverScreen(this);
}
