#pragma once
// The print-stub dialog: prints the stub on the paystub screen, with its
// year-to-date totals, in as many copies as the user asks, or shows them in
// the print preview first. It opens over the paystub screen and blocks that
// screen until it closes itself.

#include "printing/Printout.h"

#include <QWidget>
#include <expected>

class PaystubEntries;
struct ScreenContext;

class FrmPrint : public QWidget {
    Q_OBJECT
public:
    FrmPrint(ScreenContext& context, const PaystubEntries& entries, QWidget* paystubScreen);

protected:
    // A close from the window manager is Exit.
    void closeEvent(QCloseEvent* event) override;

private:
    void printPaystub();
    void previewPaystub();
    // The job of the stub on screen in the copies asked for, or why not.
    std::expected<PrintJob, QString> paystubJob();
    void unload();

    ScreenContext& context_;
    const PaystubEntries& entries_;
};
