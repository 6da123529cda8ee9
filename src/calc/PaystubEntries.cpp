/*
 * Holds the texts of the stub on screen and moves them to and from the record. StubInfill loads
 * the current stub into the entries and StubOut writes it back, both using one field order. The
 * setters emit a signal only when the stored value really changes, so a listener that writes the
 * same value back does not start a loop. Field numbers without an entry are ignored on writing and
 * read as empty.
 */
#include "calc/PaystubEntries.h"

#include "records/StubFields.h"
#include "records/TextForms.h"

namespace {

// The order in which both copies move the texts: the boxes' fields, then the
// W-4's; the net check follows last, after the basis, in both directions.
constexpr std::array<int, 38> kCopyOrder = {33, 31, 32, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                            11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                            24, 25, 26, 27, 29, 34, 35, 36, 37, 38, 39, 40};

// Written without the sign places that StubInfill puts before its numbers.
const QString kInitialShowing = QStringLiteral("Showing stub 0 of 0");

// The boxes' fields and the W-4's (which the W-4 window edits).
bool hasEntry(int field) {
    // Must come before StubFieldOf, which is asked just for numbers from 1 to kLastDataField.
    if (field < 1 || field > kLastDataField)
        return false;
    const StubFieldRow& row = StubFieldOf(field);
    return row.box != nullptr || row.form == FieldForm::W4;
}

// A count written with the place of its sign, as the showing caption has
// always shown it: " 3" for 3.
QString signedPlace(int n) {
    // A negative number brings its own minus sign, so -2 gives "-2" without a leading blank.
    return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n);
}

} // namespace

// Compares exactly: a code with a blank, such as " 1", matches no basis.
std::optional<Basis> BasisFromCode(const QString& code) {
    if (code == u"1")
        return Basis::Hourly;
    if (code == u"2")
        return Basis::Salaried;
    if (code == u"3")
        return Basis::SalariedExempt;
    if (code == u"4")
        return Basis::HourlyExempt;
    return std::nullopt;
}

// Writes the enumerator's own value, so the values in Basis must stay equal to the codes
// BasisFromCode reads.
QString BasisCode(Basis basis) {
    if (basis == Basis::None)
        return QString();
    return QString::number(static_cast<int>(basis));
}

PaystubEntries::PaystubEntries(QObject* parent) : QObject(parent), showing_(kInitialShowing) {}

const std::array<int, 32>& PaystubEntries::fields() {
    return kEntryFields;
}

QString PaystubEntries::boxName(int field) {
    if (!hasEntry(field) || !StubFieldOf(field).box)
        return QString();
    return QString::fromLatin1(StubFieldOf(field).box);
}

const QString& PaystubEntries::text(int field) const {
    // Gives fields without an entry something lasting to refer to, since the function returns a
    // reference. For other fields the reference shows later changes too; copy the text to keep an
    // old value.
    static const QString none;
    return hasEntry(field) ? texts_[field] : none;
}

void PaystubEntries::setText(int field, const QString& text) {
    if (!hasEntry(field))
        return;
    // The rule is applied before the comparison, so a text that it turns into the stored one
    // counts as no change.
    const QString stored = (field == Holiday || field == VacUsed) ? HoursRule(text) : text;
    if (texts_[field] == stored)
        return;
    texts_[field] = stored;
    emit textChanged(field);
}

// Keeps the text exactly as given, without HoursRule, even for Holiday and VacUsed.
void PaystubEntries::setTypedText(int field, const QString& text) {
    if (!hasEntry(field) || texts_[field] == text)
        return;
    texts_[field] = text;
    emit textChanged(field);
}

void PaystubEntries::setBasis(Basis b) {
    if (basis_ == b)
        return;
    basis_ = b;
    emit basisChanged();
}

void PaystubEntries::setShowingCaption(const QString& caption) {
    if (showing_ == caption)
        return;
    showing_ = caption;
    emit captionsChanged();
}

void PaystubEntries::setDeductionsCaption(const QString& caption) {
    if (deductions_ == caption)
        return;
    deductions_ = caption;
    emit captionsChanged();
}

// Uses the setters, so listeners hear of whatever changes. Holiday and VacUsed end with what
// HoursRule makes of an empty text.
void PaystubEntries::reset() {
    for (int f : kEntryFields)
        setText(f, QString());
    for (int f : kW4Fields)
        setText(f, QString());
    setBasis(Basis::None);
    setShowingCaption(kInitialShowing);
    setDeductionsCaption(QString());
}

QString DeductionsCaptionOf(const PaystubEntries& entries) {
    // Salary 1,000 plus housing allowed 200 less a net check of 950 gives 250 deducted.
    const Exact deducted = LenientNumber(entries.text(SalAmount)) +
                           LenientNumber(entries.text(HAllowed)) -
                           LenientNumber(entries.text(NetCheck));
    return QStringLiteral("Deducted was ") + FormatAmount(deducted);
}

void StubInfill(Module1& state, PaystubEntries& entries) {
    // Loading from a record without stubs changes the record: it then has one stub, which is the
    // current one.
    if (state.StubCount == 0) {
        state.StubCount = 1;
        state.CurrentStub = 1;
    }
    const int s = state.CurrentStub;
    for (int f : kCopyOrder)
        entries.setText(f, state.stub(f, s));
    // A code that matches no button leaves the choice as it was.
    if (const auto basis = BasisFromCode(state.stub(SalaryBasis, s)))
        entries.setBasis(*basis);
    // Stub 3 of 5 reads "Showing stub  3 of  5", with two blanks before each number.
    entries.setShowingCaption(QStringLiteral("Showing stub ") + signedPlace(state.CurrentStub) +
                              QStringLiteral(" of ") + signedPlace(state.StubCount));
    // Replaces anything a listener wrote into the net check during the copying above. It must
    // precede the deductions caption, which is worked out from the entries and would otherwise use
    // the previous net check.
    entries.setText(NetCheck, state.stub(NetCheck, s));
    entries.setDeductionsCaption(DeductionsCaptionOf(entries));
}

// Unlike StubInfill it creates no stub, so CurrentStub must already point to the one to overwrite.
// Texts are stored as they stand, without a check.
void StubOut(Module1& state, const PaystubEntries& entries) {
    const int s = state.CurrentStub;
    for (int f : kCopyOrder)
        state.stub(f, s) = entries.text(f);
    // With no button selected the stored code stays as it is.
    if (entries.basis() != Basis::None)
        state.stub(SalaryBasis, s) = BasisCode(entries.basis());
    state.stub(NetCheck, s) = entries.text(NetCheck);
}
