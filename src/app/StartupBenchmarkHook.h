#pragma once
// A hook for the start-up benchmark alone (BRENVIK_EXIT_WHEN_IDLE set): once
// the first window has painted its first frame and the event loop has
// nothing left to do, the program writes "idle" and that window's title on standard output,
// where the benchmark's clock stops, and ends. A zero timer alone would fire
// before the first frame.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

class IdleAfterFirstFrame : public QObject {
public:
    IdleAfterFirstFrame() : QObject(qApp) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Paint || !window || !window->isWindow())
            return false;
        qApp->removeEventFilter(this);
        // Runs once the paint and the flush of this frame are done.
        QTimer::singleShot(0, this, [title = window->windowTitle()] {
            std::printf("idle %s\n", title.toUtf8().constData());
            std::fflush(stdout);
            // exit(), not quit(): quit() first asks every window to close,
            // and the screens that are left only through their buttons say no.
            QCoreApplication::exit(0);
        });
        return false;
    }
};

inline void EndWhenIdleForBenchmark() {
    if (qEnvironmentVariableIsSet("BRENVIK_EXIT_WHEN_IDLE"))
        new IdleAfterFirstFrame;
}
