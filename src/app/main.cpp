// Brenvik: payroll for a small employer, one pay-year record per employee.

#include "CommandLine.h"
#include "ControlTable.h"
#include "FrmPayroll.h"
#include "IdleReport.h"
#include "Module1.h"
#include "QtSeams.h"
#include "RateSettings.h"
#include "ScreenContext.h"
#include "ScreenFlow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = RunCommandLine(argc, argv))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brenvik"));
    QApplication::setApplicationDisplayName(QStringLiteral("Brenvik"));
    QApplication::setApplicationVersion(QStringLiteral("1.8"));
    // The program ends only through the main screen's Exit.
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterFontSubstitutes();

    // The one record state and the live rate values of this run.
    Module1 record;
    RateValues rates;
    QtFileDialog fileDialog;
    QtMessageBoxes messages;
    ScreenContext context{record, rates, fileDialog, messages};

    ScreenFlow flow(context);
    flow.start();
    EndWhenIdleForBenchmark(flow.mainScreen());
    return QApplication::exec();
}
