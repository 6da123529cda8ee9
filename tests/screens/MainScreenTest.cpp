// The main screen: the live rate values, the wage-threshold boxes, Load
// Record, Start New, Save Current SS constants and Exit.

#include "ScreenFixture.h"
#include "screens/RecordFolder.h"
#include "screens/WrongMarks.h"

#include <QDir>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

namespace {

// The order is that of the six quoted values in the settings file, so the texts from
// rateBoxTexts() and the typed values of the save test line up with a settings line position by
// position.
const char* const kRateBoxes[] = {"TxtSSpercent", "TxtMedpercent", "TxtSSmax",
                                  "TxtCompany",   "TxtMedMax",     "TxtMedMaxRate"};

// Puts raw bytes where the program looks for its settings. The folder is made first because
// QFile::open() creates a file but no missing folder. A failed ASSERT_TRUE leaves only this
// helper, so the calling test still runs on after it. The file is closed by its destructor on
// return, so a start() that follows reads the full line.
void writeSettings(const QByteArray& line) {
    QDir().mkpath(QFileInfo(RateSettingsPath()).absolutePath());
    QFile file(RateSettingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(line);
}

QStringList rateBoxTexts(QWidget* main) {
    QStringList texts;
    for (const char* name : kRateBoxes)
        texts << ScreenTest::box(main, name)->text();
    return texts;
}

using MainScreen = ScreenTest;

TEST_F(MainScreen, StartsWithTheRateSettingsInItsBoxesAndTheFocusOnLoadRecord) {
    // The settings must be on disk before start(). The company holds a comma to prove that the
    // quotes, not the commas alone, separate the values.
    writeSettings(
        "\"6.2\",\"1.45\",\"168600.00\",\"Smith, Jones and Co\",\"200000.00\",\"0.9\"\r\n");
    start();
    const QStringList expected = {"6.2",       "1.45", "168600.00", "Smith, Jones and Co",
                                  "200000.00", "0.9"};
    EXPECT_EQ(rateBoxTexts(mainScreen()), expected);
    EXPECT_EQ(rates.TxtCompany, "Smith, Jones and Co");
    EXPECT_EQ(rates.TxtMedMaxRate, "0.9");
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "CmdOpen");
    EXPECT_EQ(employeeScreen(), nullptr);
    EXPECT_EQ(flow->paystubScreen(), nullptr);
    EXPECT_TRUE(scriptedMessages.shown.empty());
}

TEST_F(MainScreen, MissingOrShortSettingsLeaveTheStartTexts) {
    struct Case {
        const char* what;
        std::optional<QByteArray> file;
        QStringList boxes;
    };
    // The fifth text is one space, not an empty string: it is the start value of TxtMedMax and
    // stays whenever the file gives no fifth value. With four values, the first four boxes are
    // filled and the last two keep their start texts.
    const Case cases[] = {
        {"no file", std::nullopt, {"", "", "", "", " ", ""}},
        {"empty file", QByteArray(), {"", "", "", "", " ", ""}},
        {"four values",
         "\"6.2\",\"1.45\",\"168600\",\"Acme\"\r\n",
         {"6.2", "1.45", "168600", "Acme", " ", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round begins without a file, so "no file" really means none and no round reads the
        // line of the one before.
        QFile::remove(RateSettingsPath());
        if (c.file)
            writeSettings(*c.file);
        // The rates outlive the flow, so without this reset the values read in one round would
        // still be there in the next.
        rates = RateValues{};
        start();
        EXPECT_EQ(rateBoxTexts(mainScreen()), c.boxes);
        EXPECT_EQ(rates.TxtMedMax, " ");
        EXPECT_TRUE(scriptedMessages.shown.empty());
        flow.reset();
    }
}

TEST_F(MainScreen, EveryRateBoxWritesItsLiveValueAtOnce) {
    start();
    for (const char* name : kRateBoxes) {
        SCOPED_TRACE(name);
        // setText() neither moves the focus nor counts as typing, so the live value has to follow
        // each change of the text, not the end of an edit.
        box(mainScreen(), name)->setText(QStringLiteral("7.65"));
    }
    for (const QString* value : {&rates.TxtSSpercent, &rates.TxtMedpercent, &rates.TxtSSmax,
                                 &rates.TxtCompany, &rates.TxtMedMax, &rates.TxtMedMaxRate})
        EXPECT_EQ(*value, "7.65");
    EXPECT_FALSE(QFile::exists(RateSettingsPath())) << "only the save button writes the file";
}

TEST_F(MainScreen, WageThresholdBoxesTidyAndWarnOnEveryLossOfFocus) {
    struct Case {
        const char* typed;
        const char* shown;
        bool warned;
        bool wrong = false;
    };
    // These cases fix the limit: 99999.99 warns and 100000 does not. Grouping commas are dropped
    // and two decimals are added, so "168,600" becomes "168600.00". An empty box counts as zero
    // and warns, while "abc" is kept and marked as wrong without a warning, since there is no
    // amount to judge.
    const Case cases[] = {
        {"abc", "abc", false, true},      {"100000", "100000.00", false},
        {"99999.99", "99999.99", true},   {"90000", "90000.00", true},
        {"1,234.50", "1234.50", true},    {"168,600", "168600.00", false},
        {"168600.5", "168600.50", false}, {"", "0.00", true},
    };
    start();
    for (const char* name : {"TxtSSmax", "TxtMedMax"}) {
        QLineEdit* threshold = box(mainScreen(), name);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " typed '" + c.typed + "'");
            // Each case must see only its own message, because the list otherwise keeps growing.
            scriptedMessages.shown.clear();
            type(threshold, c.typed);
            // Tab takes the focus away, and that is what triggers the tidying and the warning;
            // typing alone does not show them.
            QTest::keyClick(threshold, Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), threshold);
            EXPECT_EQ(threshold->text(), c.shown);
            const std::vector<QString> warning = {"Amount seems low!"};
            EXPECT_EQ(scriptedMessages.shown, c.warned ? warning : std::vector<QString>{});
            EXPECT_EQ(IsMarkedAsWrong(threshold), c.wrong);
        }
    }
    // The last case typed nothing, so "0.00" here shows that the tidied text reaches the live
    // rates as well as the box.
    EXPECT_EQ(rates.TxtSSmax, "0.00");
    EXPECT_EQ(rates.TxtMedMax, "0.00");

