#pragma once
// What the print dialogs (print stub, summary, employer reports) share:
// their window over the screen under them, Escape as Exit, printing and the
// print preview through the context's Printer with what it has to say shown,
// and their closing step.

#include "printing/Printout.h"

#include <QString>
#include <functional>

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

// Save PDF . . . of a print dialog, offering the name of the PDF that stands
// in for a missing printer; true when the PDF was saved.
using SavePdf = std::function<bool(const QString& proposedPath)>;

// Shows the job's pages in the print preview over `window`, laid out on the
// default printer's paper (the PDF's page when there is none). Its print
// button prints them as PrintAndTell does; when no default printer is set up
// it reads "Save PDF . . ." and runs `savePdf` (SavePdfAndTell when none is
// given). What the preview cannot show is said. True when the pages were
// printed or saved from the preview, which has then closed.
bool PreviewAndTell(ScreenContext& context, const PrintJob& job, QWidget* window,
                    const SavePdf& savePdf = {});

// Save PDF . . . of a print dialog: asks where, offering `proposedPath`, and
// writes the job's PDF there (never over the record) and says where it went.
// True when it was saved.
bool SavePdfAndTell(ScreenContext& context, const PrintJob& job, const QString& proposedPath);

// The dialog's closing step: its parent screen made visible, the dialog
// destroyed once the event that closes it has run to its end.
void CloseDialogOverScreen(QWidget* dialog);
