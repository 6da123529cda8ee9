#pragma once
// The employer report as CSV, with the conventions of the stub export:
// RFC 4180 quoting, UTF-8 with a byte-order mark, CR LF line ends. A header
// row, one row per employee, the totals row, then after an empty line the
// Form 941 worksheet, its note and the notes as label/value rows.

#include "calc/EmployerReport.h"

#include <QByteArray>

QByteArray EmployerReportCsv(const EmployerReport& report);
