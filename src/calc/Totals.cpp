#include "calc/Totals.h"

#include "records/TextForms.h"

#include <numeric>

void SumIntoTotals(Module1& state, std::span<const int> fields, std::span<const int> stubs,
                   TotalReading reading, const QString& noStubs) {
    for (int f : fields) {
        QString& total = state.stub(f, 0);
        total = noStubs;
        for (int j : stubs) {
            const QString& text = state.stub(f, j);
            const Exact value = reading == TotalReading::AmountsOrHours && text.contains(u':')
                                    ? HoursToDecimal(text)
                                    : LenientNumber(text);
            total = FormatAmount(LenientNumber(total) + value);
        }
    }
}

std::vector<int> StubsThrough(int last) {
    std::vector<int> stubs(std::max(last, 0));
    std::iota(stubs.begin(), stubs.end(), 1);
    return stubs;
}
