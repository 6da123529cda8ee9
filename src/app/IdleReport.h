#pragma once
// For the start-up benchmark (BRENVIK_EXIT_WHEN_IDLE set): once the window
// has painted its first frame and the event loop has nothing left to do, the
// program writes "idle" on standard output, where the benchmark's clock
// stops, and ends. A zero timer alone would fire before the first frame.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

class IdleAfterFirstFrame : public QObject {
public:
    explicit IdleAfterFirstFrame(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Runs once the paint and the flush of this frame are done.
            QTimer::singleShot(0, this, [] {
                std::fputs("idle\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool painted_ = false;
};

inline void EndWhenIdleForBenchmark(QWidget* window) {
    if (qEnvironmentVariableIsSet("BRENVIK_EXIT_WHEN_IDLE"))
        new IdleAfterFirstFrame(window);
}
