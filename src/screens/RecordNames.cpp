#include "screens/RecordNames.h"

std::optional<QString> ChooseRecordPath(FileDialog& dialog, MessageBoxes& messages,
                                        const QString& title, FileDialogMode mode,
                                        NameChecks checks) {
    const QString initial = QStringLiteral("*.pch");
    return CheckRecordName(dialog.chooseFile(title, initial, initial, mode), messages, checks);
}

std::optional<QString> CheckRecordName(QString name, MessageBoxes& messages, NameChecks checks) {
    const auto endsInPch = [&name] { return name.right(4).toLower() == u".pch"; };
    if (checks == NameChecks::NewYear) {
        if (name.contains(u'*')) {
            messages.inform(QStringLiteral("Invalid file name!"));
            return std::nullopt;
        }
        if (!endsInPch())
            name += QStringLiteral(".pch");
        return name;
    }
    if (!name.right(4).contains(u'.'))
        name += QStringLiteral(".pch");
    if (name.contains(u'*') || !endsInPch()) {
        messages.inform(QStringLiteral("invalid file name"));
        return std::nullopt;
    }
    return name;
}

std::optional<QString> ChooseRecordName(ScreenContext& context, const QString& title,
                                        FileDialogMode mode) {
    return ChooseRecordPath(context.fileDialog, context.messages, title, mode,
                            NameChecks::Standard);
}
