// The paystub screen and its two print dialogs against the layout they are
// drawn from: every control's kind, caption, place, size, font, alignment,
// tool tip, accessible name, and each window's caption, size and focus order.

#include "ControlTable.h"
#include "FrmPrint.h"
#include "FrmSummary.h"
#include "PaystubScreenFixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

namespace {

struct Row {
    const char* name;
    const char* kind;             // the Qt class the control is built as
    const char* caption;          // nullptr: set by the window's load step
    int left, top, width, height; // twips
    const char* family;
    double points;
    char align;             // 'L', 'R' or 'C': the horizontal alignment of the text
    const char* toolTip;    // nullptr: none
    const char* accessible; // a text box's label caption, a move button's name
    const char* parent = nullptr;
};

constexpr const char* A = "Arial";
constexpr const char* MS = "MS Sans Serif";
constexpr const char* Box = "QLineEdit";
constexpr const char* Lbl = "QLabel";
constexpr const char* Btn = "QPushButton";
constexpr const char* Opt = "QRadioButton";
#define OW "Other witholdings - and amounts"

const Row kPaystub[] = {
    {"TxtName", Box, "", 2160, 240, 2655, 495, A, 14.25, 'L', nullptr, "Name"},
    {"TxtSocSec", Box, "", 2160, 720, 2655, 495, A, 14.25, 'L', nullptr, "Social Security number"},
    {"TxtHireDate", Box, "", 2160, 1200, 2655, 495, A, 14.25, 'L', nullptr, "Hire Date"},
    {"TxtSalRate", Box, "", 2160, 1680, 2655, 495, A, 14.25, 'L', nullptr, "Salary Rate"},
    {"TxtHousing", Box, "", 2160, 2160, 2655, 495, A, 14.25, 'L', nullptr, "Housing "},
    {"TxtPaydate", Box, "", 7320, 120, 2895, 495, A, 14.25, 'L', nullptr, "Paycheck Date"},
    {"TxtRange", Box, "", 5520, 1200, 4815, 495, MS, 13.5, 'L', nullptr, "Work Days Covered:"},
    {"TxtHoursWorked", Box, "", 7680, 1920, 2655, 480, A, 14.25, 'L', nullptr, "Hours Worked"},
    {"TxtVacUsed", Box, "", 7680, 2400, 2655, 480, A, 14.25, 'L', nullptr, "Leave used"},
    {"TxtHoliday", Box, "", 7680, 2880, 2655, 495, A, 14.25, 'L', nullptr, "Holiday used"},
    {"TxtSalAmount", Box, "", 7680, 3360, 2655, 495, A, 14.25, 'L', nullptr, "Salary"},
    {"TxtHAllowed", Box, "", 7680, 3840, 2655, 495, A, 14.25, 'L', nullptr, "Housing Allowed"},
    {"TxtSSwithheld", Box, "", 7680, 4320, 2655, 495, A, 14.25, 'L', nullptr,
     "Social Security withheld"},
    {"TxtMedWithheld", Box, "", 7680, 4800, 2655, 480, A, 14.25, 'L', nullptr, "Medicare"},
    {"TxtFedTax", Box, "", 7680, 5280, 2655, 495, A, 14.25, 'L', nullptr, "Federal Tax"},
    {"TxtStateTax", Box, "", 7680, 5760, 2655, 495, A, 14.25, 'L', nullptr, "State Tax"},
    {"TxtHolder1", Box, "", 5640, 7080, 2535, 495, A, 14.25, 'L', nullptr, OW ", row 1, for"},
    {"TxtAmount1", Box, "", 8400, 7080, 2535, 495, A, 14.25, 'L', nullptr, OW ", row 1, amount"},
    {"TxtHolder2", Box, "", 5640, 7560, 2535, 495, A, 14.25, 'L', nullptr, OW ", row 2, for"},
    {"TxtAmount2", Box, "", 8400, 7560, 2535, 495, A, 14.25, 'L', nullptr, OW ", row 2, amount"},
    {"TxtHolder3", Box, "", 5640, 8040, 2535, 495, A, 14.25, 'L', nullptr, OW ", row 3, for"},
    {"TxtAmount3", Box, "", 8400, 8040, 2535, 495, A, 14.25, 'L', nullptr, OW ", row 3, amount"},
    {"TxtHolder4", Box, "", 5640, 8520, 2535, 495, A, 14.25, 'L', nullptr, OW ", row 4, for"},
    {"TxtAmount4", Box, "", 8400, 8520, 2535, 495, A, 14.25, 'L', nullptr, OW ", row 4, amount"},
    {"TxtOT", Box, "", 3600, 5280, 1215, 615, A, 13.5, 'L', nullptr, "Overtime  Hours"},
    {"TxtAssignedHours", Box, "", 3720, 6480, 975, 495, A, 13.5, 'L', nullptr,
     "Assigned hours/week"},
    {"TxtVacAllotted", Box, "", 3720, 7200, 855, 495, A, 13.5, 'L', nullptr,
     "Leave Allotted per pay period"},
    {"TxtVacMax", Box, "", 3720, 8040, 1095, 495, A, 13.5, 'L', nullptr,
     "Maximum Leave Hours Allowed"},
    {"TxtPrevHours", Box, "", 13560, 600, 1575, 495, A, 14.25, 'L', nullptr, "Previous hours"},
    {"TxtVacEarned", Box, "", 13560, 1080, 1575, 495, A, 14.25, 'L', nullptr, "Hours Earned"},
    {"TxtVacLeft", Box, "", 13560, 1560, 1575, 450, A, 14.25, 'L', nullptr, "Hours Available"},
    {"TxtNetCheck", Box, "", 11160, 3360, 3255, 495, A, 14.25, 'C', nullptr, "Net Check:"},

    {"Label1", Lbl, "Name", 480, 360, 1575, 375, A, 14.25, 'R', nullptr, nullptr},
    {"Label2", Lbl, "Social Security", 120, 840, 1935, 375, A, 14.25, 'R', nullptr, nullptr},
    {"Label3", Lbl, "Hire Date", 840, 1320, 1215, 375, A, 14.25, 'L', nullptr, nullptr},
    {"Label5", Lbl, "Salary Rate", 120, 1800, 1935, 495, A, 14.25, 'R', nullptr, nullptr},
    {"Label6", Lbl, "Housing ", 240, 2280, 1935, 375, A, 14.25, 'R', nullptr, nullptr},
    {"Label4", Lbl, "Paycheck Date", 5280, 240, 2055, 375, A, 14.25, 'L', nullptr, nullptr},
    {"Label26", Lbl, "Work Days Covered:", 5280, 720, 3735, 495, MS, 13.5, 'L',
     "Required information in some states", nullptr},
    {"Label10", Lbl, "Hours Worked", 5520, 1920, 2055, 495, A, 14.25, 'L',
     "Includes hours of overtime", nullptr},
    {"Label18", Lbl, "Leave used", 5520, 2400, 1935, 495, A, 14.25, 'L', "in hours", nullptr},
    {"Label19", Lbl, "Holiday used", 5400, 2880, 2295, 495, A, 14.25, 'L', "In hours", nullptr},
    {"Label11", Lbl, "Salary", 5520, 3360, 2055, 375, A, 14.25, 'L', nullptr, nullptr},
    {"Label12", Lbl, "Housing Allowed", 5280, 3840, 2295, 495, A, 14.25, 'L', nullptr, nullptr},
    {"Label13", Lbl, "Social Security", 5520, 4320, 2055, 495, A, 14.25, 'L', nullptr, nullptr},
    {"Label14", Lbl, "Medicare", 5520, 4800, 1935, 375, A, 14.25, 'L', nullptr, nullptr},
    {"Label15", Lbl, "Federal Tax", 5520, 5280, 2055, 375, A, 14.25, 'L', nullptr, nullptr},
    {"Label16", Lbl, "State Tax", 5520, 5760, 1695, 495, A, 14.25, 'L', nullptr, nullptr},
    {"Label17", Lbl, OW, 6000, 6600, 5055, 495, A, 14.25, 'L', nullptr, nullptr},
    {"Label20", Lbl, "Leave calculation", 11400, 120, 2535, 375, A, 14.25, 'L', nullptr, nullptr},
    {"Label21", Lbl, "Previous hours", 10800, 720, 2415, 495, A, 14.25, 'L', nullptr, nullptr},
    {"Label22", Lbl, "Hours Earned", 10800, 1200, 2535, 375, A, 14.25, 'L', nullptr, nullptr},
    {"Label24", Lbl, "Hours Available", 10800, 1680, 2295, 495, A, 14.25, 'L', nullptr, nullptr},
    {"Label25", Lbl, "Net Check:", 12000, 3000, 1575, 375, A, 14.25, 'L', nullptr, nullptr},
    {"Label23", Lbl, "Overtime  Hours", 3600, 4320, 1455, 735, A, 13.5, 'L',
     "These hours to be included above", nullptr},
    {"Label7", Lbl, "Assigned hours/week", 600, 6600, 2895, 375, A, 13.5, 'L', nullptr, nullptr},
    {"Label8", Lbl, "Leave Allotted per pay period", 720, 7080, 2655, 735, A, 13.5, 'L', "In hours",
     nullptr},
    {"Label9", Lbl, "Maximum Leave Hours Allowed", 840, 7920, 2535, 735, A, 13.5, 'L', nullptr,
     nullptr},
    // The load step sets the two captions at once (checked below).
    {"LblShowing", Lbl, nullptr, 4920, 10200, 3135, 495, A, 14.25, 'L', nullptr, nullptr},
    {"LblDeductions", Lbl, nullptr, 9960, 10200, 5175, 495, A, 14.25, 'L', nullptr, nullptr},

    {"CmdNewStub", Btn, "Start New Stub", 240, 9240, 2415, 615, A, 13.5, 'C', nullptr, nullptr},
    {"CmdCalculate", Btn, "Calculate", 3240, 9240, 1575, 615, A, 13.5, 'C',
     "You may click once, view salary, consult tables, click again", nullptr},
    {"CmdPrintStub", Btn, "Print Stub", 5640, 9240, 2295, 615, A, 14.25, 'C', nullptr, nullptr},
    {"CmdPrintSummary", Btn, "Print Summary", 8640, 9240, 2415, 615, A, 14.25, 'C', " ", nullptr},
    {"CmdBackBack", Btn, "<<", 480, 10080, 735, 615, A, 13.5, 'C', nullptr, "First stub"},
    {"CmdBack", Btn, "<", 1560, 10080, 735, 615, A, 13.5, 'C', nullptr, "Previous stub"},
    {"CmdOnward", Btn, ">", 2520, 10080, 735, 615, A, 13.5, 'C', nullptr, "Next stub"},
    {"Command2", Btn, ">>", 3480, 10080, 735, 615, A, 13.5, 'C', nullptr, "Last stub"},
    {"CmdAddHoliday", Btn, "Add Holiday", 10680, 2280, 2055, 495, A, 14.25, 'C',
     "Holiday hours = 1/5th weekly hours", nullptr},
    {"CmdVacAdd", Btn, "Add Leave Day", 12720, 2280, 2535, 495, A, 14.25, 'C', nullptr, nullptr},
    {"CmdSaveExit", Btn, "SAVE AND EXIT", 12600, 4080, 2535, 1215, A, 24, 'C', nullptr, nullptr},
    {"CmdSaveAs", Btn, "Save As . . .", 12600, 5280, 2535, 855, A, 13.5, 'C', nullptr, nullptr},
    {"CmdJustExit", Btn, "JUST EXIT", 12600, 6120, 2535, 855, A, 13.5, 'C', nullptr, nullptr},
    {"CmdNewYear", Btn, "Begin New Year", 12600, 6840, 2535, 735, A, 13.5, 'C', nullptr, nullptr},
    {"CmdDeleteStub", Btn, "Delete Last Stub", 11400, 9000, 1935, 855, A, 14.25, 'C', nullptr,
     nullptr},
    {"Frame1", "QGroupBox", "Salary Basis", 240, 4080, 3135, 2295, A, 14.25, 'L', nullptr, nullptr},
    {"Option1", Opt, "Hourly", 120, 360, 1335, 345, A, 14.25, 'L', "SS calculation done", nullptr,
     "Frame1"},
    {"Option4", Opt, "Hourly Exempt", 120, 840, 2415, 375, A, 14.25, 'L', "No automatic SS",
     nullptr, "Frame1"},
    {"Option2", Opt, "Salaried", 120, 1320, 1575, 360, A, 14.25, 'L', "SS calculation done",
     nullptr, "Frame1"},
    {"Option3", Opt, "Salaried Exempt", 120, 1800, 2895, 375, A, 14.25, 'L', "No automatic SS",
     nullptr, "Frame1"},
};
#undef OW

const Row kPrint[] = {
    {"Label2", Lbl,
     "Prints stub to default printer.   Change windows default to print to alternate printer.", 360,
     120, 5775, 855, MS, 12, 'L', nullptr, nullptr},
    {"TxtNum", Box, "2", 720, 1320, 735, 420, MS, 12, 'C', nullptr, "Number of Copies to print"},
    {"Label1", Lbl, "Number of Copies to print", 1560, 1320, 3375, 375, MS, 12, 'L', nullptr,
     nullptr},
    {"CmdPaper", Btn, "Print", 720, 2040, 2775, 855, MS, 12, 'C', nullptr, nullptr},
    {"CmdExit", Btn, "Exit", 4080, 2040, 1935, 855, MS, 12, 'C', nullptr, nullptr},
};

const Row kSummary[] = {
    {"Label3", Lbl, "Be sure default printer is ready", 600, 240, 2775, 615, MS, 12, 'L', nullptr,
     nullptr},
    {"ChkAll", "QCheckBox", "Select All Stubs", 600, 1080, 2415, 375, MS, 12, 'L', nullptr,
     nullptr},
    {"Label4", Lbl, "Or set range of dates", 480, 1680, 2655, 375, MS, 12, 'L', nullptr, nullptr},
    {"TxtStartDate", Box, "", 240, 2280, 1815, 495, MS, 12, 'L', nullptr, "Start Date"},
    {"Label1", Lbl, "Start Date", 2280, 2400, 1575, 255, MS, 12, 'L', nullptr, nullptr},
    {"TxtEndDate", Box, "", 240, 2880, 1815, 495, MS, 12, 'L', nullptr, "End Date"},
    {"Label2", Lbl, "End Date", 2280, 3000, 1575, 495, MS, 12, 'L', nullptr, nullptr},
    {"cmdprint", Btn, "Print Summary", 360, 3720, 2175, 495, MS, 12, 'C', nullptr, nullptr},
    {"CmdExit", Btn, "Exit", 360, 4440, 2175, 615, MS, 12, 'C', nullptr, nullptr},
};

QString captionOf(const QWidget* w) {
    if (auto* l = qobject_cast<const QLineEdit*>(w))
        return l->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return QString();
}

char alignmentOf(const QWidget* w) {
    Qt::Alignment a = Qt::AlignCenter; // buttons centre their captions
    if (auto* l = qobject_cast<const QLineEdit*>(w))
        a = l->alignment();
    else if (auto* l = qobject_cast<const QLabel*>(w))
        a = l->alignment();
    else if (qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w) ||
             qobject_cast<const QGroupBox*>(w))
        a = Qt::AlignLeft;
    if (a & Qt::AlignRight)
        return 'R';
    if (a & Qt::AlignHCenter)
        return 'C';
    return 'L';
}

