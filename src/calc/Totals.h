#pragma once
// The running sums of the calculation and both printouts: each total is kept
// as "0.00" text and read back before the next stub is added, as the totals
// column has always been summed, so a total is built from amounts already
// rounded to cents. The calculation keeps its sums in the totals column
// (stub 0); the printouts keep theirs apart, so that printing changes nothing
// of the record.

#include "records/Module1.h"

#include <QString>
#include <array>
#include <span>
#include <vector>

// How a stub's text is read into a total: as an amount (the lenient reading),
// or, for the summary, as hours when it holds a colon anywhere.
enum class TotalReading { Amounts, AmountsOrHours };

// Totals by field number, as the totals column would hold them; a field not
// summed holds the empty text.
using StubTotals = std::array<QString, kFieldCount>;

// The total of each of `fields` over `stubs`. A total over no stubs is
// `noStubs`.
StubTotals TotalsOf(const Module1& state, std::span<const int> fields, std::span<const int> stubs,
                    TotalReading reading, const QString& noStubs = QString());

// The same totals into stub 0.
void SumIntoTotals(Module1& state, std::span<const int> fields, std::span<const int> stubs,
                   TotalReading reading, const QString& noStubs = QString());

// Stubs 1 to `last`.
std::vector<int> StubsThrough(int last);
