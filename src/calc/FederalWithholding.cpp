/*
 * Figures the federal income tax to withhold from one paycheck and can show the working line by
 * line. FigureWithholdingLines does the arithmetic in exact fractions; FigureWithholding turns its
 * result into labelled text, and StubWithholding returns just the amount, so the displayed and the
 * calculated withholding come from the same figures. The stub functions supply the taxable wages
 * and the upper limit from the paystub entries. That limit reads the Social Security and Medicare
 * entries, so those must be up to date before the withholding is figured.
 */
#include "calc/FederalWithholding.h"

#include "calc/PreTaxDeductions.h"
#include "records/StubFields.h"
#include "records/TextForms.h"

namespace {

Exact atLeastZero(const Exact& v) {
    return v.sign() < 0 ? Exact() : v;
}

// An amount as the worksheet shows it: cents, or every decimal up to six
// where an unrounded line has more ("96.153846").
QString figure(const Exact& v) {
    // The test is whether the value is a whole number of cents: 12.50 gives 1250 and is shown as
    // an amount, while 0.125 gives 12.5 and goes on to the six-decimal form, where trailing zeros
    // are dropped.
    if ((v * Exact::ratio(100)).toInt64())
        return FormatAmount(v);
    QString text = RoundedDecimalText(v, 6);
    while (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

// For the pay periods and allowances, which are counts and are shown without decimals.
QString count(const Exact& v) {
    return QString::fromStdString(v.roundedText(0));
}

// Married at the single rate shares the Single schedule. Both cases leave the switch for the final
// return, which also gives a result for a value outside the enumerators.
ScheduleStatus scheduleStatusOf(W4Status status) {
    switch (status) {
    case W4Status::Married:
        return ScheduleStatus::MarriedJointly;
    case W4Status::HeadOfHousehold:
        return ScheduleStatus::HeadOfHousehold;
    case W4Status::Single:
    case W4Status::MarriedSingleRate:
        break;
    }
    return ScheduleStatus::Single;
}

// The row with A <= wage < B; the top row has no B.
const TaxBracket& rowFor(const std::vector<TaxBracket>& schedule, const Exact& wage) {
    // Takes the first row whose upper bound lies above the wage, so the rows must be in ascending
    // order. A wage equal to a row's lessThan belongs to the next row. The schedule must not be
    // empty, since the fallback reads its last row.
    for (const TaxBracket& row : schedule)
        if (!row.lessThan || wage < *row.lessThan)
            return row;
    return schedule.back();
}

// Collects the worksheet's rows in the order they are added. A note is a row with an empty line
// number, which is how a reader of the result tells it from a numbered line.
class Lines {
public:
    void add(const char* line, const char* label, const QString& value) {
        lines_.push_back({QLatin1String(line), QString::fromUtf8(label), value});
    }
    void note(const QString& text, const QString& value = QString()) {
        lines_.push_back({QString(), text, value});
    }
    // Moves the rows out, so call it once, after the last add or note.
    std::vector<WithholdingLine> take() { return std::move(lines_); }

private:
    std::vector<WithholdingLine> lines_;
};

} // namespace

WithholdingFigures FigureWithholdingLines(const W4& w4, const Exact& wages,
                                          const WithholdingTables& tables,
                                          std::optional<Exact> leftAfterFica) {
    WithholdingFigures f;
    f.wages = wages;
    f.periods = Exact::ratio(w4.periods);
    // An exempt W-4 stops here with the amount still at its default and no table row chosen.
    if (w4.exempt)
        return f;
    f.annual = wages * f.periods;
    if (w4.version == W4Version::Before2020) {
        f.allowances = Exact::ratio(w4.allowances);
        f.line1k = f.allowances * tables.allowance;
        f.adjusted = atLeastZero(f.annual - f.line1k);
    } else {
        f.line1e = f.annual + w4.otherIncome;
        // Head of household gets the "other" amount here, although it has a schedule of its own
        // below.
        f.line1g = w4.step2                         ? Exact()
                   : w4.status == W4Status::Married ? tables.line1gMarriedJointly
                                                    : tables.line1gOther;
        f.line1h = w4.deductions + f.line1g;
        f.adjusted = atLeastZero(f.line1e - f.line1h);
        f.credits = w4.credits;
    }
    // An older W-4 uses the standard schedules even if its step2 flag happens to be set.
    const bool step2 = w4.version == W4Version::From2020 && w4.step2;
    f.row = rowFor(tables.schedule(step2, scheduleStatusOf(w4.status)), f.adjusted);
    f.line2e = f.adjusted - f.row.atLeast;
    // The percent is stored as 12, not 0.12, hence the division by 100: 10,000 above the row's
    // start at 12 percent adds 1,200.
    f.line2f = f.line2e * f.row.percent * Exact::ratio(1, 100);
    f.line2g = f.row.tentative + f.line2f;
    f.line2h = f.line2g / f.periods;
    f.line3b = f.credits / f.periods;
    // Floored before the extra withholding is added, so credits larger than the tax cannot eat
    // into the extra: with 2h at 40, 3b at 60 and an extra of 25, the result is 25 and not 5.
    f.line3c = atLeastZero(f.line2h - f.line3b);
    // roundedUnits(2) counts cents, and the factor turns them back into dollars: 96.153846 becomes
    // 9615, then 96.15.
    f.worksheetAmount = (f.line3c + w4.extra).roundedUnits(2) * Exact::ratio(1, 100);
    f.amount = f.worksheetAmount;
    // With 120 figured and 80 left, the amount becomes 80 and lowered is set; with less than
    // nothing left it becomes 0. An amount equal to the limit is not marked as lowered.
    // worksheetAmount keeps the 120 for the note.
    if (leftAfterFica && f.amount > atLeastZero(*leftAfterFica)) {
        f.amount = atLeastZero(*leftAfterFica);
        f.lowered = true;
    }
    return f;
}

// Formats the finished figures without calculating anything itself. The branches on exemption and
// version must mirror those in FigureWithholdingLines, or rows would show fields that were never
// filled.
WithholdingWorksheet FigureWithholding(const W4& w4, const Exact& wages,
                                       const WithholdingTables& tables,
                                       std::optional<Exact> leftAfterFica) {
    const WithholdingFigures f = FigureWithholdingLines(w4, wages, tables, leftAfterFica);
    Lines out;
    out.add("1a", "Taxable wages this pay period", figure(f.wages));
    out.add("1b", "Pay periods per year", count(f.periods));
    if (w4.exempt) {
        out.note(QStringLiteral("The employee claims exemption on the W-4: nothing is withheld"));
        out.add("4b", "Amount to withhold this pay period", FormatAmount(f.amount));
        return {out.take(), f.amount, false};
    }
    out.add("1c", "Annual wages (1a \u00d7 1b)", figure(f.annual));
    if (w4.version == W4Version::Before2020) {
        out.add("1j", "Withholding allowances claimed", count(f.allowances));
        out.add("1k", "Line 1j \u00d7 the allowance amount", figure(f.line1k));
        out.add("1l", "Adjusted annual wage amount (1c \u2212 1k, not below 0)",
                figure(f.adjusted));
    } else {
        out.add("1d", "Step 4(a) of the W-4: other income", figure(w4.otherIncome));
        out.add("1e", "Line 1c + line 1d", figure(f.line1e));
        out.add("1f", "Step 4(b) of the W-4: deductions", figure(w4.deductions));
        out.add("1g", w4.step2 ? "Step 2 box checked: 0" : "Standard amount for the filing status",
                figure(f.line1g));
        out.add("1h", "Line 1f + line 1g", figure(f.line1h));
        out.add("1i", "Adjusted annual wage amount (1e \u2212 1h, not below 0)",
                figure(f.adjusted));
    }
    out.add("2a", "Adjusted annual wage amount", figure(f.adjusted));
    out.add("2b", "Column A of the table row: at least", figure(f.row.atLeast));
    out.add("2c", "Column C: tentative amount", figure(f.row.tentative));
    out.add("2d", "Column D: percent", GeneralNumberText(f.row.percent) + u'%');
    out.add("2e", "Line 2a \u2212 line 2b", figure(f.line2e));
    out.add("2f", "Line 2e \u00d7 line 2d", figure(f.line2f));
    out.add("2g", "Tentative annual withholding (2c + 2f)", figure(f.line2g));
    out.add("2h", "Tentative withholding this pay period (2g \u00f7 1b)", figure(f.line2h));
    out.add("3a", "Step 3 of the W-4: credits", figure(f.credits));
    out.add("3b", "Line 3a \u00f7 line 1b", figure(f.line3b));
    out.add("3c", "Line 2h \u2212 line 3b, not below 0", figure(f.line3c));
    out.add("4a", "Extra withholding this pay period", figure(w4.extra));
    if (f.lowered) {
        out.note(QStringLiteral("Line 3c + line 4a"), FormatAmount(f.worksheetAmount));
        out.note(QStringLiteral("Lowered to what is left of the gross after Social Security "
                                "and Medicare"),
                 FormatAmount(f.amount));
    }
    out.add("4b", "Amount to withhold this pay period", FormatAmount(f.amount));
    return {out.take(), f.amount, f.lowered};
}

// Texts and fields are paired by position, here and in SetW4OfEntries, so the order of kW4Fields
// must match that of W4Texts.
StubW4 W4OfEntries(const PaystubEntries& entries) {
    W4Texts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = entries.text(kW4Fields[i]);
    return ReadW4(texts);
}

// Goes through setText, so textChanged is emitted separately for each field whose text changes.
void SetW4OfEntries(PaystubEntries& entries, const W4& w4) {
    const W4Texts texts = W4TextsOf(w4);
    for (std::size_t i = 0; i < texts.size(); ++i)
        entries.setText(kW4Fields[i], texts[i]);
}

// The paycheck date decides, not the period worked: pay for December 2025 dated in January 2026
// belongs to 2026. An empty date and an unreadable one get different messages.
std::expected<int, QString> TaxYearOf(const PaystubEntries& entries, QDate today) {
    const QString& date = entries.text(Paydate);
    if (const std::optional<QDate> paid = RecognizeDate(date, today))
        return paid->year();
    if (date.trimmed().isEmpty())
        return std::unexpected(QStringLiteral("The paycheck date is empty: the federal tax is "
                                              "figured with the tables of its year. Type the "
                                              "paycheck date."));
    return std::unexpected(QStringLiteral("The paycheck date \"%1\" is not a date: the federal "
                                          "tax is figured with the tables of its year.")
                               .arg(date));
}

namespace {

// What is left of the gross after Social Security and Medicare: the most
// the withholding may be.
Exact leftAfterFica(const PaystubEntries& entries) {
    // A salary of 1,000 with 62 and 14.50 withheld leaves 923.50. The result may be negative;
    // FigureWithholdingLines treats that as 0.
    return LenientNumber(entries.text(SalAmount)) - LenientNumber(entries.text(SSwithheld)) -
           LenientNumber(entries.text(MedWithheld));
}

} // namespace

// Takes off just the part excluded from income tax: 1,000 with 150 excluded gives 850. Social
// Security and Medicare do not reduce these wages; they count in the limit.
Exact StubTaxableWages(const PaystubEntries& entries, const DeductionKinds& deductions) {
    const Exact wages = LenientNumber(entries.text(SalAmount)) -
                        PreTaxOfEntries(entries, deductions).excludedFromIncomeTax();
    return wages.sign() < 0 ? Exact() : wages;
}

WithholdingWorksheet FigureStubWithholding(const W4& w4, const PaystubEntries& entries,
                                           const WithholdingTables& tables,
                                           const DeductionKinds& deductions) {
    return FigureWithholding(w4, StubTaxableWages(entries, deductions), tables,
                             leftAfterFica(entries));
}

// Must pass the same wages and limit as FigureStubWithholding, so that the worksheet explains the
// amount stored.
Exact StubWithholding(const W4& w4, const PaystubEntries& entries, const WithholdingTables& tables,
                      const DeductionKinds& deductions) {
    return FigureWithholdingLines(w4, StubTaxableWages(entries, deductions), tables,
                                  leftAfterFica(entries))
        .amount;
}

QString FiguredFromW4Note(int year) {
    return QStringLiteral("Figured from the W-4 (%1 tables)").arg(year);
}
