#pragma once
// What the two print dialogs (print stub, summary) share: their window over
// the paystub screen, Escape as Exit, printing through the context's Printer
// with what it has to say shown, and their closing step.

#include "printing/Printout.h"

#include <QString>

class QWidget;
struct ScreenContext;

// A dialog window of its parent screen, window-modal, with a close button
// and no other control box, in MS Sans Serif 12 bold, `widthTwips` by
// `heightTwips`.
void SetUpDialogOverScreen(QWidget* dialog, const QString& caption, int widthTwips,
                           int heightTwips);

// Escape in the dialog clicks its Exit button (CmdExit).
void ExitOnEscape(QWidget* dialog);

// Runs the job on the default printer (the PDF file named after its owner
// and title when there is none) and shows what the printer has to say (where
// a PDF went, or what failed). True when it was printed.
bool PrintAndTell(ScreenContext& context, const PrintJob& job);

// The dialog's closing step: its parent screen made visible, the dialog
// destroyed once the event that closes it has run to its end.
void CloseDialogOverScreen(QWidget* dialog);
