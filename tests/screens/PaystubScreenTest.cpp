// The paystub screen through its real widgets: the load, the mirror of the
// entries, the box rules, the paycheck-date check, the moves and the exits.

#include "PaystubScreenFixture.h"
#include "WindowManagerClose.h"
#include "screens/FrmPayroll.h"
#include "screens/QtSeams.h"
#include "screens/WrongMarks.h"

#include <QClipboard>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

namespace {

using Strings = std::vector<QString>;

// Follows typed text through the screen: the box takes the keys, the entries mirror it, losing the
// focus runs the box's rule, and a move, a save or Calculate copies the entries into the stub. The
// file changes when the record is saved. The salary basis and the leave earned do not wait for
// such a copy and go to the stub at once. Opening puts the focus in the paycheck date, so the
// first click elsewhere already runs the date check. Scripted answers are queued before the click
// that needs them; two tests use modalFlow with real message boxes instead.
TEST_F(PaystubScreenTest, OpensOnTheLastStubWithTheFocusInThePaycheckDate) {
    makeRecord(10);
    open();
    EXPECT_EQ(record.CurrentStub, 10);
    EXPECT_EQ(record.CalcCount, 0);
    EXPECT_EQ(caption("LblShowing"), "Showing stub  10 of  10");
    EXPECT_EQ(text("TxtPaydate"), "03-08-2013");
    // makeRecord sets a gross of 1000.00 and no net check, so the label shows the whole gross as
    // deducted.
    EXPECT_EQ(caption("LblDeductions"), "Deducted was 1000.00");
    EXPECT_EQ(QApplication::focusWidget(), box("TxtPaydate"));
}

// Opening raises the stub count from 0 to 1, so the screen has a stub to show and to copy the
// entries into.
TEST_F(PaystubScreenTest, ARecordWithoutStubsShowsOneEmptyStub) {
    open();
    EXPECT_EQ(record.StubCount, 1);
    EXPECT_EQ(record.CurrentStub, 1);
    EXPECT_EQ(caption("LblShowing"), "Showing stub  1 of  1");
    for (int f : PaystubEntries::fields())
        EXPECT_EQ(box(PaystubEntries::boxName(f).toLatin1().constData())->text(), "") << f;
    for (const char* o : {"Option1", "Option2", "Option3", "Option4"})
        EXPECT_FALSE(control<QRadioButton>(o)->isChecked()) << o;
}

TEST_F(PaystubScreenTest, TypingWritesTheEntriesAndTheEntriesShowInTheBoxes) {
    makeRecord(1);
    open();
    type("TxtName", "Sam Roe");
    EXPECT_EQ(screen()->entries().text(EmployeeName), "Sam Roe");
    screen()->entries().setText(FedTax, QStringLiteral("12.00"));
    EXPECT_EQ(text("TxtFedTax"), "12.00");
    // Nothing reaches the stub before the next copy of the entries.
    EXPECT_EQ(record.stub(EmployeeName, 1), "Pat Doe");
}

// A box whose text is no figure it takes keeps it and is marked as wrong.
TEST_F(PaystubScreenTest, BoxRulesRunOnEveryLossOfFocus) {
    makeRecord(1);
    open();
    struct Case {
        const char* box;
        const char* typed;
        const char* shown;
        bool wrong = false;
    };
    // Results with a colon are hours, where the fraction turns into minutes: 2.25 becomes 2:15.
    // Amounts get two decimals, but a 0 in the state tax or housing box empties it, and an empty
    // rate becomes 0.00. An amount that is no number stays as typed and is marked, while the hire
    // date box keeps n/a unmarked.
    const Case cases[] = {
        {"TxtHoursWorked", "40.5", "40:30"},
        {"TxtOT", "4", "4:00"},
        {"TxtAssignedHours", "40", "40:00"},
        {"TxtVacAllotted", "4", "4:00"},
        {"TxtVacMax", "80", "80:00"},
        {"TxtPrevHours", "16", "16:00"},
        {"TxtVacLeft", "2.25", "2:15"},
        {"TxtFedTax", "12.5", "12.50"},
        {"TxtStateTax", "0", ""},
        {"TxtAmount1", "abc", "abc", true},
        {"TxtAmount2", "-3", "-3.00"},
        {"TxtAmount3", "1,234.50", "1234.50"},
        {"TxtAmount4", "7", "7.00"},
        {"TxtMedWithheld", "5", "5.00"},
        {"TxtMedWithheld", " ", " "},
        {"TxtHousing", "0", ""},
        {"TxtSalRate", "", "0.00"},
        {"TxtSalRate", "20", "20.00"},
        {"TxtHireDate", "3/5/2013", "03-05-2013"},
        {"TxtHireDate", "n/a", "n/a"},
        {"TxtName", "  x  ", "  x  "},
        {"TxtSSwithheld", "5", "5"},
        {"TxtSalAmount", "5", "5"},
        {"TxtHAllowed", "5", "5"},
        {"TxtNetCheck", "5", "5"},
        {"TxtRange", "mon-fri", "mon-fri"},
        // Amounts as people type them: separators in their places are read,
        // any other text that is no number stays as typed.
        {"TxtSalRate", "1,250.00", "1250.00", false},
        {"TxtSalRate", "12,500", "12500.00", false},
        {"TxtSalRate", "$20", "$20", true},
        {"TxtFedTax", "2O.00", "2O.00", true},
        {"TxtStateTax", "abc", "abc", true},
        {"TxtAmount1", "12..5", "12..5", true},
        {"TxtAmount2", "1,25", "1,25", true},
        {"TxtAmount3", "-10.00", "-10.00", false},
        {"TxtAmount4", "", "", false},
        {"TxtHousing", "1,000", "1000.00", false},
        {"TxtMedWithheld", "1O", "1O", true},
        // The boxes without an amount rule keep what is typed, but not the
        // separators.
        {"TxtSalAmount", "1,250.00", "1250.00", false},
        {"TxtHAllowed", "l00", "l00", true},
        {"TxtNetCheck", "9OO", "9OO", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " typed " + c.typed);
        type(c.box, QString::fromLatin1(c.typed));
        // Typing an empty text sends no keys, so the box has to be emptied by hand.
        if (!*c.typed)
            box(c.box)->clear();
        tabOut();
        EXPECT_EQ(text(c.box), c.shown);
        EXPECT_EQ(IsMarkedAsWrong(box(c.box)), c.wrong);
        EXPECT_EQ(box(c.box)->toolTip(), c.wrong ? "An amount such as 1,250.00" : "");
    }
    // The rule runs again on a later loss of focus, changed or not.
    screen()->entries().setText(FedTax, QStringLiteral("8"));
    // No key is typed here: going in and out of the box is enough to turn 8 into 8.00.
    box("TxtFedTax")->setFocus();
    tabOut();
    EXPECT_EQ(text("TxtFedTax"), "8.00");
}

// Leave earned does not wait for a move or Calculate: losing the focus both tidies the text and
// writes it into the stub.
TEST_F(PaystubScreenTest, LeaveEarnedIsTidiedAndStoredInTheStubAtOnce) {
    makeRecord(2);
    open();
    type("TxtVacEarned", "4");
    tabOut();
    EXPECT_EQ(text("TxtVacEarned"), "4:00");
    EXPECT_EQ(record.stub(VacEarned, 2), "4:00");
}

// Typed one key at a time, the text stays as typed until the focus leaves
// the box; then the hours rule gives what the user meant.
TEST_F(PaystubScreenTest, HolidayAndLeaveUsedGiveTheHoursTypedKeyByKey) {
    makeRecord(1);
    open();
    const std::pair<const char*, const char*> cases[] = {
        {"8:30", "8:30"}, {"0:30", "0:30"}, {"7.5", "7:30"},
        {"4.25", "4:15"}, {"16", "16:00"},  {"8", "8:00"},
    };
    for (const char* name : {"TxtHoliday", "TxtVacUsed"}) {
        const int field = QString::fromLatin1(name) == u"TxtHoliday" ? Holiday : VacUsed;
        for (const auto& [typed, shown] : cases) {
            QLineEdit* b = box(name);
            b->setFocus();
            b->clear();
            QTest::keyClicks(b, QString::fromLatin1(typed));
            // If the rule ran on each key, the 8 would turn into 8:00 at once and the rest of 8:30
            // would land behind it. The raw text must therefore stand until tabOut.
            EXPECT_EQ(b->text(), typed) << name << " while typing " << typed;
            tabOut();
            EXPECT_EQ(b->text(), shown) << name << " typed " << typed;
            EXPECT_EQ(screen()->entries().text(field), shown) << name << " typed " << typed;
        }
    }
}

TEST_F(PaystubScreenTest, BackspaceOverTheHoursLeavesTheBoxEmpty) {
    makeRecord(1);
    open();
    QLineEdit* holiday = box("TxtHoliday");
    holiday->setFocus();
    QTest::keyClicks(holiday, QStringLiteral("8:30"));
    // One Backspace for each of the four characters of 8:30; a rule acting in between would put
    // text back.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(holiday, Qt::Key_Backspace);
    EXPECT_EQ(holiday->text(), "");
    tabOut();
    EXPECT_EQ(holiday->text(), "");
    EXPECT_EQ(screen()->entries().text(Holiday), "");

    // A text the rule made (8:00 from 8) also goes key by key to empty.
    QTest::keyClick(box("TxtVacUsed"), Qt::Key_8);
    tabOut();
    box("TxtVacUsed")->setFocus();
    // Puts the cursor after the last character with nothing selected, so each Backspace removes
    // one character of 8:00.
    box("TxtVacUsed")->end(false);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(box("TxtVacUsed"), Qt::Key_Backspace);
    EXPECT_EQ(text("TxtVacUsed"), "");
    tabOut();
    EXPECT_EQ(text("TxtVacUsed"), "");
}

// A whole text, pasted or set by the program, gets the hours rule at once.
TEST_F(PaystubScreenTest, PastedAndProgramSetHoursGetTheRuleAtOnce) {
    makeRecord(1);
    open();
    QLineEdit* leave = box("TxtVacUsed");
    leave->setFocus();
    QTest::keyClicks(leave, QStringLiteral("7")); // typed, then pasted over
    // Each paste replaces the whole text, and the rule answers without a loss of focus: 7.5 shows
    // as 7:30 in the box and in the entries. A text already in hours form, 4:30, stays as it is.
    for (const auto& [pasted, shown] :
         {std::pair{"8", "8:00"}, std::pair{"7.5", "7:30"}, std::pair{"4:30", "4:30"}}) {
        QApplication::clipboard()->setText(QString::fromLatin1(pasted));
        leave->selectAll();
        QTest::keySequence(leave, QKeySequence::Paste);
        EXPECT_EQ(leave->text(), shown) << "pasted " << pasted;
        EXPECT_EQ(screen()->entries().text(VacUsed), shown) << "pasted " << pasted;
    }
    // Keys typed after a paste are typing again.
    leave->selectAll();
    QTest::keyClicks(leave, QStringLiteral("1"));
    // If the paste left the rule switched on for later keys, this would read 1:00.
    EXPECT_EQ(leave->text(), "1");

    // A text set through the entries is treated like a paste, so 2.5 is 2:30 without the box being
    // entered or left.
    screen()->entries().setText(Holiday, QStringLiteral("2.5"));
    EXPECT_EQ(text("TxtHoliday"), "2:30");
}

// Leave of 8:30 typed key by key counts as eight and a half hours: Hourly at
// 20.00 pays 170.00 for it.
TEST_F(PaystubScreenTest, HoursTypedKeyByKeyArePaidInFull) {
    rates.TxtSSpercent = QStringLiteral("6.2");
    rates.TxtMedpercent = QStringLiteral("1.45");
    rates.TxtSSmax = QStringLiteral("110000.00");
    makeRecord(1);
    // The gross of 1000.00 from makeRecord is taken away so that the 170.00 below can come from
    // Calculate alone.
    record.stub(SalAmount, 1).clear();
    open();
    click("Option1");
    for (const auto& [name, keys] :
         {std::pair{"TxtSalRate", "20"}, std::pair{"TxtVacUsed", "8:30"}}) {
        box(name)->setFocus();
        box(name)->clear();
        QTest::keyClicks(box(name), QString::fromLatin1(keys));
    }
    click("CmdCalculate"); // the click takes the focus from TxtVacUsed first
    EXPECT_EQ(text("TxtVacUsed"), "8:30");
    EXPECT_EQ(text("TxtSalAmount"), "170.00");
}

// The rule runs as the stub is loaded into the boxes: 1.5 shows as 1:30. The stub gets the tidied
// text at the next copy of the entries, as the test of the moves shows for 8 and 8:00.
TEST_F(PaystubScreenTest, HolidayAndLeaveUsedShowTheirStubsAfterTheHoursRule) {
    makeRecord(1);
    record.stub(Holiday, 1) = QStringLiteral("8");
    record.stub(VacUsed, 1) = QStringLiteral("1.5");
    open();
    EXPECT_EQ(text("TxtHoliday"), "8:00");
    EXPECT_EQ(text("TxtVacUsed"), "1:30");
    EXPECT_EQ(record.stub(Holiday, 1), "8"); // the stub itself is not changed
}

TEST_F(PaystubScreenTest, ABasisClickStoresItsCodeAtOnce) {
    makeRecord(3);
    open();
    // Option1 comes last so that the basis left at the end is Hourly, code 1, after each of the
    // other choices has been on in turn.
    const std::pair<const char*, const char*> clicks[] = {
        {"Option2", "2"}, {"Option3", "3"}, {"Option4", "4"}, {"Option1", "1"}};
    for (const auto& [option, code] : clicks) {
        click(option);
        EXPECT_TRUE(control<QRadioButton>(option)->isChecked()) << option;
        EXPECT_EQ(record.stub(SalaryBasis, 3), code) << option;
    }
    EXPECT_EQ(screen()->entries().basis(), Basis::Hourly);
    EXPECT_FALSE(control<QRadioButton>("Option2")->isChecked());
}

// An empty basis code leaves the option buttons as they were. On the fresh screen that means no
// choice, but after stub 1 it means Hourly, which then shows on stub 2 while the stub itself still
// holds nothing. Leaving stub 2 copies the entries, and so its basis becomes 1.
TEST_F(PaystubScreenTest, AnEmptyBasisAfterHourlyStillShowsHourlyAndStoresIt) {
    makeRecord(2);
    record.stub(SalaryBasis, 1) = QStringLiteral("1");
    record.stub(SalaryBasis, 2) = QString();
    open();
    EXPECT_FALSE(control<QRadioButton>("Option1")->isChecked()); // fresh screen: no basis
    click("CmdBackBack");
    EXPECT_TRUE(control<QRadioButton>("Option1")->isChecked());
    click("Command2");
    EXPECT_EQ(caption("LblShowing"), "Showing stub  2 of  2");
    EXPECT_TRUE(control<QRadioButton>("Option1")->isChecked());
    EXPECT_EQ(record.stub(SalaryBasis, 2), "");
    click("CmdBack");
    EXPECT_EQ(record.stub(SalaryBasis, 2), "1");
}

TEST_F(PaystubScreenTest, MovesCopyTheEntriesIntoTheStubAndRefillTheBoxes) {
    makeRecord(3);
    record.stub(Holiday, 3) = QStringLiteral("8");
    open();
    type("TxtFedTax", "100");
    click("CmdOnward"); // ">" on the last stub stays there
    EXPECT_EQ(record.CurrentStub, 3);
    // The move has nowhere to go, but the entries are copied all the same; 100 became 100.00 when
    // the click took the focus.
    EXPECT_EQ(record.stub(FedTax, 3), "100.00");
    EXPECT_EQ(record.stub(Holiday, 3), "8:00");
    EXPECT_EQ(text("TxtFedTax"), "100.00");

    click("CmdBack");
    EXPECT_EQ(record.CurrentStub, 2);
    // Stub 2 has no federal tax, so the box must not keep the 100.00 of stub 3.
    EXPECT_EQ(text("TxtFedTax"), "");
    type("TxtName", "Sam Roe");
    click("CmdBackBack");
    EXPECT_EQ(record.stub(EmployeeName, 2), "Sam Roe");
    EXPECT_EQ(caption("LblShowing"), "Showing stub  1 of  3");

    type("TxtRange", "Jan 1-4");
    click("CmdBack"); // "<" on stub 1 stays there
    EXPECT_EQ(record.CurrentStub, 1);
    EXPECT_EQ(record.stub(Range, 1), "Jan 1-4");
    click("CmdOnward");
    EXPECT_EQ(record.CurrentStub, 2);
    EXPECT_EQ(text("TxtName"), "Sam Roe");
    click("Command2");
    EXPECT_EQ(record.CurrentStub, 3);
    // Moving stores entries without counting as a calculation, so JUST EXIT would still leave
    // without asking.
    EXPECT_EQ(record.CalcCount, 0);
}

// JUST EXIT goes by CalcCount and not by whether stubs changed. The 55.00 has reached the stub in
// memory, yet the exit drops it without a word and empties the record. RecordPath stays, and the
// file is as it was.
TEST_F(PaystubScreenTest, ATaxStoredByAMoveIsDroppedByJustExitWithoutAQuestion) {
    makeRecord(3);
    const QByteArray saved = fileBytes();
    open();
    click("CmdBack");
    type("TxtFedTax", "55");
    click("CmdOnward");
    EXPECT_EQ(record.stub(FedTax, 2), "55.00");
    click("CmdJustExit"); // no Calculate ran: ScriptedMessages fails on any question
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_EQ(flow.paystubScreen(), nullptr);
    EXPECT_TRUE(flow.mainScreen()->isVisible());
    EXPECT_EQ(record.StubCount, 0);
    EXPECT_EQ(record.CurrentStub, 0);
    EXPECT_EQ(record.RecordPath, folder.file("pat.pch"));
    EXPECT_EQ(fileBytes(), saved);
}

TEST_F(PaystubScreenTest, JustExitAfterACalculationAsksFirst) {
    makeRecord(2);
    open();
    // Set by hand in place of a Calculate, as the question depends on this count.
    record.CalcCount = 1;
    messages.answers = {false, true};
    click("CmdJustExit");
    EXPECT_EQ(messages.asked, Strings{"Calculations made will be lost. Procede anyway?"});
    ASSERT_NE(flow.paystubScreen(), nullptr);
    EXPECT_EQ(record.StubCount, 2);
    EXPECT_EQ(record.CurrentStub, 2);
    click("CmdJustExit");
    EXPECT_EQ(messages.asked.size(), 2u);
    EXPECT_EQ(flow.paystubScreen(), nullptr);
    EXPECT_EQ(record.StubCount, 0);
}

// 03-15-2013 is past the adjustment date of 03-01-2013 and is also the date of stub 1, so it
// brings both messages, the adjustment first. Neither keeps the tidied date from reaching stub 2.
TEST_F(PaystubScreenTest, PaycheckDateMessagesComeInTheirOrder) {
    makeRecord(2);
    record.EmployeeInfo[HeaderNextAdjustment] = QStringLiteral("03-01-2013");
    record.stub(Paydate, 1) = QStringLiteral("03-15-2013");
    open();
    type("TxtPaydate", "3/15/2013");
    click("CmdOnward"); // the check runs before the move
    EXPECT_EQ(messages.shown, (Strings{"Adjustment date previously set has come",
                                       "Duplicate date entered - possible error?"}));
    EXPECT_EQ(record.stub(Paydate, 2), "03-15-2013");
}

TEST_F(PaystubScreenTest, PaycheckDateCheckCases) {
    struct Case {
        int stub; // the stub on screen
        const char* typed;
        const char* shown; // the box afterwards
        Strings messages;
    };
    // With the adjustment date at 03-01-2013, the day itself counts as come and 02-15-2013 does
    // not. Stub 1 already holds 03-15-2013, and typing it there again is no duplicate. 13/45/2013
    // is no date and stays as typed. 3/15 without a year is completed with 2013, which is also the
    // year of the fixture's fixed today.
    const Case cases[] = {
        {1, "3/15/2013", "03-15-2013", {"Adjustment date previously set has come"}},
        {2, "2/15/2013", "02-15-2013", {}},
        {2, "3/1/2013", "03-01-2013", {"Adjustment date previously set has come"}},
        {2, "13/45/2013", "13/45/2013", {"That wasn't a valid date entry!"}},
        {2, "", "", {}},
        {2, "   ", "   ", {}}, // blanks alone count as empty
        {1, "3/15", "03-15-2013", {"Adjustment date previously set has come"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        record = Module1();
        messages.shown.clear();
        makeRecord(2);
        record.EmployeeInfo[HeaderNextAdjustment] = QStringLiteral("03-01-2013");
        record.stub(Paydate, 1) = QStringLiteral("03-15-2013");
        open();
        if (c.stub == 1)
            click("CmdBackBack");
        // Going to stub 1 takes the focus from the date box and runs the check on stub 2; anything
        // said there is not part of the case.
        messages.shown.clear();
        type("TxtPaydate", QString::fromLatin1(c.typed));
        if (!*c.typed)
            box("TxtPaydate")->clear();
        tabOut();
        EXPECT_EQ(text("TxtPaydate"), c.shown);
        EXPECT_EQ(messages.shown, c.messages);
        // With the count at zero JUST EXIT asks nothing and takes the screen down for the next
        // case.
        record.CalcCount = 0;
        click("CmdJustExit");
    }
}

// Nothing is typed: the opening put the focus in the date box, so the first click takes it away
// and the check runs on the date as loaded. The duplicate message is a warning, and the move to
// stub 1 still goes through.
TEST_F(PaystubScreenTest, TheFirstClickElsewhereChecksTheDateOnScreen) {
    makeRecord(2);
    record.stub(Paydate, 2) = QStringLiteral("01-04-2013"); // the same as stub 1
    open();
    click("CmdBack");
    EXPECT_EQ(messages.shown, Strings{"Duplicate date entered - possible error?"});
    EXPECT_EQ(record.CurrentStub, 1);
}

TEST_F(PaystubScreenTest, ADateTypedAsTheScreenOpensReplacesTheDateShown) {
    makeRecord(2);
    record.stub(Paydate, 2) = QStringLiteral("01-18-2013");
    modalFlow.loadAndShowPaystubScreen();
    FrmPaystub* s = modalFlow.paystubScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    QApplication::setActiveWindow(s);
    auto* date = s->findChild<QLineEdit*>(QStringLiteral("TxtPaydate"));
    ASSERT_EQ(QApplication::focusWidget(), date);
    // The keys go in without selecting anything first, unlike type(). The opening must have left
    // the old date selected, or the new one would be added to 01-18-2013.
    QTest::keyClicks(date, QStringLiteral("02-01-2013"));
    EXPECT_EQ(date->text().toStdString(), "02-01-2013");
    modalFlow.unloadPaystubScreen();
}

TEST_F(PaystubScreenTest, AClickInterruptedByADateMessageStillRuns) {
    makeRecord(3);
    FrmPaystub* s = openTypingDate(QStringLiteral("13/45/2013"));

    QString shown;
    // Set up before the press: a modal message box holds up the code that showed it, so the answer
    // has to come from a timer running meanwhile.
    WhenAMessageBoxIsUp([&shown](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    // The press moves the focus; its release goes to the message box.
    QTest::mousePress(s->findChild<QAbstractButton*>(QStringLiteral("CmdBackBack")),
                      Qt::LeftButton);
    // QTestLib's QTRY_ macros report a failure to nobody inside a GoogleTest test.
    EXPECT_TRUE(QTest::qWaitFor([&] { return record.CurrentStub == 1; }, 2000))
        << "stub on screen: " << record.CurrentStub;
    EXPECT_EQ(shown, "That wasn't a valid date entry!");
    // The refused date does not hold the click back: the move still copies it into stub 3 exactly
    // as typed.
    EXPECT_EQ(record.stub(Paydate, 3), "13/45/2013");
    modalFlow.unloadPaystubScreen();
}

// Saving copies the entries first, so the tax typed just before the click reaches the file as
// 100.00. Afterwards the record is empty and so is its path, unlike JUST EXIT, which keeps the
// path.
TEST_F(PaystubScreenTest, SaveAndExitWritesTheRecordAndLeaves) {
    makeRecord(2);
    open();
    type("TxtFedTax", "100");
    click("CmdSaveExit");
    EXPECT_EQ(flow.paystubScreen(), nullptr);
    EXPECT_TRUE(flow.mainScreen()->isVisible());
    EXPECT_EQ(record.StubCount, 0);
    EXPECT_EQ(record.CurrentStub, 0);
    EXPECT_EQ(record.RecordPath, "");
    EXPECT_TRUE(messages.shown.empty());

    Module1 readBack;
    readBack.RecordPath = folder.file("pat.pch");
    ASSERT_TRUE(LoadRecordFile(readBack).has_value());
    EXPECT_EQ(readBack.StubCount, 2);
    EXPECT_EQ(readBack.stub(FedTax, 2), "100.00");
}

TEST_F(PaystubScreenTest, SaveAsWritesTheNewFileOnly) {
    makeRecord(2);
    const QByteArray old = fileBytes();
    open();
    type("TxtName", "Sam Roe");
    files.answers = {folder.file("sam")};
    click("CmdSaveAs");
    ASSERT_EQ(files.calls.size(), 1u);
    EXPECT_EQ(files.calls[0].title, "Save file as -");
    EXPECT_EQ(files.calls[0].mode, FileDialogMode::Save);
    EXPECT_EQ(flow.paystubScreen(), nullptr);
    EXPECT_EQ(record.RecordPath, "");
    EXPECT_EQ(record.StubCount, 0);

    // Save As has emptied RecordPath, and fileBytes reads the file that it names, so it is pointed
    // back at the old file for the comparison.
    record.RecordPath = folder.file("pat.pch");
    EXPECT_EQ(fileBytes(), old);
    Module1 readBack;
    readBack.RecordPath = folder.file("sam.pch");
    ASSERT_TRUE(LoadRecordFile(readBack).has_value());
    EXPECT_EQ(readBack.stub(EmployeeName, 2), "Sam Roe");
}

TEST_F(PaystubScreenTest, SaveAsCancelledKeepsTheScreen) {
    makeRecord(2);
    open();
    click("CmdSaveAs"); // no answer queued: the dialog is cancelled
    EXPECT_EQ(messages.shown, Strings{"invalid file name"});
    ASSERT_NE(flow.paystubScreen(), nullptr);
    EXPECT_EQ(record.RecordPath, folder.file("pat.pch"));
    EXPECT_EQ(record.StubCount, 2);
    EXPECT_EQ(record.CurrentStub, 2);
}

TEST_F(PaystubScreenTest, AFailedSaveSaysSoAndKeepsTheScreenAndTheRecord) {
    makeRecord(2);
    open();
    type("TxtFedTax", "100");
    // A folder that cannot exist: its parent is a file.
    const QString unwritable = folder.file("pat.pch") + QStringLiteral("/sub/pat.pch");

    files.answers = {unwritable};
    click("CmdSaveAs");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].startsWith("Could not save ")) << messages.shown[0].toStdString();
    EXPECT_TRUE(messages.shown[0].endsWith(".")) << messages.shown[0].toStdString();
    ASSERT_NE(flow.paystubScreen(), nullptr);
    // The new path is not kept after the failure; otherwise a later Save and Exit would aim at the
    // place that has just failed.
    EXPECT_EQ(record.RecordPath, folder.file("pat.pch"));
    EXPECT_EQ(record.StubCount, 2);
    EXPECT_EQ(text("TxtFedTax"), "100.00");

    // Now the record's own path is the unwritable one, so Save and Exit fails in its turn. The
    // record must stay loaded, since the typed tax is in no file yet.
    record.RecordPath = unwritable;
    click("CmdSaveExit");
    EXPECT_EQ(messages.shown.size(), 2u);
    ASSERT_NE(flow.paystubScreen(), nullptr);
    EXPECT_EQ(record.RecordPath, unwritable);
    EXPECT_EQ(record.StubCount, 2);
    EXPECT_EQ(record.CurrentStub, 2);
    EXPECT_EQ(text("TxtFedTax"), "100.00");
}

// The title bar's close button and Alt+F4 are JUST EXIT: after a Calculate
// they ask first, and No keeps the screen with what was typed; nothing is
// ever written.
TEST_F(PaystubScreenTest, AWindowManagerCloseIsJustExit) {
    struct Case {
        bool calculated;
        std::deque<bool> answers;
        std::size_t questions;
    };
    // Without a calculation the close asks nothing. Yes closes after one question. No keeps the
    // screen, so a second close asks again and its Yes ends it.
    const Case cases[] = {{false, {}, 0}, {true, {true}, 1}, {true, {false, true}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "calculated " << c.calculated << ", " << c.answers.size() << " answers");
        record = Module1();
        messages.asked.clear();
        makeRecord(2);
        rates.TxtSSpercent = QStringLiteral("6.2");
        const QByteArray saved = fileBytes();
        open();
        type("TxtFedTax", "55");
        if (c.calculated)
            click("CmdCalculate");
        messages.answers = c.answers;
        // Two answers mean that the first is No: the close is refused, and the tax typed before it
        // is still in its box as 55.00.
        if (c.answers.size() > 1) {
            EXPECT_FALSE(CloseAsTheWindowManagerDoes(screen()));
            ASSERT_NE(flow.paystubScreen(), nullptr);
            EXPECT_TRUE(screen()->isVisible());
            EXPECT_EQ(text("TxtFedTax"), "55.00");
            EXPECT_EQ(record.StubCount, 2);
        }
        CloseAsTheWindowManagerDoes(screen());
        // Builds a list of that many equal questions, so 0 gives an empty list.
        EXPECT_EQ(messages.asked,
                  Strings(c.questions, "Calculations made will be lost. Procede anyway?"));
        EXPECT_EQ(flow.paystubScreen(), nullptr);
        EXPECT_TRUE(flow.mainScreen()->isVisible());
        EXPECT_EQ(record.StubCount, 0);
        EXPECT_EQ(record.RecordPath, folder.file("pat.pch"));
        EXPECT_EQ(fileBytes(), saved);
    }
}

} // namespace
