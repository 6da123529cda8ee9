#pragma once
// Naming a record's file: the file dialog and the checks on the name it
// gives (or on a name given without it, on the command line). A rejected
// name has had its message shown when these return nothing.

#include "screens/ScreenContext.h"

#include <QString>
#include <optional>

// Standard: a name without an extension gets ".pch"; one with "*" or another
// extension is refused with "invalid file name". NewYear: ".pch" is added to
// any name without it; one with "*" is refused with "Invalid file name!".
enum class NameChecks { Standard, NewYear };

// Shows the file dialog and checks the name it returns. Returns the accepted
// name, or nothing after the rejection message has been shown.
std::optional<QString> ChooseRecordPath(FileDialog& dialog, MessageBoxes& messages,
                                        const QString& title, FileDialogMode mode,
                                        NameChecks checks);

// The checks ChooseRecordPath makes on the name the dialog gave: the name as
// it is to be used, or nothing after the rejection message has been shown.
std::optional<QString> CheckRecordName(QString name, MessageBoxes& messages, NameChecks checks);

// The dialog of the context with the standard checks, in open mode (`mode`
// Open or NameNewFile).
std::optional<QString> ChooseRecordName(ScreenContext& context, const QString& title,
                                        FileDialogMode mode = FileDialogMode::Open);
