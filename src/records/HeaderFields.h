#pragma once
// What the program knows of each cell of the employee header, in one table:
// its name, the employee screen's box and label that show it, and which of
// the printouts' address blocks print it. Every list of header cells the
// program uses is read from this table.

#include "records/Module1.h"

#include <array>
#include <cstddef>

struct HeaderFieldRow {
    HeaderCell cell;
    const char* name;    // the cell's name in the record's own terms
    const char* box;     // the employee screen's box
    const char* label;   // the label beside the box
    const char* caption; // the label's caption, also the box's accessible name
    bool summaryHeader;  // View PayStubs copies it into the summary's address block
    bool paystubAddress; // the paystub's address block prints it
    bool summaryAddress; // the summary's address block prints it
};

// clang-format off
inline constexpr std::array<HeaderFieldRow, kHeaderCells> kHeaderFields = {{
    {HeaderName,           "Name",           "TxtEmployee(0)", "Label1", "Name",                 true,  true,  true},
    {HeaderAddress,        "Address",        "TxtEmployee(1)", "Label2", "Address",              true,  true,  true},
    {HeaderCityStateZip,   "CityStateZip",   "TxtEmployee(2)", "Label3", "City, State, zip",     true,  true,  true},
    {HeaderSocSec,         "SocSec",         "TxtEmployee(3)", "Label4", "Soc Sec #",            true,  false, true},
    {HeaderDateHired,      "DateHired",      "TxtEmployee(4)", "Label5", "Date Hired",           true,  false, false},
    {HeaderNextAdjustment, "NextAdjustment", "TxtEmployee(5)", "Label6", "Next adjustment date", false, false, false},
}};
// clang-format on

// The row of a header cell.
constexpr const HeaderFieldRow& HeaderFieldOf(HeaderCell cell) {
    return kHeaderFields[static_cast<std::size_t>(cell)];
}

namespace header_fields {

template <typename Pick> consteval std::size_t countWhere(Pick pick) {
    std::size_t n = 0;
    for (const HeaderFieldRow& row : kHeaderFields)
        n += pick(row) ? 1 : 0;
    return n;
}

// The cells whose rows `Pick` picks, in cell order.
template <auto Pick> consteval auto cellsWhere() {
    std::array<HeaderCell, countWhere(Pick)> cells{};
    std::size_t i = 0;
    for (const HeaderFieldRow& row : kHeaderFields)
        if (Pick(row))
            cells[i++] = row.cell;
    return cells;
}

constexpr bool inSummaryHeader(const HeaderFieldRow& row) {
    return row.summaryHeader;
}
constexpr bool inPaystubAddress(const HeaderFieldRow& row) {
    return row.paystubAddress;
}
constexpr bool inSummaryAddress(const HeaderFieldRow& row) {
    return row.summaryAddress;
}

} // namespace header_fields

// The cells View PayStubs takes into the summary's address block.
inline constexpr auto kSummaryHeaderCells =
    header_fields::cellsWhere<header_fields::inSummaryHeader>();
// The lines of the paystub's address block, top to bottom.
inline constexpr auto kPaystubAddressCells =
    header_fields::cellsWhere<header_fields::inPaystubAddress>();
// The lines of the summary's address block, top to bottom (from PrintHeader).
inline constexpr auto kSummaryAddressCells =
    header_fields::cellsWhere<header_fields::inSummaryAddress>();

// The table is in cell order, so a cell's row is found by its number.
consteval bool headerRowsInCellOrder() {
    for (std::size_t i = 0; i < kHeaderFields.size(); ++i)
        if (kHeaderFields[i].cell != static_cast<HeaderCell>(i))
            return false;
    return true;
}
static_assert(headerRowsInCellOrder());
