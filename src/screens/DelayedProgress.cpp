#include "screens/DelayedProgress.h"

#include <QCoreApplication>
#include <QProgressBar>

DelayedProgress::DelayedProgress(QProgressBar* bar, int delayMilliseconds)
    : bar_(bar), delay_(delayMilliseconds) {}

DelayedProgress::~DelayedProgress() {
    bar_->hide();
}

namespace {
constexpr qint64 kDrawEveryMilliseconds = 100;
} // namespace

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
        // The step runs on the window's own thread: the bar, and the place a
        // dialog closed just before the step left behind (the file dialog
        // of Save PDF . . .), are drawn only when the window's events are
        // handled; a few times a second is enough for the eye, and more
        // would slow a step of many small parts. The user's clicks and keys
        // wait for the step's end.
        if (first || sinceDrawn_.elapsed() >= kDrawEveryMilliseconds) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sinceDrawn_.start();
        }
    };
}
