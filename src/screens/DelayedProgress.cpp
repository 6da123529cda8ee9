#include "screens/DelayedProgress.h"

#include <QProgressBar>

DelayedProgress::DelayedProgress(QProgressBar* bar, int delayMilliseconds)
    : bar_(bar), delay_(delayMilliseconds) {}

DelayedProgress::~DelayedProgress() {
    bar_->hide();
}

ReportProgress DelayedProgress::callback() {
    return [this](int done, int total) {
        // Timed from the step's first report, not from this object's making:
        // a file dialog answered in between is not part of the step.
        if (!clock_.isValid())
            clock_.start();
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
