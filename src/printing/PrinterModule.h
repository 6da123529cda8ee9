#pragma once
// The Qt page as a module of its own, libbrenvik-printer.so, which the
// program loads the first time it prints. Qt's print support library (and
// what it loads) then costs nothing until something is printed: linked into
// the program it took a third of a megabyte of memory and part of every
// start-up.

#include "QtPage.h"

// What the module gives the program.
struct PrinterFunctions {
    // The name of the system's default printer, empty when none is set up.
    QString (*defaultPrinterName)();
    // RunPrintout of the Qt page.
    std::expected<QString, QString> (*runPrintout)(const PrintTarget& target,
                                                   const QString& jobName,
                                                   const Printout& printout);
};

// The one function the module exports, by this name.
#define BRENVIK_PRINTER_ENTRY "BrenvikPrinterFunctions"
using PrinterEntry = const PrinterFunctions* (*)();
