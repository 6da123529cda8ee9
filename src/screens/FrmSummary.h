#pragma once
// The summary dialog: prints the totals over all stubs of the record, or over
// the stubs paid within a range of dates. It opens over the paystub screen
// and blocks that screen until it closes itself.

#include <QWidget>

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
    void unload();

    ScreenContext& context_;
};
