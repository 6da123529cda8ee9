#include "FrmPayroll.h"

#include "ControlTable.h"
#include "ScreenFlow.h"

// The window frame only; its controls and handlers are still to come.
FrmPayroll::FrmPayroll(ScreenContext& context, ScreenFlow& flow) : context_(context), flow_(flow) {
    SetUpFixedWindow(this, QStringLiteral("Payroll Processing"), 9165, 9240, {"Arial", 12, false});
}
