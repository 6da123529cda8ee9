// The files around a record as the user meets them through the real windows:
// a named pipe as the rate settings file does not stop the program from
// starting, a record changed by another program while it is on screen gets
// the question before SAVE AND EXIT (or any other command that saves)
// replaces it, and a record open in
// another Brenvik is pointed out when it is loaded.

#include "ScreenFixture.h"
#include "screens/RecordFolder.h"

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ScreenFiles : public ScreenTest {
protected:
    void SetUp() override { ::alarm(60); } // a blocked read would hang the suite
    void TearDown() override { ::alarm(0); }

    QString jane() {
        return writeRecord(
            "jane.pch",
            {"Jane Sample", "1 Elm St", "Springfield, IL 62701", "123-45-6789", "01-02-2010", ""},
            {{{EmployeeName, "Jane Sample"}, {SalAmount, "800.00"}},
             {{EmployeeName, "Jane Sample"}, {SalAmount, "820.00"}}});
    }
    void openPaystubs(const QString& path) {
        loadRecord(path);
        click(employeeScreen(), "CmdProceed");
        ASSERT_TRUE(flow->paystubScreen());
        activate(flow->paystubScreen());
    }
};

TEST_F(ScreenFiles, ANamedPipeAsTheRateSettingsFileDoesNotStopTheStart) {
    const QString settings = RateSettingsPath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
    start();
    ASSERT_TRUE(mainScreen()->isVisible());
    EXPECT_EQ(scriptedMessages.shown,
              std::vector<QString>{"Could not open " + DisplayName(settings) +
                                   ": it is a named pipe, not a file."});
    EXPECT_EQ(box(mainScreen(), "TxtMedMax")->text(), " ");
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(settings).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// brenvik.ini (the folder the record dialogs open in, the report's list)
// that is a named pipe, a sparse file of 2 GB or a link to another
// employee's record: the start says so once, opening a record works, and
// the file is left as it was (before, the pipe hung the first dialog and
// the record became settings text).
TEST_F(ScreenFiles, ASettingsFileThatIsNoneGetsAMessageAndIsLeftAsItIs) {
    const QString settings = RecordFolder::settingsPath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
    const QString mary = writeRecord("mary.pch", {"Mary Sample", "", "", "", "", ""}, {});
    const QByteArray maryBytes = readBytes(mary);
    const struct {
        const char* what;
        std::function<bool()> make;
        QString message;
    } cases[] = {
        {"a named pipe",
         [&] { return ::mkfifo(QFile::encodeName(settings).constData(), 0600) == 0; },
         "Could not open %1: it is a named pipe, not a file."},
        {"a sparse file",
         [&] {
             QFile f(settings);
             return f.open(QIODevice::WriteOnly) && f.resize(2LL << 30);
         },
         "%1 is too large to be a settings file."},
        {"a link to a record", [&] { return QFile::link(mary, settings); },
         "%1 is not a settings file: it leads to a pay-year record."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(settings);
        ASSERT_TRUE(c.make());
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(settings).constData(), &before), 0);
        scriptedMessages.shown.clear();
        start();
        EXPECT_EQ(scriptedMessages.shown,
                  std::vector<QString>{
                      c.message.arg(DisplayName(settings)) +
                      " Brenvik uses its defaults instead and leaves the file as it is."});
        loadRecord(jane());
        ASSERT_TRUE(employeeScreen()->isVisible());
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(settings).constData(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(readBytes(mary), maryBytes);
        EXPECT_EQ(RecordFolder().startFolder(), RecordFolder::documentsFolder());
    }
}

TEST_F(ScreenFiles, SaveAndExitAsksBeforeItReplacesAnotherProgramsVersion) {
    const QString path = jane();
    start();
    openPaystubs(path);
    const QByteArray theirs = SerializeRecord(Module1()) + "another program's bytes\r\n";
    writeBytes("jane.pch", theirs);

    scriptedMessages.answers = {false};
    click(flow->paystubScreen(), "CmdSaveExit");
    EXPECT_EQ(scriptedMessages.asked,
              std::vector<QString>{DisplayName(path) +
                                   " was changed by another program since it was opened. Replace "
                                   "it with the record on screen?"});
    EXPECT_EQ(
        scriptedMessages.shown,
        std::vector<QString>{DisplayName(path) + " was not saved; the record on screen is kept."});
    ASSERT_TRUE(flow->paystubScreen()) << "No closed the screen";
    EXPECT_TRUE(flow->paystubScreen()->isVisible());
    EXPECT_EQ(record.StubCount, 2);
    EXPECT_EQ(readBytes(path), theirs);

    scriptedMessages.answers = {true};
    click(flow->paystubScreen(), "CmdSaveExit");
    EXPECT_EQ(flow->paystubScreen(), nullptr);
    EXPECT_EQ(readBytes(BackupPathOf(path)), theirs);
    Module1 reread;
    reread.RecordPath = path;
    ASSERT_TRUE(LoadRecordFile(reread));
    EXPECT_EQ(reread.stub(SalAmount, 2), "820.00");
}

// Every other window command that saves the record on screen asks the same
// question when another program wrote the file: No keeps the other
// program's file and the screen, Yes saves over it (the other version
// becomes the backup).
TEST_F(ScreenFiles, EveryCommandThatSavesAsksBeforeItReplacesAnotherProgramsVersion) {
    struct Case {
        const char* what;
        bool onPaystubs; // else on the employee screen
        const char* button;
        std::deque<bool> answersBefore; // to the command's own questions
        const char* newFile;            // the file dialog's answer, if it asks
    };
    const Case cases[] = {
        {"Save Edits", false, "CmdSave", {}, nullptr},
        {"Delete Last Stub", true, "CmdDeleteStub", {true}, nullptr},
        {"Begin New Year", true, "CmdNewYear", {}, "jane-2025.pch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = jane();
        QFile::remove(BackupPathOf(path));
        start();
        if (c.onPaystubs)
            openPaystubs(path);
        else
            loadRecord(path);
        QWidget* window = c.onPaystubs ? static_cast<QWidget*>(flow->paystubScreen())
                                       : static_cast<QWidget*>(employeeScreen());
        const QByteArray theirs = SerializeRecord(Module1()) + "another program's bytes\r\n";
        writeBytes("jane.pch", theirs);
        const QString question = DisplayName(path) +
                                 " was changed by another program since it was opened. Replace "
                                 "it with the record on screen?";
        const auto press = [&](bool replace) {
            scriptedMessages = ScriptedMessages();
            scriptedMessages.answers = c.answersBefore;
            scriptedMessages.answers.push_back(replace);
            if (c.newFile)
                dialog.answers.push_back(folder.file(c.newFile));
            click(window, c.button);
            ASSERT_FALSE(scriptedMessages.asked.empty()) << "nothing was asked";
            EXPECT_EQ(scriptedMessages.asked.back(), question);
            EXPECT_TRUE(scriptedMessages.answers.empty()) << "a question went unasked";
        };

        press(false);
        EXPECT_EQ(scriptedMessages.shown,
                  std::vector<QString>{DisplayName(path) +
                                       " was not saved; the record on screen is kept."});
        EXPECT_TRUE(window->isVisible()) << "No left the screen";
        EXPECT_EQ(record.StubCount, 2);
        EXPECT_EQ(readBytes(path), theirs);
        EXPECT_FALSE(QFile::exists(BackupPathOf(path)));
        if (c.newFile) {
            EXPECT_FALSE(QFile::exists(folder.file(c.newFile)));
        }

        press(true);
        EXPECT_EQ(readBytes(BackupPathOf(path)), theirs);
        Module1 reread;
        reread.RecordPath = path;
        ASSERT_TRUE(LoadRecordFile(reread));
        EXPECT_EQ(reread.StubCount, c.button == std::string("CmdDeleteStub") ? 1 : 2);
        if (c.newFile) {
            EXPECT_TRUE(QFile::exists(folder.file(c.newFile)));
        }
        flow.reset();
        record = Module1();
    }
}

TEST_F(ScreenFiles, LoadingARecordOpenInAnotherBrenvikSaysSo) {
    const QString path = jane();
    Module1 elsewhere;
    elsewhere.RecordPath = path;
    ASSERT_TRUE(OpenRecordFile(elsewhere));
    start();
    loadRecord(path);
    EXPECT_EQ(scriptedMessages.shown,
              std::vector<QString>{DisplayName(path) +
                                   " is already open in another Brenvik window; a save here will "
                                   "ask before it replaces what is saved there."});
    // Back on the main screen the record is let go of; once the other one
    // has let go too, loading it says nothing.
    click(employeeScreen(), "CmdRevert");
    activate(mainScreen());
    elsewhere.OnDisk.reset();
    scriptedMessages.shown.clear();
    loadRecord(path);
    EXPECT_TRUE(scriptedMessages.shown.empty());
    // This one holds it now.
    Module1 third;
    third.RecordPath = path;
    const auto loaded = OpenRecordFile(third);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->isEmpty());
}

} // namespace
