#include "screens/FrmPrint.h"

#include "calc/PaystubEntries.h"
#include "printing/PrintPaystub.h"
#include "records/EmployerFile.h"
#include "screens/ControlTable.h"
#include "screens/PrintDialog.h"
#include "screens/ScreenContext.h"
#include "screens/UserGuide.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

const ControlSpec kControls[] = {
    {"Label2",
     ControlKind::Label,
     "Prints stub to default printer.   Change windows default to print to alternate printer.",
     360,
     120,
     5775,
     855,
     {},
     Qt::AlignLeft | Qt::AlignTop},
    {"TxtNum",
     ControlKind::TextBox,
     "2",
     720,
     1320,
     735,
     420,
     {},
     Qt::AlignCenter,
     nullptr,
     nullptr,
     "Number of Copies to print"},
    {"Label1",
     ControlKind::Label,
     "Number of Copies to print",
     1560,
     1320,
     3375,
     375,
     {},
     Qt::AlignLeft | Qt::AlignTop},
    {"CmdPaper", ControlKind::Button, "Print", 720, 2040, 1575, 855},
    {"CmdPreview", ControlKind::Button, "Preview . . .", 2400, 2040, 1575, 855},
    {"CmdExit", ControlKind::Button, "Exit", 4080, 2040, 1935, 855},
};

const char* const kFocusOrder[] = {"TxtNum", "CmdPaper", "CmdPreview", "CmdExit"};

} // namespace

FrmPrint::FrmPrint(ScreenContext& context, const PaystubEntries& entries, QWidget* paystubScreen)
    : QWidget(paystubScreen, FixedWindowFlags(Qt::Dialog)), context_(context), entries_(entries) {
    SetUpDialogOverScreen(this, QStringLiteral("Printing Pay Stub"), 6420, 3780);
    BuildControls(this, kControls);
    FitOnScreen(this);
    SetFocusOrder(this, kFocusOrder);
    connect(findChild<QPushButton*>(QStringLiteral("CmdPaper")), &QPushButton::clicked, this,
            &FrmPrint::printPaystub);
    connect(findChild<QPushButton*>(QStringLiteral("CmdPreview")), &QPushButton::clicked, this,
            &FrmPrint::previewPaystub);
    connect(findChild<QPushButton*>(QStringLiteral("CmdExit")), &QPushButton::clicked, this,
            &FrmPrint::unload);
    ExitOnEscape(this);
    OpenGuideOnF1(this, context_, "print-stub");
    CenterOnScreen(this);
    // The copies box opens with its text selected: a number typed replaces it.
    auto* copies = findChild<QLineEdit*>(QStringLiteral("TxtNum"));
    copies->setFocus();
    copies->selectAll();
}

// The window manager's close is Exit, as Escape is.
void FrmPrint::closeEvent(QCloseEvent* event) {
    event->ignore();
    unload();
}

// Prints the stub on screen as the table last stored it, with the work days
// covered and the Hourly choice as the paystub screen shows them now. A
// printout that could not be made says why and leaves the dialog open, so the
// user can mend the copies or the printer and try again.
void FrmPrint::printPaystub() {
    const auto job = paystubJob();
    if (!DoneOrTold(context_.messages, job) || !PrintAndTell(context_, *job))
        return;
    unload();
}

// The preview shows the pages Print would print; printed from there, the
// dialog closes as after Print. Closed without printing, the dialog stays as
// it was.
void FrmPrint::previewPaystub() {
    const auto job = paystubJob();
    if (DoneOrTold(context_.messages, job) && PreviewAndTell(context_, *job, this))
        unload();
}

std::expected<PrintJob, QString> FrmPrint::paystubJob() {
    const Module1& record = context_.record;
    // An employer file that cannot be read is said; the stub prints without
    // the address, as it does without a file.
    const auto address = EmployerAddressFromFile();
    if (!address)
        context_.messages.inform(address.error());
    return PaystubPrintJob(record, context_.rates, record.CurrentStub,
                           {entries_.text(Range), entries_.basis() == Basis::Hourly},
                           findChild<QLineEdit*>(QStringLiteral("TxtNum"))->text(),
                           context_.today(), address.value_or(QStringList()));
}

void FrmPrint::unload() {
    CloseDialogOverScreen(this);
}
