#pragma once
// A what-if check of the federal withholding, for scripts and by hand:
//   brenvik --federal-withholding WAGES --year YEAR --periods N|weekly|...
//           --w4 2020 --status single|married-jointly|head-of-household
//           [--step2] [--step3 X] [--step4a X] [--step4b X] [--step4c X] [--exempt]
//   brenvik --federal-withholding WAGES --year YEAR --periods ...
//           --w4 2019 --status single|married|married-single-rate --allowances K
//           [--extra X] [--exempt]
// It prints Worksheet 1A line by line, the amount to withhold last.

// Whether the arguments ask for it.
bool AsksForFederalWithholding(int argc, char** argv);

// Runs it on a core application and gives the exit status: 0 with the
// worksheet on standard output, 1 when the year has no tables (or its table
// file is damaged), 2 for a usage error, each failure one line on standard
// error.
int RunFederalWithholding(int argc, char** argv);
