/*
 * Puts all the problems of a command into a single message, a line for each, and answers whether
 * the command may go on. An empty list answers true at once, with nothing shown.
 */
#include "screens/CommandChecks.h"

bool FiguresMendedOrTold(MessageBoxes& messages, const QStringList& wrong) {
    if (wrong.isEmpty())
        return true;
    messages.inform(wrong.join(u'\n'));
    return false;
}

bool SaveDespiteUndatedStubs(QuestionBoxes& messages, const std::vector<UndatedStub>& undated) {
    if (undated.empty())
        return true;
    QStringList sentences;
    for (const UndatedStub& u : undated)
        sentences << QStringLiteral("Stub %1's paycheck date %2 is not a date, so the employer "
                                    "reports and wage statements will not count it.")
                         .arg(QString::number(u.stub), u.paydate);
    // The question follows the last sentence on its own line.
    return messages.askYesNo(sentences.join(u'\n') + QStringLiteral(" Save anyway?"));
}
