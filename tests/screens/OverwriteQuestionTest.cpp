// The four dialogs that name a file to be written (the new record's "Name of
// this file will be -", Save Edits' and Save As . . .'s "Save file as -",
// Begin New Year's) through the real windows: an existing file is taken only
// after "<file> already exists. Replace it?" is answered Yes; No shows the
// dialog again with the name kept; a file open in another Brenvik is never
// replaced. The new record's dialog starts from "<employee name> <year>.pch".

#include "ScreenFixture.h"
#include "records/BackupVersions.h"
#include "records/FileIO.h"

namespace {

struct NamingCommand {
    const char* name;
    const char* title;
    bool onPaystubScreen; // of a loaded record; else the employee screen of a new one
    const char* button;
    const char* cancelled; // the message of a cancelled dialog
    const char* proposal;
};

const NamingCommand kCommands[] = {
    {"NewStubStart", "Name of this file will be -", false, "CmdNew", "invalid file name",
     "Lee Ray 2024.pch"},
    {"SaveEdits", "Save file as -", false, "CmdSave", "invalid file name", "Lee Ray 2024.pch"},
    {"SaveAs", "Save file as -", true, "CmdSaveAs", "invalid file name", ""},
    {"BeginNewYear", "Name of this file will be -", true, "CmdNewYear", "Invalid file name!",
     "Lee Ray 2014.pch"},
};

void PrintTo(const NamingCommand& c, std::ostream* os) {
    *os << c.name;
}

class OverwriteQuestion : public ScreenTest, public ::testing::WithParamInterface<NamingCommand> {
protected:
    // The window the command is clicked on, with Lee Ray's record there.
    QWidget* reachCommand() {
        start();
        if (!GetParam().onPaystubScreen) {
            startNew();
            typeHeader({"Lee  Ray", "2 Elm St"});
            return employeeScreen();
        }
        loadRecord(writeRecord("lee.pch", {"Lee Ray", "2 Elm St", "", "", "", ""},
                               {{{EmployeeName, "Lee Ray"}, {Paydate, "12-27-2013"}}}));
        click(employeeScreen(), "CmdProceed");
        activate(flow->paystubScreen());
        dialog.calls.clear(); // Load Record's
        return flow->paystubScreen();
    }
    QString otherRecord() {
        return writeRecord("other.pch", {"Ann Other", "", "", "", "", ""},
                           {{{EmployeeName, "Ann Other"}, {SalAmount, "700.00"}}});
    }
    bool stillThere(QWidget* window) const {
        return GetParam().onPaystubScreen ? flow->paystubScreen() == window
                                          : flow->employeeScreen() == window;
    }
};

TEST_P(OverwriteQuestion, NoKeepsTheFileAndShowsTheDialogAgainWithTheNameKept) {
    const NamingCommand& c = GetParam();
    QWidget* window = reachCommand();
    const QString other = otherRecord();
    const QByteArray otherBefore = readBytes(other);
    dialog.answers = {folder.file("other")}; // typed without ".pch"
    scriptedMessages.answers = {false};
    click(window, c.button); // then the dialog shown again is cancelled

    ASSERT_EQ(dialog.calls.size(), 2u);
    EXPECT_EQ(dialog.calls[0].title, c.title);
    EXPECT_EQ(dialog.calls[0].mode, FileDialogMode::Save);
    EXPECT_EQ(dialog.calls[0].proposedName, c.proposal);
    EXPECT_EQ(dialog.calls[1].title, c.title);
    EXPECT_EQ(dialog.calls[1].proposedName, other);
    EXPECT_EQ(scriptedMessages.asked,
              std::vector<QString>{DisplayName(other) + " already exists. Replace it?"});
    EXPECT_EQ(scriptedMessages.shown, std::vector<QString>{c.cancelled});
    EXPECT_EQ(readBytes(other), otherBefore);
    EXPECT_FALSE(QFileInfo::exists(BackupFolderOf(other)));
    EXPECT_TRUE(stillThere(window));
}

TEST_P(OverwriteQuestion, YesReplacesTheFileAndKeepsItsPreviousVersion) {
    QWidget* window = reachCommand();
    const QString other = otherRecord();
    const QByteArray otherBefore = readBytes(other);
    dialog.answers = {other};
    scriptedMessages.answers = {true};
    click(window, GetParam().button);

    EXPECT_EQ(dialog.calls.size(), 1u);
    EXPECT_EQ(scriptedMessages.asked.size(), 1u);
    Module1 replaced;
    replaced.RecordPath = other;
    ASSERT_TRUE(LoadRecordFile(replaced));
    EXPECT_EQ(replaced.EmployeeInfo[HeaderName],
              GetParam().onPaystubScreen ? "Lee Ray" : "Lee  Ray");
    EXPECT_EQ(readBytes(BackupPathOf(other)), otherBefore);
    const QStringList versions = QDir(BackupFolderOf(other)).entryList(QDir::Files);
    ASSERT_EQ(versions.size(), 1);
    EXPECT_EQ(readBytes(BackupFolderOf(other) + u'/' + versions[0]), otherBefore);
}

// Another Brenvik holds the record open (its lock): the name is refused with
// a message naming the file, and the dialog comes back with it.
TEST_P(OverwriteQuestion, AFileOpenInAnotherBrenvikIsNeverReplaced) {
    QWidget* window = reachCommand();
    const QString other = otherRecord();
    const QByteArray otherBefore = readBytes(other);
    const auto elsewhere = ReadBoundedFile(other, FileKind::PayYearRecord, true);
    ASSERT_TRUE(elsewhere && elsewhere->lock.held());
    dialog.answers = {other};
    click(window, GetParam().button);

    ASSERT_EQ(dialog.calls.size(), 2u);
    EXPECT_EQ(dialog.calls[1].proposedName, other);
    EXPECT_TRUE(scriptedMessages.asked.empty());
    EXPECT_EQ(scriptedMessages.shown,
              (std::vector<QString>{DisplayName(other) +
                                        " is open in another Brenvik window, so it cannot be "
                                        "replaced. Choose another name.",
                                    GetParam().cancelled}));
    EXPECT_EQ(readBytes(other), otherBefore);
    EXPECT_TRUE(stillThere(window));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, OverwriteQuestion, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
