// The user's slips on the paystub screen, through its real widgets: amounts
// typed with thousands separators or with a letter in them, and paycheck
// dates that are not dates. A box that holds no figure keeps its text, is
// marked, and the commands that would take it refuse until it is mended.

#include "PaystubScreenFixture.h"
#include "screens/QtSeams.h"
#include "screens/WrongMarks.h"

#include <QMessageBox>
#include <QTimer>

namespace {

using Strings = std::vector<QString>;

class TypedSlips : public PaystubScreenTest {
protected:
    bool marked(const char* name) const { return IsMarkedAsWrong(box(name)); }
    // Field `field` of stub `stub` as the record file now holds it.
    QString saved(int field, int stub) const {
        Module1 readBack;
        readBack.RecordPath = folder.file("pat.pch");
        EXPECT_TRUE(LoadRecordFile(readBack).has_value());
        return readBack.stub(field, stub);
    }
};

// The mark is a frame in the error colour, drawn over the box's own.
TEST_F(TypedSlips, AMarkedBoxIsFramedInTheErrorColour) {
    makeRecord(1);
    open();
    QLineEdit* tax = box("TxtFedTax");
    const auto leftEdge = [tax] {
        const QImage picture = tax->grab().toImage();
        return picture.pixelColor(1, picture.height() / 2);
    };
    const QColor error = ErrorColour(tax->palette());
    EXPECT_NE(leftEdge(), error);
    type("TxtFedTax", "2O.00");
    tabOut();
    EXPECT_EQ(leftEdge(), error);
    type("TxtFedTax", "20.00");
    EXPECT_NE(leftEdge(), error);
}

// Half-typed, "1," is not yet marked; once the focus leaves it is; the next
// key that makes it an amount takes the mark away at once.
TEST_F(TypedSlips, ABoxIsMarkedWhenLeftAndUnmarkedAsSoonAsItIsMended) {
    makeRecord(1);
    open();
    type("TxtFedTax", "1,");
    EXPECT_FALSE(marked("TxtFedTax"));
    tabOut();
    EXPECT_TRUE(marked("TxtFedTax"));
    box("TxtFedTax")->setFocus();
    box("TxtFedTax")->end(false);
    QTest::keyClicks(box("TxtFedTax"), "2");
    EXPECT_TRUE(marked("TxtFedTax")) << "1,2 is no amount either";
    QTest::keyClicks(box("TxtFedTax"), "50");
    EXPECT_FALSE(marked("TxtFedTax"));
    EXPECT_EQ(box("TxtFedTax")->toolTip(), "");
}

// Each command that takes the entries refuses while a box holds no figure,
// with one message naming every such box, and changes nothing; JUST EXIT
// still leaves.
TEST_F(TypedSlips, CommandsRefuseUntilTheBoxesAreMended) {
    makeRecord(2);
    const QByteArray before = fileBytes();
    open();
    type("TxtFedTax", "2O.00");
    type("TxtAmount1", "abc");
    tabOut();
    const Strings refusal = {"Federal Tax holds 2O.00, which is not an amount.\n"
                             "Other witholdings, row 1 holds abc, which is not an amount."};
    files.answers = {folder.file("other.pch")};
    for (const char* command :
         {"CmdCalculate", "CmdPrintStub", "CmdSaveExit", "CmdSaveAs", "CmdNewYear", "CmdBack"}) {
        SCOPED_TRACE(command);
        messages.shown.clear();
        click(command);
        EXPECT_EQ(messages.shown, refusal);
        ASSERT_NE(flow.paystubScreen(), nullptr);
        EXPECT_EQ(record.CurrentStub, 2);
        EXPECT_EQ(record.CalcCount, 0);
        EXPECT_EQ(record.stub(FedTax, 2), "");
        EXPECT_EQ(dialog(), nullptr);
    }
    EXPECT_TRUE(files.calls.empty()) << "no file dialog opened";
    EXPECT_EQ(fileBytes(), before);
    EXPECT_FALSE(QFile::exists(folder.file("other.pch")));

    type("TxtFedTax", "20.00");
    type("TxtAmount1", "");
    box("TxtAmount1")->clear();
    messages.shown.clear();
    click("CmdSaveExit");
    EXPECT_EQ(flow.paystubScreen(), nullptr);
    EXPECT_EQ(saved(FedTax, 2), "20.00");
}

TEST_F(TypedSlips, JustExitLeavesWithABoxMarked) {
    makeRecord(1);
    open();
    type("TxtFedTax", "2O.00");
    click("CmdJustExit");
    EXPECT_EQ(flow.paystubScreen(), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

// The salary rate typed with a thousands comma is paid in full, not as 1.00.
TEST_F(TypedSlips, ASalaryTypedWithAThousandsCommaIsPaidInFull) {
    makeRecord(1);
    rates.TxtSSpercent = QStringLiteral("6.2");
    rates.TxtMedpercent = QStringLiteral("1.45");
    rates.TxtSSmax = QStringLiteral("168600.00");
    open();
    click("Option2"); // Salaried
    type("TxtSalAmount", "");
    box("TxtSalAmount")->clear();
    type("TxtSalRate", "1,250.00");
    type("TxtFedTax", "1,00"); // a slip, mended below
    click("CmdCalculate");
    EXPECT_EQ(messages.shown, Strings{"Federal Tax holds 1,00, which is not an amount."});
    type("TxtFedTax", "100");
    click("CmdCalculate");
    // 1250.00 - 6.2 % (77.50) - 1.45 % (18.13) - 100.00 = 1054.37.
    EXPECT_EQ(text("TxtSalAmount"), "1250.00");
    EXPECT_EQ(text("TxtSSwithheld"), "77.50");
    EXPECT_EQ(text("TxtMedWithheld"), "18.13");
    EXPECT_EQ(text("TxtNetCheck"), "1054.37");
    EXPECT_EQ(record.stub(SalRate, 1), "1250.00");
}

// A typed amount whose separators no rule took out (the box never left)
// loses them before the command takes it, so the stub never holds one.
TEST_F(TypedSlips, SeparatorsNeverReachTheStub) {
    makeRecord(1);
    open();
    box("TxtSalAmount")->setFocus();
    screen()->entries().setText(SalAmount, QStringLiteral("1,250.00"));
    click("CmdSaveExit");
    EXPECT_EQ(saved(SalAmount, 1), "1250.00");
}

// A text that is no amount, stored by an earlier version, is shown as it is
// and marked; the record file itself is read and written byte for byte.
TEST_F(TypedSlips, AStoredNonNumberIsMarkedWhenShownAndNeverChanged) {
    makeRecord(2);
    record.stub(SSwithheld, 1) = QStringLiteral("n/a");
    ASSERT_TRUE(SaveRecordFile(record).has_value());
    const QByteArray before = fileBytes();
    Module1 copy;
    copy.RecordPath = record.RecordPath;
    ASSERT_TRUE(LoadRecordFile(copy).has_value());
    ASSERT_TRUE(SaveRecordFile(copy).has_value());
    EXPECT_EQ(fileBytes(), before);

    open();
    EXPECT_FALSE(marked("TxtSSwithheld"));
    click("CmdBackBack");
    EXPECT_EQ(text("TxtSSwithheld"), "n/a");
    EXPECT_TRUE(marked("TxtSSwithheld"));
    click("Command2");
    EXPECT_EQ(messages.shown, Strings{"Social Security holds n/a, which is not an amount."});
    EXPECT_EQ(record.CurrentStub, 1);
    click("CmdJustExit");
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(TypedSlips, APaycheckDateThatIsNoDateIsMarkedAfterItsMessage) {
    makeRecord(2);
    open();
    type("TxtPaydate", "12.5");
    tabOut();
    EXPECT_EQ(messages.shown, Strings{"That wasn't a valid date entry!"});
    EXPECT_EQ(text("TxtPaydate"), "12.5");
    EXPECT_TRUE(marked("TxtPaydate"));
    EXPECT_EQ(box("TxtPaydate")->toolTip(), "A date such as 03-13-2026");
    type("TxtPaydate", "3/1/2013");
    EXPECT_FALSE(marked("TxtPaydate"));
    tabOut();
    EXPECT_EQ(text("TxtPaydate"), "03-01-2013");
}

// Saving asks about every stub whose paycheck date is no date (the stub on
// screen as its box holds it); No changes nothing, Yes saves. An empty date
// is not asked about.
TEST_F(TypedSlips, SavingAStubWithoutADateAsksFirst) {
    struct Case {
        const char* command;
        bool yes;
    };
    for (const Case c : {Case{"CmdSaveExit", false}, Case{"CmdSaveExit", true},
                         Case{"CmdSaveAs", false}, Case{"CmdDeleteStub", true}}) {
        SCOPED_TRACE(std::string(c.command) + (c.yes ? " yes" : " no"));
        record = Module1();
        messages = ScriptedMessages();
        makeRecord(3);
        record.stub(Paydate, 1) = QStringLiteral("12.5");
        record.stub(Paydate, 2) = QString();
        ASSERT_TRUE(SaveRecordFile(record).has_value());
        const QByteArray before = fileBytes();
        open();
        type("TxtPaydate", "x");
        if (QString::fromLatin1(c.command) == u"CmdDeleteStub")
            messages.answers.push_back(true); // the question of Delete Last Stub
        messages.answers.push_back(c.yes);
        files.answers = {folder.file("pat.pch")};
        click(c.command);
        const QString stub3 =
            QString::fromLatin1(c.command) == u"CmdDeleteStub"
                ? QString()
                : QStringLiteral("\nStub 3's paycheck date x is not a date, so the "
                                 "employer reports and wage statements will not count it.");
        ASSERT_FALSE(messages.asked.empty());
        EXPECT_EQ(messages.asked.back(),
                  "Stub 1's paycheck date 12.5 is not a date, so the employer reports and wage "
                  "statements will not count it." +
                      stub3 + " Save anyway?");
        if (c.yes) {
            EXPECT_NE(fileBytes(), before);
        } else {
            EXPECT_EQ(fileBytes(), before);
            ASSERT_NE(flow.paystubScreen(), nullptr);
            EXPECT_EQ(text("TxtPaydate"), "x");
            EXPECT_EQ(record.stub(Paydate, 3), "01-18-2013") << "the table as it was";
        }
        if (flow.paystubScreen()) {
            record.CalcCount = 0;
            click("CmdJustExit");
        }
    }
}

// The adjustment reminder comes once for the record, not on every stub
// after the date.
TEST_F(TypedSlips, TheAdjustmentReminderComesOncePerRecord) {
    makeRecord(3);
    record.EmployeeInfo[HeaderNextAdjustment] = QStringLiteral("01-01-2013");
    open();
    for (const char* move : {"CmdBack", "CmdBack", "Command2"}) {
        type("TxtPaydate", "3/15/2013");
        click(move);
    }
    EXPECT_EQ(messages.shown, Strings{"Adjustment date previously set has come"});
}

// The user types the paycheck date, Tab and the days covered straight on,
// as the reminder comes up: the typed keys neither answer it nor get lost.
TEST_F(TypedSlips, TypingOnThroughTheReminderLosesNoKey) {
    makeRecord(3);
    record.EmployeeInfo[HeaderNextAdjustment] = QStringLiteral("03-01-2013");
    record.stub(Range, 3) = QStringLiteral("Feb 16 - Feb 29"); // Tab selects it to be typed over
    FrmPaystub* s = openTypingDate(QStringLiteral("3/15/2013"));
    auto* date = s->findChild<QLineEdit*>(QStringLiteral("TxtPaydate"));
    auto* range = s->findChild<QLineEdit*>(QStringLiteral("TxtRange"));

    QString shown;
    WhenAMessageBoxIsUp([&shown](QMessageBox* box) {
        // While the box is up the keys come to it, key by key, as the window
        // system sends them.
        QWidget* keys = box->focusWidget() ? box->focusWidget() : box;
        for (QChar c : QStringLiteral("Mar 2 - Mar 15"))
            QTest::keyClick(keys, c.toLatin1());
        shown = box->text();
        QTest::qWait(600);
        QTest::keyClick(keys, Qt::Key_Return);
    });
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(shown, "Adjustment date previously set has come");
    EXPECT_TRUE(QTest::qWaitFor([range] { return range->text() == u"Mar 2 - Mar 15"; }, 2000))
        << range->text().toStdString();
    EXPECT_EQ(s->focusWidget(), range);
    modalFlow.unloadPaystubScreen();
}

} // namespace
