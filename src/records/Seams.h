#pragma once
// The platform services that the record layer and everything above it ask
// for: a file dialog and the modal message that informs. Only the windows
// ask the user questions (screens/QuestionBoxes.h). The screens supply the
// Qt implementations; tests supply scripted fakes.

#include <QString>
#include <expected>

// Open: the chosen file need not exist; Save: the name of a file about to be
// written (its accept button reads "Save"). The dialog itself never asks
// about an existing file: the caller does, once the name is checked.
enum class FileDialogMode { Open, Save };

class FileDialog {
public:
    virtual ~FileDialog() = default;
    // Returns the full path the user chose or typed, or `initialName`
    // unchanged when the user cancelled. The name box starts with
    // `proposedName` (a file name, or a full path whose folder the dialog
    // opens in) when one is given, else with `initialName`.
    virtual QString chooseFile(const QString& title, const QString& filter,
                               const QString& initialName, FileDialogMode mode,
                               const QString& proposedName) = 0;
    // Asks where to write an output file (a PDF), offering `proposedPath`
    // and asking before an existing file is replaced. Returns the full path,
    // or the empty text when the user cancelled.
    virtual QString chooseOutputFile(const QString& title, const QString& filter,
                                     const QString& proposedPath) = 0;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A modal message with an OK button.
    virtual void inform(const QString& text) = 0;
};

// Shows the reason of an outcome that failed. True when it succeeded.
template <typename Value>
bool DoneOrTold(MessageBoxes& messages, const std::expected<Value, QString>& outcome) {
    if (!outcome)
        messages.inform(outcome.error());
    return outcome.has_value();
}
