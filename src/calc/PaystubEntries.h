#pragma once
// The paystub entries: the editable copy of the stub on screen (the 32 boxes'
// fields and the W-4's fields 34 to 40, which have no box). The paystub
// screen only mirrors this model; typing, the calculation and the stub
// operations all change it through the same setters, so the hours rule of
// TxtHoliday and TxtVacUsed runs whoever changes them.

#include "records/Module1.h"

#include <QObject>
#include <QString>
#include <array>
#include <optional>

// The salary basis of the option buttons Option1 .. Option4; the number is
// the code stored in field 28 ("1" .. "4").
enum class Basis { None = 0, Hourly = 1, Salaried = 2, SalariedExempt = 3, HourlyExempt = 4 };

// The basis a field-28 code selects: only the exact texts "1" .. "4" select one.
std::optional<Basis> BasisFromCode(const QString& code);
// The field-28 code of a basis; the empty text for Basis::None.
QString BasisCode(Basis basis);

class PaystubEntries : public QObject {
    Q_OBJECT
public:
    explicit PaystubEntries(QObject* parent = nullptr);

    // The fields that have an entry: 1..27 and 29..33 (28 is the basis choice).
    static const std::array<int, 32>& fields();
    // The paystub screen's box of a field ("TxtAmount3" for 1 ... "TxtRange"
    // for 33); the empty text for a field without a box.
    static QString boxName(int field);

    const QString& text(int field) const;
    // TxtHoliday (15) and TxtVacUsed (19) keep HoursRule(text): their rule
    // runs on every change. Emits textChanged only when the stored text changes.
    void setText(int field, const QString& text);
    // A text the user is typing into a box, key by key: kept as it stands,
    // with no rule, since an unfinished "8" or "7." is not yet the hours
    // meant. The screen passes the text to setText when the focus leaves the
    // box, and the hours rule runs then.
    void setTypedText(int field, const QString& text);

    Basis basis() const { return basis_; }
    void setBasis(Basis b);

    const QString& showingCaption() const { return showing_; }
    const QString& deductionsCaption() const { return deductions_; }
    void setShowingCaption(const QString& caption);
    void setDeductionsCaption(const QString& caption);

    // Back to the values of a freshly loaded screen.
    void reset();

signals:
    void textChanged(int field);
    void basisChanged();
    void captionsChanged();

private:
    std::array<QString, kLastDataField + 1> texts_; // indexed by field; 0 and 28 unused
    Basis basis_ = Basis::None;
    QString showing_;
    QString deductions_;
};

// Fills the entries, the basis choice and both captions from stub CurrentStub
// (a record of no stubs first becomes a record of one empty stub).
void StubInfill(Module1& state, PaystubEntries& entries);
// Copies the entries and the selected basis into stub CurrentStub.
void StubOut(Module1& state, const PaystubEntries& entries);

// "Deducted was " and the amount that gross plus housing allowed minus the
// net check leaves, as the entries stand.
QString DeductionsCaptionOf(const PaystubEntries& entries);
