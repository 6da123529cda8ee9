#pragma once
// The employee screen: the six header texts of the pay-year record, and the
// way on to the paystub screen (where a new record is named and first
// written) or back to the main screen.

#include "calc/RecordSteps.h"

#include <QString>
#include <QWidget>
#include <array>
#include <optional>

class QCloseEvent;
class QLineEdit;
class ScreenFlow;
struct ScreenContext;

class FrmEmployee : public QWidget {
    Q_OBJECT
public:
    FrmEmployee(ScreenContext& context, ScreenFlow& flow);

    // Load Record writes the header lines it read into the six boxes.
    void showHeader(const HeaderTexts& header);

protected:
    // A close from the window manager is Revert to Start.
    void closeEvent(QCloseEvent* event) override;

private:
    HeaderTexts boxTexts() const;
    std::optional<QString> chooseNewRecordName(const QString& title);
    void saveEdits();
    void newStubStart();
    void viewPayStubs();
    void goOnToPaystubs(bool onNewStub);
    void revertToStart();

    ScreenContext& context_;
    ScreenFlow& flow_;
    std::array<QLineEdit*, kHeaderCells> boxes_{}; // by header cell
};
