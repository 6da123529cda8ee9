#include "screens/QtSeams.h"

#include "screens/RecordFolder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <set>
#include <vector>

namespace {
const QString kTitle = QStringLiteral("Brenvik");

QWidget* dialogParent() {
    return QApplication::activeWindow();
}

// How long a message box must have been on screen, and the keyboard quiet,
// before a key answers it: about the time it takes to see that a box came up.
constexpr qint64 kSeenAfterMs = 500;

// A message box that comes up while the user types (a notice shown when the
// focus leaves a box, as the user goes on typing into the next one) must not
// take the keys meant for the window behind it: a space or Enter would answer
// it unread and the letters before it would be lost. So a key answers the
// box only once the box has been visible for a moment and the user has not
// been typing for that moment; keys typed ahead, before that, are held back,
// and once the box is answered (by a key after the pause, or a click, which
// counts at once) they go on to the window behind it, in the order typed.
class TypedAheadKeys : public QObject {
public:
    explicit TypedAheadKeys(QMessageBox* box)
        : QObject(qApp), box_(box),
          window_(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr) {
        qApp->installEventFilter(this);
    }

    // The box is answered: the held keys go on to the window behind it once
    // the handler that showed the box has returned (the focus may be on its
    // way to the next box), together with any key typed until then. Each
    // goes to the window's focus box of the moment (a Tab typed ahead moves
    // on), also while the window system has not yet given the window back
    // its activation.
    void handOn() {
        box_ = nullptr;
        QTimer::singleShot(0, this, [this] {
            qApp->removeEventFilter(this);
            for (const std::unique_ptr<QKeyEvent>& key : held_) {
                QWidget* focus = window_ ? window_->focusWidget() : nullptr;
                if (!focus)
                    break;
                QApplication::sendEvent(focus, key.get());
            }
            deleteLater();
        });
    }

    // The keys typed before the box came up and not yet handled would reach a
    // window that the box blocks, which drops them: they are taken first,
    // while nothing blocks it. A click meanwhile is not the box's either and
    // waits, as for the box (the one that moved the focus is completed by
    // ClickAfterMessage).
    void takeKeysTypedBefore() {
        beforeBox_ = true;
        QCoreApplication::processEvents();
        beforeBox_ = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Close:
            if (beforeBox_)
                return true;
            break;
        case QEvent::Show:
            if (watched == box_)
                shown_.start();
            break;
        case QEvent::ShortcutOverride:
            // A mnemonic of the box's buttons is a shortcut: a key held back
            // must not reach it either.
            if (holds(watched, event)) {
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (holds(watched, event)) {
                held_.emplace_back(static_cast<QKeyEvent*>(event->clone()));
                heldDown_.insert(static_cast<QKeyEvent*>(event)->key());
                lastHeld_.start();
                return true;
            }
            break;
        case QEvent::KeyRelease:
            // A release goes where its press went.
            if (heldDown_.erase(static_cast<QKeyEvent*>(event)->key()) > 0 || !box_) {
                held_.emplace_back(static_cast<QKeyEvent*>(event->clone()));
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Whether a key event is typed ahead: meant for the window behind the box.
    bool holds(QObject* watched, QEvent* event) const {
        if (!box_)
            return true; // answered: everything goes on, in order, to the window behind
        // A window passes its keys on to its widgets, where they are judged.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        if (widget->window() != box_)
            return true;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->isAutoRepeat() &&
            heldDown_.contains(static_cast<QKeyEvent*>(event)->key()))
            return true;
        const bool seen = shown_.isValid() && shown_.elapsed() >= kSeenAfterMs;
        const bool quiet = !lastHeld_.isValid() || lastHeld_.elapsed() >= kSeenAfterMs;
        return !(seen && quiet);
    }

    QMessageBox* box_;
    bool beforeBox_ = false;
    QPointer<QWidget> window_;
    QElapsedTimer shown_;
    QElapsedTimer lastHeld_;
    std::vector<std::unique_ptr<QKeyEvent>> held_;
    std::set<int> heldDown_;
};

// Shows the box modally, keys typed ahead held back; the button the user
// chose (NoButton when the box was closed otherwise). The box does not take
// the keyboard focus from the window behind: its keys come to the box all
// the same, while it is modal, but a window manager moving the focus would
// drop the keys typed during the move.
QMessageBox::StandardButton answerOf(QMessageBox& box) {
    auto* keys = new TypedAheadKeys(&box);
    keys->takeKeysTypedBefore();
    box.setAttribute(Qt::WA_ShowWithoutActivating);
    box.exec();
    keys->handOn();
    return box.clickedButton() ? box.standardButton(box.clickedButton()) : QMessageBox::NoButton;
}

QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, kTitle, text, buttons, dialogParent());
    box.setDefaultButton(defaultButton);
    return answerOf(box);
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
    ask(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtMessageBoxes::askYesNo(const QString& text) {
    return ask(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

// Yes is the default: Enter keeps what was typed.
Answer QtMessageBoxes::askYesNoCancel(const QString& text) {
    switch (ask(QMessageBox::Question, text,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}
