#pragma once
// The Printer over the Qt page linked into the program that uses it: the
// printer module itself, and the tests and benchmarks that print for real.

#include "printing/Printout.h"

class LinkedPrinter final : public Printer {
public:
    PrintTarget defaultTarget(const QString& employeeName, const QString& printoutTitle) override;
    std::expected<QString, QString> run(const PrintTarget& target, const QString& jobName,
                                        const Printout& printout) override;
    std::expected<void, QString> preview(const PreviewRequest& request) override;
};
