/*
 * Sets up, runs and closes dialogs that print a job over a parent screen. Printing, previewing and
 * saving as PDF all pass the same job to the context's printer, show its errors as messages and
 * return a bool. The preview decides once, from the default target, whether its button prints or
 * saves a PDF, and then reuses the matching function here.
 */
#include "screens/PrintDialog.h"

#include "records/FileIO.h"
#include "records/OutputFile.h"
#include "screens/ControlTable.h"
#include "screens/ScreenContext.h"
#include "screens/UserGuide.h"

#include <QPushButton>
#include <QShortcut>
#include <QWidget>

void SetUpDialogOverScreen(QWidget* dialog, const QString& caption, int widthTwips,
                           int heightTwips) {
    // A dialog of its parent with a close button alone (it acts as Exit),
    // which blocks the parent while it is open: the paystub screen cannot be
    // left under it.
    SetUpFixedWindow(dialog, caption, widthTwips, heightTwips, {"MS Sans Serif", 12, true},
                     Qt::Dialog);
    dialog->setWindowModality(Qt::WindowModal);
}

void ExitOnEscape(QWidget* dialog) {
    // The button is looked up by object name only once, here, so the dialog must have created
    // CmdExit before this call.
    auto* exit = dialog->findChild<QPushButton*>(QStringLiteral("CmdExit"));
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), dialog);
    QObject::connect(escape, &QShortcut::activated, exit, &QPushButton::click);
}

bool PrintAndTell(ScreenContext& context, const PrintJob& job) {
    Printer& printer = context.printer;
    const auto printed =
        printer.run(printer.defaultTarget(job.owner, job.title), job.jobName(), job.printout);
    if (!printed) {
        context.messages.inform(printed.error());
        return false;
    }
    // A successful run can still carry text to show; an empty string means there is nothing to
    // tell.
    if (!printed->isEmpty())
        context.messages.inform(*printed);
    return true;
}

bool PreviewAndTell(ScreenContext& context, const PrintJob& job, QWidget* window,
                    const SavePdf& savePdf) {
    Printer& printer = context.printer;
    const PrintTarget target = printer.defaultTarget(job.owner, job.title);
    const bool noPrinter = target.insteadOfPrinter;
    const auto print = [&] {
        if (!noPrinter)
            return PrintAndTell(context, job);
        return savePdf ? savePdf(target.pdfPath) : SavePdfAndTell(context, job, target.pdfPath);
    };
    // The button's callback sets this local through a reference, so the callback must not outlive
    // this call. It stays false if the preview is closed without printing or the print fails.
    bool printed = false;
    const PreviewRequest request{
        job,
        target,
        noPrinter ? QStringLiteral("Save PDF . . .") : QStringLiteral("Print"),
        [&] { return printed = print(); },
        window,
        [&context] { OpenGuidePage(context, QStringLiteral("printing")); }};
    if (const auto shown = printer.preview(request); !shown)
        context.messages.inform(shown.error());
    return printed;
}

bool SavePdfAndTell(ScreenContext& context, const PrintJob& job, const QString& proposedPath) {
    const QString path =
        context.fileDialog.chooseOutputFile(QStringLiteral("Save the page as PDF -"),
                                            QStringLiteral("PDF files (*.pdf)"), proposedPath);
    // An empty path means no file was chosen, so this ends without a message.
    if (path.isEmpty())
        return false;
    // Checked before the run, since afterwards the record would already be overwritten.
    if (const auto refused = OutputOverRecord(context.record.RecordPath, path, "PDF")) {
        context.messages.inform(*refused);
        return false;
    }
    const auto saved = context.printer.run(PdfPrintTarget(path), job.jobName(), job.printout);
    context.messages.inform(
        saved ? QStringLiteral("The page was saved as %1.").arg(DisplayName(path)) : saved.error());
    return saved.has_value();
}

void CloseDialogOverScreen(QWidget* dialog) {
    // A dialog without a parent is just hidden and deleted.
    if (QWidget* screen = dialog->parentWidget()) {
        screen->show();
        screen->activateWindow();
    }
    dialog->hide();
    dialog->deleteLater();
}