    // Leaving the box again without a change warns again, by Tab or by a click.
    QLineEdit* ssMax = box(mainScreen(), "TxtSSmax");
    // The box still holds "0.00" from the loop above. It is entered and left twice without typing,
    // once by Tab and once by a click on another box, hence two warnings.
    scriptedMessages.shown.clear();
    QTest::mouseClick(ssMax, Qt::LeftButton);
    QTest::keyClick(ssMax, Qt::Key_Tab);
    QTest::mouseClick(ssMax, Qt::LeftButton);
    QTest::mouseClick(box(mainScreen(), "TxtCompany"), Qt::LeftButton);
    EXPECT_EQ(scriptedMessages.shown.size(), 2u);
}

TEST_F(MainScreen, MedicareThresholdStartingAsASpaceBecomesZeroWithTheWarning) {
    start();
    QLineEdit* medMax = box(mainScreen(), "TxtMedMax");
    // A precondition: with any other start text the test would no longer show that a lone space is
    // treated like an empty box.
    ASSERT_EQ(medMax->text(), " ");
    QTest::mouseClick(medMax, Qt::LeftButton);
    QTest::mouseClick(box(mainScreen(), "TxtMedMaxRate"), Qt::LeftButton);
    EXPECT_EQ(medMax->text(), "0.00");
    EXPECT_EQ(scriptedMessages.shown, std::vector<QString>{"Amount seems low!"});
}

