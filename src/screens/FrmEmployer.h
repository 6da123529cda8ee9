#pragma once
// The "Employer" dialog: the employer's details for the wage statements and
// the paystub (employer.ini beside the rate settings), each box checked as
// the focus leaves it, saved through the safe save. It opens over the window
// that asked for it and blocks it while it is open.

#include "records/EmployerFile.h"

#include <QPointer>
#include <QWidget>

struct ScreenContext;
class QComboBox;
class QLineEdit;

class FrmEmployer : public QWidget {
    Q_OBJECT
public:
    // Reads the file at `path` into the boxes (a file that cannot be read is
    // said, and the boxes start empty).
    FrmEmployer(ScreenContext& context, QWidget* over, QString path = EmployerFilePath());

signals:
    // The details were saved and the dialog is closing.
    void saved();

private:
    void fill(const EmployerDetails& details);
    EmployerDetails details() const;
    // Tidies the box's text and says what is wrong with it, if anything.
    void checkBox(const EmployerKey& key, QLineEdit* box);
    void save();
    void close();

    ScreenContext& context_;
    const QString path_;
    QComboBox* kind_;
    // The box whose problem a loss of focus has just shown, until the click
    // that took the focus has run: a click on Save then does not show it
    // twice.
    QPointer<QLineEdit> shownProblem_;
};

// Opens the dialog over `over`, reading and saving employer.ini.
FrmEmployer* OpenEmployerDialog(ScreenContext& context, QWidget* over);
