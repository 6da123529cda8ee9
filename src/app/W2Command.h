#pragma once
// The year's wage statements without a window:
//   brenvik --w2 YEAR FILE.pch|FOLDER... [--pdf OUT.pdf] [--efw2 OUT.txt]
//           [--employer FILE.ini]
// --efw2 writes the SSA's electronic wage file (EFW2) of the year; --pdf is
// the W-2 copies on plain paper. A folder stands for its .pch files; the
// employer file is employer.ini beside the rate settings unless --employer
// names another. No record is ever written.

#include "printing/Printout.h"

// Whether the arguments ask for the wage statements.
bool AsksForWageStatements(int argc, char** argv);

// Runs it and gives the exit status: 0 on success; 1 when the year, the
// records or an output failed, or when the statements have a problem the
// SSA would reject the file for (each problem one line on standard error;
// no wage file is written, and the copies are written marked "Draft"); 2 for
// a usage error. The copies go through `printer`.
int RunWageStatements(int argc, char** argv, Printer& printer);