// Every control of the window against its row, and no control beyond them.
void expectControls(const QWidget* window, std::span<const Row> rows) {
    int children = 0;
    for (const QObject* o : window->findChildren<QWidget*>())
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(u"qt_"))
            ++children;
    EXPECT_EQ(children, static_cast<int>(rows.size()));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto* w = window->findChild<QWidget*>(QString::fromLatin1(r.name));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->inherits(r.kind)) << w->metaObject()->className();
        if (r.caption) {
            EXPECT_EQ(captionOf(w), QString::fromUtf8(r.caption));
        }
        EXPECT_EQ(w->geometry(), QRect(TwipsToPixels(r.left), TwipsToPixels(r.top),
                                       TwipsToPixels(r.width), TwipsToPixels(r.height)));
        const QString parentName = w->parentWidget()->objectName();
        EXPECT_EQ(w->parentWidget() == window ? QString() : parentName,
                  QString::fromLatin1(r.parent ? r.parent : ""));
        EXPECT_EQ(w->font().family(), QString::fromLatin1(r.family));
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), r.points);
        EXPECT_EQ(alignmentOf(w), r.align);
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(r.toolTip ? r.toolTip : ""));
        // Every box has an accessible name, and so has every button named in
        // the table; a screen reader reads the caption of the others.
        if (qobject_cast<const QLineEdit*>(w) || r.accessible) {
            EXPECT_EQ(w->accessibleName(), QString::fromUtf8(r.accessible)) << r.name;
        }
    }
}

