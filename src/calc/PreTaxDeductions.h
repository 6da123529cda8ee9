#pragma once
// The other withholdings of a stub that are taken before tax, by kind, as
// the employer's [Deductions] group names their labels, and which wages each
// leaves out. An elective deferral to a 403(b) or 401(k) plan is not wages
// for income tax but is for Social Security and Medicare (IRS Publication
// 15, 2026); a premium paid through a cafeteria plan (section 125) and an
// HSA contribution made through one are wages for none of them (IRS
// Publication 15-B, 2026).

#include "calc/PaystubEntries.h"
#include "records/DeductionKinds.h"
#include "records/Exact.h"
#include "records/Module1.h"

struct PreTaxAmounts {
    Exact deferral401k; // W-2 box 12 code D
    Exact deferral403b; // W-2 box 12 code E
    Exact cafeteria;    // section 125 premiums: in no box of the W-2
    Exact hsa;          // W-2 box 12 code W
    // What income tax is not figured on: every deduction taken before tax.
    Exact excludedFromIncomeTax() const;
    // What Social Security and Medicare are not figured on.
    Exact excludedFromSocialSecurityAndMedicare() const;
    // Box 13's "Retirement plan": an elective deferral was made.
    bool inRetirementPlan() const;
    PreTaxAmounts& operator+=(const PreTaxAmounts& o);
};

// The four other withholdings of stub `n` (Amount1 to Amount4 beside the
// labels Holder1 to Holder4), each by the kind of its label.
PreTaxAmounts PreTaxOfStub(const Module1& record, int n, const DeductionKinds& kinds);
// The same of the stub on screen.
PreTaxAmounts PreTaxOfEntries(const PaystubEntries& entries, const DeductionKinds& kinds);

// The labels typed beside the other withholdings on the stubs of the record
// files, each once (labels that are one keep the spelling seen first),
// sorted without regard to letter case. A record that cannot be read gives
// its message in `unreadable`; the others still count.
QStringList DeductionLabelsOfRecords(const QStringList& files, QStringList* unreadable = nullptr);
