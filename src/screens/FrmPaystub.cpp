#include "FrmPaystub.h"

#include "ControlTable.h"
#include "ScreenFlow.h"

// The window frame only; its controls and handlers are still to come.
FrmPaystub::FrmPaystub(ScreenContext& context, ScreenFlow& flow) : context_(context), flow_(flow) {
    SetUpFixedWindow(this, QStringLiteral("Paystub information"), 15300, 11115,
                     {"MS Sans Serif", 13.5, false});
}
