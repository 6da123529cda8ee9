#pragma once
// The wage-base split behind the summary: for every stub, how much of its
// gross lies below the Social Security wage maximum and how much above the
// Additional Medicare threshold, in exact fixed-point currency.

#include "records/Module1.h"
#include "records/RateSettings.h"

// The columns of WageSplit, by stub row (row 0 holds the summary's sums).
enum WageSplitColumn : int {
    SplitGross = 1,               // gross of the stub
    SplitRunningGross = 2,        // gross of stubs 1 to this one
    SplitAboveThreshold = 3,      // running gross above the Additional Medicare threshold
    SplitMedicareWages = 4,       // this stub's wages above the threshold
    SplitCappedGross = 5,         // running gross capped at the Social Security maximum
    SplitSocialSecurityWages = 6, // this stub's Social Security taxable wages
};

// Rebuilds every cell of WageSplit from field 12 of stubs 1 to StubCount and
// the rate values TxtSSmax and TxtMedMax. When the maximum is greater than
// the year's total the Social Security columns stay zero (the summary then
// prints no Social Security wage line); the Additional Medicare columns are
// split whatever the total.
void sscalc(Module1& state, const RateValues& rates);
