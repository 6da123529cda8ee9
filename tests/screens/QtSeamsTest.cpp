// The Qt file dialog and message boxes, answered by a "user" who acts on
// whichever modal window is open a moment after it appears.

#include "screens/QtSeams.h"

#include "TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `act` on the modal window as soon as one is open.
void answerModal(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start();
}

QString lastTitle;
QMessageBox::StandardButton lastDefault = QMessageBox::NoButton;

void pressButton(QWidget* modal, QMessageBox::StandardButton which) {
    lastTitle = modal->windowTitle();
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_TRUE(box);
    lastDefault = box->standardButton(box->defaultButton());
    box->button(which)->click();
}

TEST(QtSeams, MessageBoxesAreTitledBrenvikAndAnswerYesOrNo) {
    QtMessageBoxes messages;
    answerModal([](QWidget* m) { pressButton(m, QMessageBox::Ok); });
    messages.inform("invalid file name");
    EXPECT_EQ(lastTitle, "Brenvik");

    for (const auto& [button, answer] :
         {std::pair{QMessageBox::Yes, true}, {QMessageBox::No, false}}) {
        lastTitle.clear();
        answerModal([button](QWidget* m) { pressButton(m, button); });
        EXPECT_EQ(messages.askYesNo("Calculations made will be lost. Procede anyway?"), answer);
        EXPECT_EQ(lastTitle, "Brenvik");
        EXPECT_EQ(lastDefault, QMessageBox::No) << "Enter answers No";
    }
}

TEST(QtSeams, TheThreeWayQuestionAnswersYesNoOrCancel) {
    QtMessageBoxes messages;
    for (const auto& [button, answer] : {std::pair{QMessageBox::Yes, Answer::Yes},
                                         {QMessageBox::No, Answer::No},
                                         {QMessageBox::Cancel, Answer::Cancel}}) {
        lastTitle.clear();
        answerModal([button](QWidget* m) { pressButton(m, button); });
        EXPECT_EQ(
            messages.askYesNoCancel("The rate settings have changed. Save them before closing?"),
            answer);
        EXPECT_EQ(lastTitle, "Brenvik");
        EXPECT_EQ(lastDefault, QMessageBox::Yes);
    }
    // Escape closes it as Cancel, once the box has been seen.
    answerModal([](QWidget* m) {
        QTest::qWait(600);
        QTest::keyClick(m, Qt::Key_Escape);
    });
    EXPECT_EQ(messages.askYesNoCancel("Save?"), Answer::Cancel);
}

// Keys typed while a message comes up are the user's typing, not an answer:
// a space or a "y" typed on does not answer the box, a key after a pause
// does, and the keys typed ahead then reach the box they were typed into, in
// the order typed.
TEST(QtSeams, KeysTypedAheadDoNotAnswerAMessageAndReachTheWindowBehind) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    window.show();
    QtMessageBoxes messages;
    for (const bool question : {false, true}) {
        SCOPED_TRACE(question ? "question" : "notice");
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        box->clear();
        bool openAfterTypingAhead = false;
        answerModal([&openAfterTypingAhead, question](QWidget* modal) {
            // The keys come to the box while it is up, as the window system
            // sends them.
            QWidget* keys = modal->focusWidget() ? modal->focusWidget() : modal;
            QTest::keyClicks(keys, question ? QStringLiteral("yes no")
                                            : QStringLiteral("Mar 2 - Mar 15"));
            QTest::qWait(50);
            openAfterTypingAhead = QApplication::activeModalWidget() == modal;
            QTest::qWait(600); // the user looks up and reads it
            QTest::keyClick(keys, Qt::Key_Return);
        });
        if (question)
            EXPECT_FALSE(messages.askYesNo("Calculations made will be lost. Procede anyway?"))
                << "Return after the pause answers the default, No";
        else
            messages.inform("Adjustment date previously set has come");
        EXPECT_TRUE(openAfterTypingAhead);
        const QString typed =
            question ? QStringLiteral("yes no") : QStringLiteral("Mar 2 - Mar 15");
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->text() == typed; }, 2000))
            << box->text().toStdString();
    }

    // A click answers at once.
    answerModal([](QWidget* modal) {
        QTest::mouseClick(qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Yes),
                          Qt::LeftButton);
    });
    EXPECT_TRUE(messages.askYesNo("Delete stub 3?"));
}

TEST(QtSeams, FileDialogShowsTitleFilterAndModeAndReturnsTheInitialNameOnCancel) {
    QtFileDialog files;
    struct Seen {
        QString title;
        QStringList filters;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    } seen;
    const auto look = [&seen](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        seen = {dialog->windowTitle(), dialog->nameFilters(), dialog->acceptMode()};
        dialog->reject();
    };
    answerModal(look);
    EXPECT_EQ(
        files.chooseFile("Select stub file to open -", "*.pch", "*.pch", FileDialogMode::Open, ""),
        "*.pch");
    EXPECT_EQ(seen.title, "Select stub file to open -");
    EXPECT_EQ(seen.filters, QStringList{"*.pch"});
    EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);

    answerModal(look);
    EXPECT_EQ(
        files.chooseFile("Name of this file will be -", "*.pch", "*.pch", FileDialogMode::Save, ""),
        "*.pch");
    EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);
}

TEST(QtSeams, FileDialogReturnsTheFullPathOfATypedNameThatNeedNotExist) {
    TempFolder folder;
    QtFileDialog files;
    answerModal([&folder](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        // The user types the name into the dialog's name box.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name);
        dialog->setDirectory(folder.path());
        name->setText("smith.pch");
        static_cast<QDialog*>(dialog)->accept(); // as the Save/Open button does
    });
    EXPECT_EQ(files.chooseFile("Save file as -", "*.pch", "*.pch", FileDialogMode::Open, ""),
              folder.file("smith.pch"));
}

} // namespace
