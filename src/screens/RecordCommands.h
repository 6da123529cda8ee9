#pragma once
// Steps that the commands of several screens share around the record file:
// naming the file in RecordPath and saving it, each ending in a message that
// says what failed.

#include "ScreenContext.h"

#include <QString>
#include <expected>

// The file dialog with the standard name checks, in open mode (`mode` Open
// or NameNewFile). The name goes straight into RecordPath, so a rejected name
// (its message already shown) leaves RecordPath empty. True when the name
// was accepted.
bool ChooseRecordPathInto(ScreenContext& context, const QString& title,
                          FileDialogMode mode = FileDialogMode::Open);

// The same for a name given without the dialog (on the command line), as if
// the dialog had returned it: the same checks, the same message.
bool TakeRecordPathInto(ScreenContext& context, const QString& name);

// Shows the failure of `outcome`, if it failed, and says whether it did.
bool FailedWithMessage(MessageBoxes& messages, const std::expected<void, QString>& outcome);
