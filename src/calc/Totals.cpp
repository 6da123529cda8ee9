/*
 * Adds up chosen fields over chosen stubs; the sums are returned apart from the record, or worked
 * out in full first and then written to stub 0.
 */
#include "calc/Totals.h"

#include "records/TextForms.h"

#include <numeric>

StubTotals TotalsOf(const Module1& state, std::span<const int> fields, std::span<const int> stubs,
                    TotalReading reading, const QString& noStubs) {
    StubTotals totals;
    for (int f : fields) {
        QString& total = totals[f];
        // With no stubs this text stands as the total; otherwise it is read back as the first
        // addend, so it must read as zero.
        total = noStubs;
        for (int j : stubs) {
            const QString& text = state.stub(f, j);
            const Exact value = reading == TotalReading::AmountsOrHours && text.contains(u':')
                                    ? HoursToDecimal(text)
                                    : LenientNumber(text);
            total = FormatAmount(LenientNumber(total) + value);
        }
    }
    return totals;
}

void SumIntoTotals(Module1& state, std::span<const int> fields, std::span<const int> stubs,
                   TotalReading reading, const QString& noStubs) {
    const StubTotals totals = TotalsOf(state, fields, stubs, reading, noStubs);
    for (int f : fields)
        state.stub(f, 0) = totals[f];
}

std::vector<int> StubsThrough(int last) {
    // A negative `last` gives an empty list, as 0 does; 3 gives 1, 2, 3.
    std::vector<int> stubs(std::max(last, 0));
    std::iota(stubs.begin(), stubs.end(), 1);
    return stubs;
}
