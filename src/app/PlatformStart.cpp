#include "app/PlatformStart.h"

#include "app/Console.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// A note Qt gave while the platform was starting, kept until the start has
// either failed (its text becomes the reason) or succeeded (it is passed on).
struct HeldNote {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// The guard that is alive; a message handler is a plain function.
struct StartState {
    QString whatFails;
    QList<HeldNote> notes;
    QtMessageHandler previous = nullptr;
};
std::optional<StartState> active;

QString reasonForFailedStart(const StartState& state) {
    const bool noDisplaySet = qEnvironmentVariableIsEmpty("DISPLAY") &&
                              qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                              qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (noDisplaySet)
        return QStringLiteral("there is no display (DISPLAY is not set)");
    // Qt's first note says what went wrong ("could not connect to display
    // :99", "Could not find the Qt platform plugin ..."); its last words
    // (the fatal one) only list the plugins there are.
    for (const HeldNote& note : state.notes)
        if (!note.text.trimmed().isEmpty())
            return note.text.trimmed();
    return QStringLiteral("the windowing platform could not start");
}

void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        active->notes.append({type, QByteArray(context.category), text});
        return;
    }
    Say(QStringLiteral("%1: %2.").arg(active->whatFails, reasonForFailedStart(*active)));
    std::fflush(stderr);
    // Qt would abort() once this handler returns.
    std::_Exit(1);
}

} // namespace

PlatformStartGuard::PlatformStartGuard(QString whatFails) {
    active.emplace(StartState{std::move(whatFails), {}, nullptr});
    active->previous = qInstallMessageHandler(holdOrEnd);
}

PlatformStartGuard::~PlatformStartGuard() {
    const StartState state = std::move(*active);
    active.reset();
    qInstallMessageHandler(state.previous);
    for (const HeldNote& note : state.notes) {
        const QMessageLogContext context(nullptr, 0, nullptr, note.category.constData());
        if (state.previous)
            state.previous(note.type, context, note.text);
    }
}