TEST_F(MainScreen, TheCommandClickedWhileABoxHasTheFocusSeesTheTidiedText) {
    start();
    // No Tab is sent after typing, so the box still has the focus when the button is clicked. The
    // click has to tidy 160200 to 160200.00 before the save collects the values. The fifth value
    // is written as the untouched single space.
    type(box(mainScreen(), "TxtSSmax"), "160200");
    click(mainScreen(), "CmdSaveSS");
    EXPECT_EQ(readBytes(RateSettingsPath()), "\"\",\"\",\"160200.00\",\"\",\" \",\"\"\r\n");
    EXPECT_TRUE(scriptedMessages.shown.empty());
}

// Real modal message boxes, answered by the user a moment after they open.
class ModalMessages : public QuestionBoxes {
public:
    // The timer has to be set before the box opens, because QMessageBox::information() returns
    // only once the box is closed. It runs its own event loop meanwhile, and in that loop the
    // timer fires after 30 ms and accepts the box. Should no message box be the active modal
    // window by then, the cast gives null and nothing is pressed.
    void inform(const QString& text) override {
        shown << text;
        QTimer::singleShot(30, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        QMessageBox::information(QApplication::activeWindow(), "Brenvik", text);
    }
    bool askYesNo(const QString&) override { return false; }
    Answer askYesNoCancel(const QString&) override { return Answer::Cancel; }
    QStringList shown;
};

class MainScreenWithModalMessages : public ScreenTest {
protected:
    // Base classes are constructed before members, so ScreenTest is handed modal before that
    // object exists in full. Its constructor may keep the reference but must not call through it.
    MainScreenWithModalMessages() : ScreenTest(modal) {}
    ModalMessages modal;
};

TEST_F(MainScreenWithModalMessages, TheLowAmountWarningDoesNotSwallowTheClickThatLeftTheBox) {
    start();
    type(box(mainScreen(), "TxtSSmax"), "5");
    // The press moves the focus and opens the warning; its release goes to
    // the message box, yet the save still runs once the warning is closed.
    QTest::mousePress(control<QPushButton>(mainScreen(), "CmdSaveSS"), Qt::LeftButton);
    // Waiting keeps the event loop turning, so a save that runs only after the press has been
    // handled still gets its turn. It ends as soon as the file exists, or fails after 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor([] { return QFile::exists(RateSettingsPath()); }, 2000));
    EXPECT_EQ(modal.shown, QStringList{"Amount seems low!"});
    // "5.00" rather than "5" shows that the tidying came before the save, even with a message box
    // in between.
    EXPECT_EQ(readBytes(RateSettingsPath()), "\"\",\"\",\"5.00\",\"\",\" \",\"\"\r\n");
}

TEST_F(MainScreen, SaveCurrentSSConstantsWritesTheSixBoxesAndStays) {
    start();
    // The amounts are given in tidied form because setText() causes no loss of focus that would
    // tidy them. The empty last rate must still be written, as a pair of quotes, so that the line
    // keeps six values.
    const QStringList typed = {"6.2", "1.45", "168600.00", "Smith, Jones and Co", "200000.00", ""};
    for (int i = 0; i < 6; ++i)
        box(mainScreen(), kRateBoxes[i])->setText(typed[i]);
    click(mainScreen(), "CmdSaveSS");
    EXPECT_EQ(readBytes(RateSettingsPath()),
              "\"6.2\",\"1.45\",\"168600.00\",\"Smith, Jones and Co\",\"200000.00\",\"\"\r\n");
    EXPECT_TRUE(scriptedMessages.shown.empty());
    EXPECT_TRUE(mainScreen()->isVisible());
}

TEST_F(MainScreen, AFailedSaveOfTheSettingsSaysWhereAndWhy) {
    start();
    // The folder is made after start(), so the program starts with plain missing settings and only
    // the save runs into it.
    QDir().mkpath(RateSettingsPath()); // a folder where the file should be
    click(mainScreen(), "CmdSaveSS");
    // Removed before the checks, since a failing ASSERT leaves the test at once and the folder
    // would stay behind for later tests.
    QDir().rmdir(RateSettingsPath());
    ASSERT_EQ(scriptedMessages.shown.size(), 1u);
    EXPECT_EQ(scriptedMessages.shown[0], QStringLiteral("Could not save %1: it is a folder.")
                                             .arg(QDir::toNativeSeparators(RateSettingsPath())));
    EXPECT_TRUE(mainScreen()->isVisible());
}

TEST_F(MainScreen, ExitWithTheRatesAsStoredEndsTheProgramWithoutAQuestion) {
    for (const char* how : {"Exit", "window manager close"}) {
        SCOPED_TRACE(how);
        // The count is set back for each way of closing, so that each must end the program exactly
        // once.
        exits = 0;
        start();
        // Typed and saved, or typed and typed back: nothing to lose.
        box(mainScreen(), "TxtSSpercent")->setText("7.0");
        click(mainScreen(), "CmdSaveSS");
        // Changing the company and changing it back shows that the rates are compared with those
        // stored, rather than any edit counting as a change.
        box(mainScreen(), "TxtCompany")->setText("Acme");
        box(mainScreen(), "TxtCompany")->setText("");
        if (std::string(how) == "Exit")
            click(mainScreen(), "CmdExit");
        else
            EXPECT_FALSE(mainScreen()->close()) << "the flow ends the program itself";
        EXPECT_EQ(exits, 1);
        EXPECT_FALSE(mainScreen()->isVisible());
        EXPECT_TRUE(scriptedMessages.asked.empty());
        flow.reset();
    }
}

// Rates typed and not saved: Exit, or the window manager's close, asks
// whether to save them first.
TEST_F(MainScreen, ExitWithChangedRatesAsksToSaveThem) {
    const QString question =
        QStringLiteral("The rate settings have changed. Save them before closing?");
    const QByteArray typed = "\"7.0\",\"\",\"\",\"\",\" \",\"\"\r\n";
    struct Case {
        Answer answer;
        bool saveFails;
        bool ends;
        QByteArray file; // the settings file afterwards; empty: none
    };
    // Only a save that worked or a plain No may end the program. After Yes with a failed save the
    // window stays, as closing would lose the typed rates; Cancel stays too and writes nothing.
    const Case cases[] = {
        {Answer::Yes, false, true, typed},
        {Answer::Yes, true, false, {}},
        {Answer::No, false, true, {}},
        {Answer::Cancel, false, false, {}},
    };
    for (const char* how : {"Exit", "window manager close"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << how << " answered " << int(c.answer)
                                            << (c.saveFails ? " (save fails)" : ""));
            exits = 0;
            scriptedMessages.asked.clear();
            scriptedMessages.shown.clear();
            // The Yes case writes 7.0 to the file. If it stayed, the next start would read 7.0,
            // typing 7.0 would change nothing, and no question would come.
            QFile::remove(RateSettingsPath());
            start();
            box(mainScreen(), "TxtSSpercent")->setText("7.0");
            if (c.saveFails)
                QDir().mkpath(RateSettingsPath()); // a folder where the file should be
            // Queued before the close, because the question is asked and answered while the close
            // is being handled.
            scriptedMessages.threeWayAnswers.push_back(c.answer);
            if (std::string(how) == "Exit")
                click(mainScreen(), "CmdExit");
            else
                mainScreen()->close();
            // Clears away the folder that blocked the save. In the other cases it does nothing, as
            // rmdir() does not remove a regular file, so a saved file is still there to be read
            // below.
            QDir().rmdir(RateSettingsPath());
            EXPECT_EQ(scriptedMessages.asked, std::vector<QString>{question});
            EXPECT_EQ(exits, c.ends ? 1 : 0);
            EXPECT_EQ(mainScreen()->isVisible(), !c.ends);
            EXPECT_EQ(readBytes(RateSettingsPath()), c.file);
            EXPECT_EQ(scriptedMessages.shown.size(), c.saveFails ? 1u : 0u)
                << "a failed save says why";
            flow.reset();
        }
    }
}

