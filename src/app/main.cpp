// Brenvik: payroll for a small employer, one pay-year record per employee.

#include "app/CommandLine.h"
#include "app/PlatformStart.h"
#include "app/StartupBenchmarkHook.h"
#include "printing/ModulePrinter.h"
#include "records/Module1.h"
#include "records/OutputFile.h"
#include "records/RateSettings.h"
#include "screens/BoxFrames.h"
#include "screens/ControlTable.h"
#include "screens/QtSeams.h"
#include "screens/ScreenContext.h"
#include "screens/ScreenFlow.h"

#include <QApplication>
#include <optional>

int main(int argc, char* argv[]) {
    HoldClosedStandardStreams();
    // The printouts of the command line and of the windows go the same way.
    ModulePrinter printer;
    const StartRequest request = RunCommandLine(argc, argv, printer);
    if (request.exitStatus)
        return *request.exitStatus;
    std::optional<QApplication> app;
    {
        // Without a display the windows cannot open: one line says so.
        const PlatformStartGuard guard(QStringLiteral("Could not open Brenvik's windows"));
        app.emplace(argc, argv);
    }
    QApplication::setApplicationName(QStringLiteral("brenvik"));
    // No display name: Qt would append it to every window title, and each
    // title is its window's caption alone (message boxes are titled
    // "Brenvik" by their own seam).
    QApplication::setApplicationVersion(QStringLiteral("1.8"));
    // The program ends only through the main screen's Exit.
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterFontSubstitutes();
    InstallTextBoxPanelCache();

    // The one record state and the live rate values of this run.
    Module1 record;
    RateValues rates;
    QtFileDialog fileDialog;
    QtMessageBoxes messages;
    ScreenContext context{record, rates, fileDialog, messages, printer};
    context.guide = InstalledUserGuide();

    ScreenFlow flow(context);
    EndWhenIdleForBenchmark();
    if (request.record)
        flow.startWithRecord(*request.record);
    else
        flow.start();
    return QApplication::exec();
}
