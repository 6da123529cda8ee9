// The two windows against their layout: every control's kind, caption,
// place and size, font, alignment and tool tip, the window itself, and the
// Tab order with the control that holds the focus when the window is shown.
// The values are written out here as the layout gives them, in twips.

#include "ScreenFixture.h"

#include <QImage>
#include <QLabel>
#include <QScreen>
#include <span>

namespace {

enum Kind { Label, Box, Button };
enum Align { Left, Right, Centre };

struct Expected {
    const char* name;
    Kind kind;
    const char* caption;
    int left, top, width, height;
    Align align = Left;
    const char* toolTip = "";
    const char* font = nullptr; // nullptr: the window's font
    double points = 0;
};

struct Font {
    const char* family;
    double points;
    bool bold;
};

QRect twips(int left, int top, int width, int height) {
    for (int v : {left, top, width, height})
        EXPECT_EQ(v % 15, 0) << v << " twips is no whole number of pixels";
    return {left / 15, top / 15, width / 15, height / 15};
}

QString captionOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* box = qobject_cast<QLineEdit*>(w))
        return box->text();
    if (auto* button = qobject_cast<QPushButton*>(w))
        return button->text();
    return "?";
}

Align alignmentOf(QWidget* w) {
    Qt::Alignment a = Qt::AlignLeft;
    if (auto* label = qobject_cast<QLabel*>(w))
        a = label->alignment();
    else if (auto* box = qobject_cast<QLineEdit*>(w))
        a = box->alignment();
    if (a & Qt::AlignRight)
        return Right;
    if (a & Qt::AlignHCenter)
        return Centre;
    return Left;
}

bool isKind(QWidget* w, Kind kind) {
    switch (kind) {
    case Label:
        return qobject_cast<QLabel*>(w);
    case Box:
        return qobject_cast<QLineEdit*>(w);
    case Button:
        return qobject_cast<QPushButton*>(w);
    }
    return false;
}

// The label that stands before each box names it.
void expectControls(QWidget* window, std::span<const Expected> rows, const Font& windowFont) {
    QString lastLabel;
    for (const Expected& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* w = window->findChild<QWidget*>(row.name);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->parentWidget(), window);
        EXPECT_TRUE(isKind(w, row.kind));
        EXPECT_TRUE(w->isVisible());
        if (std::string_view(row.name) != "Label2") { // the banner is checked on its own
            EXPECT_EQ(captionOf(w), row.caption);
        }
        EXPECT_EQ(w->geometry(), twips(row.left, row.top, row.width, row.height));
        EXPECT_EQ(alignmentOf(w), row.align);
        EXPECT_EQ(w->toolTip(), row.toolTip);
        EXPECT_EQ(w->font().family(), row.font ? row.font : windowFont.family);
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), row.points ? row.points : windowFont.points);
        EXPECT_EQ(w->font().bold(), windowFont.bold);
        if (row.kind == Label) {
            EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
            lastLabel = row.caption;
        }
        if (row.kind == Box) {
            EXPECT_EQ(w->accessibleName(), lastLabel);
        }
    }
}

void expectFixedWindowWithoutControlBox(QWidget* window, const char* caption, int widthTwips,
                                        int heightTwips) {
    EXPECT_EQ(window->windowTitle(), caption);
    const QSize inner(widthTwips / 15, heightTwips / 15);
    EXPECT_EQ(window->size(), inner);
    EXPECT_EQ(window->minimumSize(), inner);
    EXPECT_EQ(window->maximumSize(), inner);
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    for (Qt::WindowType hint : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        EXPECT_FALSE(flags & hint) << "hint " << hint;
}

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

// clang-format off
const Expected kMainScreen[] = {
    {"Label1",        Label,  "WELCOME  TO BRENVIK",                  1200,  360, 5415, 375},
    {"CmdOpen",       Button, "Load Record",                           720, 1080, 2295, 495, Left,
     "Each record is one employee's stubs for one year"},
    {"CmdCreate",     Button, "Start New",                            3480, 1080, 1935, 495, Left,
     "Start only new employees here"},
    {"CmdExit",       Button, "Exit",                                 6600, 1080, 1935, 495},
    {"Label7",        Label,  "Employer/Company Name",                1440, 2160, 2775, 375},
    {"TxtCompany",    Box,    "",                                      480, 2520, 5055, 495},
    {"Label4",        Label,  "Employee Social Security %",            240, 3600, 3375, 375, Right},
    {"TxtSSpercent",  Box,    "",                                     3840, 3480, 1695, 495, Right},
    {"Label5",        Label,  "Social Security MaximumTaxed",          120, 4320, 3495, 375, Right},
    {"TxtSSmax",      Box,    "",                                     3840, 4200, 1695, 495, Right},
    {"Label6",        Label,  "Employee Medicare %",                   360, 5040, 3135, 375, Right},
    {"TxtMedpercent", Box,    "",                                     3840, 4920, 1695, 495, Right},
    {"Label2",        Label,  "",                                     6360, 5040, 2535, 615, Centre,
     "", "Arial", 9.75},
    {"Label3",        Label,  "Additional Medicare Tax  kicks in at",  960, 5760, 2655, 495, Centre},
    {"TxtMedMax",     Box,    " ",                                    3840, 5760, 1695, 495, Right},
    {"Label8",        Label,  "Additional Medicare Tax Rate",          480, 6600, 3135, 375},
    {"TxtMedMaxRate", Box,    "",                                     3840, 6480, 1695, 495, Right},
    {"CmdSaveSS",     Button, "Save Current SS constants",             600, 8040, 1815, 615},
    {"CmdReports",    Button, "Employer Reports",                     6600, 8040, 1935, 600},
};

const Expected kEmployeeScreen[] = {
    {"Label1",         Label,  "Name",                  960,  360, 1695, 255, Right},
    {"TxtEmployee(0)", Box,    "",                     3000,  360, 3615, 375},
    {"Label2",         Label,  "Address",               960,  720, 1695, 255, Right},
    {"TxtEmployee(1)", Box,    "",                     3000,  720, 3615, 375},
    {"Label3",         Label,  "City, State, zip",      960, 1080, 1695, 255, Right},
    {"TxtEmployee(2)", Box,    "",                     3000, 1080, 3615, 375},
    {"Label4",         Label,  "Soc Sec #",             960, 1440, 1695, 255, Right},
    {"TxtEmployee(3)", Box,    "",                     3000, 1440, 3615, 375},
    {"Label5",         Label,  "Date Hired",            960, 1800, 1695, 255, Right},
    {"TxtEmployee(4)", Box,    "",                     3000, 1800, 3615, 375},
    {"Label6",         Label,  "Next adjustment date",  120, 2160, 2535, 375, Right},
    {"TxtEmployee(5)", Box,    "",                     3000, 2160, 3615, 375},
    {"CmdNew",         Button, "New Stub start",        240, 3000, 1815, 480},
    {"CmdProceed",     Button, "View PayStubs",        2520, 3000, 2055, 495},
    {"CmdSave",        Button, "Save Edits",           4800, 3000, 1815, 495},
    {"CmdRevert",      Button, "Revert to Start",      7080, 3000, 2175, 495},
};
// clang-format on

using ScreenLayout = ScreenTest;

TEST_F(ScreenLayout, MainScreen) {
    start();
    FrmPayroll* main = mainScreen();
    expectFixedWindowWithoutControlBox(main, "Payroll Processing", 9165, 9240);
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
    expectFixedWindowWithoutControlBox(employee, "Employee General Information", 9990, 3900);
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