// A record opened from the command line is remembered as the record dialogs'
// folder, as one chosen in the dialog is.
TEST_F(MainScreen, ARecordOpenedIsWhereTheNextRecordDialogOpens) {
    const QString path = writeRecord("jane.pch", {"Jane Sample", "", "", "", "", ""}, {{}});
    start(path);
    ASSERT_TRUE(employeeScreen());
    // A RecordFolder made only here already knows the folder, so the memory lies outside the
    // object that stored it.
    EXPECT_EQ(RecordFolder().startFolder(), folder.path());
}

TEST_F(MainScreen, LoadRecordShowsTheEmployeeScreenWithTheHeaderRead) {
    const std::array<QString, 6> header = {"Jane Sample", "12 Harbor Street", "Portland, ME",
                                           "123-45-6789", "03-15-2021",       "03-15-2026"};
    const QString path = writeRecord("jane.pch", header,
                                     {{{EmployeeName, "Jane Sample"}, {HoursWorked, "8.5"}}, {}});
    start();
    loadRecord(path);

    ASSERT_EQ(dialog.calls.size(), 1u);
    EXPECT_EQ(dialog.calls[0].title, "Select stub file to open -");
    EXPECT_EQ(dialog.calls[0].filter, "*.pch");
    EXPECT_EQ(dialog.calls[0].initialName, "*.pch");
    EXPECT_EQ(dialog.calls[0].mode, FileDialogMode::Open);
    EXPECT_FALSE(mainScreen()->isVisible());
    ASSERT_TRUE(employeeScreen()->isVisible());
    for (int i = 0; i < kHeaderCells; ++i)
        EXPECT_EQ(employeeBox(employeeScreen(), i)->text(), header[i]);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "TxtEmployee(0)");
    EXPECT_EQ(record.RecordPath, path);
    // The second stub has no entries at all, yet it counts.
    EXPECT_EQ(record.StubCount, 2);
    EXPECT_EQ(record.EmployeeInfo, header);
    // Hours stored as a decimal are turned into hours and minutes on loading: 8.5 is 8 hours and
    // 0.5 × 60 = 30 minutes.
    EXPECT_EQ(record.stub(HoursWorked, 1), "8:30");
    EXPECT_TRUE(scriptedMessages.shown.empty());
}

