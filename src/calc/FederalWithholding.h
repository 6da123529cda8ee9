#pragma once
// Federal income tax withholding from the employee's Form W-4 by the
// percentage method for automated payroll systems of IRS Publication 15-T
// (2026), Worksheet 1A, lines 1a to 4b, for a 2020-or-later and a
// 2019-or-earlier W-4 alike. Every line is exact; the one rounding is of line
// 4b, to cents, half away from zero.

#include "calc/PaystubEntries.h"
#include "records/DeductionKinds.h"
#include "records/W4Form.h"
#include "records/WithholdingTables.h"

#include <QDate>
#include <QString>
#include <expected>
#include <optional>
#include <vector>

struct WithholdingLine {
    QString line;  // "1a" ... "4b"; empty for a note
    QString label; // in the worksheet's words
    QString figure;
};

struct WithholdingWorksheet {
    std::vector<WithholdingLine> lines;
    Exact amount; // what to withhold this pay period, in whole cents
    bool lowered = false;
};

// The figures of Worksheet 1A's lines, exact.
struct WithholdingFigures {
    Exact wages, periods, annual; // 1a, 1b, 1c
    Exact line1e, line1g, line1h; // 2020 or later (1d, 1f from the W-4)
    Exact allowances, line1k;     // 2019 or earlier (1j, 1k)
    Exact adjusted;               // 1i or 1l, and 2a
    TaxBracket row;               // 2b, 2c, 2d
    Exact line2e, line2f, line2g, line2h;
    Exact credits, line3b, line3c; // 3a, 3b, 3c
    Exact worksheetAmount;         // 3c + 4a, rounded to cents
    Exact amount;                  // line 4b: after the limit, if any
    bool lowered = false;
};

// Worksheet 1A for `wages`, the taxable wages of the pay period (line 1a),
// with the year's `tables`. `leftAfterFica`, when given, is what is left of
// the gross after Social Security and Medicare: the withholding never
// exceeds it.
WithholdingFigures FigureWithholdingLines(const W4& w4, const Exact& wages,
                                          const WithholdingTables& tables,
                                          std::optional<Exact> leftAfterFica = std::nullopt);

// The same worksheet line by line, in its words: each line, its label and
// figure, 4b last; a note says when the amount was lowered to the limit.
WithholdingWorksheet FigureWithholding(const W4& w4, const Exact& wages,
                                       const WithholdingTables& tables,
                                       std::optional<Exact> leftAfterFica = std::nullopt);

// The W-4 in fields 34 to 40 of the paystub entries.
StubW4 W4OfEntries(const PaystubEntries& entries);
// Stores a W-4 into fields 34 to 40 of the entries.
void SetW4OfEntries(PaystubEntries& entries, const W4& w4);

// The tax year of a stub: that of its paycheck date, or the message that
// the date is not one.
std::expected<int, QString> TaxYearOf(const PaystubEntries& entries, QDate today);

// The taxable wages of the stub on screen, line 1a: its gross salary
// (housing allowed is not wages) less every other withholding that
// `deductions` takes before tax, never below zero.
Exact StubTaxableWages(const PaystubEntries& entries, const DeductionKinds& deductions);

// The worksheet of the stub on screen: line 1a is its taxable wages, and the
// limit is the gross less the Social Security and Medicare the entries hold.
WithholdingWorksheet FigureStubWithholding(const W4& w4, const PaystubEntries& entries,
                                           const WithholdingTables& tables,
                                           const DeductionKinds& deductions);
// Its line 4b alone, as Calculate needs it.
Exact StubWithholding(const W4& w4, const PaystubEntries& entries, const WithholdingTables& tables,
                      const DeductionKinds& deductions);

// "Figured from the W-4 (2026 tables)".
QString FiguredFromW4Note(int year);
