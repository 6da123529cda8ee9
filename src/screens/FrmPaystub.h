#pragma once
// The paystub screen: one stub of the open record at a time, in 32 text boxes
// and the salary basis group. The widgets mirror the paystub entries: typing
// writes the entries, and whatever changes an entry (the stub copies, the
// calculation, the Add commands, a box rule) shows in its box.

#include "calc/PaystubEntries.h"
#include "calc/RecordSteps.h"

#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QLineEdit;
class ScreenFlow;
class TypingWatch;
struct ScreenContext;

class FrmPaystub : public QWidget {
    Q_OBJECT
public:
    // Builds the screen and runs its load step on the record state.
    FrmPaystub(ScreenContext& context, ScreenFlow& flow);

    PaystubEntries& entries() { return entries_; }
    // The print-stub or summary dialog while one is open over this screen.
    QWidget* openDialog() const { return dialog_.data(); }

protected:
    // A close from the window manager is JUST EXIT.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLineEdit* box(int field) const;
    void mirrorEntries();
    void attachBoxRules();
    void connectCommands();
    void tidyOnFocusOut(int field, QString (*rule)(const QString&));
    void showEntry(int field);
    void showBasis();
    void showFederalTaxSource();
    void openW4();

    QString expectedIn(int field) const;
    void markIfWrong(int field, bool mayMark);
    bool figuresMended(bool withRates);
    bool saveDespiteUndatedStubs(int lastStub, bool withEntries);

    void checkPaycheckDate();
    void moveTo(int stub);
    void clickBasis(int code);

    void deleteLastStub();
    void saveAndExit();
    void saveAs();
    void justExit();
    void beginNewYear();
    void leaveRecord(LeaveFile file);

    void openDialogOver(QWidget* dialog);

    ScreenContext& context_;
    ScreenFlow& flow_;
    PaystubEntries entries_;
    QButtonGroup* basisGroup_ = nullptr;
    // While an entry is written back into its box, the box's own change must
    // not write the entry again.
    bool showingEntry_ = false;
    // While the user's typing writes an entry: its box is not marked half-typed.
    bool typedIntoBox_ = false;
    // The adjustment-date reminder has been shown for this record.
    bool adjustmentReminded_ = false;
    // Whether TxtHoliday or TxtVacUsed is being typed into key by key.
    TypingWatch* typing_ = nullptr;
    QPointer<QWidget> dialog_;
};
