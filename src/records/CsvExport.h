#pragma once
// The year's stubs as CSV for an accountant or a spreadsheet: a header row,
// then one row per stub with every stored field 1 to 33 under a name that
// says what it is, each hours field also as decimal hours, and the employee's
// name and Social Security number from the record's header. RFC 4180
// quoting, UTF-8 with a byte-order mark, CR LF line ends.

#include "Module1.h"

#include <QByteArray>
#include <QStringList>

QStringList CsvColumnNames();
QByteArray ExportStubsCsv(const Module1& record);
