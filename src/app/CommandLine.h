#pragma once
// Printing without a window, for archives and batch runs:
//   brenvik --print-stub N FILE.pch [--pdf OUT.pdf]
//   brenvik --print-summary FILE.pch [FROM TO] [--pdf OUT.pdf]
//   brenvik --export-csv FILE.pch [OUT.csv]   (the stubs as CSV, for an accountant)
//   brenvik --employer-report FROM TO FILE.pch... [--pdf OUT.pdf | --csv OUT.csv]
//     (EmployerReportCommand.h)
// and the usual --help and --version.

#include <optional>

// Runs the command-line form that the arguments ask for and gives its exit
// status: 0 on success, 1 when an argument, the record or the printing
// failed, 2 for a usage error, each failure with one line on standard error.
// Gives nothing when the arguments ask for no such form, so the program
// opens its windows.
std::optional<int> RunCommandLine(int argc, char** argv);
