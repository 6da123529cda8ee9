// The entry of libbrenvik-printer.so: the Qt page's functions for the
// program that loaded it.

#include "PrinterModule.h"

#include <QPrinterInfo>

extern "C" Q_DECL_EXPORT const PrinterFunctions* BrenvikPrinterFunctions() {
    static const PrinterFunctions functions{[] { return QPrinterInfo::defaultPrinterName(); },
                                            RunPrintout};
    return &functions;
}
