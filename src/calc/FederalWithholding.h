#pragma once
// Federal income tax withholding from the employee's Form W-4 by the
// percentage method for automated payroll systems of IRS Publication 15-T
// (2026), Worksheet 1A, lines 1a to 4b, for a 2020-or-later and a
// 2019-or-earlier W-4 alike. Every line is exact; the one rounding is of line
// 4b, to cents, half away from zero.

#include "calc/PaystubEntries.h"
#include "records/W4Form.h"
#include "records/WithholdingTables.h"

#include <QDate>
#include <QString>
#include <expected>
#include <optional>
#include <vector>

struct WorksheetLine {
    QString line;  // "1a" ... "4b"; empty for a note
    QString label; // in the worksheet's words
    QString figure;
};

struct Worksheet {
    std::vector<WorksheetLine> lines;
    Exact amount; // what to withhold this pay period, in whole cents
    bool lowered = false;
};

// Worksheet 1A for `wages`, the taxable wages of the pay period (line 1a),
// with the year's `tables`. `leftAfterFica`, when given, is what is left of
// the gross after Social Security and Medicare: the withholding never
// exceeds it, and the worksheet says so when it is lowered to it.
Worksheet FigureWithholding(const W4& w4, const Exact& wages, const WithholdingTables& tables,
                            std::optional<Exact> leftAfterFica = std::nullopt);

// The W-4 in fields 34 to 40 of the paystub entries.
StubW4 W4OfEntries(const PaystubEntries& entries);
// Stores a W-4 into fields 34 to 40 of the entries.
void SetW4OfEntries(PaystubEntries& entries, const W4& w4);

// The tax year of a stub: that of its paycheck date, or the message that
// the date is not one.
std::expected<int, QString> TaxYearOf(const PaystubEntries& entries, QDate today);

// The worksheet of the stub on screen: line 1a is its gross salary (housing
// allowed is not wages), and the limit is the gross less the Social Security
// and Medicare the entries hold.
Worksheet FigureStubWithholding(const W4& w4, const PaystubEntries& entries,
                                const WithholdingTables& tables);

// "Figured from the W-4 (2026 tables)".
QString FiguredFromW4Note(int year);
