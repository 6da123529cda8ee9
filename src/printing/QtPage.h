#pragma once
// The page that reaches paper: a TextPage painted with Qt on a printer queue or
// into a PDF file, in inches, with the font the printouts name ("Courier New",
// which fontconfig resolves to the metric-compatible Liberation Mono).

#include "TextForms.h"
#include "TextPage.h"

#include <QDate>
#include <QString>
#include <expected>
#include <functional>
#include <memory>

// A PDF page is US Letter with half-inch margins all round: a whole number of
// columns at both sizes the printouts use (6 at 10 points, 5 at 12).
constexpr double kPdfMarginInches = 0.5;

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

// The system's default printer when one is set up; otherwise a new PDF file in
// the user's documents folder named after the employee and the printout's
// title, e.g. "John Doe paystub 01-31-2013.pdf" (" (2)" and so on when taken,
// so that no file is ever replaced).
PrintTarget DefaultPrintTarget(const QString& employeeName, const QString& printoutTitle);
// The same choice for a known default printer name (empty when none is set up).
PrintTarget PrintTargetFor(const QString& defaultPrinter, const QString& employeeName,
                           const QString& printoutTitle);
// A printout named by the day it is made: `printoutName` and today's date.
PrintTarget PrintTargetFor(const QString& defaultPrinter, const QString& employeeName,
                           const QString& printoutName, QDate today);
inline PrintTarget DefaultPrintTarget(const QString& employeeName, const QString& printoutName,
                                      QDate today) {
    return DefaultPrintTarget(employeeName, printoutName + u' ' + FormatDate(today));
}
PrintTarget PdfPrintTarget(const QString& path);

// On a printer every document is a print job of its own. Into a PDF file every
// document is one page, and the file is written whole (through a safe save)
// when the printout is finished, so a failure never leaves half a file.
class QtPage final : public TextPage {
public:
    QtPage(PrintTarget target, QString jobName);
    ~QtPage() override;

    // Ends the printout. Gives what to tell the user: the empty text when the
    // pages went to the printer (or nothing was printed), the notice naming the
    // file when a PDF stands in for the printer; or the failure.
    std::expected<QString, QString> finish();

protected:
    std::expected<void, QString> beginDocument() override;
    void drawText(const QString& text, qsizetype column, double top, const PageFont& font) override;
    double lineHeight(const PageFont& font) override;
    std::expected<void, QString> finishDocument() override;

private:
    struct Devices;
    PrintTarget target_;
    QString jobName_;
    std::unique_ptr<Devices> devices_;
};

using Printout = std::function<std::expected<void, QString>(TextPage&)>;

// Runs a printout on a QtPage for `target` and finishes it: gives the message
// to show afterwards (possibly empty), or what went wrong (the printout's own
// refusal, such as an out-of-range copy count, or the page's failure).
std::expected<QString, QString> RunPrintout(const PrintTarget& target, const QString& jobName,
                                            const Printout& printout);
