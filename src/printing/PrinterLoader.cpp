// The program's side of the printer module: DefaultPrintTarget and
// RunPrintout load libbrenvik-printer.so the first time they are needed,
// from beside the program (the build tree) or from the library folder it is
// installed with, and hand over to it.

#include "PrinterModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace {

struct LoadedPrinter {
    const PrinterFunctions* functions = nullptr;
    QString failure; // why the module could not be loaded
};

const LoadedPrinter& printer() {
    static const LoadedPrinter loaded = [] {
        LoadedPrinter result;
        const QDir programFolder(QCoreApplication::applicationDirPath());
        QStringList reasons;
        for (const QString& folder :
             {programFolder.path(),
              programFolder.filePath(QStringLiteral(BRENVIK_PRINTER_MODULE_FOLDER))}) {
            QLibrary module(QDir(folder).filePath(QStringLiteral("brenvik-printer")));
            const auto entry =
                reinterpret_cast<PrinterEntry>(module.resolve(BRENVIK_PRINTER_ENTRY));
            if (entry) {
                result.functions = entry();
                return result;
            }
            reasons << module.errorString();
        }
        result.failure =
            QStringLiteral("Printing is not available: Brenvik's printer module could not be "
                           "loaded (%1).")
                .arg(reasons.join(QStringLiteral("; ")));
        return result;
    }();
    return loaded;
}

} // namespace

PrintTarget DefaultPrintTarget(const QString& employeeName, const QString& printoutTitle) {
    const LoadedPrinter& p = printer();
    const QString defaultPrinter = p.functions ? p.functions->defaultPrinterName() : QString();
    return PrintTargetFor(defaultPrinter, employeeName, printoutTitle);
}

std::expected<QString, QString> RunPrintout(const PrintTarget& target, const QString& jobName,
                                            const Printout& printout) {
    const LoadedPrinter& p = printer();
    if (!p.functions)
        return std::unexpected(p.failure);
    return p.functions->runPrintout(target, jobName, printout);
}
