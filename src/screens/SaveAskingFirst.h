#pragma once
// How a window saves the record on screen when another program may have
// changed its file: the record layer only finds that out (SaveOutcome), the
// window asks the user and saves again with the answer.

#include "records/FileIO.h"
#include "records/RecordFile.h"
#include "screens/QuestionBoxes.h"

#include <QString>

// Runs `save`, a step that saves the record on screen to `path` and takes
// an IfChangedElsewhere, first without leave to replace a file another
// program changed. When the step finds such a file, asks "<file> was
// changed by another program since it was opened. Replace it with the record
// on screen?" (Yes/No, No the default): Yes runs the step again with leave,
// No shows "<file> was not saved; the record on screen is kept.". Returns
// the step's last outcome, ChangedElsewhere after No.
template <typename Step>
auto SaveAskingFirst(QuestionBoxes& messages, const QString& path, Step&& save) {
    auto outcome = save(IfChangedElsewhere::Keep);
    if (outcome != decltype(outcome)::ChangedElsewhere)
        return outcome;
    const QString file = DisplayName(path);
    if (messages.askYesNo(QStringLiteral("%1 was changed by another program since it was "
                                         "opened. Replace it with the record on screen?")
                              .arg(file)))
        return save(IfChangedElsewhere::Replace);
    messages.inform(QStringLiteral("%1 was not saved; the record on screen is kept.").arg(file));
    return outcome;
}
