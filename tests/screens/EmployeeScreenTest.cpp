// The employee screen: Save Edits, New Stub start and View PayStubs with
// the new-file branch and the first-stub fill, Revert to Start.

#include "ScreenFixture.h"
#include "WindowManagerClose.h"

#include <QDir>

namespace {

// The cells stand in the order of the screen's boxes and of the file's lines: name, street, city,
// social security number, hire date and next adjustment.
const std::array<QString, 6> kJane = {"Jane Sample", "12 Harbor Street", "Portland, ME",
                                      "123-45-6789", "03-15-2021",       "03-15-2026"};

// Builds the whole expected file: the "expanded" line and then six header lines, all ended by CR
// LF. An empty cell still takes a line of its own. Comparing a file with these bytes also proves
// that no stub was written.
QByteArray headerOnlyFile(const std::array<QString, 6>& header) {
    QByteArray bytes = "expanded\r\n";
    for (const QString& cell : header)
        bytes += cell.toUtf8() + "\r\n";
    return bytes;
}

class EmployeeScreen : public ScreenTest {
protected:
    void SetUp() override { start(); }

    // Success means that the employee screen is gone, not just hidden, while the main screen still
    // exists but is hidden. ASSERT_TRUE leaves only this helper, so the calling test runs on after
    // a failure.
    void expectOnPaystubScreen() {
        EXPECT_EQ(employeeScreen(), nullptr);
        ASSERT_TRUE(flow->paystubScreen());
        EXPECT_TRUE(flow->paystubScreen()->isVisible());
        EXPECT_FALSE(mainScreen()->isVisible());
    }
    // Besides the visible screen, this checks that no record was passed on: handover stays empty
    // until the flow leaves for the paystub screen. A test that loops must therefore reset it
    // between rounds.
    void expectStillOnEmployeeScreen() {
        ASSERT_TRUE(employeeScreen());
        EXPECT_TRUE(employeeScreen()->isVisible());
        EXPECT_EQ(flow->paystubScreen(), nullptr);
        EXPECT_FALSE(handover.has_value());
    }
    // Revert to Start, or the way back that the paystub screen's exits take.
    void backToMainScreen() {
        // Works from either screen, so a loop can use it whether its command stayed here or went
        // on to the paystubs.
        if (employeeScreen()) {
            click(employeeScreen(), "CmdRevert");
        } else {
            flow->showMainScreen();
            flow->unloadPaystubScreen();
            // Otherwise the next round's expectStillOnEmployeeScreen would find the handover of
            // this one.
            handover.reset();
        }
        activate(mainScreen());
    }
    // Both stubs have a name and a gross salary. The name keeps the first-stub fill away, and the
    // salary of the last stub makes New Stub start append a third one.
    QString janeWithStubs() {
        return writeRecord("jane.pch", kJane,
                           {{{EmployeeName, "Jane Sample"}, {SalAmount, "800.00"}},
                            {{EmployeeName, "Jane Sample"}, {SalAmount, "820.00"}}});
    }
};

// Follows a new record from typed header to file, handover, stub 1 and paystub screen. The file is
// compared with the header alone although stub 1 is filled in memory, so the fill does not reach
// the disk here.
TEST_F(EmployeeScreen, NewRecordNamedAtNewStubStartHoldsTheHeaderOnlyAndStub1IsFilled) {
    startNew();
    typeHeader({kJane.begin(), kJane.end()});
    dialog.answers.push_back(folder.file("jane")); // typed without the extension
    click(employeeScreen(), "CmdNew");

    ASSERT_EQ(dialog.calls.size(), 1u);
    EXPECT_EQ(dialog.calls[0].title, "Name of this file will be -");
    EXPECT_EQ(dialog.calls[0].mode, FileDialogMode::Save);
    const QString path = folder.file("jane.pch");
    EXPECT_EQ(readBytes(path), headerOnlyFile(kJane));
    // The handover shows the record as it was passed on, before the paystub screen could change
    // its stub count or current stub. The checks on record further down see the state after that
    // screen has opened.
    ASSERT_TRUE(handover);
    EXPECT_EQ(handover->RecordPath, path);
    EXPECT_EQ(handover->StubCount, 1);
    EXPECT_EQ(handover->CurrentStub, 1);
    EXPECT_TRUE(handover->OpenOnNewStub);
    EXPECT_TRUE(handover->messages.empty());
    EXPECT_EQ(record.EmployeeInfo, kJane);
    EXPECT_EQ(record.stub(EmployeeName, 1), "Jane Sample");
    EXPECT_EQ(record.stub(SocSec, 1), "123-45-6789");
    EXPECT_EQ(record.stub(HireDate, 1), "03-15-2021");
    // The sixth cell stays empty although kJane has a next adjustment date there.
    EXPECT_EQ(record.PrintHeader,
              (std::array<QString, 6>{kJane[0], kJane[1], kJane[2], kJane[3], kJane[4], ""}))
        << "cells 0 to 4 of the summary's address block";
    expectOnPaystubScreen();
    // Stub 1 has no gross salary, so the paystub screen appends nothing.
    EXPECT_EQ(record.StubCount, 1);
    EXPECT_EQ(record.CurrentStub, 1);
    EXPECT_EQ(box(flow->paystubScreen(), "TxtName")->text(), "Jane Sample");
}

TEST_F(EmployeeScreen, NewRecordWithoutANameViewPayStubsWritesTheFileAndFillsNoStub) {
    startNew();
    // A marker in the sixth cell shows that the header copy leaves that cell alone instead of
    // clearing it.
    record.PrintHeader[HeaderNextAdjustment] = "never touched";
    // Set to the opposite of what is expected, so the false checked below must have been written
    // by CmdProceed and is not just a default.
    record.OpenOnNewStub = true;
    typeHeader({"", "12 Harbor Street", "Portland, ME", "123-45-6789", "03-15-2021", "05-01-2026"});
    dialog.answers.push_back(folder.file("nameless.pch"));
    click(employeeScreen(), "CmdProceed");

    EXPECT_EQ(readBytes(folder.file("nameless.pch")),
              headerOnlyFile({"", "12 Harbor Street", "Portland, ME", "123-45-6789", "03-15-2021",
                              "05-01-2026"}));
    ASSERT_TRUE(handover);
    // With no fill, the count passed on is still 0. The paystub screen then raises it to 1, as
    // checked at the end.
    EXPECT_EQ(handover->StubCount, 0);
    EXPECT_EQ(handover->CurrentStub, 1);
    EXPECT_FALSE(handover->OpenOnNewStub);
    EXPECT_EQ(record.stub(EmployeeName, 1), "");
    EXPECT_EQ(record.stub(SocSec, 1), "");
    const std::array<QString, 6> printHeader = {
        "", "12 Harbor Street", "Portland, ME", "123-45-6789", "03-15-2021", "never touched"};
    EXPECT_EQ(record.PrintHeader, printHeader);
    expectOnPaystubScreen();
    // A record without stubs is shown as stub 1 of 1 with an empty name box.
    EXPECT_EQ(record.StubCount, 1);
    EXPECT_EQ(record.CurrentStub, 1);
    EXPECT_EQ(box(flow->paystubScreen(), "TxtName")->text(), "");
}

// Once Save Edits has given the record a path, New Stub start no longer counts it as new: it opens
// no dialog and goes straight to the first-stub fill.
TEST_F(EmployeeScreen, SaveEditsNamesANewRecordAndALaterNewStubStartAsksNothing) {
    startNew();
    typeHeader({"Jane Sample", "", "", "123-45-6789", "03-15-2021"});
    dialog.answers.push_back(folder.file("jane.pch"));
    click(employeeScreen(), "CmdSave");

    ASSERT_EQ(dialog.calls.size(), 1u);
    EXPECT_EQ(dialog.calls[0].title, "Save file as -");
    EXPECT_EQ(dialog.calls[0].mode, FileDialogMode::Save);
    EXPECT_EQ(record.RecordPath, folder.file("jane.pch"));
    // The sixth box was not typed in, and its empty line is still written.
    EXPECT_EQ(readBytes(record.RecordPath),
              headerOnlyFile({"Jane Sample", "", "", "123-45-6789", "03-15-2021", ""}));
    EXPECT_TRUE(scriptedMessages.shown.empty());
    expectStillOnEmployeeScreen();

    record.stub(Amount1, 1) = "25.00"; // stub 1 is not emptied from here on
    click(employeeScreen(), "CmdNew");
    EXPECT_EQ(dialog.calls.size(), 1u);
    // The fill adds the header's values to stub 1 without clearing what the stub already holds.
    EXPECT_EQ(record.stub(Amount1, 1), "25.00");
    EXPECT_EQ(record.stub(EmployeeName, 1), "Jane Sample");
    ASSERT_TRUE(handover);
    EXPECT_EQ(handover->StubCount, 1);
    EXPECT_EQ(handover->CurrentStub, 0) << "only the new-file branch sets it";
    expectOnPaystubScreen();
}

// The edited header goes on with the record in memory; the file keeps the
// old one until the record is saved.
TEST_F(EmployeeScreen, LoadEditAndViewPayStubsTakesTheEditedHeaderWithoutWritingIt) {
    const QString path = janeWithStubs();
    // The bytes are kept from before the load, so that any write by CmdProceed shows up in the
    // comparison.
    const QByteArray before = readBytes(path);
    loadRecord(path);
    type(employeeBox(employeeScreen(), 1), "7 New Road");
    click(employeeScreen(), "CmdProceed");

    // The count is 1 and not 0 because loadRecord answers a file dialog itself.
    EXPECT_TRUE(dialog.calls.size() == 1u) << "only Load Record asked for a file";
    std::array<QString, 6> edited = kJane;
    edited[1] = QStringLiteral("7 New Road");
    EXPECT_EQ(record.EmployeeInfo, edited);
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(record.PrintHeader[HeaderAddress], "7 New Road");
    EXPECT_EQ(record.PrintHeader[HeaderName], "Jane Sample");
    // The loaded header has a next adjustment date, but it is not carried over to the summary's
    // address block.
    EXPECT_EQ(record.PrintHeader[HeaderNextAdjustment], "");
    ASSERT_TRUE(handover);
    EXPECT_EQ(handover->StubCount, 2);
    EXPECT_FALSE(handover->OpenOnNewStub);
    EXPECT_EQ(handover->RecordPath, path);
    expectOnPaystubScreen();
}

TEST_F(EmployeeScreen, LoadedRecordWithStubsGoesOnWithoutADialogOrAFill) {
    const QString path = janeWithStubs();
    loadRecord(path);
    // The header's name now differs from the one in stub 1. Stub 1 keeps "Jane Sample" below,
    // since a stub that has a name is not filled again.
    type(employeeBox(employeeScreen(), 0), "Somebody Else");
    click(employeeScreen(), "CmdNew");
    EXPECT_EQ(dialog.calls.size(), 1u);
    EXPECT_EQ(record.stub(EmployeeName, 1), "Jane Sample");
    ASSERT_TRUE(handover);
    // Two stubs are passed on and the paystub screen appends the third, so the handover and the
    // record differ in their counts.
    EXPECT_EQ(handover->StubCount, 2);
    EXPECT_TRUE(handover->OpenOnNewStub);
    EXPECT_EQ(record.EmployeeInfo[HeaderName], "Somebody Else");
    expectOnPaystubScreen();
    // The last stub has a gross salary: the paystub screen opens on a new one.
    EXPECT_EQ(record.StubCount, 3);
    EXPECT_EQ(record.CurrentStub, 3);
}

TEST_F(EmployeeScreen, FirstStubFillKeepsEveryStubOfALoadedRecordWhoseStub1HasNoName) {
    // Stub 1 has a salary but no name, which is the case that triggers the fill. Two more stubs
    // follow, to show that the fill does not cut the count down to 1.
    const QString path = writeRecord("noname.pch", kJane,
                                     {{{SalAmount, "800.00"}},
                                      {{EmployeeName, "Jane Sample"}},
                                      {{EmployeeName, "Jane Sample"}}});
    loadRecord(path);
    click(employeeScreen(), "CmdNew");
    EXPECT_EQ(record.stub(EmployeeName, 1), "Jane Sample");
    EXPECT_EQ(record.stub(SocSec, 1), "123-45-6789");
    EXPECT_EQ(record.stub(HireDate, 1), "03-15-2021");
    // Only the name, the social security number and the hire date come from the header; the salary
    // was in the stub before.
    EXPECT_EQ(record.stub(SalAmount, 1), "800.00");
    ASSERT_TRUE(handover);
    EXPECT_EQ(handover->StubCount, 3);
}

// Both commands share the new-file branch, so both are tried with both bad answers, four rounds in
// all. A round must end on the main screen, because the next one begins there with startNew.
TEST_F(EmployeeScreen, RejectedNameInTheNewFileBranchWritesNothingAndStays) {
    for (const char* command : {"CmdNew", "CmdProceed"}) {
        for (const char* answer : {"", "smith.txt"}) { // cancelled, then a wrong name
            SCOPED_TRACE(std::string(command) + " with '" + answer + "'");
            startNew();
            typeHeader({"Jane Sample"});
            // The messages of earlier rounds are dropped, so that the comparison below sees this
            // round's alone.
            scriptedMessages.shown.clear();
            // For the empty answer nothing is queued, and the scripted dialog then acts as
            // cancelled.
            if (*answer)
                dialog.answers.push_back(folder.file(answer));
            click(employeeScreen(), command);

            EXPECT_EQ(scriptedMessages.shown, std::vector<QString>{"invalid file name"});
            EXPECT_EQ(record.RecordPath, "");
            EXPECT_EQ(record.StubCount, 0);
            // A refused name stops the command before the first-stub fill, although a name was
            // typed in the header.
            EXPECT_EQ(record.stub(EmployeeName, 1), "");
            // An empty folder rules out a file under another name too, such as smith.txt with an
            // extension added.
            EXPECT_TRUE(QDir(folder.path()).isEmpty());
            expectStillOnEmployeeScreen();
            backToMainScreen();
        }
    }
}

// Save Edits copies the typed boxes into the record before it asks for a name. Cancelling leaves
// the file unwritten but does not take the copied header back.
TEST_F(EmployeeScreen, SaveEditsWithTheDialogCancelledCopiesTheHeaderAndWritesNothing) {
    startNew();
    typeHeader({"Jane Sample", "12 Harbor Street"});
    click(employeeScreen(), "CmdSave");
    EXPECT_EQ(scriptedMessages.shown, std::vector<QString>{"invalid file name"});
    EXPECT_EQ(record.RecordPath, "");
    EXPECT_EQ(record.EmployeeInfo[HeaderAddress], "12 Harbor Street");
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    expectStillOnEmployeeScreen();
}

TEST_F(EmployeeScreen, AFailedSaveSaysWhereAndWhyAndTheScreenStays) {
    // The folder in this path does not exist, so the name itself is accepted and the failure comes
    // from the write.
    const QString unreachable = folder.file("no such folder/jane.pch");
    const QString couldNot = "Could not save " + QDir::toNativeSeparators(unreachable) + ": ";
    for (const char* command : {"CmdNew", "CmdProceed", "CmdSave"}) {
        SCOPED_TRACE(command);
        // The count at the end of the round is then 2: the failed try and the one after it.
        dialog.calls.clear();
        startNew();
        typeHeader({"Jane Sample"});
        scriptedMessages.shown.clear();
        dialog.answers.push_back(unreachable);
        click(employeeScreen(), command);
        ASSERT_EQ(scriptedMessages.shown.size(), 1u);
        // Only the start and the closing full stop are compared; the reason between them is left
        // open.
        EXPECT_TRUE(scriptedMessages.shown[0].startsWith(couldNot))
            << scriptedMessages.shown[0].toStdString();
        EXPECT_TRUE(scriptedMessages.shown[0].endsWith("."));
        EXPECT_EQ(record.RecordPath, "") << "the next try asks for a name again";
        expectStillOnEmployeeScreen();

        // The next try asks again and, given a good name, goes on.
        dialog.answers.push_back(folder.file("jane.pch"));
        click(employeeScreen(), command);
        EXPECT_EQ(dialog.calls.size(), 2u);
        // The first 20 bytes are "expanded" with its line end, 10 bytes, and the first 10 letters
        // of the name line, so the check ends inside "Sample". It holds for all three commands,
        // whatever they write after the header.
        EXPECT_EQ(readBytes(folder.file("jane.pch")).left(20), "expanded\r\nJane Sampl");
        // Without the removal, the next command would save over this file and the check could pass
        // on old bytes.
        QFile::remove(folder.file("jane.pch"));
        backToMainScreen();
    }
}

// Unlike a new record, whose path is emptied after a failed save, a loaded one keeps its path, so
// the next Save Edits goes to the same file. The typed header stays in memory as well.
TEST_F(EmployeeScreen, AFailedSaveEditsOfALoadedRecordKeepsItsFileWholeAndNamed) {
    const QString path = janeWithStubs();
    loadRecord(path);
    // The file is swapped for a folder only after the load, so the record is complete in memory
    // and just the save fails.
    QFile::remove(path);
    QDir().mkpath(path); // the file's place is now taken by a folder
    type(employeeBox(employeeScreen(), 1), "7 New Road");
    click(employeeScreen(), "CmdSave");
    EXPECT_EQ(scriptedMessages.shown,
              std::vector<QString>{"Could not save " + QDir::toNativeSeparators(path) +
                                   ": it is a folder."});
    EXPECT_EQ(record.RecordPath, path);
    EXPECT_EQ(record.EmployeeInfo[HeaderAddress], "7 New Road");
    expectStillOnEmployeeScreen();
}

TEST_F(EmployeeScreen, SaveEditsOfALoadedRecordWritesTheEditedHeaderWithItsStubs) {
    const QString path = janeWithStubs();
    loadRecord(path);
    type(employeeBox(employeeScreen(), 1), "7 New Road");
    click(employeeScreen(), "CmdSave");
    // The one call belongs to Load Record; a record with a path is saved without asking for a
    // name.
    EXPECT_EQ(dialog.calls.size(), 1u);
    EXPECT_TRUE(scriptedMessages.shown.empty());
    // The file is read into a fresh record, so the checks see what reached the disk and not what
    // is still in memory.
    Module1 reread;
    reread.RecordPath = path;
    ASSERT_TRUE(LoadRecordFile(reread));
    EXPECT_EQ(reread.EmployeeInfo[HeaderAddress], "7 New Road");
    EXPECT_EQ(reread.StubCount, 2);
    EXPECT_EQ(reread.stub(SalAmount, 2), "820.00");
    expectStillOnEmployeeScreen();
}

// Save Edits writes the stubs too: one whose paycheck date is no date is
// asked about first, and No writes nothing.
TEST_F(EmployeeScreen, SaveEditsAsksAboutAStubWhosePaycheckDateIsNoDate) {
    // Only the second stub has a bad date, so the question must name stub 2. The first shows that
    // a real date raises no question.
    const QString path = writeRecord("jane.pch", kJane,
                                     {{{EmployeeName, "Jane Sample"}, {Paydate, "01-05-2024"}},
                                      {{EmployeeName, "Jane Sample"}, {Paydate, "12.5"}}});
    const QByteArray before = readBytes(path);
    loadRecord(path);
    type(employeeBox(employeeScreen(), 1), "7 New Road");
    // No has to come first: after Yes the file differs from before, and an unwritten file could no
    // longer be told by comparing the two.
    for (const bool yes : {false, true}) {
        scriptedMessages.answers.push_back(yes);
        click(employeeScreen(), "CmdSave");
        EXPECT_EQ(scriptedMessages.asked.back(),
                  "Stub 2's paycheck date 12.5 is not a date, so the employer reports and wage "
                  "statements will not count it. Save anyway?");
        // After No the bytes must be the same, and after Yes they must differ, because the typed
        // address is then in the file.
        EXPECT_EQ(readBytes(path) == before, !yes);
        expectStillOnEmployeeScreen();
    }
}

// The title bar's close button and Alt+F4 are Revert to Start too.
TEST_F(EmployeeScreen, RevertToStartDropsTheTypedTextsAndWritesNothing) {
    const QString path = janeWithStubs();
    const QByteArray before = readBytes(path);
    for (const bool byCloseButton : {false, true}) {
        SCOPED_TRACE(byCloseButton ? "window manager close" : "Revert to Start");
        // Loading again in each round brings back the record's own header and opens the employee
        // screen afresh.
        loadRecord(path);
        type(employeeBox(employeeScreen(), 0), "Typed Over");
        if (byCloseButton)
            CloseAsTheWindowManagerDoes(employeeScreen());
        else
            click(employeeScreen(), "CmdRevert");
        EXPECT_EQ(employeeScreen(), nullptr);
        EXPECT_TRUE(mainScreen()->isVisible());
        // The typed name sat only in the box. It reaches the record through the save, new stub and
        // view commands, and reverting runs none of them.
        EXPECT_EQ(record.EmployeeInfo, kJane);
        EXPECT_EQ(record.StubCount, 2);
        EXPECT_EQ(readBytes(path), before);
        EXPECT_TRUE(scriptedMessages.shown.empty());
        activate(mainScreen());
        // The record of the round before is still loaded here, so the empty name box shows that a
        // new record does not take over its texts.
        startNew();
        EXPECT_EQ(employeeBox(employeeScreen(), 0)->text(), "")
            << "each load starts from empty boxes";
        click(employeeScreen(), "CmdRevert");
        // loadRecord and startNew work from the main screen, which has to be active again before
        // the next round.
        activate(mainScreen());
    }
}

} // namespace
