#pragma once
// What the paystub and the summary print alike: the labels of their money
// lines and the stub fields behind them.

#include "Module1.h"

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
