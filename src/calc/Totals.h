#pragma once
// The running sums into the totals column (stub 0) that the calculation and
// both printouts make: each total is kept as "0.00" text and read back before
// the next stub is added, as the totals column has always been summed, so a
// total is built from amounts already rounded to cents.

#include "records/Module1.h"

#include <QString>
#include <span>
#include <vector>

// How a stub's text is read into a total: as an amount (the lenient reading),
// or, for the summary, as hours when it holds a colon anywhere.
enum class TotalReading { Amounts, AmountsOrHours };

// The total of each of `fields` over `stubs` into stub 0. A total over no
// stubs is `noStubs`.
void SumIntoTotals(Module1& state, std::span<const int> fields, std::span<const int> stubs,
                   TotalReading reading, const QString& noStubs = QString());

// Stubs 1 to `last`.
std::vector<int> StubsThrough(int last);