TEST_F(MainScreen, LoadRecordThatFailsStaysOnTheMainScreenWithNothingLoaded) {
    struct Case {
        const char* what;
        std::optional<QByteArray> file; // nothing: the dialog is cancelled
        QString name;
        QString message;
    };
    // The last case holds, after the marker line, 6 header lines and 40 lines for each of 61
    // stubs, 2446 in all, so it is one stub over the limit.
    const Case cases[] = {
        {"dialog cancelled", std::nullopt, "", "invalid file name"},
        {"wrong extension", std::nullopt, "smith.txt", "invalid file name"},
        {"missing file", std::nullopt, "missing.pch", "Could not open %1: "},
        {"header cut short", "expanded\r\nJane\r\nStreet\r\n", "short.pch",
         "%1 is not a complete pay-year record."},
        {"61 stubs", "expanded\r\n" + QByteArray("x\r\n").repeated(6 + 40 * 61), "big.pch",
         "%1 holds more than 60 stubs; a record holds at most 60."},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What the record that was open before left behind.
        record.RecordPath = "earlier.pch";
        record.StubCount = 3;
        record.stub(EmployeeName, 3) = "Earlier Employee";
        scriptedMessages.shown.clear();
        // An empty path queues no answer, which makes the dialog count as cancelled. A name
        // without bytes gives the path of a file that was never created.
        QString path;
        if (c.file)
            path = writeBytes(c.name, *c.file);
        else if (!c.name.isEmpty())
            path = folder.file(c.name);
        if (!path.isEmpty())
            dialog.answers.push_back(path);
        click(mainScreen(), "CmdOpen");

        ASSERT_EQ(scriptedMessages.shown.size(), 1u);
        // arg() is used only where there is a %1 to fill, as Qt warns otherwise. Only the start of
        // the message is compared, because the reason after "Could not open" is left open here.
        const QString expected =
            c.message.contains("%1") ? c.message.arg(QDir::toNativeSeparators(path)) : c.message;
        EXPECT_TRUE(scriptedMessages.shown[0].startsWith(expected))
            << scriptedMessages.shown[0].toStdString();
        EXPECT_TRUE(mainScreen()->isVisible());
        EXPECT_EQ(employeeScreen(), nullptr);
        // A failed load clears the path but leaves the earlier stubs and their count as they were.
        EXPECT_EQ(record.RecordPath, "");
        EXPECT_EQ(record.StubCount, 3);
        EXPECT_EQ(record.stub(EmployeeName, 3), "Earlier Employee");
    }
}

