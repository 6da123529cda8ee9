#include "printing/LinkedPrinter.h"

#include "printing/QtPage.h"

#include <QPrinterInfo>

PrintTarget LinkedPrinter::defaultTarget(const QString& employeeName,
                                         const QString& printoutTitle) {
    return PrintTargetFor(QPrinterInfo::defaultPrinterName(), employeeName, printoutTitle);
}

std::expected<QString, QString>
LinkedPrinter::run(const PrintTarget& target, const QString& jobName, const Printout& printout) {
    QtPage page(target, jobName);
    if (auto printed = printout(page); !printed)
        return std::unexpected(printed.error());
    return page.finish();
}
