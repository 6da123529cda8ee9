#pragma once
// The paystub screen: one stub of the open record at a time.

#include <QWidget>

class ScreenFlow;
struct ScreenContext;

class FrmPaystub : public QWidget {
    Q_OBJECT
public:
    FrmPaystub(ScreenContext& context, ScreenFlow& flow);

private:
    ScreenContext& context_;
    ScreenFlow& flow_;
};
