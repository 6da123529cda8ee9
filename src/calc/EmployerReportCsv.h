#pragma once
// The employer report as CSV, with the conventions of the stub export:
// RFC 4180 quoting, UTF-8 with a byte-order mark, CR LF line ends. A header
// row, one row per employee, the totals row, then after an empty line the
// Form 941 worksheet with its notes under their lines and the report's notes
// as label/value rows, and, when it is asked for, Schedule B (Form 941)
// after a further empty line.

#include "calc/EmployerReport.h"

#include <QByteArray>

QByteArray EmployerReportCsv(const EmployerReport& report);
