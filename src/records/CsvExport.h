#pragma once
// The year's stubs as CSV for an accountant or a spreadsheet: a header row,
// then one row per stub, its fields in the order a stub reads (number,
// paycheck date, work days, salary basis by name, hours, rate, pay,
// withholdings, net check, leave), each under a name that says what it is,
// each hours field also as decimal hours, and the employee's name and Social
// Security number from the record's header once at the end. RFC 4180
// quoting (a cell with a semicolon or a tab quoted too), UTF-8 with a
// byte-order mark, CR LF line ends.

#include "records/Module1.h"

#include <QByteArray>
#include <QStringList>

QStringList CsvColumnNames();
// One CSV row of `cells`, ended by CR LF. A cell holding a comma, semicolon,
// tab, quote or line break is quoted, its quotes doubled (RFC 4180). A text
// cell that begins as a formula would (=, +, -, @, tab, carriage return)
// gets a leading apostrophe; a cell that is a plain number (-10.00) does not.
void AppendCsvRow(QString& out, const QStringList& cells);
// The CSV text as the file holds it: UTF-8 after a byte-order mark, so that
// spreadsheet programs read the accents right.
QByteArray CsvFileBytes(const QString& text);
QByteArray ExportStubsCsv(const Module1& record);
