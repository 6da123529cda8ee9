#pragma once

#include <QWidget>

class ScreenFlow;
struct ScreenContext;

class FrmPayroll : public QWidget {
    Q_OBJECT
public:
    FrmPayroll(ScreenContext& context, ScreenFlow& flow);

private:
    ScreenContext& context_;
    ScreenFlow& flow_;
};
