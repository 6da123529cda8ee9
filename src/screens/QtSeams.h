#pragma once
// The Qt implementations of the platform seams: the file dialog and the
// modal message boxes, titled "Brenvik".

#include "records/Seams.h"
#include "screens/QuestionBoxes.h"

#include <QPointer>
#include <QWidget>

class QtFileDialog : public FileDialog {
public:
    QString chooseFile(const QString& title, const QString& filter, const QString& initialName,
                       FileDialogMode mode, const QString& proposedName) override;
    QString chooseOutputFile(const QString& title, const QString& filter,
                             const QString& proposedPath) override;
};

class QtMessageBoxes : public QuestionBoxes {
public:
    void inform(const QString& text) override;
    bool askYesNo(const QString& text) override;
    Answer askYesNoCancel(const QString& text) override;
};
