/*
 * Sums a stub's other withholdings by their before-tax kind, and gathers the labels typed beside
 * them from record files. PreTaxOfStub and PreTaxOfEntries differ only in where a field's text
 * comes from: each hands preTaxOf a small reader, so a stored stub and the one on screen follow
 * the same rules. The PreTaxAmounts methods then derive from the four sums what each tax leaves
 * out. DeductionLabelsOfRecords walks the same table of fields but reads only the labels, one file
 * after another.
 */
#include "calc/PreTaxDeductions.h"

#include "records/RecordFile.h"
#include "records/TextForms.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Each other withholding's amount field and the field of its label.
constexpr std::pair<int, int> kWithholdings[] = {
    {Amount1, Holder1}, {Amount2, Holder2}, {Amount3, Holder3}, {Amount4, Holder4}};

PreTaxAmounts preTaxOf(const std::function<const QString&(int)>& text,
                       const DeductionKinds& kinds) {
    PreTaxAmounts p;
    // With no before-tax kind named, the four sums stay zero and no field is read.
    if (!kinds.anyBeforeTax())
        return p;
    for (const auto& [amount, holder] : kWithholdings) {
        const QString& typed = text(amount);
        // A label without an amount adds nothing, so its kind is not looked up.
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
        // An after-tax amount goes into no sum, so neither exclusion counts it.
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
    // The reference return type has to be spelled out: without it the lambda returns a copy, and
    // no reference to the stored text reaches preTaxOf.
    return preTaxOf([&](int field) -> const QString& { return record.stub(field, n); }, kinds);
}

PreTaxAmounts PreTaxOfEntries(const PaystubEntries& entries, const DeductionKinds& kinds) {
    return preTaxOf([&](int field) -> const QString& { return entries.text(field); }, kinds);
}

QStringList DeductionLabelsOfRecords(const QStringList& files, QStringList* unreadable) {
    QStringList labels;
    const auto add = [&](const QString& typed) {
        const QString label = typed.trimmed();
        if (label.isEmpty() || std::any_of(labels.begin(), labels.end(), [&](const QString& l) {
                return SameDeductionLabel(l, label);
            }))
            return;
        labels << label;
    };
    // One record state, a large object, serves every file in turn.
    const auto record = std::make_unique<Module1>();
    for (const QString& file : files) {
        record->RecordPath = file;
        if (const auto loaded = LoadRecordFile(*record); !loaded) {
            if (unreadable)
                *unreadable << loaded.error();
            // The file is passed over, so stubs still in the shared record state are not counted
            // for it.
            continue;
        }
        for (int n = 1; n <= record->StubCount; ++n)
            for (const auto& [amount, holder] : kWithholdings)
                add(record->stub(holder, n));
    }
    std::sort(labels.begin(), labels.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return labels;
}
