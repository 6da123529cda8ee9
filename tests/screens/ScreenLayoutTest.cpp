// The main and employee screens against their layouts (Layouts.h), the
// Tab order from the control that holds the focus when the window is shown,
// and their captions as drawn.

#include "Layouts.h"
#include "ScreenFixture.h"

#include <QImage>
#include <QLabel>
#include <QScreen>
#include <span>

namespace {

using namespace layouts;

// Walks the Tab key once around the window from the control that has the
// focus when it is shown.
QStringList tabWalk(int steps) {
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return names << "(nothing)";
        names << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return names;
}

// Centred, give or take the window frame that the platform adds.
void expectCentredOnScreen(QWidget* window) {
    const QPoint centre = window->screen()->availableGeometry().center();
    const QPoint at = window->frameGeometry().center();
    EXPECT_LE(std::abs(at.x() - centre.x()), 4);
    EXPECT_LE(std::abs(at.y() - centre.y()), 4);
}

// The part of the control that its caption inks, as drawn on the screen.
QRect inkedArea(QWidget* control) {
    const QImage image = control->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    QRect inked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96)
                inked |= QRect(x, y, 1, 1);
    return inked;
}

using ScreenLayout = ScreenTest;

TEST_F(ScreenLayout, MainScreen) {
    start();
    FrmPayroll* main = mainScreen();
    expectWindow(main, "Payroll Processing", 9165, 9240);
    EXPECT_EQ(main->minimumSize(), QSize(611, 616));
    expectControls(main, kMainScreen, {"Arial", 12, false});
    auto* banner = control<QLabel>(main, "Label2");
    EXPECT_TRUE(banner->text().contains("Brenvik"));
    EXPECT_TRUE(banner->text().contains("1.8"));
    EXPECT_TRUE(banner->wordWrap());
    EXPECT_EQ(main->findChildren<QWidget*>().size(), std::size(kMainScreen))
        << "no control beyond the layout";

    const QStringList order = {"CmdOpen",       "TxtCompany", "TxtSSpercent",  "TxtSSmax",
                               "TxtMedpercent", "TxtMedMax",  "TxtMedMaxRate", "CmdSaveSS",
                               "CmdCreate",     "CmdExit",    "CmdReports",    "CmdOpen"};
    EXPECT_EQ(tabWalk(order.size()), order);
    expectCentredOnScreen(main);
}

TEST_F(ScreenLayout, CaptionsShowWholeWithinTheirControls) {
    start();
    // "Employer/Company Name" is a few pixels wider than its label in these
    // fonts; it stays on the one line that the label shows, drawn whole.
    auto* label = control<QLabel>(mainScreen(), "Label7");
    const QRect ink = inkedArea(label);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.bottom(), QFontMetrics(label->font()).height()) << "nothing on a second line";
    EXPECT_GE(ink.right(), label->width() - 8) << "the line reaches the label's end";

    // "Save Current SS constants" wraps onto two lines inside its button.
    auto* button = control<QPushButton>(mainScreen(), "CmdSaveSS");
    const QRect caption = inkedArea(button).adjusted(2, 2, -2, -2); // without the frame
    const int lineHeight = QFontMetrics(button->font()).height();
    EXPECT_GT(caption.height(), lineHeight * 3 / 2) << "two lines of caption";
}

TEST_F(ScreenLayout, EmployeeScreen) {
    start();
    startNew();
    FrmEmployee* employee = employeeScreen();
    expectWindow(employee, "Employee General Information", 9990, 3900);
    EXPECT_EQ(employee->minimumSize(), QSize(666, 260));
    expectControls(employee, kEmployeeScreen, {"MS Sans Serif", 9.75, true});
    EXPECT_EQ(employee->findChildren<QWidget*>().size(), std::size(kEmployeeScreen));

    const QStringList order = {"TxtEmployee(0)", "TxtEmployee(1)", "TxtEmployee(2)",
                               "TxtEmployee(3)", "TxtEmployee(4)", "TxtEmployee(5)",
                               "CmdProceed",     "CmdSave",        "CmdRevert",
                               "CmdNew",         "TxtEmployee(0)"};
    EXPECT_EQ(tabWalk(order.size()), order);
    expectCentredOnScreen(employee);
}

} // namespace