TEST_F(MainScreen, LoadRecordOfAFileThatEndsInsideAStubLoadsWithTheWarning) {
    QByteArray bytes = readBytes(writeRecord("cut.pch", {"Jane"}, {{{EmployeeName, "Jane"}}}));
    // The file is written again under the same name with one whole stub and the start of another.
    // The cut stub counts, so there are two, and "Dental" lands in its second field, Holder3.
    bytes += "12.00\r\nDental\r\n"; // the first two fields of a second stub
    const QString path = writeBytes("cut.pch", bytes);
    start();
    loadRecord(path);
    EXPECT_EQ(scriptedMessages.shown,
              std::vector<QString>{QDir::toNativeSeparators(path) +
                                   " ended inside a stub; its missing entries are left empty."});
    EXPECT_EQ(record.StubCount, 2);
    EXPECT_EQ(record.stub(Holder3, 2), "Dental");
    EXPECT_EQ(employeeBox(employeeScreen(), 0)->text(), "Jane");
}

// What a start with a record named leaves: the windows, the record state
// and the messages.
struct Opened {
    bool mainVisible = false;
    std::optional<std::array<QString, 6>> employeeBoxes; // nothing: not loaded
    QString recordPath;
    int stubCount = 0;
    QString hoursOfStub1;
    std::vector<QString> messages;
    // The defaulted comparison covers every member, so a member added here is compared in both
    // ways of opening without further code.
    bool operator==(const Opened&) const = default;
};

