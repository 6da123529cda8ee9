#include "calc/WageSplit.h"

#include "records/TextForms.h"

namespace {

Currency currencyOf(const QString& text) {
    return Currency::fromExact(LenientNumber(text));
}

} // namespace

WageSplitTable sscalc(const Module1& state, const RateValues& rates) {
    WageSplitTable split{};
    const int count = state.StubCount;

    for (int i = 1; i <= count; ++i)
        split[SplitGross][i] = currencyOf(state.stub(SalAmount, i));
    split[SplitRunningGross][1] = split[SplitGross][1];
    for (int i = 2; i <= count; ++i)
        split[SplitRunningGross][i] = split[SplitRunningGross][i - 1] + split[SplitGross][i];

    // A year that stays below the maximum has no wages above it to report.
    // The threshold is fixed while the maximum grows every year, so this test
    // must not also stop the Additional Medicare columns: a year ending
    // between the two still owes that tax.
    const Currency yearTotal = split[SplitRunningGross][count];
    const bool splitSocialSecurity = !(LenientNumber(rates.TxtSSmax) > yearTotal.toExact());
    const Currency threshold = currencyOf(rates.TxtMedMax);
    const Currency maximum = currencyOf(rates.TxtSSmax);

    for (int i = 1; i <= count; ++i) {
        const Currency r = split[SplitRunningGross][i];
        split[SplitAboveThreshold][i] = r < threshold ? Currency() : r - threshold;
        if (splitSocialSecurity)
            split[SplitCappedGross][i] = r < maximum ? r : maximum;
    }
    for (int i = 1; i <= count; ++i) {
        split[SplitMedicareWages][i] =
            split[SplitAboveThreshold][i] - split[SplitAboveThreshold][i - 1];
        if (!splitSocialSecurity)
            continue;
        const Currency increase = split[SplitCappedGross][i] - split[SplitCappedGross][i - 1];
        split[SplitSocialSecurityWages][i] = increase < Currency() ? Currency() : increase;
    }
    return split;
}
