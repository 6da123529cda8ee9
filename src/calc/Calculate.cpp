#include "calc/Calculate.h"

#include "calc/FederalWithholding.h"
#include "calc/PreTaxDeductions.h"
#include "calc/Totals.h"
#include "records/TextForms.h"

#include <algorithm>

namespace {

constexpr int kTotals = 0; // the totals column of the stub table

Exact read(const PaystubEntries& entries, int field) {
    return LenientNumber(entries.text(field));
}

// Puts into the totals column cells 10, 9 and 12 the Social Security,
// Medicare and gross of stubs 1 to `lastStub` ("0" over no stubs).
void sumEarlierStubs(Module1& state, int lastStub) {
    static constexpr int kFields[] = {SSwithheld, MedWithheld, SalAmount};
    SumIntoTotals(state, kFields, StubsThrough(lastStub), TotalReading::Amounts,
                  QStringLiteral("0"));
}

struct Rates {
    Exact ssPercent;
    Exact medPercent;
    Exact addRate;
    Exact threshold;
};

// Percent x 0.01, exact.
Exact percentOf(const Exact& percent) {
    return percent * Exact::ratio(1, 100);
}

// Gross of the hourly bases: holiday and leave hours are paid at the rate,
// and overtime (already counted in the hours worked) earns half the rate on top.
Exact hourlyGross(const Exact& hours, const Exact& overtime, const Exact& holiday,
                  const Exact& leave, const Exact& rate) {
    return (hours + holiday + leave) * rate + Exact::ratio(1, 2) * rate * overtime;
}

// The Social Security and Medicare wages of the year to date: the gross of
// the stubs through the one on screen less their cafeteria-plan and HSA
// deductions. The earlier stubs' deductions are those stored; the stub on
// screen's are its entries.
Exact wagesToDate(const Module1& state, const Exact& grossToDate, const PaystubEntries& entries,
                  const DeductionKinds& deductions) {
    if (!deductions.anyBeforeTax())
        return grossToDate;
    Exact excluded = PreTaxOfEntries(entries, deductions).excludedFromSocialSecurityAndMedicare();
    for (int n = 1; n < state.CurrentStub; ++n)
        excluded += PreTaxOfStub(state, n, deductions).excludedFromSocialSecurityAndMedicare();
    return grossToDate - excluded;
}

// Year-to-date gross, Social Security, Medicare and net check of the two
// bases that compute their own withholding.
void withholdCumulatively(Module1& state, const RateValues& rateTexts, const Rates& rates,
                          const DeductionKinds& deductions, PaystubEntries& entries) {
    QString& ytdGross = state.stub(SalAmount, kTotals);
    ytdGross = FormatAmount(read(entries, SalAmount) + LenientNumber(ytdGross));
    const Exact y = wagesToDate(state, LenientNumber(ytdGross), entries, deductions);

    const Exact ssMax = LenientNumber(rateTexts.TxtSSmax);
    const Exact& base = y > ssMax ? ssMax : y;
    const Exact ss =
        base * percentOf(rates.ssPercent) - LenientNumber(state.stub(SSwithheld, kTotals));
    entries.setText(SSwithheld, FormatAmount(ss));

    const Exact medFrac = percentOf(rates.medPercent);
    Exact above = y - rates.threshold;
    if (above.sign() < 0)
        above = Exact();
    // The summation has just written this cell as amount text, so it reads.
    const Exact earlierMed = StrictNumber(state.stub(MedWithheld, kTotals)).value_or(Exact());
    const Exact med = y * medFrac + percentOf(rates.addRate) * above - earlierMed;
    entries.setText(MedWithheld, FormatAmount(med));

    entries.setText(NetCheck, NetCheckOf(entries));
}

// Whether the amount on this stub had to be cut to what is left of the
// annual maximum Social Security tax after the earlier stubs.
bool capSocialSecurity(Module1& state, const RateValues& rateTexts, const Exact& ssPercent,
                       PaystubEntries& entries) {
    const int s = state.CurrentStub;
    state.stub(SSwithheld, s) = entries.text(SSwithheld);
    sumEarlierStubs(state, s - 1);
    QString& allowance = state.stub(SSwithheld, kTotals);
    allowance = FormatAmount(LenientNumber(rateTexts.TxtSSmax) * percentOf(ssPercent) -
                             LenientNumber(allowance));
    const bool cut = LenientNumber(state.stub(SSwithheld, s)) > LenientNumber(allowance);
    if (cut)
        state.stub(SSwithheld, s) = allowance;
    entries.setText(SSwithheld, state.stub(SSwithheld, s));
    return cut;
}

bool isBlank(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

void updateLeave(PaystubEntries& entries) {
    if (HoursToDecimal(entries.text(VacEarned)).isZero())
        entries.setText(VacEarned, entries.text(VacAllotted));
    const Exact available = HoursToDecimal(entries.text(PrevHours)) +
                            HoursToDecimal(entries.text(VacEarned)) -
                            HoursToDecimal(entries.text(VacUsed));
    entries.setText(VacLeft, FormatHours(GeneralNumberText(available)));
    // An empty maximum (or one of blanks alone) is no maximum: it must not
    // replace the balance, or the accrued leave would vanish from the record.
    const QString& maximum = entries.text(VacMax);
    if (isBlank(maximum))
        return;
    if (HoursToDecimal(maximum) < HoursToDecimal(entries.text(VacLeft)))
        entries.setText(VacLeft, maximum);
}

// The salaried bases take the salary per period when no salary was entered.
void salaryFromRateIfEmpty(PaystubEntries& entries) {
    if (read(entries, SalAmount).isZero())
        entries.setText(SalAmount, entries.text(SalRate));
}

} // namespace

QString NetCheckOf(const PaystubEntries& entries) {
    const Exact net = read(entries, SalAmount) - read(entries, MedWithheld) -
                      read(entries, SSwithheld) + read(entries, HAllowed) - read(entries, FedTax) -
                      read(entries, StateTax) - read(entries, Amount4) - read(entries, Amount3) -
                      read(entries, Amount2) - read(entries, Amount1);
    return FormatAmount(net);
}

namespace {

// The tables a stub's W-4 is figured with; none (and nothing to figure) when
// the stub has no figured W-4; the message when they cannot be had.
std::expected<std::shared_ptr<const WithholdingTables>, QString>
tablesToFigure(const StubW4& w4, const PaystubEntries& entries, const FederalTaxSource& federal) {
    if (!w4.figured())
        return nullptr;
    const std::expected<int, QString> year = TaxYearOf(entries, federal.today);
    if (!year)
        return std::unexpected(year.error());
    return federal.tables.forYear(*year);
}

} // namespace

bool CalculateStub(Module1& state, const RateValues& rateTexts, const DeductionKinds& deductions,
                   PaystubEntries& entries, MessageBoxes& messages,
                   const FederalTaxSource& federal) {
    const Exact ssPercent = LenientNumber(rateTexts.TxtSSpercent);
    if (ssPercent.isZero()) {
        messages.inform(QStringLiteral("No social security rates loaded"));
        return false;
    }
    const StubW4 w4 = W4OfEntries(entries);
    const auto tables = tablesToFigure(w4, entries, federal);
    if (!tables) {
        messages.inform(tables.error());
        return false;
    }

    if (read(entries, Housing).sign() > 0 && entries.text(HAllowed).isEmpty())
        entries.setText(HAllowed, entries.text(Housing));

    const Rates rates{ssPercent, LenientNumber(rateTexts.TxtMedpercent),
                      LenientNumber(rateTexts.TxtMedMaxRate), LenientNumber(rateTexts.TxtMedMax)};

    const int s = state.CurrentStub;
    for (int f : {SSwithheld, MedWithheld, SalAmount})
        state.stub(f, s).clear();

    const Basis basis = entries.basis();
    if (basis == Basis::Hourly || basis == Basis::Salaried) {
        entries.setText(MedWithheld, QString());
        entries.setText(SSwithheld, QString());
        // The current stub's three cells are empty now, so this sums the earlier stubs.
        sumEarlierStubs(state, s);
    }

    switch (basis) {
    case Basis::Hourly: {
        const Exact gross =
            hourlyGross(HoursToDecimal(entries.text(HoursWorked)), HoursToDecimal(entries.text(OT)),
                        HoursToDecimal(entries.text(Holiday)),
                        HoursToDecimal(entries.text(VacUsed)), read(entries, SalRate));
        entries.setText(SalAmount, FormatAmount(gross));
        withholdCumulatively(state, rateTexts, rates, deductions, entries);
        break;
    }
    case Basis::Salaried:
        salaryFromRateIfEmpty(entries);
        withholdCumulatively(state, rateTexts, rates, deductions, entries);
        break;
    case Basis::SalariedExempt:
        salaryFromRateIfEmpty(entries);
        entries.setText(NetCheck, NetCheckOf(entries));
        break;
    case Basis::HourlyExempt: {
        // This basis reads its hours leniently, so 8:30 counts as 8 hours.
        const Exact gross =
            hourlyGross(read(entries, HoursWorked), read(entries, OT), read(entries, Holiday),
                        read(entries, VacUsed), read(entries, SalRate));
        entries.setText(SalAmount, FormatAmount(gross));
        entries.setText(NetCheck, NetCheckOf(entries));
        break;
    }
    case Basis::None:
        break;
    }

    // The net check must match the Social Security amount the stub shows, so
    // when the cap cuts a typed amount the net check is worked out again.
    const bool cut = capSocialSecurity(state, rateTexts, ssPercent, entries);
    if (*tables)
        entries.setText(FedTax,
                        FormatAmount(StubWithholding(w4.w4, entries, **tables, deductions)));
    if ((cut || *tables) && basis != Basis::None)
        entries.setText(NetCheck, NetCheckOf(entries));

    updateLeave(entries);
    entries.setDeductionsCaption(DeductionsCaptionOf(entries));
    StubOut(state, entries);
    ++state.CalcCount;
    return true;
}
