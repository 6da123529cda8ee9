/*
 * Hands each call on to a Printer that comes from a shared library loaded at run time. loaded()
 * makes the search and keeps its outcome, a printer or the reason there is none, and the three
 * methods ask it before anything else.
 */
#include "printing/ModulePrinter.h"

#include "printing/PrinterModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace {

struct LoadedPrinter {
    Printer* printer = nullptr;
    QString failure; // why the module could not be loaded
};

// The static is set once, by the first call. A failure is kept as well, so a module put in place
// later is found only after a restart.
const LoadedPrinter& loaded() {
    static const LoadedPrinter module = [] {
        LoadedPrinter result;
        const QDir programFolder(QCoreApplication::applicationDirPath());
        QStringList reasons;
        for (const QString& folder :
             {programFolder.path(),
              programFolder.filePath(QStringLiteral(BRENVIK_PRINTER_MODULE_FOLDER))}) {
            // QLibrary adds the platform's prefix and suffix to the name. Its destructor does not
            // unload the library, so the printer stays valid after this object is gone.
            QLibrary library(QDir(folder).filePath(QStringLiteral("brenvik-printer")));
            const auto entry =
                reinterpret_cast<PrinterEntry>(library.resolve(BRENVIK_PRINTER_ENTRY));
            if (entry) {
                result.printer = entry();
                return result;
            }
            reasons << library.errorString();
        }
        result.failure =
            QStringLiteral("Printing is not available: Brenvik's printer module could not be "
                           "loaded (%1).")
                .arg(reasons.join(QStringLiteral("; ")));
        return result;
    }();
    return module;
}

} // namespace

PrintTarget ModulePrinter::defaultTarget(const QString& employeeName,
                                         const QString& printoutTitle) {
    if (Printer* printer = loaded().printer)
        return printer->defaultTarget(employeeName, printoutTitle);
    // This method has no way to return an error, so it gives a target made without a printer name.
    return PrintTargetFor(QString(), employeeName, printoutTitle);
}

std::expected<QString, QString>
ModulePrinter::run(const PrintTarget& target, const QString& jobName, const Printout& printout) {
    const LoadedPrinter& module = loaded();
    if (!module.printer)
        return std::unexpected(module.failure);
    return module.printer->run(target, jobName, printout);
}

std::expected<void, QString> ModulePrinter::preview(const PreviewRequest& request) {
    const LoadedPrinter& module = loaded();
    if (!module.printer)
        return std::unexpected(module.failure);
    return module.printer->preview(request);
}
