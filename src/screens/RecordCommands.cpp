#include "RecordCommands.h"

#include "RecordFile.h"

bool ChooseRecordPathInto(ScreenContext& context, const QString& title) {
    const auto name = ChooseRecordPath(context.fileDialog, context.messages, title,
                                       FileDialogMode::Open, NameChecks::Standard);
    context.record.RecordPath = name.value_or(QString());
    return name.has_value();
}

bool FailedWithMessage(MessageBoxes& messages, const std::expected<void, QString>& outcome) {
    if (outcome)
        return false;
    messages.inform(outcome.error());
    return true;
}
