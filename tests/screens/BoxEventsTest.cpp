/*
 * Drives a small real window with simulated keys and mouse presses to check what runs when a text
 * box loses the focus, and whether a button click that caused the loss still arrives. Callbacks
 * and clicks append to one list, so a single comparison checks both their order and their number.
 */
#include "screens/BoxEvents.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The box has the focus once the constructor is done, so a Tab or a press on the button takes it
// away. The window is declared first because the widgets' initializers take it as parent.
struct Window {
    QWidget w;
    QLineEdit* box = new QLineEdit(&w);
    QLineEdit* other = new QLineEdit(&w);
    QPushButton* button = new QPushButton("Go", &w);
    QStringList events;

    Window() {
        auto* layout = new QVBoxLayout(&w);
        layout->addWidget(box);
        layout->addWidget(other);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { events << "click"; });
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
        box->setFocus();
    }
};

TEST(BoxEvents, FocusOutRunsOnEveryLossOfFocusTextChangedOrNot) {
    Window win;
    int runs = 0;
    OnFocusOut(win.box, [&] { ++runs; });
    // The text is never edited; three rounds of focus and Tab must still give three runs.
    for (int i = 0; i < 3; ++i) {
        win.box->setFocus();
        QTest::keyClick(win.box, Qt::Key_Tab);
    }
    EXPECT_EQ(runs, 3);
}

TEST(BoxEvents, ClickInterruptedByAModalMessageStillRuns) {
    Window win;
    OnFocusOut(win.box, [&] {
        win.events << "focus-out";
        ClickAfterMessage pending;
        // A real modal message box, closed by the "user" a moment later.
        QTimer::singleShot(20, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        // Blocks in an event loop of its own, in which the timer fires, so the timer has to be
        // started before this call.
        QMessageBox::information(&win.w, "Brenvik", "Amount seems low!");
        win.events << "message closed";
    });
    // The press moves the focus; its release went to the message box, so
    // it never reaches the button.
    QTest::mousePress(win.button, Qt::LeftButton);
    // QTestLib's own QTRY_ macros would report a failure to nobody here.
    const QStringList expected = {"focus-out", "message closed", "click"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return win.events == expected; }, 2000))
        << win.events.join(", ").toStdString();
    EXPECT_FALSE(win.button->isDown());
}

TEST(BoxEvents, AnUninterruptedClickRunsOnce) {
    Window win;
    OnFocusOut(win.box, [&] {
        ClickAfterMessage pending;
        win.events << "message";
    });
    QTest::mouseClick(win.button, Qt::LeftButton);
    // Leaves time for a surplus second click to show up in the list.
    QTest::qWait(20);
    EXPECT_EQ(win.events, (QStringList{"message", "click"}));
}

TEST(BoxEvents, KeyboardFocusChangeClicksNothing) {
    Window win;
    OnFocusOut(win.box, [&] {
        ClickAfterMessage pending;
        win.events << "message";
    });
    // Tab moves the focus with no mouse press, so there is no click to make up for.
    QTest::keyClick(win.box, Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_EQ(win.events, QStringList{"message"});
}

} // namespace
