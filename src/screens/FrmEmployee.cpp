#include "FrmEmployee.h"

#include "ControlTable.h"
#include "ScreenFlow.h"

// The window frame only; its controls and handlers are still to come.
FrmEmployee::FrmEmployee(ScreenContext& context, ScreenFlow& flow)
    : context_(context), flow_(flow) {
    SetUpFixedWindow(this, QStringLiteral("Employee General Information"), 9990, 3900,
                     {"MS Sans Serif", 9.75, true});
}
