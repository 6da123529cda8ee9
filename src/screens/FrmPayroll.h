#pragma once
// The main screen: the six rate values (the live copy the whole program
// reads), the two ways into a pay-year record, and the end of the program.
// It stays loaded from start to end; while a record is open it is hidden.

#include "records/RateSettings.h"

#include <QWidget>
#include <optional>

class QCloseEvent;
class QLineEdit;
class ScreenFlow;
struct ScreenContext;

class FrmPayroll : public QWidget {
    Q_OBJECT
public:
    FrmPayroll(ScreenContext& context, ScreenFlow& flow);

    // Load Record with `name` in place of the file dialog's answer (a record
    // named on the command line or opened from the file manager): the same
    // name checks, the same loading and the same screens afterwards.
    void openRecord(const QString& name);

protected:
    // A close from the window manager is the Exit command.
    void closeEvent(QCloseEvent* event) override;

private:
    void loadRateSettings();
    void loadDeductionKinds();
    void tidyWageThreshold(QLineEdit* box);
    void loadRecord();
    void openRecordNamed(const std::optional<QString>& name);
    void startNew();
    bool ratesMended();
    bool saveRateConstants();
    void exit();

    ScreenContext& context_;
    ScreenFlow& flow_;
    // The rate values as last read from or written to the settings file.
    RateValues stored_;
};
