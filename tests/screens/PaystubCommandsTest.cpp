// The commands of the paystub screen through its buttons: Calculate, the
// stub operations, the Add commands and Begin New Year, with the worked
// example of an hourly stub typed box by box.

#include "PaystubScreenFixture.h"
#include "records/FileIO.h"
#include "screens/FrmPayroll.h"

#include <QRadioButton>

namespace {

using Strings = std::vector<QString>;

// Drives the paystub screen by typing into its boxes and clicking its buttons, then compares what
// the boxes show with what the record in memory and the record file hold. A test builds and saves
// a record, changes stubs in memory where it needs to, opens the screen and queues scripted
// answers before the click that asks for them. Boxes, record and file are three separate places: a
// command can change one and leave the others alone. The helpers here add the tax rates, the
// example record and a fresh read of a saved file.
class PaystubCommandsTest : public PaystubScreenTest {
protected:
    void setRates() {
        rates.TxtSSpercent = QStringLiteral("6.2");
        rates.TxtMedpercent = QStringLiteral("1.45");
        rates.TxtSSmax = QStringLiteral("110000.00");
        rates.TxtMedMax = QStringLiteral("200000.00");
        rates.TxtMedMaxRate = QStringLiteral("0.9");
    }
    // Stubs 1 and 2 of the worked example; stub 3 is new and empty.
    void makeExampleRecord() {
        makeRecord(3);
        // 62.00 and 14.50 are 6.2% and 1.45% of the 1000.00 gross that makeRecord puts in each
        // stub, so the earlier stubs agree with setRates.
        for (int s : {1, 2}) {
            record.stub(SSwithheld, s) = QStringLiteral("62.00");
            record.stub(MedWithheld, s) = QStringLiteral("14.50");
        }
        // makeRecord gives stub 3 a gross as well; it is emptied so that a gross seen later can
        // come from Calculate alone.
        record.stub(SalAmount, 3).clear();
        ASSERT_TRUE(SaveRecordFile(record).has_value());
    }
    // Loads into a fresh Module1, so the result holds what is on disk and nothing left over from
    // memory. The check is an EXPECT because the fatal ASSERT cannot be used in a function that
    // returns a value.
    Module1 readBack(const QString& path) const {
        Module1 r;
        r.RecordPath = path;
        EXPECT_TRUE(LoadRecordFile(r).has_value());
        return r;
    }
};

TEST_F(PaystubCommandsTest, TheWorkedHourlyExampleTypedAndCalculatedOnScreen) {
    setRates();
    makeExampleRecord();
    open();
    click("Option1");
    type("TxtSalRate", "20");
    type("TxtHoursWorked", "44");
    type("TxtOT", "4");
    type("TxtHoliday", "8");
    type("TxtFedTax", "100");
    type("TxtStateTax", "30");
    type("TxtAmount1", "25");
    type("TxtPrevHours", "16");
    type("TxtVacAllotted", "4");
    type("TxtVacMax", "80");
    click("CmdCalculate");

    // The 44 hours include the 4 of overtime: 40 at 20.00, 4 at 30.00 and 8 holiday hours at 20.00
    // make 800 + 120 + 160 = 1080.00. 6.2% and 1.45% of that are 66.96 and 15.66. With the typed
    // 100, 30 and 25, 237.62 comes off and 842.38 is left. Leave is 16 hours carried over plus 4
    // earned, 20:00, under the maximum of 80:00.
    const std::pair<const char*, const char*> shown[] = {
        {"TxtSalRate", "20.00"},    {"TxtHoursWorked", "44:00"}, {"TxtOT", "4:00"},
        {"TxtHoliday", "8:00"},     {"TxtVacMax", "80:00"},      {"TxtSalAmount", "1080.00"},
        {"TxtSSwithheld", "66.96"}, {"TxtMedWithheld", "15.66"}, {"TxtNetCheck", "842.38"},
        {"TxtVacEarned", "4:00"},   {"TxtVacLeft", "20:00"},
    };
    for (const auto& [name, value] : shown)
        EXPECT_EQ(text(name), value) << name;
    EXPECT_EQ(caption("LblDeductions"), "Deducted was 237.62");
    EXPECT_EQ(record.CalcCount, 1);
    // Calculate stored the stub.
    EXPECT_EQ(record.stub(SalAmount, 3), "1080.00");
    EXPECT_EQ(record.stub(NetCheck, 3), "842.38");
    EXPECT_EQ(record.stub(VacLeft, 3), "20:00");
    EXPECT_EQ(record.stub(SalaryBasis, 3), "1");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PaystubCommandsTest, CalculateWithoutRatesChangesNothing) {
    makeExampleRecord();
    open();
    type("TxtSalRate", "20");
    click("CmdCalculate");
    EXPECT_EQ(messages.shown, Strings{"No social security rates loaded"});
    EXPECT_EQ(text("TxtSalAmount"), "");
    EXPECT_EQ(record.CalcCount, 0);
    // The refusal leaves the typed rate in its box and out of the stub.
    EXPECT_EQ(record.stub(SalRate, 3), "");
}

TEST_F(PaystubCommandsTest, JustExitAfterCalculateAsksAndYesLeavesWithoutWriting) {
    setRates();
    makeExampleRecord();
    const QByteArray saved = fileBytes();
    open();
    click("Option2");
    type("TxtSalRate", "900");
    click("CmdCalculate");
    EXPECT_EQ(text("TxtSalAmount"), "900.00");
    messages.answers = {false};
    click("CmdJustExit");
    ASSERT_NE(flow.paystubScreen(), nullptr);
    EXPECT_EQ(text("TxtSalAmount"), "900.00");
    messages.answers = {true};
    click("CmdJustExit");
    EXPECT_EQ(messages.asked, (Strings{"Calculations made will be lost. Procede anyway?",
                                       "Calculations made will be lost. Procede anyway?"}));
    EXPECT_EQ(flow.paystubScreen(), nullptr);
    // fileBytes opens the path held in the record, which works here because JUST EXIT leaves
    // RecordPath in place.
    EXPECT_EQ(fileBytes(), saved);
}

// The request for a new stub is honoured when the last stub has a gross above zero. With an empty
// or 0.00 gross the last stub is shown again instead of stub 11 being added behind it.
TEST_F(PaystubCommandsTest, OpeningOnANewStubAppendsOnlyAfterAGross) {
    struct Case {
        const char* lastGross;
        int shown;
    };
    for (const Case& c : {Case{"1080.00", 11}, Case{"", 10}, Case{"0.00", 10}}) {
        SCOPED_TRACE(c.lastGross);
        // Assigning to the fixture's record, not making another, keeps the object that the screen
        // context was built on.
        record = Module1();
        makeRecord(10);
        record.stub(SalAmount, 10) = QString::fromLatin1(c.lastGross);
        record.stub(VacLeft, 10) = QStringLiteral("20:00");
        record.OpenOnNewStub = true;
        open();
        EXPECT_EQ(record.CurrentStub, c.shown);
        EXPECT_EQ(record.StubCount, c.shown);
        EXPECT_FALSE(record.OpenOnNewStub);
        EXPECT_EQ(caption("LblShowing"), QStringLiteral("Showing stub  %1 of  %1").arg(c.shown));
        if (c.shown == 11) {
            EXPECT_EQ(text("TxtName"), "Pat Doe");
            // The leave left on stub 10 becomes the previous hours of stub 11, while the paycheck
            // date starts empty.
            EXPECT_EQ(text("TxtPrevHours"), "20:00");
            EXPECT_EQ(text("TxtPaydate"), "");
        }
        // Takes the screen down so that the next case opens a new one; nothing was calculated, so
        // no question comes.
        click("CmdJustExit");
    }
}

TEST_F(PaystubCommandsTest, StartNewStubAppendsFromTheTableNotFromTheBoxes) {
    makeRecord(10);
    record.stub(SalRate, 10) = QStringLiteral("20.00");
    open();
    click("CmdBack");
    click("CmdBack"); // stub 8
    type("TxtSalRate", "99");
    // The new stub takes its rate from stub 10, the last in the table, so 20.00 is expected and
    // not the 99 in the box.
    click("CmdNewStub");
    EXPECT_EQ(record.StubCount, 11);
    EXPECT_EQ(record.CurrentStub, 11);
    EXPECT_EQ(caption("LblShowing"), "Showing stub  11 of  11");
    EXPECT_EQ(text("TxtSalRate"), "20.00");
    EXPECT_EQ(record.stub(SalRate, 8), ""); // what was typed on stub 8 is dropped
}

// The limit holds on both ways to a new stub, the request made before opening and the button.
// Either one shows the message and stays on stub 60.
TEST_F(PaystubCommandsTest, ARecordOfSixtyStubsGetsNoMore) {
    makeRecord(60);
    record.OpenOnNewStub = true;
    open();
    EXPECT_EQ(messages.shown, Strings{"A record holds at most 60 stubs."});
    EXPECT_EQ(record.StubCount, 60);
    EXPECT_EQ(record.CurrentStub, 60);
    click("CmdNewStub");
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown.back(), "A record holds at most 60 stubs.");
    EXPECT_EQ(record.StubCount, 60);
    EXPECT_EQ(caption("LblShowing"), "Showing stub  60 of  60");
}

