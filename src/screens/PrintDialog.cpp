#include "screens/PrintDialog.h"

#include "screens/ControlTable.h"
#include "screens/ScreenContext.h"

#include <QPushButton>
#include <QShortcut>
#include <QWidget>

void SetUpDialogOverScreen(QWidget* dialog, const QString& caption, int widthTwips,
                           int heightTwips) {
    SetUpFixedWindow(dialog, caption, widthTwips, heightTwips, {"MS Sans Serif", 12, true});
    // A dialog of its parent with a close button alone (it acts as Exit),
    // which blocks the parent while it is open: the paystub screen cannot be
    // left under it.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setWindowModality(Qt::WindowModal);
}

void ExitOnEscape(QWidget* dialog) {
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
    if (!printed->isEmpty())
        context.messages.inform(*printed);
    return true;
}

void CloseDialogOverScreen(QWidget* dialog) {
    if (QWidget* screen = dialog->parentWidget()) {
        screen->show();
        screen->activateWindow();
    }
    dialog->hide();
    dialog->deleteLater();
}
