// Typing and keys as a desktop user expects them: a click into a figure
// selects it, the copies box opens selected, Enter presses the focused
// button in every window and Escape leaves the print dialogs.

#include "PaystubScreenFixture.h"
#include "WindowManagerClose.h"
#include "screens/FrmEmployee.h"
#include "screens/FrmPayroll.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

class KeysTest : public PaystubScreenTest {
protected:
    void SetUp() override { printOnRecordingPage(); }
    // The user clicks into the box with the mouse and types.
    static void clickAndType(QLineEdit* box, const QString& keys) {
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QTest::keyClicks(box, keys);
    }
    bool dialogUnloaded() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return screen()->openDialog() == nullptr;
    }
};

TEST_F(KeysTest, AClickIntoAFigureSelectsItSoTypingReplacesIt) {
    makeRecord(1);
    open();
    struct Case {
        const char* box;
        const char* shown;
        const char* typed;
        const char* after; // once the focus has left again
    };
    // Tab leaves each box for one that is not the next case.
    const Case cases[] = {
        {"TxtSSwithheld", "62.00", "61", "61"},        {"TxtSalRate", "0.00", "25", "25.00"},
        {"TxtFedTax", "12.00", "200000", "200000.00"}, {"TxtHoursWorked", "40:00", "38.5", "38:30"},
        {"TxtHoliday", "8:00", "4", "4:00"},
    };
    for (const Case& c : cases) {
        box(c.box)->setText(QString::fromLatin1(c.shown));
        clickAndType(box(c.box), QString::fromLatin1(c.typed));
        EXPECT_EQ(text(c.box), c.typed) << c.box;
        tabOut();
        EXPECT_EQ(text(c.box), c.after) << c.box;
    }
    // A second click into the box that has the focus places the cursor.
    QLineEdit* rate = box("TxtSalRate");
    clickAndType(rate, QString());
    QTest::mouseClick(rate, Qt::LeftButton, {}, QPoint(rate->width() - 4, rate->height() / 2));
    EXPECT_FALSE(rate->hasSelectedText());
    QTest::keyClicks(rate, QStringLiteral("5"));
    EXPECT_EQ(rate->text(), "25.005");
}

// The first click into a window that is not active: the press and release
// reach the box before the focus does, which comes with the window's
// activation (as on an X server when the user comes back from another window).
TEST_F(KeysTest, AClickIntoAFigureOfAnInactiveWindowSelectsIt) {
    makeRecord(1);
    open();
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QLineEdit* rate = box("TxtSalRate");
    rate->setText(QStringLiteral("15.00"));
    ASSERT_FALSE(rate->hasFocus());
    QTest::mouseClick(rate, Qt::LeftButton, {}, rate->rect().center());
    QApplication::setActiveWindow(screen());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen()));
    ASSERT_TRUE(rate->hasFocus());
    QTest::keyClicks(rate, QStringLiteral("25"));
    EXPECT_EQ(rate->text(), "25");
}

TEST_F(KeysTest, AClickIntoAMainScreenAmountSelectsIt) {
    flow.start();
    FrmPayroll* main = flow.mainScreen();
    QApplication::setActiveWindow(main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    for (const char* name : {"TxtSSmax", "TxtMedMax", "TxtSSpercent"}) {
        auto* b = main->findChild<QLineEdit*>(QString::fromLatin1(name));
        b->setText(QStringLiteral("100000.00"));
        clickAndType(b, QStringLiteral("200000"));
        EXPECT_EQ(b->text(), "200000") << name;
        QTest::keyClick(b, Qt::Key_Tab);
    }
}

TEST_F(KeysTest, TheCopiesBoxOpensSelected) {
    makeRecord(1);
    open();
    click("CmdPrintStub");
    QApplication::setActiveWindow(dialog());
    auto* copies = dialogControl<QLineEdit>("TxtNum");
    EXPECT_EQ(QApplication::focusWidget(), copies);
    EXPECT_EQ(copies->selectedText(), "2");
    QTest::keyClicks(copies, QStringLiteral("1"));
    EXPECT_EQ(copies->text(), "1");
    QTest::mouseClick(dialogControl<QAbstractButton>("CmdPaper"), Qt::LeftButton);
    EXPECT_EQ(page.documentsFinished(), 1);
}

// Enter on a focused button presses it, in each of the five windows.
TEST_F(KeysTest, EnterPressesTheFocusedButton) {
    makeRecord(3);
    open();
    const auto enterOn = [](QWidget* button) {
        QApplication::setActiveWindow(button->window());
        button->setFocus();
        ASSERT_TRUE(button->hasFocus());
        QTest::keyClick(button, Qt::Key_Return);
    };
    enterOn(control("CmdBackBack"));
    EXPECT_EQ(record.CurrentStub, 1);
    enterOn(control("Command2"));
    EXPECT_EQ(record.CurrentStub, 3);

    // A focused text box keeps Enter to itself.
    box("TxtFedTax")->setFocus();
    QTest::keyClick(box("TxtFedTax"), Qt::Key_Enter);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(record.CurrentStub, 3);

    enterOn(control("CmdPrintStub"));
    ASSERT_NE(dialog(), nullptr);
    enterOn(dialogControl("CmdExit"));
    EXPECT_TRUE(dialogUnloaded());
    enterOn(control("CmdPrintSummary"));
    ASSERT_NE(dialog(), nullptr);
    enterOn(dialogControl("CmdExit"));
    EXPECT_TRUE(dialogUnloaded());

    // The paystub screen's JUST EXIT leads to the main screen, then Start
    // New to the employee screen and Revert to Start back.
    enterOn(control("CmdJustExit"));
    ASSERT_EQ(flow.paystubScreen(), nullptr);
    FrmPayroll* main = flow.mainScreen();
    QApplication::setActiveWindow(main);
    enterOn(main->findChild<QWidget*>(QStringLiteral("CmdCreate")));
    ASSERT_NE(flow.employeeScreen(), nullptr);
    QApplication::setActiveWindow(flow.employeeScreen());
    enterOn(flow.employeeScreen()->findChild<QWidget*>(QStringLiteral("CmdRevert")));
    EXPECT_TRUE(main->isVisible());
}

TEST_F(KeysTest, EscapeAndTheCloseButtonLeaveThePrintDialogsAsTheirExitDoes) {
    makeRecord(1);
    open();
    for (const char* command : {"CmdPrintStub", "CmdPrintSummary"}) {
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(testing::Message() << command << (escape ? " Escape" : " close"));
            click(command);
            ASSERT_NE(dialog(), nullptr);
            QApplication::setActiveWindow(dialog());
            if (escape)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                CloseAsTheWindowManagerDoes(dialog());
            EXPECT_TRUE(dialogUnloaded());
            EXPECT_TRUE(screen()->isVisible());
            EXPECT_EQ(page.documentsBegun(), 0);
        }
    }
}

} // namespace
