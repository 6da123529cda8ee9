#pragma once
// What the program knows of each stored field of a stub, in one table: its
// number and name, the paystub screen's box that shows it, its CSV column,
// its form, whether a new stub carries it over from the one before, whether
// the paystub sums it into its year-to-date column, and how the summary sums
// it. Every list of fields the program uses is read from this table.

#include "records/Module1.h"

#include <array>
#include <cstddef>

// The form of a field's text.
// W4 is a part of the employee's Form W-4, read and written by W4Form.h.
enum class FieldForm { Text, Amount, Hours, Date, Basis, W4 };

// How the summary sums a field: not at all, as money (a text with a colon
// counting as hours) or as hours.
enum class SummarySum { None, Money, Hours };

struct StubFieldRow {
    int field;
    const char* name;      // the name of the field in the record's own terms
    const char* box;       // the paystub screen's box; nullptr: none (the basis group)
    int csvPosition;       // the column of the CSV export, 1 after "Stub"; 0: none
    const char* csvColumn; // the column's name; nullptr: none
    FieldForm form;
    bool carried;    // copied from the last stub into a new one
    bool yearToDate; // summed into the paystub's year-to-date column
    SummarySum summary;
};

// clang-format off
inline constexpr std::array<StubFieldRow, kLastDataField> kStubFields = {{
    {Amount3,       "Amount3",       "TxtAmount3",       21, "Other Withholding 3 Amount", FieldForm::Amount, true,  true,  SummarySum::Money},
    {Holder3,       "Holder3",       "TxtHolder3",       20, "Other Withholding 3 For",    FieldForm::Text,   true,  false, SummarySum::None},
    {Amount2,       "Amount2",       "TxtAmount2",       19, "Other Withholding 2 Amount", FieldForm::Amount, true,  true,  SummarySum::Money},
    {Holder2,       "Holder2",       "TxtHolder2",       18, "Other Withholding 2 For",    FieldForm::Text,   true,  false, SummarySum::None},
    {Amount1,       "Amount1",       "TxtAmount1",       17, "Other Withholding 1 Amount", FieldForm::Amount, true,  true,  SummarySum::Money},
    {Holder1,       "Holder1",       "TxtHolder1",       16, "Other Withholding 1 For",    FieldForm::Text,   true,  false, SummarySum::None},
    {StateTax,      "StateTax",      "TxtStateTax",      15, "State Tax",                  FieldForm::Amount, false, true,  SummarySum::Money},
    {FedTax,        "FedTax",        "TxtFedTax",        14, "Federal Tax",                FieldForm::Amount, false, true,  SummarySum::Money},
    {MedWithheld,   "MedWithheld",   "TxtMedWithheld",   13, "Medicare Withheld",          FieldForm::Amount, false, true,  SummarySum::Money},
    {SSwithheld,    "SSwithheld",    "TxtSSwithheld",    12, "Social Security Withheld",   FieldForm::Amount, false, true,  SummarySum::Money},
    {HAllowed,      "HAllowed",      "TxtHAllowed",      11, "Housing Allowed",            FieldForm::Amount, true,  true,  SummarySum::Money},
    {SalAmount,     "SalAmount",     "TxtSalAmount",      9, "Gross Salary",               FieldForm::Amount, false, true,  SummarySum::Money},
    {HoursWorked,   "HoursWorked",   "TxtHoursWorked",    4, "Hours Worked",               FieldForm::Hours,  false, false, SummarySum::Hours},
    {PrevHours,     "PrevHours",     "TxtPrevHours",     25, "Leave at Period Start",      FieldForm::Hours,  false, false, SummarySum::None},
    {Holiday,       "Holiday",       "TxtHoliday",        6, "Holiday Hours Used",         FieldForm::Hours,  false, false, SummarySum::Hours},
    {VacMax,        "VacMax",        "TxtVacMax",        30, "Maximum Leave Hours",        FieldForm::Hours,  true,  false, SummarySum::None},
    {VacAllotted,   "VacAllotted",   "TxtVacAllotted",   26, "Leave Allotted per Period",  FieldForm::Hours,  true,  false, SummarySum::None},
    {VacEarned,     "VacEarned",     "TxtVacEarned",     27, "Leave Hours Earned",         FieldForm::Hours,  true,  false, SummarySum::Hours},
    {VacUsed,       "VacUsed",       "TxtVacUsed",       28, "Leave Hours Used",           FieldForm::Hours,  false, false, SummarySum::Hours},
    {VacLeft,       "VacLeft",       "TxtVacLeft",       29, "Leave Hours Available",      FieldForm::Hours,  false, false, SummarySum::None},
    {AssignedHours, "AssignedHours", "TxtAssignedHours",  7, "Assigned Hours per Week",    FieldForm::Hours,  true,  false, SummarySum::None},
    {Housing,       "Housing",       "TxtHousing",       10, "Housing",                    FieldForm::Amount, true,  false, SummarySum::None},
    {SalRate,       "SalRate",       "TxtSalRate",        8, "Salary Rate",                FieldForm::Amount, true,  false, SummarySum::None},
    {Paydate,       "Paydate",       "TxtPaydate",        1, "Paycheck Date",              FieldForm::Date,   false, false, SummarySum::None},
    {HireDate,      "HireDate",      "TxtHireDate",      31, "Hire Date",                  FieldForm::Date,   true,  false, SummarySum::None},
    // The stub's copies of the employee's name and number: the CSV takes
    // them once from the record's header instead.
    {SocSec,        "SocSec",        "TxtSocSec",         0, nullptr,                      FieldForm::Text,   true,  false, SummarySum::None},
    {EmployeeName,  "EmployeeName",  "TxtName",           0, nullptr,                      FieldForm::Text,   true,  false, SummarySum::None},
    {SalaryBasis,   "SalaryBasis",   nullptr,             3, "Salary Basis",               FieldForm::Basis,  true,  false, SummarySum::None},
    {OT,            "OT",            "TxtOT",             5, "Overtime Hours",             FieldForm::Hours,  false, false, SummarySum::None},
    {NetCheck,      "NetCheck",      "TxtNetCheck",      24, "Net Check",                  FieldForm::Amount, false, false, SummarySum::Money},
    {Amount4,       "Amount4",       "TxtAmount4",       23, "Other Withholding 4 Amount", FieldForm::Amount, true,  true,  SummarySum::Money},
    {Holder4,       "Holder4",       "TxtHolder4",       22, "Other Withholding 4 For",    FieldForm::Text,   true,  false, SummarySum::None},
    {Range,         "Range",         "TxtRange",          2, "Work Days Covered",          FieldForm::Text,   false, false, SummarySum::None},
    // The W-4 has no box of its own: the W-4 window edits it.
    {W4Form,        "W4Form",        nullptr,             0, nullptr,                      FieldForm::W4,     true,  false, SummarySum::None},
    {W4Flags,       "W4Flags",       nullptr,             0, nullptr,                      FieldForm::W4,     true,  false, SummarySum::None},
    {W4Periods,     "W4Periods",     nullptr,             0, nullptr,                      FieldForm::W4,     true,  false, SummarySum::None},
    {W4Credits,     "W4Credits",     nullptr,             0, nullptr,                      FieldForm::W4,     true,  false, SummarySum::None},
    {W4OtherIncome, "W4OtherIncome", nullptr,             0, nullptr,                      FieldForm::W4,     true,  false, SummarySum::None},
    {W4Deductions,  "W4Deductions",  nullptr,             0, nullptr,                      FieldForm::W4,     true,  false, SummarySum::None},
    {W4Extra,       "W4Extra",       nullptr,             0, nullptr,                      FieldForm::W4,     true,  false, SummarySum::None},
}};
// clang-format on

