#include "screens/QtSeams.h"

#include "screens/RecordFolder.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {
const QString kTitle = QStringLiteral("Brenvik");

QWidget* dialogParent() {
    return QApplication::activeWindow();
}
} // namespace

QString QtFileDialog::chooseFile(const QString& title, const QString& filter,
                                 const QString& initialName, FileDialogMode mode,
                                 const QString& proposedName) {
    RecordFolder folder;
    QFileDialog dialog(dialogParent(), title, folder.startFolder());
    dialog.setNameFilter(filter);
    // No mode requires the file to exist. Whether an existing file may be
    // replaced is asked once the name is checked (it may yet get its
    // ".pch"), so the save dialog does not ask as well.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (mode == FileDialogMode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    // A full path (a name the user is asked again about) opens its folder.
    const QFileInfo start(proposedName.isEmpty() ? initialName : proposedName);
    if (start.isAbsolute())
        dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return initialName;
    const QString chosen = dialog.selectedFiles().constFirst();
    folder.remember(chosen);
    return chosen;
}

// The dialog opens in the proposed file's folder, or in the home folder when
// that does not exist yet (the documents folder of a fresh account); a name
// typed without its suffix gets the proposed one.
QString QtFileDialog::chooseOutputFile(const QString& title, const QString& filter,
                                       const QString& proposedPath) {
    const QFileInfo proposed(proposedPath);
    const QString folder =
        QFileInfo(proposed.absolutePath()).isDir() ? proposed.absolutePath() : QDir::homePath();
    QFileDialog dialog(dialogParent(), title, folder);
    dialog.setNameFilter(filter);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(proposed.suffix());
    dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void QtMessageBoxes::inform(const QString& text) {
    QMessageBox::information(dialogParent(), kTitle, text, QMessageBox::Ok);
}

bool QtMessageBoxes::askYesNo(const QString& text) {
    return QMessageBox::question(dialogParent(), kTitle, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

// Yes is the default: Enter keeps what was typed.
Answer QtMessageBoxes::askYesNoCancel(const QString& text) {
    switch (QMessageBox::question(dialogParent(), kTitle, text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}
