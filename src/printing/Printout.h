#pragma once
// The one way a printout reaches paper: a print target (a printer queue or a
// PDF file), a printout (the layout's statements on a TextPage), and a Printer
// that runs a printout on the page for a target. The program's Printer loads
// the Qt page as a module when it first prints (ModulePrinter.h); tests and
// benchmarks link the Qt page in (LinkedPrinter.h) or print on a recording
// page of their own.

#include "printing/TextPage.h"
#include "records/TextForms.h"

#include <QDate>
#include <QString>
#include <expected>
#include <functional>

class QWidget;

// Where a printout goes: a printer queue, or a PDF file when printerName is empty.
struct PrintTarget {
    QString printerName;
    QString pdfPath;
    bool insteadOfPrinter = false; // the PDF stands in for a missing default printer
};

// The printout's part of the name of the PDF file that stands in for a
// missing printer, saying what the page holds: a paystub by its paycheck
// date ("paystub 02-07-2014"; today's date when the paycheck date is not a
// date), a summary by its range ("summary 01-01-2014 to 03-31-2014") or
// "summary all stubs".
QString PaystubPdfTitle(const QString& paycheckDate, QDate today);
QString SummaryPdfTitle(bool allStubs, const QString& startDate, const QString& endDate,
                        QDate today);

// The default printer `defaultPrinter` when one is set up (its name is not
// empty); otherwise a new PDF file in the user's documents folder named after
// the employee and the printout's title, e.g. "John Doe paystub
// 01-31-2013.pdf" (" (2)" and so on when taken, a link included, so that no
// file is ever replaced). Control characters are left out of the name, and
// an employee name too long for the file system is cut to fit.
PrintTarget PrintTargetFor(const QString& defaultPrinter, const QString& employeeName,
                           const QString& printoutTitle);
// A printout named by the day it is made: `printoutName` and today's date.
PrintTarget PrintTargetFor(const QString& defaultPrinter, const QString& employeeName,
                           const QString& printoutName, QDate today);
PrintTarget PdfPrintTarget(const QString& path);

// A printout issues its page statements; it gives the page's failure, if any.
// A printout only reads the record it prints, so it draws the same pages
// however often it runs (a preview draws them again for every look).
using Printout = std::function<std::expected<void, QString>(TextPage&)>;

// A print job as the windows and the command line send it: whose printout it
// is (the employee or the employer), what its page holds ("paystub
// 02-07-2014", for the name of the PDF that stands in for a missing printer)
// and the printout itself, which reads the record until it has run.
struct PrintJob {
    QString owner;
    QString title;
    Printout printout;

    // The name of the print job in the printer's queue and in the PDF.
    QString jobName() const { return QStringLiteral("Brenvik ") + title; }
};

// A print preview of a job: its pages laid out for `target` (the default
// printer, or the PDF that stands in for it), over `window`, with one button
// that prints them, captioned `printLabel` ("Print", or "Save PDF . . ."),
// running `print` when clicked; the preview closes when that gives true.
// F1 in the preview runs `help` (the user guide's page on printing).
struct PreviewRequest {
    PrintJob job;
    PrintTarget target;
    QString printLabel;
    std::function<bool()> print;
    QWidget* window = nullptr;
    std::function<void()> help;
};

class Printer {
public:
    virtual ~Printer() = default;
    // The system's default printer for a printout of `printoutTitle` for the
    // employee named, or the PDF file that stands in for a missing one.
    virtual PrintTarget defaultTarget(const QString& employeeName,
                                      const QString& printoutTitle) = 0;
    // Runs `printout` on the page for `target` and finishes it: gives the
    // message to show afterwards (possibly empty, such as where a PDF went),
    // or what went wrong (the printout's own refusal or the page's failure).
    virtual std::expected<QString, QString> run(const PrintTarget& target, const QString& jobName,
                                                const Printout& printout) = 0;
    // Shows the pages of the request's job in a print preview, modal over its
    // window, until the user closes it (Escape, Close) or prints from it.
    // Fails, showing nothing, when the pages cannot be drawn or there are
    // none.
    virtual std::expected<void, QString> preview(const PreviewRequest& request) = 0;
};
