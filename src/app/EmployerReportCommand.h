#pragma once
// The employer report without a window:
//   brenvik --employer-report FROM TO FILE.pch... [--pdf OUT.pdf | --csv OUT.csv]
//           [--schedule-b]
// A folder among the files stands for its .pch files. Without --pdf or --csv
// the report is printed on the default printer (a PDF in the documents
// folder when there is none). The saved rate settings are used, and without
// them the report is refused; no record is ever written.

#include "printing/Printout.h"

#include <QString>
#include <QStringList>
#include <optional>

// Whether the arguments ask for the employer report.
bool AsksForEmployerReport(int argc, char** argv);

// Runs it and gives the exit status: 0 on success, 1 when a date, the
// records, the rate settings, the output or the printing failed, 2 for a
// usage error, each
// failure with one line on standard error. A record that cannot be read is a
// line of the report's notes, and also one line on standard error.
// Printouts go through `printer`.
int RunEmployerReport(int argc, char** argv, Printer& printer);

// Why an output named `out` must not be written: it is one of `records`, or
// any other pay-year record or a record's backup (it would erase it).
// Nothing when it may be.
// `what` names the output in the message ("report", "wage file").
std::optional<QString> OutputReplacesARecord(const QString& out, const QStringList& records,
                                             const QString& what = QStringLiteral("report"));
