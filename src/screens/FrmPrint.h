#pragma once
// The print-stub dialog: prints the stub on the paystub screen, with its
// year-to-date totals, in as many copies as the user asks. It opens over the
// paystub screen and blocks that screen until it closes itself.

#include "QtPage.h"

#include <QWidget>

class PaystubEntries;
struct ScreenContext;

class FrmPrint : public QWidget {
    Q_OBJECT
public:
    FrmPrint(ScreenContext& context, const PaystubEntries& entries, QWidget* paystubScreen);

protected:
    // The dialog closes only through its own buttons.
    void closeEvent(QCloseEvent* event) override;

private:
    void printPaystub();
    void unload();

    ScreenContext& context_;
    const PaystubEntries& entries_;
};

// What the two print dialogs share: a dialog window of its parent screen,
// window-modal, without a control box, in MS Sans Serif 12 bold.
void SetUpPrintDialog(QWidget* dialog, const QString& caption, int widthTwips, int heightTwips);
// Escape in the dialog clicks its Exit button (CmdExit).
void ExitOnEscape(QWidget* dialog);
// Runs a printout through the context's print destination and shows what the
// printing layer has to say (where a PDF went, or what failed). Gives whether
// the printout was made.
bool ShowPrintoutMessages(ScreenContext& context, const QString& printoutTitle,
                          const Printout& printout);
// The dialog's closing step: its parent screen made visible, the dialog destroyed
// once the event that closes it has run to its end.
void UnloadPrintDialog(QWidget* dialog);
