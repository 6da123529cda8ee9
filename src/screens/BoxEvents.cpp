#include "screens/BoxEvents.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace {

class FocusOutFilter : public QObject {
public:
    FocusOutFilter(QObject* parent, std::function<void()> handler)
        : QObject(parent), handler_(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A focus change into a popup of the box itself (its context menu)
        // is not the user leaving the box.
        if (event->type() == QEvent::FocusOut) {
            const auto* fe = static_cast<QFocusEvent*>(event);
            if (fe->reason() == Qt::TabFocusReason || fe->reason() == Qt::BacktabFocusReason)
                selectBoxTabbedInto();
            if (fe->reason() != Qt::PopupFocusReason && fe->reason() != Qt::ActiveWindowFocusReason)
                handler_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The box that Tab moves to selects its text when the focus arrives, so
    // that typing replaces it. A message that the handler shows comes first,
    // and the focus then comes back to the box as the window's, which
    // selects nothing: the box is selected before the handler runs, and the
    // keys typed on through the message replace its text as they would have.
    static void selectBoxTabbedInto() {
        if (auto* next = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            next->selectAll();
    }

    std::function<void()> handler_;
};

// The mouse press that gives a box the focus places the cursor after the
// focus arrived, so the whole text is selected when that click ends. In a
// window that is not yet active the press and its release come first and the
// focus only when the window system activates the window: a press into a box
// without the focus counts as the click that gives it.
class SelectAllFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = static_cast<QLineEdit*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                selectOnRelease_ = true;
            break;
        case QEvent::MouseButtonPress:
            if (!box->hasFocus())
                selectOnRelease_ = true;
            break;
        case QEvent::MouseButtonRelease:
            if (selectOnRelease_ && !box->hasSelectedText())
                box->selectAll();
            selectOnRelease_ = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool selectOnRelease_ = false;
};

} // namespace

void SelectAllOnClickIn(QLineEdit* box) {
    box->installEventFilter(new SelectAllFilter(box));
}

void OnFocusOut(QWidget* box, std::function<void()> handler) {
    box->installEventFilter(new FocusOutFilter(box, std::move(handler)));
}

ClickAfterMessage::ClickAfterMessage() {
    // The focus has already moved when a FocusOut arrives, so the new focus
    // widget is the control the user is pressing.
    if (QApplication::mouseButtons() & Qt::LeftButton)
        button_ = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
}

ClickAfterMessage::~ClickAfterMessage() {
    if (!button_)
        return;
    // The press that moved the focus reaches the button after this handler
    // returns; its release went to the modal message. Once the press has
    // been delivered, a button left down has lost its click: finish it.
    QTimer::singleShot(0, button_, [button = button_] {
        if (button && button->isDown()) {
            button->setDown(false);
            button->click();
        }
    });
}
