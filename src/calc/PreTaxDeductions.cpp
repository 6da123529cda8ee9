#include "calc/PreTaxDeductions.h"

#include "records/TextForms.h"

#include <functional>

namespace {

// Each other withholding's amount field and the field of its label.
constexpr std::pair<int, int> kWithholdings[] = {
    {Amount1, Holder1}, {Amount2, Holder2}, {Amount3, Holder3}, {Amount4, Holder4}};

PreTaxAmounts preTaxOf(const std::function<const QString&(int)>& text,
                       const DeductionKinds& kinds) {
    PreTaxAmounts p;
    if (!kinds.anyBeforeTax())
        return p;
    for (const auto& [amount, holder] : kWithholdings) {
        const QString& typed = text(amount);
        if (typed.isEmpty())
            continue;
        switch (kinds.kindOf(text(holder))) {
        case DeductionKind::Deferral401k:
            p.deferral401k += LenientNumber(typed);
            break;
        case DeductionKind::Deferral403b:
            p.deferral403b += LenientNumber(typed);
            break;
        case DeductionKind::Cafeteria:
            p.cafeteria += LenientNumber(typed);
            break;
        case DeductionKind::Hsa:
            p.hsa += LenientNumber(typed);
            break;
        case DeductionKind::AfterTax:
            break;
        }
    }
    return p;
}

} // namespace

Exact PreTaxAmounts::excludedFromIncomeTax() const {
    return deferral401k + deferral403b + cafeteria + hsa;
}

Exact PreTaxAmounts::excludedFromSocialSecurityAndMedicare() const {
    return cafeteria + hsa;
}

bool PreTaxAmounts::inRetirementPlan() const {
    return !deferral401k.isZero() || !deferral403b.isZero();
}

PreTaxAmounts& PreTaxAmounts::operator+=(const PreTaxAmounts& o) {
    deferral401k += o.deferral401k;
    deferral403b += o.deferral403b;
    cafeteria += o.cafeteria;
    hsa += o.hsa;
    return *this;
}

PreTaxAmounts PreTaxOfStub(const Module1& record, int n, const DeductionKinds& kinds) {
    return preTaxOf([&](int field) -> const QString& { return record.stub(field, n); }, kinds);
}

PreTaxAmounts PreTaxOfEntries(const PaystubEntries& entries, const DeductionKinds& kinds) {
    return preTaxOf([&](int field) -> const QString& { return entries.text(field); }, kinds);
}