// The row of a data field, 1 to 40.
constexpr const StubFieldRow& StubFieldOf(int field) {
    return kStubFields[static_cast<std::size_t>(field - 1)];
}

namespace stub_fields {

template <typename Pick> consteval std::size_t countWhere(Pick pick) {
    std::size_t n = 0;
    for (const StubFieldRow& row : kStubFields)
        n += pick(row) ? 1 : 0;
    return n;
}

// The fields whose rows `Pick` picks, in field order.
template <auto Pick> consteval auto fieldsWhere() {
    std::array<int, countWhere(Pick)> fields{};
    std::size_t i = 0;
    for (const StubFieldRow& row : kStubFields)
        if (Pick(row))
            fields[i++] = row.field;
    return fields;
}

constexpr bool isHours(const StubFieldRow& row) {
    return row.form == FieldForm::Hours;
}
constexpr bool isCarried(const StubFieldRow& row) {
    return row.carried;
}
constexpr bool hasBox(const StubFieldRow& row) {
    return row.box != nullptr;
}
constexpr bool isW4(const StubFieldRow& row) {
    return row.form == FieldForm::W4;
}
constexpr bool isYearToDate(const StubFieldRow& row) {
    return row.yearToDate;
}
constexpr bool isSummedAsMoney(const StubFieldRow& row) {
    return row.summary == SummarySum::Money;
}

} // namespace stub_fields

// The hours fields, which the record reader puts into "h:mm" form.
inline constexpr auto kHoursFields = stub_fields::fieldsWhere<stub_fields::isHours>();
// The fields a new stub takes from the stub before it; field 14 (previous
// hours) besides takes field 20 (leave available).
inline constexpr auto kCarriedFields = stub_fields::fieldsWhere<stub_fields::isCarried>();
// The fields with a box on the paystub screen, each an entry of the stub on screen.
inline constexpr auto kEntryFields = stub_fields::fieldsWhere<stub_fields::hasBox>();
// The fields of the W-4, 34 to 40: entries of the stub on screen without a box.
inline constexpr auto kW4Fields = stub_fields::fieldsWhere<stub_fields::isW4>();
// The fields of the paystub's year-to-date column.
inline constexpr auto kYearToDateFields = stub_fields::fieldsWhere<stub_fields::isYearToDate>();
// The money totals of the summary.
inline constexpr auto kSummaryMoneyFields =
    stub_fields::fieldsWhere<stub_fields::isSummedAsMoney>();

constexpr bool IsHoursField(int field) {
    return field >= 1 && field <= kLastDataField && StubFieldOf(field).form == FieldForm::Hours;
}
