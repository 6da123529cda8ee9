#pragma once
// The screen flow of the whole program: which window is loaded, shown,
// hidden or unloaded. The main screen stays loaded from start to end (its
// boxes edit the live rate values); the employee and paystub screens are
// created when they are loaded and destroyed when they are unloaded, so each
// opening starts from empty boxes.

#include "screens/ScreenContext.h"

#include <QObject>
#include <QPointer>
#include <memory>

class FrmPayroll;
class FrmEmployee;
class FrmPaystub;

class ScreenFlow : public QObject {
    Q_OBJECT
public:
    explicit ScreenFlow(ScreenContext& context);
    ~ScreenFlow() override;

    ScreenContext& context() { return context_; }

    // Program start: the main screen loaded (rate settings read) and shown.
    void start();
    // Program start with a record named on the command line (or opened from
    // the file manager): the main screen loaded and shown, then Load Record
    // with that name in place of the file dialog's answer.
    void startWithRecord(const QString& name);

    FrmPayroll* mainScreen() const;
    FrmEmployee* employeeScreen() const; // nullptr when not loaded
    FrmPaystub* paystubScreen() const;   // nullptr when not loaded

    void showMainScreen();
    void hideMainScreen();

    // Loads the employee screen (hidden) if it is not loaded, and returns it.
    FrmEmployee* loadEmployeeScreen();
    void showEmployeeScreen();
    void unloadEmployeeScreen();

    // Loads the paystub screen, which runs its opening step, and shows it.
    void loadAndShowPaystubScreen();
    void unloadPaystubScreen();

    // Exit: the program ends at once, nothing saved.
    void exitProgram();

signals:
    void exitRequested();
    // Just before the paystub screen is created and runs its opening step:
    // the record state is as the command that opens it handed it over.
    void paystubScreenLoading();

private:
    ScreenContext& context_;
    std::unique_ptr<FrmPayroll> main_;
    QPointer<FrmEmployee> employee_;
    QPointer<FrmPaystub> paystub_;
};
