#pragma once
// The events the windows' handlers run on, as Brenvik means them:
//  - loss of focus: every time the focus leaves the box, whether or not its
//    text changed (QLineEdit::editingFinished fires only after a change);
//  - a message box shown from a loss-of-focus handler must not swallow the
//    click that moved the focus: the clicked command runs after the message.

#include <QPointer>
#include <functional>

class QWidget;
class QLineEdit;
class QAbstractButton;

// Runs `handler` every time `box` loses the keyboard focus.
void OnFocusOut(QWidget* box, std::function<void()> handler);

// A click into `box` while it does not have the focus selects its whole text,
// as Tab does, so that what the user types replaces the figure ("0.00" then
// 25 gives 25, not 0.0025). A drag that selects part of the text keeps that
// part; a click into the box that has the focus places the cursor as usual.
void SelectAllOnClickIn(QLineEdit* box);

// Call from a loss-of-focus handler just before it shows a modal message.
// Remembers the button the user is clicking (if the focus went to one by a
// mouse press) and returns a guard; when the guard goes out of scope after
// the message, the click the modal message interrupted is completed, so the
// command runs as the user asked.
class ClickAfterMessage {
public:
    ClickAfterMessage();
    ~ClickAfterMessage();
    ClickAfterMessage(const ClickAfterMessage&) = delete;
    ClickAfterMessage& operator=(const ClickAfterMessage&) = delete;

private:
    QPointer<QAbstractButton> button_;
};
