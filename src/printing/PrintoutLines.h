#pragma once
// The labels of the paystub and the summary, with the stub fields behind
// them: first what both print alike, then each printout's own lines.

#include "records/Module1.h"

#include <array>

struct LabeledField {
    StubField field;
    const char* label;
};

inline constexpr const char* kGrossSalaryLabel = "            Gross Salary ";
inline constexpr const char* kHousingAllowanceLabel = "       Housing Allowance ";

// The four taxes, in the order both printouts list them.
inline constexpr std::array<LabeledField, 4> kTaxLines = {{
    {SSwithheld, "         Social Security "},
    {MedWithheld, "                Medicare "},
    {FedTax, "           Federal Taxes "},
    {StateTax, "             State Taxes "},
}};

// The other withholdings: each amount with the field holding its label, from
// withholding 1 to 4 (the paystub's order; the summary lists them backwards).
struct Withholding {
    StubField amount;
    StubField label;
};
inline constexpr std::array<Withholding, 4> kWithholdings = {{
    {Amount1, Holder1},
    {Amount2, Holder2},
    {Amount3, Holder3},
    {Amount4, Holder4},
}};

// The paystub's own lines: the money lines after the withholdings, and the
// leave block.
inline constexpr const char* kDeductionsTotaledLabel = "      Deductions totaled ";
inline constexpr const char* kNetSalaryLabel = "              Net Salary ";
inline constexpr const char* kNetCheckLabel = "               Net Check ";
inline constexpr const char* kLeaveAtPeriodStartLabel = "   Leave at period start ";
inline constexpr const char* kLeaveEarnedLabel = "            Leave earned ";
inline constexpr const char* kLeaveUsedLabel = "              Leave Used ";
inline constexpr const char* kHolidayUsedLabel = "            Holiday Used ";
inline constexpr const char* kTotalSalaryHoursLabel = "      Total Salary Hours ";
inline constexpr const char* kLeaveRemainingLabel = "         Leave Remaining ";
inline constexpr const char* kLeaveMaximumLabel = "           Leave Maximum ";
inline constexpr const char* kNominalHoursLabel = "  Nominal Hours per Week ";

// The summary's own lines: the net salary, the hours totals and the wages
// of the wage-base split.
inline constexpr const char* kNetSalaryPaidLabel = "         Net Salary Paid ";
inline constexpr std::array<LabeledField, 4> kSummaryHoursLines = {{
    {HoursWorked, "Total Hours Actually Worked "},
    {VacUsed, "           Leave Hours used "},
    {VacEarned, "         Leave Hours Earned "},
    {Holiday, "         Holiday Hours Used "},
}};
inline constexpr const char* kTaxableSocialSecurityWagesLabel = "Taxable Social Security wages ";
inline constexpr const char* kAdditionalMedicareLabel = "Additional medicare Tax amount ";
