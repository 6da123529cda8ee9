#include "screens/DelayedProgress.h"

#include <QProgressBar>

DelayedProgress::DelayedProgress(QProgressBar* bar, int delayMilliseconds)
    : bar_(bar), delay_(delayMilliseconds) {
    clock_.start();
}

DelayedProgress::~DelayedProgress() {
    bar_->hide();
}

ReportProgress DelayedProgress::callback() {
    return [this](int done, int total) {
        if (clock_.elapsed() < delay_)
            return;
        bar_->show();
        bar_->setRange(0, total);
        bar_->setValue(done);
        bar_->repaint();
    };
}
