#pragma once
// Printing without a window, for archives and batch runs:
//   brenvik --print-stub N FILE.pch [--pdf OUT.pdf]
//   brenvik --print-summary FILE.pch [FROM TO] [--pdf OUT.pdf]
//   brenvik --export-csv FILE.pch [OUT.csv]   (the stubs as CSV, for an accountant)
//   brenvik --employer-report FROM TO FILE.pch... [--pdf OUT.pdf | --csv OUT.csv]
//     (EmployerReportCommand.h)
// the usual --help and --version, and the window program, `brenvik [FILE.pch]`.

#include "printing/Printout.h"

#include <QString>
#include <optional>

// What the program was started for.
struct StartRequest {
    // A command-line run that has ended: 0 on success, 1 when an argument, the
    // record or the printing failed, 2 for a usage error, each failure with one
    // line on standard error.
    std::optional<int> exitStatus;
    // Otherwise the windows open, on this record when one was named (made
    // absolute, as the file dialog would give it).
    std::optional<QString> record;
};

// Reads the arguments before any Qt application exists (Qt's own options,
// such as -style, are left to the windows) and runs the command-line form they
// ask for. An unknown option or a stray argument is a usage error, for the
// windows too.
// Printouts go through `printer`.
StartRequest RunCommandLine(int argc, char** argv, Printer& printer);
