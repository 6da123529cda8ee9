// Brenvik: payroll for a small employer, one pay-year record per employee.

#include "BoxFrames.h"
#include "CommandLine.h"
#include "ControlTable.h"
#include "IdleReport.h"
#include "Module1.h"
#include "QtSeams.h"
#include "RateSettings.h"
#include "ScreenContext.h"
#include "ScreenFlow.h"

#include <QApplication>
#include <QFileInfo>
#include <optional>

namespace {

// The record named on the command line, `brenvik FILE.pch`, as the file
// manager passes it for a double-click: the first argument that is not an
// option, made absolute as the file dialog would give it.
std::optional<QString> RecordArgument() {
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        if (!argument.startsWith(u'-'))
            return QFileInfo(argument).absoluteFilePath();
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = RunCommandLine(argc, argv))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brenvik"));
    // No display name: Qt would append it to every window title, and each
    // title is its window's caption alone (message boxes are titled
    // "Brenvik" by their own seam).
    QApplication::setApplicationVersion(QStringLiteral("1.8"));
    // The program ends only through the main screen's Exit.
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterFontSubstitutes();
    KeepTextBoxPanels();

    // The one record state and the live rate values of this run.
    Module1 record;
    RateValues rates;
    QtFileDialog fileDialog;
    QtMessageBoxes messages;
    ScreenContext context{record, rates, fileDialog, messages};

    ScreenFlow flow(context);
    EndWhenIdleForBenchmark();
    if (const std::optional<QString> named = RecordArgument())
        flow.startWithRecord(*named);
    else
        flow.start();
    return QApplication::exec();
}
