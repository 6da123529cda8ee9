// The paystub screen and its two print dialogs against their layouts
// (Layouts.h), each window's focus order, and what a screen reader hears.

#include "Layouts.h"
#include "PaystubScreenFixture.h"
#include "screens/FrmPrint.h"
#include "screens/FrmSummary.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

namespace {

using namespace layouts;

// The Tab order as the focus chain holds it, from `first` round to it again.
QStringList focusChain(QWidget* first) {
    QStringList names;
    QWidget* w = first;
    // The chain is a ring, so the walk ends when it comes back to first; testing at the bottom
    // lets first itself be listed.
    do {
        // Widgets that Tab does not stop at are in the chain too and are left out here.
        // isVisibleTo asks about the widget relative to its window, so a window not yet shown
        // gives the same list.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(first->window()))
            names << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first);
    return names;
}

TEST_F(PaystubScreenTest, PaystubScreenLayout) {
    FrmPaystub* s = open(); // a record without stubs: every box empty
    expectWindow(s, "Paystub information", 15300, 11115);
    // Opening a record without stubs gives it one empty stub, hence 1 of 1, and with neither gross
    // nor net the deduction is 0.00.
    EXPECT_EQ(caption("LblShowing"), "Showing stub  1 of  1");
    EXPECT_EQ(caption("LblDeductions"), "Deducted was 0.00");
    EXPECT_EQ(s->font().family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(s->font().pointSizeF(), 13.5);
    expectControls(s, kPaystub, {"MS Sans Serif", 13.5, false});

    EXPECT_EQ(control<QPushButton>("CmdNewStub")->palette().color(QPalette::Button),
              QColor(0, 255, 0));
    // All four option buttons stand in the chain, though the Tab key stops at the checked one
    // alone, as TabStopsOnTheSelectedBasis shows.
    EXPECT_EQ(focusChain(box("TxtPaydate")),
              (QStringList{"TxtPaydate",    "TxtRange",         "TxtHoursWorked", "TxtVacUsed",
                           "TxtHoliday",    "TxtSSwithheld",    "TxtMedWithheld", "TxtFedTax",
                           "CmdW4",         "TxtStateTax",      "TxtHolder1",     "TxtAmount1",
                           "TxtHolder2",    "TxtAmount2",       "TxtHolder3",     "TxtAmount3",
                           "TxtHolder4",    "TxtAmount4",       "TxtVacEarned",   "TxtName",
                           "TxtSocSec",     "TxtHireDate",      "TxtSalRate",     "TxtHousing",
                           "TxtOT",         "TxtAssignedHours", "TxtVacAllotted", "TxtVacMax",
                           "CmdNewStub",    "CmdCalculate",     "CmdPrintStub",   "CmdPrintSummary",
                           "CmdDeleteStub", "CmdAddHoliday",    "CmdSaveExit",    "CmdJustExit",
                           "CmdBackBack",   "CmdBack",          "CmdOnward",      "Command2",
                           "Option1",       "Option4",          "Option2",        "Option3",
                           "TxtSalAmount",  "TxtHAllowed",      "TxtPrevHours",   "TxtVacLeft",
                           "TxtNetCheck",   "CmdNewYear",       "CmdVacAdd",      "CmdSaveAs"}));
    // The Tab key walks that order from the first focus.
    EXPECT_EQ(QApplication::focusWidget(), box("TxtPaydate"));
    // The first four steps are also pressed as real keys, since the chain alone does not show that
    // the key handling follows it.
    for (const char* next : {"TxtRange", "TxtHoursWorked", "TxtVacUsed", "TxtHoliday"}) {
        tabOut();
        EXPECT_EQ(QApplication::focusWidget()->objectName(), next);
    }
}

// What a screen reader hears, through Qt's accessibility layer: no two boxes
// by one name, and the move buttons by where they go.
TEST_F(PaystubScreenTest, ScreenReadersTellEveryBoxAndMoveButtonApart) {
    open();
    // A widget without an accessibility interface yields an empty name, which fails the checks
    // below instead of being dereferenced as null.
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
    // Both boxes are about Social Security, so their names have to say which is the number and
    // which the tax.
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

// In the chain the option buttons come as Option1, Option4, Option2, Option3. With basis 2
// selected, Tab goes from Command2 past the first two to Option2, then past Option3 to the gross.
// Shift+Tab comes back to Option2, and passing through does not change the selection.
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

// The click returns with the dialog still up, so the test can look at it through openDialog. The
// cast gives null for a dialog of another class, and the ASSERT stops the test there.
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
    expectControls(dialog, kPrint, {"MS Sans Serif", 12, true});
    // Window modality needs the right parent: with the screen as parent, it is the paystub screen
    // that is blocked while the dialog is up.
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->parentWidget(), screen());
}

// Runs the same checks as for the stub dialog, against kSummary, and adds that ChkAll starts
// unchecked.
TEST_F(PaystubScreenTest, SummaryDialogLayout) {
    makeRecord(1);
    open();
    click("CmdPrintSummary");
    auto* dialog = qobject_cast<FrmSummary*>(screen()->openDialog());
    ASSERT_NE(dialog, nullptr);
    expectWindow(dialog, "Summaries", 4140, 5970);
    EXPECT_EQ(dialog->font().family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(dialog->font().pointSizeF(), 12);
    EXPECT_TRUE(dialog->font().bold());
    expectControls(dialog, kSummary, {"MS Sans Serif", 12, true});
    EXPECT_FALSE(dialog->findChild<QCheckBox*>("ChkAll")->isChecked());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->parentWidget(), screen());
}

} // namespace