TEST_F(MainScreen, ARecordNamedAtStartOpensExactlyAsLoadRecordWithThatName) {
    const std::array<QString, 6> header = {"Jane Sample", "12 Harbor Street", "Portland, ME",
                                           "123-45-6789", "03-15-2021",       ""};
    const QString good = writeRecord("jane.pch", header,
                                     {{{EmployeeName, "Jane Sample"}, {HoursWorked, "8.5"}}, {}});
    // Two whole stubs and a single field of a third: the header is the same as in the good file,
    // so the same boxes are expected, but a warning comes with it.
    QByteArray cut = readBytes(good) + "12.00\r\n";
    struct Case {
        const char* what;
        QString name;
        bool loads;
    };
    const Case cases[] = {
        {"a record", good, true},
        {"the name without .pch", folder.file("jane"), true},
        {"a record that ends inside a stub", writeBytes("cut.pch", cut), true},
        {"wrong extension", folder.file("jane.txt"), false},
        {"missing file", folder.file("missing.pch"), false},
        {"header cut short", writeBytes("short.pch", "expanded\r\nJane\r\n"), false},
    };
    const auto opened = [this] {
        Opened o{mainScreen()->isVisible(),   std::nullopt,
                 record.RecordPath,           record.StubCount,
                 record.stub(HoursWorked, 1), scriptedMessages.shown};
        // employeeBoxes stays without a value when the employee screen is missing or hidden, which
        // is how a refused record shows.
        if (employeeScreen() && employeeScreen()->isVisible()) {
            o.employeeBoxes.emplace();
            for (int i = 0; i < kHeaderCells; ++i)
                (*o.employeeBoxes)[i] = employeeBox(employeeScreen(), i)->text();
        }
        return o;
    };
    // The record and the messages outlive the flow and must be cleared by hand, or the second way
    // of opening would be compared with leftovers of the first. The flow goes first, so its
    // windows are gone before the record is replaced.
    const auto freshProgram = [this] {
        flow.reset();
        record = Module1();
        scriptedMessages.shown.clear();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshProgram();
        start();
        dialog.answers.push_back(c.name);
        click(mainScreen(), "CmdOpen");
        const Opened byLoadRecord = opened();

        freshProgram();
        // Drops the dialog call made by Load Record, so that an empty list afterwards proves that
        // opening by name shows no dialog.
        dialog.calls.clear();
        start(c.name);
        const Opened byName = opened();

        EXPECT_TRUE(dialog.calls.empty()); // no file dialog
        EXPECT_EQ(byName, byLoadRecord);
        // Being equal is not enough, as both ways could fail alike. The checks from here on state
        // what each case must really leave.
        EXPECT_EQ(byName.mainVisible, !c.loads);
        EXPECT_EQ(byName.employeeBoxes.has_value(), c.loads);
        EXPECT_EQ(byName.messages.empty(), c.loads && c.name != folder.file("cut.pch"));
        if (c.loads) {
            EXPECT_EQ(*byName.employeeBoxes, header);
            // A name without the extension gets it added: "jane" is remembered as "jane.pch".
            EXPECT_EQ(byName.recordPath, c.name.endsWith(".pch") ? c.name : c.name + ".pch");
            EXPECT_EQ(byName.hoursOfStub1, "8:30");
        } else {
            EXPECT_EQ(byName.recordPath, "");
            EXPECT_EQ(byName.stubCount, 0);
        }
    }
}

TEST_F(MainScreen, StartNewAfterARecordWasOpenBeginsFromNothing) {
    const QString path = writeRecord("jane.pch", {"Jane", "Street", "City", "111", "2020", "2025"},
                                     {{{EmployeeName, "Jane"}, {Range, "1-14"}, {40, "kept"}},
                                      {{EmployeeName, "Jane"}, {SalAmount, "900.00"}}});
    start();
    loadRecord(path);
    click(employeeScreen(), "CmdProceed"); // fills PrintHeader, opens the paystubs
    flow->showMainScreen();
    flow->unloadPaystubScreen();
    // With the count at zero the loaded stubs are still in memory. Clearing only as many stubs as
    // are counted would miss them, as it would the totals in slot 0, so the loop below looks at
    // every slot.
    record.StubCount = 0;
    record.CurrentStub = 0;
    record.stub(SalAmount, 0) = "1800.00"; // totals column scratch
    // Makes sure there is a print header to clear; otherwise the last check would pass without
    // proving anything.
    ASSERT_EQ(record.PrintHeader[HeaderName], "Jane");
    activate(mainScreen());

    startNew();
    EXPECT_FALSE(mainScreen()->isVisible());
    ASSERT_TRUE(employeeScreen()->isVisible());
    for (int i = 0; i < kHeaderCells; ++i)
        EXPECT_EQ(employeeBox(employeeScreen(), i)->text(), "");
    EXPECT_EQ(record.RecordPath, "");
    EXPECT_EQ(record.StubCount, 0);
    EXPECT_EQ(record.CurrentStub, 0);
    for (int f = 0; f < kFieldCount; ++f)
        for (int n = 0; n < kStubSlots; ++n)
            ASSERT_EQ(record.stub(f, n), "") << "field " << f << " of stub " << n;
    EXPECT_EQ(record.EmployeeInfo, (std::array<QString, 6>{}));
    EXPECT_EQ(record.PrintHeader, (std::array<QString, 6>{}));
}

