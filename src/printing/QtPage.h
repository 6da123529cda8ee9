#pragma once
// The page that reaches paper: a TextPage painted with Qt on a printer queue or
// into a PDF file, in inches, with the font the printouts name ("Courier New",
// which fontconfig resolves to the metric-compatible Liberation Mono).

#include "printing/Printout.h"
#include "printing/TextPage.h"

#include <QString>
#include <expected>
#include <memory>

// A PDF page is US Letter with half-inch margins all round: a whole number of
// columns at both sizes the printouts use (6 at 10 points, 5 at 12).
constexpr double kPdfMarginInches = 0.5;

class QPrinter;

// On a printer every document is a print job of its own. Into a PDF file every
// document is one page, and the file is written whole (through a safe save)
// when the printout is finished, so a failure never leaves half a file. On a
// print preview's printer every document is one page of the preview.
class QtPage final : public TextPage {
public:
    QtPage(PrintTarget target, QString jobName);
    // The pages of a print preview, painted on the preview's printer.
    explicit QtPage(QPrinter& preview);
    ~QtPage() override;

    // Ends the printout. Gives what to tell the user: the empty text when the
    // pages went to the printer (or nothing was printed), the notice naming the
    // file when a PDF stands in for the printer; or the failure.
    std::expected<QString, QString> finish();

protected:
    std::expected<void, QString> beginDocument() override;
    void drawText(const QString& text, qsizetype column, double top, const PageFont& font) override;
    void drawFormText(const FormText& text) override;
    void drawFormLine(const FormLine& line) override;
    void drawFormBox(const FormBox& box) override;
    double lineHeight(const PageFont& font) override;
    std::expected<void, QString> finishDocument() override;
    std::expected<void, QString> beginNextPage() override;

private:
    std::expected<void, QString> beginPreviewPage();

    struct Devices;
    PrintTarget target_;
    QString jobName_;
    std::unique_ptr<Devices> devices_;
};

// The printer a print preview paints on, laid out as the pages for `target`
// will be: the printer's own paper and margins, or the PDF's page. Fails when
// the target's printer is not set up.
std::expected<std::unique_ptr<QPrinter>, QString> PreviewPrinterFor(const PrintTarget& target);
