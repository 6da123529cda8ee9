#include "Calculate.h"

#include "TextForms.h"

#include <algorithm>

namespace {

constexpr int kTotals = 0; // the totals column of the stub table

double read(const PaystubEntries& entries, int field) {
    return LenientNumber(entries.text(field));
}

// Puts into the totals column cells 10, 9 and 12 the Social Security,
// Medicare and gross of stubs 1 to `lastStub`, each running sum written as
// amount text and read back before the next stub is added.
void sumEarlierStubs(Module1& state, int lastStub) {
    for (int f : {SSwithheld, MedWithheld, SalAmount}) {
        QString& total = state.stub(f, kTotals);
        total = QStringLiteral("0");
        for (int n = 1; n <= lastStub; ++n)
            total = FormatAmount(LenientNumber(total) + LenientNumber(state.stub(f, n)));
    }
}

struct Rates {
    double ssPercent;
    double medPercent;
    double addRate;
    double threshold;
};

// Gross of the hourly bases: holiday and leave hours are paid at the rate,
// and overtime (already counted in the hours worked) earns half the rate on top.
double hourlyGross(double hours, double overtime, double holiday, double leave, double rate) {
    return (hours + holiday + leave) * rate + 0.5 * rate * overtime;
}

// Year-to-date gross, Social Security, Medicare and net check of the two
// bases that compute their own withholding.
void withholdCumulatively(Module1& state, const RateValues& rateTexts, const Rates& rates,
                          PaystubEntries& entries) {
    QString& ytdGross = state.stub(SalAmount, kTotals);
    ytdGross = FormatAmount(read(entries, SalAmount) + LenientNumber(ytdGross));
    const double y = LenientNumber(ytdGross);

    const double ssMax = LenientNumber(rateTexts.TxtSSmax);
    const double base = y > ssMax ? ssMax : y;
    const double ss =
        base * 0.01 * rates.ssPercent - LenientNumber(state.stub(SSwithheld, kTotals));
    entries.setText(SSwithheld, FormatAmount(ss));

    const double medFrac = 0.01 * rates.medPercent;
    double above = y - rates.threshold;
    if (above < 0)
        above = 0;
    // The summation has just written this cell as amount text, so it reads.
    const double earlierMed = StrictNumber(state.stub(MedWithheld, kTotals)).value_or(0);
    const double med = y * medFrac + 0.01 * rates.addRate * above - earlierMed;
    entries.setText(MedWithheld, FormatAmount(med));

    entries.setText(NetCheck, NetCheckOf(entries));
}

// Whether the amount on this stub had to be cut to what is left of the
// annual maximum Social Security tax after the earlier stubs.
bool capSocialSecurity(Module1& state, const RateValues& rateTexts, double ssPercent,
                       PaystubEntries& entries) {
    const int s = state.CurrentStub;
    state.stub(SSwithheld, s) = entries.text(SSwithheld);
    sumEarlierStubs(state, s - 1);
    QString& allowance = state.stub(SSwithheld, kTotals);
    allowance = FormatAmount(LenientNumber(rateTexts.TxtSSmax) * ssPercent * 0.01 -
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
    if (HoursToDecimal(entries.text(VacEarned)) == 0)
        entries.setText(VacEarned, entries.text(VacAllotted));
    const double available = HoursToDecimal(entries.text(PrevHours)) +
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
    if (read(entries, SalAmount) == 0)
        entries.setText(SalAmount, entries.text(SalRate));
}

} // namespace

QString NetCheckOf(const PaystubEntries& entries) {
    const double net = read(entries, SalAmount) - read(entries, MedWithheld) -
                       read(entries, SSwithheld) + read(entries, HAllowed) - read(entries, FedTax) -
                       read(entries, StateTax) - read(entries, Amount4) - read(entries, Amount3) -
                       read(entries, Amount2) - read(entries, Amount1);
    return FormatAmount(net);
}

bool CalculateStub(Module1& state, const RateValues& rateTexts, PaystubEntries& entries,
                   MessageBoxes& messages) {
    const double ssPercent = LenientNumber(rateTexts.TxtSSpercent);
    if (ssPercent == 0) {
        messages.inform(QStringLiteral("No social security rates loaded"));
        return false;
    }

    if (read(entries, Housing) > 0 && entries.text(HAllowed).isEmpty())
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
        const double gross =
            hourlyGross(HoursToDecimal(entries.text(HoursWorked)), HoursToDecimal(entries.text(OT)),
                        HoursToDecimal(entries.text(Holiday)),
                        HoursToDecimal(entries.text(VacUsed)), read(entries, SalRate));
        entries.setText(SalAmount, FormatAmount(gross));
        withholdCumulatively(state, rateTexts, rates, entries);
        break;
    }
    case Basis::Salaried:
        salaryFromRateIfEmpty(entries);
        withholdCumulatively(state, rateTexts, rates, entries);
        break;
    case Basis::SalariedExempt:
        salaryFromRateIfEmpty(entries);
        entries.setText(NetCheck, NetCheckOf(entries));
        break;
    case Basis::HourlyExempt: {
        // This basis reads its hours leniently, so 8:30 counts as 8 hours.
        const double gross =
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
    if (capSocialSecurity(state, rateTexts, ssPercent, entries) && basis != Basis::None)
        entries.setText(NetCheck, NetCheckOf(entries));

    updateLeave(entries);
    entries.setDeductionsCaption(DeductionsCaptionOf(entries));
    StubOut(state, entries);
    ++state.CalcCount;
    return true;
}
