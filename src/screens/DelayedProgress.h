#pragma once
// The progress of a long step in a window's progress bar: shown only once
// the step has taken longer than a moment from its first report (a quick
// one never flickers it), drawn at once with the window's other pending
// drawing (the step runs on the window's own thread, so they would
// otherwise wait for the step's end), and hidden when the step is done.

#include "calc/EmployerReport.h"

#include <QElapsedTimer>

class QProgressBar;

class DelayedProgress {
public:
    DelayedProgress(QProgressBar* bar, int delayMilliseconds);
    ~DelayedProgress();
    DelayedProgress(const DelayedProgress&) = delete;
    DelayedProgress& operator=(const DelayedProgress&) = delete;

    // What the step calls with its count of things done, of the total; it
    // must not outlive this.
    ReportProgress callback();

private:
    QProgressBar* bar_;
    int delay_;
    QElapsedTimer clock_;
    QElapsedTimer sinceDrawn_;
};
