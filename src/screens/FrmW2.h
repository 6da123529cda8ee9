#pragma once
// The "W-2" window of the Employer Reports window: the year's wage
// statements of the records of that window's list, for the year of its year
// box. It lists each employee with the W-2 figures and any problem, and the
// W-3 totals; it prints, previews or saves as PDF the copies on plain paper
// (marked "Draft" while a problem stands), saves the SSA's wage file (never
// while a problem stands) and opens the Employer dialog, after which the
// statements are made again. It opens over the Employer Reports window,
// which it blocks, and never writes a record.

#include "calc/WageStatements.h"
#include "printing/Printout.h"
#include "records/RateSettings.h"

#include <QStringList>
#include <QWidget>

struct ScreenContext;
class ReportDialogs;
class QListWidget;
class QProgressBar;
class QTableWidget;

// What the statements are made from: the records, the folders among the
// names that could not be listed, the tax year and the saved rate settings.
struct W2Sources {
    QStringList files;
    QStringList unreadable;
    int year = 0;
    RateValues rates;
};

class FrmW2 : public QWidget {
    Q_OBJECT
public:
    FrmW2(ScreenContext& context, ReportDialogs& dialogs, W2Sources sources, QWidget* over);

    // How long a step may take before the window shows its progress.
    void setProgressDelay(int milliseconds) { progressDelay_ = milliseconds; }
    // Makes the statements again from the records and the employer file.
    void makeStatements();
    const WageStatements& statements() const { return statements_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showStatements();
    void printCopies();
    void preview();
    void savePdf();
    // Asks where and saves the copies' PDF there; true when saved.
    bool savePdfOf(const PrintJob& job);
    void saveWageFile();
    // Why the output file the user chose must not be written (a record, the
    // employer file), said; false when it may be.
    bool refused(const QString& path, const QString& what);
    void unload();

    ScreenContext& context_;
    ReportDialogs& dialogs_;
    const W2Sources sources_;
    WageStatements statements_;
    QTableWidget* table_;
    QListWidget* problems_;
    QProgressBar* progress_;
    int progressDelay_ = 250;
};

// Opens the window over `over` (the Employer Reports window) and makes its
// statements, showing their progress.
FrmW2* OpenW2Window(ScreenContext& context, ReportDialogs& dialogs, W2Sources sources,
                    QWidget* over);
