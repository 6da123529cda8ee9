/*
 * Finds texts on the screens that cannot be read as figures or dates, and words the messages about
 * them. Two tables drive the figure checks, one for the stub's amount boxes and one for the rate
 * boxes; their order is the order of the messages, and their names are the words the user sees.
 * The checks return what they find and leave the reaction to the caller.
 * TakeOutThousandsSeparators is the exception that changes the entries, and it has to run before
 * StubOut copies them into the record.
 */
#include "calc/FigureChecks.h"

#include "records/FileIO.h"
#include "records/StubFields.h"
#include "records/TextForms.h"

#include <algorithm>
#include <array>

namespace {

struct AmountBox {
    int field;
    const char* name;
};

// The amount boxes of the paystub screen, top to bottom and left to right,
// named by their labels.
constexpr std::array<AmountBox, 13> kAmountBoxes = {{
    {SalRate, "Salary Rate"},
    {Housing, "Housing"},
    {SalAmount, "Salary"},
    {HAllowed, "Housing Allowed"},
    {NetCheck, "Net Check"},
    {SSwithheld, "Social Security"},
    {MedWithheld, "Medicare"},
    {FedTax, "Federal Tax"},
    {StateTax, "State Tax"},
    {Amount1, "Other witholdings, row 1"},
    {Amount2, "Other witholdings, row 2"},
    {Amount3, "Other witholdings, row 3"},
    {Amount4, "Other witholdings, row 4"},
}};

// The figure boxes of the main screen, named by their labels.
struct RateBox {
    // Compared with the name passed to RateBoxFigure, so it must be spelled exactly like the box.
    const char* box;
    FigureKind kind;
    const char* name;
    // A pointer to member lets one loop read every rate by its table row.
    QString RateValues::*value;
};

constexpr FigureKind kPercent = FigureKind::Percentage;
constexpr FigureKind kAmount = FigureKind::Amount;
const std::array<RateBox, 5> kRateBoxes = {{
    {"TxtSSpercent", kPercent, "Employee Social Security %", &RateValues::TxtSSpercent},
    {"TxtSSmax", kAmount, "Social Security MaximumTaxed", &RateValues::TxtSSmax},
    {"TxtMedpercent", kPercent, "Employee Medicare %", &RateValues::TxtMedpercent},
    {"TxtMedMax", kAmount, "Additional Medicare Tax  kicks in at", &RateValues::TxtMedMax},
    {"TxtMedMaxRate", kPercent, "Additional Medicare Tax Rate", &RateValues::TxtMedMaxRate},
}};

QString wrongLine(const char* name, const QString& text, FigureKind kind) {
    // The three texts are filled in by a single arg call, so a "%1" or "%3" typed by the user
    // appears as typed and is not replaced in its turn.
    return QStringLiteral("%1 holds %2, which is not %3.")
        .arg(QString::fromUtf8(name), text,
             kind == kPercent ? QStringLiteral("a percentage") : QStringLiteral("an amount"));
}

} // namespace

// The range is tested first, so StubFieldOf is not asked about a number outside the table.
bool IsAmountField(int field) {
    return field >= 1 && field <= kLastDataField && StubFieldOf(field).form == FieldForm::Amount;
}

// Empty for a field that is not in the table.
QString AmountBoxName(int field) {
    const auto* box = std::ranges::find(kAmountBoxes, field, &AmountBox::field);
    return box == kAmountBoxes.end() ? QString() : QString::fromUtf8(box->name);
}

QStringList WrongAmounts(const PaystubEntries& entries) {
    QStringList lines;
    for (const AmountBox& box : kAmountBoxes)
        if (!TypedAmount(entries.text(box.field)))
            lines << wrongLine(box.name, entries.text(box.field), kAmount);
    return lines;
}

QStringList WrongRates(const RateValues& rates) {
    QStringList lines;
    for (const RateBox& box : kRateBoxes)
        if (!TypedAmount(rates.*box.value))
            lines << wrongLine(box.name, rates.*box.value, box.kind);
    return lines;
}

// Every line from WrongRates is a full sentence with its own period, so joining them with spaces
// reads as running text before "Set the rates".
QString NoFigureInSavedRates(const RateValues& rates, const QString& path) {
    const QStringList wrong = WrongRates(rates);
    if (wrong.isEmpty())
        return QString();
    return QStringLiteral("The rate settings (%1) hold a rate that is not a figure: %2 Set the "
                          "rates on the main screen and save them first.")
        .arg(DisplayName(path), wrong.join(u' '));
}

// The employer's name has no row in the table, so it falls out as nullopt, like an unknown name.
std::optional<FigureKind> RateBoxFigure(QStringView box) {
    const auto* rate = std::ranges::find_if(
        kRateBoxes, [box](const RateBox& r) { return box == QLatin1String(r.box); });
    if (rate == kRateBoxes.end())
        return std::nullopt;
    return rate->kind;
}

// "1,234.50" becomes "1234.50". A box without separators keeps its text, and setText then emits no
// signal.
void TakeOutThousandsSeparators(PaystubEntries& entries) {
    for (const AmountBox& box : kAmountBoxes)
        entries.setText(box.field, WithoutThousandsSeparators(entries.text(box.field)));
}

std::vector<UndatedStub> UndatedStubs(const Module1& record, int lastStub, QDate today,
                                      const PaystubEntries* onScreen) {
    std::vector<UndatedStub> undated;
    for (int n = 1; n <= lastStub; ++n) {
        // Unsaved typing counts for the current stub alone: with lastStub 3 and CurrentStub 2,
        // stubs 1 and 3 are read from the record and stub 2 from the entries.
        const QString& paydate =
            onScreen && n == record.CurrentStub ? onScreen->text(Paydate) : record.stub(Paydate, n);
        // The message keeps the date as it was typed, blanks included.
        if (!paydate.trimmed().isEmpty() && !RecognizeDate(paydate, today))
            undated.push_back({n, paydate});
    }
    return undated;
}