TEST_F(MainScreen, IsOnlyHiddenWhileARecordIsOpenAndKeepsItsTypedRates) {
    start();
    // The pointer is kept to show below that the same window comes back, not a new one filled with
    // the same rates.
    FrmPayroll* main = mainScreen();
    type(box(main, "TxtCompany"), "Harbor Street Bakery");
    startNew();
    typeHeader({"Typed, then dropped"});
    click(employeeScreen(), "CmdRevert");
    EXPECT_EQ(employeeScreen(), nullptr);
    ASSERT_EQ(mainScreen(), main);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(box(main, "TxtCompany")->text(), "Harbor Street Bakery");
    EXPECT_EQ(rates.TxtCompany, "Harbor Street Bakery");
    EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "Revert to Start writes nothing";
}

// A rate that is no figure, typed or read from the settings file, is marked
// and kept; the commands that take the rates refuse until it is mended.
TEST_F(MainScreen, ARateThatIsNoFigureIsMarkedAndRefusedUntilMended) {
    // The last value begins with the letter O, not a zero, so it looks like a rate but cannot be
    // read as one.
    writeSettings("\"6.2\",\"1.45\",\"168600.00\",\"Co\",\"200000.00\",\"O.9\"\r\n");
    start();
    QLineEdit* addRate = box(mainScreen(), "TxtMedMaxRate");
    EXPECT_TRUE(IsMarkedAsWrong(addRate)) << "as read from the file";
    QLineEdit* ssPercent = box(mainScreen(), "TxtSSpercent");
    // Unlike in the wage boxes, a comma is not dropped here: 6,2 would turn into 62, so the text
    // is kept as typed and marked.
    type(ssPercent, "6,2");
    QTest::keyClick(ssPercent, Qt::Key_Tab);
    EXPECT_EQ(ssPercent->text(), "6,2");
    EXPECT_TRUE(IsMarkedAsWrong(ssPercent));
    EXPECT_EQ(ssPercent->toolTip(), "A percentage such as 6.2");

    // One message lists both wrong rates, each on its own line in the order of the boxes, so the
    // user can mend them in one go.
    const std::vector<QString> refusal = {
        "Employee Social Security % holds 6,2, which is not a percentage.\n"
        "Additional Medicare Tax Rate holds O.9, which is not a percentage."};
    for (const char* command : {"CmdSaveSS", "CmdOpen", "CmdCreate"}) {
        SCOPED_TRACE(command);
        scriptedMessages.shown.clear();
        click(mainScreen(), command);
        EXPECT_EQ(scriptedMessages.shown, refusal);
        EXPECT_TRUE(mainScreen()->isVisible());
        EXPECT_EQ(employeeScreen(), nullptr);
    }
    // Load Record refuses before it asks for a file.
    EXPECT_TRUE(dialog.calls.empty());
    // The refused save left the file as it was, with the 6.2 that the box no longer shows.
    EXPECT_EQ(readBytes(RateSettingsPath()),
              "\"6.2\",\"1.45\",\"168600.00\",\"Co\",\"200000.00\",\"O.9\"\r\n");

    // Both rates must be mended before a command goes through. The marks vanish without a Tab out
    // of the last box.
    type(ssPercent, "6.2");
    type(addRate, "0.9");
    EXPECT_FALSE(IsMarkedAsWrong(ssPercent));
    EXPECT_FALSE(IsMarkedAsWrong(addRate));
    startNew();
    EXPECT_TRUE(employeeScreen()->isVisible());
}

} // namespace