// The button removes the last stub and not the one on screen: with stub 2 showing, stub 5 goes and
// the screen jumps to stub 4.
TEST_F(PaystubCommandsTest, DeleteLastStubSavesAndShowsTheNewLastStub) {
    makeRecord(5);
    open();
    click("CmdBackBack");
    click("CmdOnward"); // stub 2
    messages.answers.push_back(true);
    click("CmdDeleteStub");
    EXPECT_EQ(record.StubCount, 4);
    EXPECT_EQ(record.CurrentStub, 4);
    EXPECT_EQ(caption("LblShowing"), "Showing stub  4 of  4");
    EXPECT_EQ(text("TxtPaydate"), "01-25-2013");
    EXPECT_EQ(readBack(record.RecordPath).StubCount, 4);
}

TEST_F(PaystubCommandsTest, DeleteLastStubAsksFirstAndNoChangesNothing) {
    makeRecord(12);
    open();
    const QByteArray before = fileBytes();
    messages.answers.push_back(false);
    click("CmdDeleteStub");
    EXPECT_EQ(messages.asked,
              Strings{"Delete stub 12, the last of this record? The record file is saved "
                      "without it."});
    EXPECT_EQ(record.StubCount, 12);
    EXPECT_EQ(caption("LblShowing"), "Showing stub  12 of  12");
    EXPECT_EQ(fileBytes(), before);
    EXPECT_FALSE(QFile::exists(record.RecordPath + QStringLiteral(".bak")));

    messages.answers.push_back(true);
    click("CmdDeleteStub");
    EXPECT_EQ(messages.asked.back(),
              "Delete stub 12, the last of this record? The record file is saved without it.");
    EXPECT_EQ(readBack(record.RecordPath).StubCount, 11);
    messages.answers.push_back(true);
    click("CmdDeleteStub");
    EXPECT_EQ(messages.asked.back(),
              "Delete stub 11, the last of this record? The record file is saved without it.");
    EXPECT_EQ(record.StubCount, 10);
}