void expectWindow(const QWidget* window, const char* caption, int widthTwips, int heightTwips) {
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_EQ(window->size(), QSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips)));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    for (Qt::WindowType none : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        EXPECT_FALSE(flags & none) << none;
}

// The Tab order as the focus chain holds it, from `first` round to it again.
QStringList focusChain(QWidget* first) {
    QStringList names;
    QWidget* w = first;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(first->window()))
            names << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first);
    return names;
}

TEST_F(PaystubScreenTest, PaystubScreenLayout) {
    FrmPaystub* s = open(); // a record without stubs: every box empty
    expectWindow(s, "Paystub information", 15300, 11115);
    EXPECT_EQ(caption("LblShowing"), "Showing stub  1 of  1");
    EXPECT_EQ(caption("LblDeductions"), "Deducted was 0.00");
    EXPECT_EQ(s->font().family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(s->font().pointSizeF(), 13.5);
    expectControls(s, kPaystub);

    EXPECT_EQ(control<QPushButton>("CmdNewStub")->palette().color(QPalette::Button),
              QColor(0, 255, 0));
    EXPECT_EQ(focusChain(box("TxtPaydate")),
              (QStringList{"TxtPaydate",       "TxtRange",       "TxtHoursWorked",  "TxtVacUsed",
                           "TxtHoliday",       "TxtSSwithheld",  "TxtMedWithheld",  "TxtFedTax",
                           "TxtStateTax",      "TxtHolder1",     "TxtAmount1",      "TxtHolder2",
                           "TxtAmount2",       "TxtHolder3",     "TxtAmount3",      "TxtHolder4",
                           "TxtAmount4",       "TxtVacEarned",   "TxtName",         "TxtSocSec",
                           "TxtHireDate",      "TxtSalRate",     "TxtHousing",      "TxtOT",
                           "TxtAssignedHours", "TxtVacAllotted", "TxtVacMax",       "CmdNewStub",
                           "CmdCalculate",     "CmdPrintStub",   "CmdPrintSummary", "CmdDeleteStub",
                           "CmdAddHoliday",    "CmdSaveExit",    "CmdJustExit",     "CmdBackBack",
                           "CmdBack",          "CmdOnward",      "Command2",        "Option1",
                           "Option4",          "Option2",        "Option3",         "TxtSalAmount",
                           "TxtHAllowed",      "TxtPrevHours",   "TxtVacLeft",      "TxtNetCheck",
                           "CmdNewYear",       "CmdVacAdd",      "CmdSaveAs"}));
    // The Tab key walks that order from the first focus.
    EXPECT_EQ(QApplication::focusWidget(), box("TxtPaydate"));
    for (const char* next : {"TxtRange", "TxtHoursWorked", "TxtVacUsed", "TxtHoliday"}) {
        tabOut();
        EXPECT_EQ(QApplication::focusWidget()->objectName(), next);
    }
}

// What a screen reader hears, through Qt's accessibility layer: no two boxes
// by one name, and the move buttons by where they go.
TEST_F(PaystubScreenTest, ScreenReadersTellEveryBoxAndMoveButtonApart) {
    open();
    const auto spoken = [](QWidget* w) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(QAccessible::Name) : QString();
    };
    QSet<QString> names;
    for (QLineEdit* b : screen()->findChildren<QLineEdit*>()) {
        const QString name = spoken(b);
        EXPECT_FALSE(name.isEmpty()) << b->objectName().toStdString();
        EXPECT_FALSE(names.contains(name)) << name.toStdString() << " names two boxes";
        names.insert(name);
    }
    EXPECT_EQ(spoken(box("TxtSocSec")), "Social Security number");
    EXPECT_EQ(spoken(box("TxtSSwithheld")), "Social Security withheld");
    const std::pair<const char*, const char*> moves[] = {{"CmdBackBack", "First stub"},
                                                         {"CmdBack", "Previous stub"},
                                                         {"CmdOnward", "Next stub"},
                                                         {"Command2", "Last stub"}};
    for (const auto& [button, name] : moves)
        EXPECT_EQ(spoken(control<QWidget>(button)), name);
    EXPECT_EQ(spoken(control<QWidget>("CmdCalculate")), "Calculate");
}

