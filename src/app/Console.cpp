/*
 * Turns each message into one line on standard error: Say and the Qt message handler both pass
 * their text through OneLine before they add the line end.
 */
#include "app/Console.h"

#include <QTextStream>

QString OneLine(const QString& text) {
    QString line;
    line.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The three named escapes are tested before the range that also covers them, so a tab
        // becomes \t and not \x09, while the escape character, 27, becomes \x1b.
        if (u == u'\n')
            line += QLatin1String("\\n");
        else if (u == u'\r')
            line += QLatin1String("\\r");
        else if (u == u'\t')
            line += QLatin1String("\\t");
        else if (u < 0x20 || u == 0x7F)
            line += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else if ((u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029)
            line += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            line += c;
    }
    return line;
}

void Say(const QString& message) {
    QTextStream(stderr) << "brenvik: " << OneLine(message) << '\n';
}

int Fail(int status, const QString& message) {
    Say(message);
    return status;
}

void KeepQtNotesQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << OneLine(message) << '\n';
}
