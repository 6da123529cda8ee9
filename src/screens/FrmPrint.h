#pragma once
// The print-stub dialog: prints the stub on the paystub screen, with its
// year-to-date totals, in as many copies as the user asks. It opens over the
// paystub screen and blocks that screen until it closes itself.

#include <QWidget>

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
    void unload();

    ScreenContext& context_;
    const PaystubEntries& entries_;
};