TEST_F(PaystubScreenTest, TabStopsOnTheSelectedBasis) {
    makeRecord(1);
    record.stub(SalaryBasis, 1) = QStringLiteral("2");
    open();
    control<QWidget>("Command2")->setFocus();
    tabOut();
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Option2");
    tabOut();
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "TxtSalAmount");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Option2");
    EXPECT_TRUE(control<QRadioButton>("Option2")->isChecked());
}

TEST_F(PaystubScreenTest, PrintStubDialogLayout) {
    makeRecord(1);
    open();
    click("CmdPrintStub");
    auto* dialog = qobject_cast<FrmPrint*>(screen()->openDialog());
    ASSERT_NE(dialog, nullptr);
    expectWindow(dialog, "Printing Pay Stub", 6420, 3780);
    EXPECT_EQ(dialog->font().family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(dialog->font().pointSizeF(), 12);
    EXPECT_TRUE(dialog->font().bold());
    expectControls(dialog, kPrint);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->parentWidget(), screen());
}

TEST_F(PaystubScreenTest, SummaryDialogLayout) {
    makeRecord(1);
    open();
    click("CmdPrintSummary");
    auto* dialog = qobject_cast<FrmSummary*>(screen()->openDialog());
    ASSERT_NE(dialog, nullptr);
    expectWindow(dialog, "Summaries", 4140, 5370);
    EXPECT_EQ(dialog->font().family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(dialog->font().pointSizeF(), 12);
    EXPECT_TRUE(dialog->font().bold());
    expectControls(dialog, kSummary);
    EXPECT_FALSE(dialog->findChild<QCheckBox*>("ChkAll")->isChecked());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->parentWidget(), screen());
}

} // namespace
