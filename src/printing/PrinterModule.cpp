// The entry of libbrenvik-printer.so: the Qt page's Printer for the program
// that loaded it.

#include "printing/PrinterModule.h"

#include "printing/LinkedPrinter.h"

extern "C" Q_DECL_EXPORT Printer* BrenvikPrinter() {
    static LinkedPrinter printer;
    return &printer;
}
