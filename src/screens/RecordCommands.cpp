/*
 * Puts an accepted record name into the context's RecordPath and turns failed outcomes into
 * messages.
 */
#include "RecordCommands.h"

#include "RecordFile.h"

bool ChooseRecordPathInto(ScreenContext& context, const QString& title, FileDialogMode mode) {
    const auto name =
        ChooseRecordPath(context.fileDialog, context.messages, title, mode, NameChecks::Standard);
    // A refusal also discards the path held before, so callers needing the old one must keep a
    // copy.
    context.record.RecordPath = name.value_or(QString());
    return name.has_value();
}

bool TakeRecordPathInto(ScreenContext& context, const QString& name) {
    const auto checked = CheckRecordName(name, context.messages, NameChecks::Standard);
    context.record.RecordPath = checked.value_or(QString());
    return checked.has_value();
}

bool FailedWithMessage(MessageBoxes& messages, const std::expected<void, QString>& outcome) {
    if (outcome)
        return false;
    messages.inform(outcome.error());
    return true;
}
