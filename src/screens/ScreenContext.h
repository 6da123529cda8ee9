#pragma once
// What every window works on: the one record state, the live rate values,
// the platform seams, the clock and the user guide. Created once by the
// application (or by a test) and passed by reference; no window owns any of
// it.

#include "printing/Printout.h"
#include "records/DeductionKinds.h"
#include "records/Module1.h"
#include "records/RateSettings.h"
#include "records/Seams.h"
#include "records/WithholdingTables.h"
#include "screens/QuestionBoxes.h"
#include "screens/UserGuide.h"

#include <QDate>
#include <functional>

struct ScreenContext {
    Module1& record;
    RateValues& rates;
    FileDialog& fileDialog;
    QuestionBoxes& messages;
    // Where the printouts go: the default printer (a PDF file in its place
    // when there is none); tests print on a recording page.
    Printer& printer;
    // Today's date, for dates typed without a year and the adjustment-date notice.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // The user guide that F1 opens: the application's is the installed one;
    // a test's names its own folder and records the pages asked for.
    UserGuide guide = {};
    // The federal withholding tables, each year's file read once.
    WithholdingTableStore tables{};
    // Which other withholdings are taken before tax, read once from the
    // employer file when the main screen loads (none when it cannot be
    // read) and kept up to date by the Deductions dialog; Calculate reads
    // them here, as it reads the rate values.
    DeductionKinds deductions = {};
};
