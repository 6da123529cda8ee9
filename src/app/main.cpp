// Brenvik: payroll for a small employer, one pay-year record per employee.

#include "Module1.h"
#include "RateSettings.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("brenvik"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.8"));

    Module1 record;
    RateValues rates;
    LoadRateSettings(rates);

    QTextStream(stdout) << "Brenvik 1.8: rate settings read from " << RateSettingsPath() << "\n"
                        << "The screens are not built yet.\n";
    return record.StubCount;
}
