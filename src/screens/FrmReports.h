#pragma once
// The "Employer Reports" window: the report across many records (a folder's
// records and records added one by one) over a range of paycheck dates,
// previewed, printed, saved as PDF or saved as CSV; and the W-2 window for
// the year of its year box. It opens over the main screen,
// which it blocks while it is open, uses the saved rate settings (and
// refuses without them) and never writes a record.

#include "screens/FrmW2.h"

#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

struct ScreenContext;
class QListWidget;
class QProgressBar;
struct EmployerReport;

// What the window asks the user for: a folder, record files, and the name of
// a file to save. Each gives the empty answer when the user cancels.
class ReportDialogs {
public:
    virtual ~ReportDialogs() = default;
    virtual QString chooseFolder(const QString& title) = 0;
    virtual QStringList chooseRecords(const QString& title) = 0;
    // With the prompt before an existing file is replaced.
    virtual QString chooseSaveFile(const QString& title, const QString& filter,
                                   const QString& initialName) = 0;
};

class QtReportDialogs : public ReportDialogs {
public:
    explicit QtReportDialogs(QWidget* parent) : parent_(parent) {}
    QString chooseFolder(const QString& title) override;
    QStringList chooseRecords(const QString& title) override;
    QString chooseSaveFile(const QString& title, const QString& filter,
                           const QString& initialName) override;

private:
    QWidget* parent_;
};

class FrmReports : public QWidget {
    Q_OBJECT
public:
    FrmReports(ScreenContext& context, ReportDialogs& dialogs, QWidget* mainScreen);
    ~FrmReports() override;

    // How long a report may take before the window shows its progress.
    void setProgressDelay(int milliseconds) { progressDelay_ = milliseconds; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addRecord(const QString& path);
    void addFolder();
    void addFiles();
    void removeSelected();
    std::optional<int> yearInBox();
    void fillRange(int firstMonth, int lastMonth);
    std::optional<W2Sources> recordsAndRates();
    void openW2();
    std::unique_ptr<EmployerReport> buildReport();
    void preview();
    void print();
    void savePdf();
    // Asks where and saves the report's PDF there; true when saved.
    bool savePdfOf(const EmployerReport& report);
    void saveCsv();
    bool refusedAsARecord(const QString& path, const EmployerReport& report);
    void unload();

    ScreenContext& context_;
    ReportDialogs& dialogs_;
    QListWidget* records_;
    QProgressBar* progress_;
    int progressDelay_ = 250;
};

// Opens the window over the main screen, with the Qt file dialogs.
void OpenEmployerReports(ScreenContext& context, QWidget* mainScreen);
