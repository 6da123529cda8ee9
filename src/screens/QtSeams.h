#pragma once
// The Qt implementations of the platform seams: the file dialog and the
// modal message boxes, titled "Brenvik".

#include "QtPage.h"
#include "Seams.h"

#include <QPointer>
#include <QWidget>

class QtFileDialog : public FileDialog {
public:
    QString chooseFile(const QString& title, const QString& filter, const QString& initialName,
                       FileDialogMode mode) override;
};

class QtMessageBoxes : public MessageBoxes {
public:
    void inform(const QString& text) override;
    bool askYesNo(const QString& text) override;
    Answer askYesNoCancel(const QString& text) override;
};

// Runs `printout` for the employee named (the name and the printout's title,
// such as "paystub 02-07-2014", name the PDF file that stands in for a
// missing default printer). Gives the message to show afterwards, possibly
// empty, or what went wrong.
using PrintDestination = std::function<std::expected<QString, QString>(
    const QString& employeeName, const QString& printoutTitle, const Printout& printout)>;

std::expected<QString, QString> PrintOnDefaultPrinter(const QString& employeeName,
                                                      const QString& printoutTitle,
                                                      const Printout& printout);
