#pragma once
// What the command line says on standard error: one line per message,
// "brenvik: <message>", whatever the names in it hold.

#include <QString>
#include <QtGlobal>

// `text` with every control character (a line break, a tab, an escape,
// DEL, the C1 controls) and the Unicode line and paragraph separators
// written as a C escape ("\n", "\t", "\x1b", "\u0085"), so that a file name
// holding one can neither break the line nor steer the terminal.
QString OneLine(const QString& text);

// One line on standard error: "brenvik: " and the message on one line.
void Say(const QString& message);

// Says the message and gives `status`, for `return Fail(1, ...)`.
int Fail(int status, const QString& message);

// Qt's own notes (such as a missing runtime folder) would break the promise
// of nothing on success and one line on failure: only its errors get
// through, each on one line.
void KeepQtNotesQuiet(QtMsgType type, const QMessageLogContext& context, const QString& message);
