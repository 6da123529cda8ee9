#pragma once
// The "Deductions" dialog: which of the other withholdings typed on the
// stubs are taken before tax, for the whole employer, by their labels. It
// lists the labels found in the records of the Employer Reports window and
// those the employer file already names, each with its kind; a label can
// be added before any stub holds it. Saved through the safe save as the
// employer file's [Deductions] group, the file's other groups kept. It opens
// over the window that asked for it and blocks it while it is open.

#include "records/DeductionKinds.h"
#include "records/EmployerFile.h"

#include <QStringList>
#include <QWidget>

struct ScreenContext;
class QScrollArea;

class FrmDeductions : public QWidget {
    Q_OBJECT
public:
    // Lists the labels of the record files `records` (unreadable ones are
    // said) and the kinds the file at `path` gives them.
    FrmDeductions(ScreenContext& context, QWidget* over, const QStringList& records,
                  QString path = EmployerFilePath());

    // The labels as the table holds them, in its order.
    std::vector<DeductionLabel> labels() const;

signals:
    // The group was saved and the dialog is closing.
    void saved();

private:
    void addRow(const QString& label, DeductionKind kind);
    void addLabel();
    void save();
    void close();

    ScreenContext& context_;
    const QString path_;
    QWidget* rows_; // a label box and a kind choice a row
    int rowCount_ = 0;
    QScrollArea* scroll_;
};

// Opens the dialog over `over` for the records (folders and files) of its
// list, reading and saving employer.ini.
FrmDeductions* OpenDeductionsDialog(ScreenContext& context, QWidget* over,
                                    const QStringList& recordNames);