TEST_F(PaystubCommandsTest, DeleteLastStubWhoseSaveFailsKeepsTheRecord) {
    makeRecord(3);
    open();
    // pat.pch is a file, so no folder can exist beneath it and the save is bound to fail. The path
    // changes after the opening, which therefore runs as usual.
    record.RecordPath = folder.file("pat.pch") + QStringLiteral("/sub/pat.pch");
    messages.answers.push_back(true);
    click("CmdDeleteStub");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].startsWith("Could not save ")) << messages.shown[0].toStdString();
    // The stub is still there with its own date, 01-04-2013 plus 14 days: a deletion that cannot
    // be saved does not take effect in memory either.
    EXPECT_EQ(record.StubCount, 3);
    EXPECT_EQ(record.stub(Paydate, 3), "01-18-2013");
    EXPECT_EQ(caption("LblShowing"), "Showing stub  3 of  3");
    ASSERT_NE(flow.paystubScreen(), nullptr);
}

// A day is a fifth of the assigned week: 40 hours give 8:00, and a second click adds to what the
// box holds, making 16:00. 37.5 hours give 7:30.
TEST_F(PaystubCommandsTest, AddHolidayAndAddLeaveDayAddOneDayOfTheWeek) {
    makeRecord(1);
    open();
    type("TxtAssignedHours", "40");
    click("CmdAddHoliday");
    EXPECT_EQ(text("TxtHoliday"), "8:00");
    click("CmdAddHoliday");
    EXPECT_EQ(text("TxtHoliday"), "16:00");
    type("TxtAssignedHours", "37.5");
    click("CmdVacAdd");
    EXPECT_EQ(text("TxtAssignedHours"), "37:30");
    EXPECT_EQ(text("TxtVacUsed"), "7:30");
    EXPECT_EQ(record.stub(Holiday, 1), ""); // only the entries change
}

