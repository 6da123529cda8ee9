#include "screens/ScreenFlow.h"

#include "calc/RecordSteps.h"
#include "screens/FrmEmployee.h"
#include "screens/FrmPayroll.h"
#include "screens/FrmPaystub.h"

#include <QCoreApplication>

ScreenFlow::ScreenFlow(ScreenContext& context) : context_(context) {}

ScreenFlow::~ScreenFlow() {
    delete paystub_.data();
    delete employee_.data();
}

void ScreenFlow::start() {
    if (!main_)
        main_ = std::make_unique<FrmPayroll>(context_, *this);
    main_->show();
}

void ScreenFlow::startWithRecord(const QString& name) {
    start();
    main_->openRecord(name);
}

FrmPayroll* ScreenFlow::mainScreen() const {
    return main_.get();
}
FrmEmployee* ScreenFlow::employeeScreen() const {
    return employee_.data();
}
FrmPaystub* ScreenFlow::paystubScreen() const {
    return paystub_.data();
}

// No record is on screen any more: its file is let go of, for another
// Brenvik to open without a warning.
void ScreenFlow::showMainScreen() {
    LetGoOfRecordFile(context_.record);
    start();
    main_->raise();
    main_->activateWindow();
}

void ScreenFlow::hideMainScreen() {
    if (main_)
        main_->hide();
}

FrmEmployee* ScreenFlow::loadEmployeeScreen() {
    if (!employee_)
        employee_ = new FrmEmployee(context_, *this);
    return employee_.data();
}

void ScreenFlow::showEmployeeScreen() {
    loadEmployeeScreen()->show();
}

// Unloading destroys the window once the event that asked for it has run to
// its end, so a handler that unloads its own window still finishes.
template <typename Window> static void unload(QPointer<Window>& window) {
    Window* w = window.data();
    window = nullptr;
    if (!w)
        return;
    w->hide();
    w->deleteLater();
}

void ScreenFlow::unloadEmployeeScreen() {
    unload(employee_);
}

void ScreenFlow::loadAndShowPaystubScreen() {
    if (!paystub_) {
        emit paystubScreenLoading();
        paystub_ = new FrmPaystub(context_, *this);
    }
    paystub_->show();
}

void ScreenFlow::unloadPaystubScreen() {
    unload(paystub_);
}

void ScreenFlow::exitProgram() {
    unload(paystub_);
    unload(employee_);
    if (main_)
        main_->hide();
    emit exitRequested();
    QCoreApplication::quit();
}
