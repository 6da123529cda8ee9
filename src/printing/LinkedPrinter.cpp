/*
 * Draws a printout onto a Qt page or into a preview window, each built anew for its call, so
 * nothing is kept from one job to the next.
 */
#include "printing/LinkedPrinter.h"

#include "printing/PrintPreview.h"
#include "printing/QtPage.h"

#include <QPrinterInfo>

PrintTarget LinkedPrinter::defaultTarget(const QString& employeeName,
                                         const QString& printoutTitle) {
    return PrintTargetFor(QPrinterInfo::defaultPrinterName(), employeeName, printoutTitle);
}

std::expected<QString, QString>
LinkedPrinter::run(const PrintTarget& target, const QString& jobName, const Printout& printout) {
    QtPage page(target, jobName);
    // A failed printout returns before finish(), so the page is finished only after the whole
    // printout succeeded.
    if (auto printed = printout(page); !printed)
        return std::unexpected(printed.error());
    return page.finish();
}

std::expected<void, QString> LinkedPrinter::preview(const PreviewRequest& request) {
    auto printer = PreviewPrinterFor(request.target);
    if (!printer)
        return std::unexpected(printer.error());
    PrintPreview shown(request, std::move(*printer));
    // The pages are drawn before the window runs, so a drawing failure reaches the caller as an
    // error.
    if (auto drawn = shown.drawPages(); !drawn)
        return drawn;
    shown.exec();
    return {};
}