TEST_F(PaystubCommandsTest, BeginNewYearWritesTheNewFileAndLeaves) {
    makeRecord(26);
    record.stub(VacLeft, 26) = QStringLiteral("12:00");
    record.stub(SalRate, 26) = QStringLiteral("20.00");
    ASSERT_TRUE(SaveRecordFile(record).has_value());
    open();
    files.answers = {folder.file("pat2014")};
    click("CmdNewYear");
    ASSERT_EQ(files.calls.size(), 1u);
    EXPECT_EQ(files.calls[0].title, u"Name of this file will be -");
    EXPECT_EQ(files.calls[0].mode, FileDialogMode::Save);
    EXPECT_EQ(messages.shown, Strings{"Data saved and unloaded"});
    EXPECT_EQ(flow.paystubScreen(), nullptr);
    EXPECT_TRUE(flow.mainScreen()->isVisible());
    EXPECT_EQ(record.StubCount, 0);
    EXPECT_EQ(record.CurrentStub, 0);
    EXPECT_EQ(record.RecordPath, folder.file("pat2014.pch"));
    const Module1 newYear = readBack(folder.file("pat2014.pch"));
    EXPECT_EQ(newYear.StubCount, 1);
    // The new year's one stub starts from stub 26: its leave left becomes the previous hours, the
    // rate carries over and the date is empty.
    EXPECT_EQ(newYear.stub(PrevHours, 1), "12:00");
    EXPECT_EQ(newYear.stub(SalRate, 1), "20.00");
    EXPECT_EQ(newYear.stub(Paydate, 1), "");
    EXPECT_EQ(readBack(folder.file("pat.pch")).StubCount, 26);
}

TEST_F(PaystubCommandsTest, BeginNewYearRejectedOrFailingKeepsTheScreen) {
    makeRecord(3);
    open();
    click("CmdNewYear"); // the dialog is cancelled
    EXPECT_EQ(messages.shown, Strings{"Invalid file name!"});
    ASSERT_NE(flow.paystubScreen(), nullptr);

    files.answers = {folder.file("pat.pch") + QStringLiteral("/sub/new.pch")};
    click("CmdNewYear");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].startsWith("Could not save ")) << messages.shown[1].toStdString();
    ASSERT_NE(flow.paystubScreen(), nullptr);
    EXPECT_EQ(record.StubCount, 3);
    EXPECT_EQ(record.CurrentStub, 3);
    EXPECT_EQ(record.RecordPath, folder.file("pat.pch"));
    // Stub 1 is where the new year's stub would go, so its old date shows that the new year did
    // not replace this one in the table.
    EXPECT_EQ(record.stub(Paydate, 1), "01-04-2013");
}

// A name the checks refuse, or one that the checks make into the old year's
// own file, changes neither the record nor the old year's file.
TEST_F(PaystubCommandsTest, BeginNewYearWithARefusedNameChangesNothing) {
    makeRecord(3);
    open();
    const QByteArray oldBytes = ReadWholeFile(folder.file("pat.pch")).value_or(QByteArray());
    // Copies, not references, so that the comparison after each click still has the earlier
    // values.
    const auto stubsBefore = record.Stubs;
    const auto headerBefore = record.EmployeeInfo;
    // The first two names hold a star and are refused. The third is given .pch and so turns into
    // the file of the year being closed, which the new year must not overwrite.
    const std::pair<QString, QString> cases[] = {
        {"*.pch", "Invalid file name!"},
        {folder.file("a*b.pch"), "Invalid file name!"},
        {folder.file("pat"), "The new year needs a file of its own: " +
                                 DisplayName(folder.file("pat.pch")) + " holds this year's stubs."},
    };
    for (const auto& [answer, message] : cases) {
        messages.shown.clear();
        files.answers = {answer};
        click("CmdNewYear");
        EXPECT_EQ(messages.shown, Strings{message}) << answer.toStdString();
        ASSERT_NE(flow.paystubScreen(), nullptr);
        EXPECT_EQ(record.StubCount, 3);
        EXPECT_EQ(record.CurrentStub, 3);
        EXPECT_EQ(record.RecordPath, folder.file("pat.pch"));
        EXPECT_EQ(record.Stubs, stubsBefore);
        EXPECT_EQ(record.EmployeeInfo, headerBefore);
        EXPECT_EQ(ReadWholeFile(folder.file("pat.pch")).value_or(QByteArray()), oldBytes);
    }
}

} // namespace
