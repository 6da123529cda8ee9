#pragma once
// The wage-base split behind the summary: for every stub, how much of its
// gross lies below the Social Security wage maximum and how much above the
// Additional Medicare threshold, in exact fixed-point currency. The summary
// keeps the split as a value of its own; the record holds none of it.

#include "records/Currency.h"
#include "records/Module1.h"
#include "records/RateSettings.h"

#include <array>

// The columns of the split, by stub row.
enum WageSplitColumn : int {
    SplitGross = 1,               // gross of the stub
    SplitRunningGross = 2,        // gross of stubs 1 to this one
    SplitAboveThreshold = 3,      // running gross above the Additional Medicare threshold
    SplitMedicareWages = 4,       // this stub's wages above the threshold
    SplitCappedGross = 5,         // running gross capped at the Social Security maximum
    SplitSocialSecurityWages = 6, // this stub's Social Security taxable wages
};

// The split: WageSplit[column][stub], column 0..6 by stub 0..60; row 0 is
// zero (the value before stub 1).
using WageSplitTable = std::array<std::array<Currency, kStubSlots>, 7>;

// The split of field 12 of stubs 1 to StubCount against the rate values
// TxtSSmax and TxtMedMax. When the maximum is greater than the year's total
// the Social Security columns stay zero (the summary then prints no Social
// Security wage line); the Additional Medicare columns are split whatever the
// total.
WageSplitTable sscalc(const Module1& state, const RateValues& rates);
