#pragma once
// Qt ends the program with abort() when its windowing platform cannot start:
// no display, a display that cannot be reached, a platform plugin that is
// missing. While one of these guards lives (around the construction of a
// QGuiApplication or QApplication), such a start ends instead with one line on
// standard error, "brenvik: <what fails>: <reason>.", and exit status 1.
// Qt's notes of a start that succeeds are passed on unchanged afterwards.

#include <QString>

class PlatformStartGuard {
public:
    // `whatFails` opens the line, e.g. "Could not open Brenvik's windows".
    explicit PlatformStartGuard(QString whatFails);
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};
