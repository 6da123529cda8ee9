#pragma once
// The Qt page as a module of its own, libbrenvik-printer.so, which the
// program loads the first time it prints (ModulePrinter.h), so that Qt's
// print support library (and what it loads) costs nothing until something
// is printed (docs/PERFORMANCE.md has the figures).

#include "printing/Printout.h"

// The one function the module exports, by this name: the module's
// LinkedPrinter.
#define BRENVIK_PRINTER_ENTRY "BrenvikPrinter"
using PrinterEntry = Printer* (*)();
