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
        const bool first = bar_->isHidden();
        bar_->show();
        bar_->setRange(0, total);
        bar_->setValue(done);
        // The whole window the first time: a dialog closed just before the
        // step (the file dialog of Save PDF . . .) leaves its place to be
        // drawn again, and the step keeps the window from doing it.
        if (first)
            bar_->window()->repaint();
        else
            bar_->repaint();
    };
}
