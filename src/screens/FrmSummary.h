#pragma once
// The summary dialog: prints the totals over all stubs of the record, or over
// the stubs paid within a range of dates, or shows them in the print preview
// first. It opens over the paystub screen and blocks that screen until it
// closes itself.

#include "printing/Printout.h"

#include <QWidget>
#include <expected>

struct ScreenContext;

class FrmSummary : public QWidget {
    Q_OBJECT
public:
    FrmSummary(ScreenContext& context, QWidget* paystubScreen);

protected:
    // A close from the window manager is Exit.
    void closeEvent(QCloseEvent* event) override;

private:
    void printSummary();
    void previewSummary();
    // The job of the summary over the stubs chosen, or why not.
    std::expected<PrintJob, QString> summaryJob() const;
    void unload();

    ScreenContext& context_;
};
