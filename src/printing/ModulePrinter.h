#pragma once
// The program's Printer: it loads the printer module, libbrenvik-printer.so,
// the first time it is needed, from beside the program (the build tree) or
// from the library folder it is installed with, and hands over to the
// module's LinkedPrinter. When the module cannot be loaded, every printout
// fails with a message that says why, and the default target is a PDF file.

#include "printing/Printout.h"

class ModulePrinter final : public Printer {
public:
    PrintTarget defaultTarget(const QString& employeeName, const QString& printoutTitle) override;
    std::expected<QString, QString> run(const PrintTarget& target, const QString& jobName,
                                        const Printout& printout) override;
    std::expected<void, QString> preview(const PreviewRequest& request) override;
};
