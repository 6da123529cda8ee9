#pragma once

#include <QWidget>

class ScreenFlow;
struct ScreenContext;

class FrmEmployee : public QWidget {
    Q_OBJECT
public:
    FrmEmployee(ScreenContext& context, ScreenFlow& flow);

private:
    ScreenContext& context_;
    ScreenFlow& flow_;
};
