// The "Employer . . ." dialog of the Employer Reports window through its real
// widgets: the details typed key by key, each box checked as the focus
// leaves it, and the employer file written and read back.

#include "ScreenFixture.h"
#include "records/EmployerFile.h"
#include "screens/FrmEmployer.h"
#include "screens/FrmReports.h"

#include <QComboBox>
#include <QScreen>

namespace {

// Answers the three choosers at once with empty values, so no native file dialog can come up and
// hold the test run while it waits for a user.
class NoReportDialogs : public ReportDialogs {
public:
    QString chooseFolder(const QString&) override { return {}; }
    QStringList chooseRecords(const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
};

// Runs each test against a reports window built on a started application. start() comes first
// because the window is then given the main screen, and the window is made active so that focus
// changes happen as they would for a user.
class EmployerDialog : public ScreenTest {
protected:
    void SetUp() override {
        start();
        reports = new FrmReports(context, dialogs, mainScreen());
        reports->show();
        activate(reports);
    }
    // The QPointer reads null if the window has already gone, and deleting null does nothing.
    // Deleting here, before the fixture's members are destroyed, also means the window goes while
    // the chooser object it was given still exists.
    void TearDown() override { delete reports.data(); }

    FrmEmployer* open() {
        // A dialog closed before is gone first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The button is pressed only after the deferred deletes have run. A closed dialog still
        // waiting for deletion would remain a child of the reports window, and findChild could
        // hand back that one instead of the new one.
        click(reports, "CmdEmployer");
        auto* dialog = reports->findChild<FrmEmployer*>();
        // ASSERT cannot be used in a function that returns a value, so a missing dialog is
        // recorded here and null is returned. Callers must stop on null themselves.
        EXPECT_TRUE(dialog);
        if (dialog)
            activate(dialog);
        return dialog;
    }
    // Types into the box key by key and leaves it with Tab.
    void enter(FrmEmployer* dialog, const char* name, const QString& text) {
        QLineEdit* b = box(dialog, QString::fromLatin1(name));
        type(b, text);
        // The box's check runs as Tab takes the focus away, so any message about the entry is
        // already recorded when enter() returns.
        QTest::keyClick(b, Qt::Key_Tab);
    }
    // Fills every box with details that pass their checks. The state and user ID are typed in
    // small letters and the phone with punctuation on purpose: the save test expects them back as
    // IL, GRCE0001 and 2175550100.
    void fillIn(FrmEmployer* dialog) {
        enter(dialog, "TxtEIN", "36-1234567");
        enter(dialog, "TxtName", "Grace Chapel");
        enter(dialog, "TxtAddress", "100 Main Street");
        enter(dialog, "TxtCity", "Springfield");
        enter(dialog, "TxtState", "il");
        enter(dialog, "TxtZIP", "62701-1234");
        auto* kind = control<QComboBox>(dialog, "CboKindOfEmployer");
        // The entry is looked up by its stored code, not its visible text. An unknown code gives
        // index -1, which clears the choice, and the later comparison with T would then fail.
        kind->setCurrentIndex(kind->findData(QStringLiteral("T")));
        enter(dialog, "TxtContactName", "Ann Treasurer");
        enter(dialog, "TxtContactPhone", "(217) 555-0100");
        enter(dialog, "TxtContactEmail", "Ann.T@grace.example.org");
        enter(dialog, "TxtBSOUserID", "grce0001");
    }

    NoReportDialogs dialogs;
    QPointer<FrmReports> reports;
};

TEST_F(EmployerDialog, TypedDetailsAreSavedAsTheEmployerFile) {
    FrmEmployer* dialog = open();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), u"Employer");
    EXPECT_TRUE(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));
    fillIn(dialog);
    EXPECT_TRUE(scriptedMessages.shown.empty()) << scriptedMessages.shown.front().toStdString();
    EXPECT_EQ(box(dialog, "TxtState")->text(), u"IL");
    EXPECT_EQ(box(dialog, "TxtContactPhone")->text(), u"2175550100");
    // Tracks the dialog without owning it, so it turns null when the dialog is deleted. The plain
    // pointer must not be used after the save.
    QPointer<FrmEmployer> closing = dialog;
    click(dialog, "CmdSave");
    // Lets the event loop run once, so that a deletion posted by the closing dialog has happened
    // before the pointer is looked at.
    QTest::qWait(0);
    EXPECT_FALSE(closing) << "closed after the save";
    const auto saved = LoadEmployerFile();
    // The result is wrapped twice, and both layers must hold a value before the fields are read
    // through them.
    ASSERT_TRUE(saved && *saved);
    EXPECT_EQ((*saved)->EIN, u"36-1234567");
    EXPECT_EQ((*saved)->State, u"IL");
    EXPECT_EQ((*saved)->KindOfEmployer, u"T");
    EXPECT_EQ((*saved)->BSOUserID, u"GRCE0001");
    EXPECT_TRUE(EmployerDetailsProblems(**saved).isEmpty());

    // Opened again, it shows what the file holds.
    FrmEmployer* again = open();
    ASSERT_TRUE(again);
    EXPECT_EQ(box(again, "TxtName")->text(), u"Grace Chapel");
    EXPECT_EQ(control<QComboBox>(again, "CboKindOfEmployer")->currentData().toString(), u"T");
}

struct SlipCase {
    const char* box;
    const char* typed;
    const char* message; // a word of the message shown as the focus leaves
};

// Each row breaks one rule only. 36-123456 has eight digits, 36-12345O7 and 217-555-O100 hold a
// letter O in place of a zero, 07-1234567 has nine digits but a refused beginning, and GRCE001 is
// one character short.
const SlipCase kSlips[] = {
    {"TxtEIN", "36-123456", "nine digits"},
    {"TxtEIN", "36-12345O7", "nine digits"},
    {"TxtEIN", "07-1234567", "begins with 07"},
    {"TxtState", "Ill", "two-letter postal code"},
    {"TxtZIP", "6270", "five digits"},
    {"TxtContactEmail", "ann.grace.example.org", "name@example.org"},
    {"TxtBSOUserID", "GRCE001", "eight letters and digits"},
    {"TxtContactPhone", "217-555-O100", "digits"},
};

TEST_F(EmployerDialog, ASlipIsSaidAsTheFocusLeavesAndNothingIsSaved) {
    for (const SlipCase& c : kSlips) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        FrmEmployer* dialog = open();
        ASSERT_TRUE(dialog);
        // The other boxes are filled correctly first, so the slip under test is the only thing
        // that can be complained of.
        fillIn(dialog);
        scriptedMessages.shown.clear();
        enter(dialog, c.box, QString::fromLatin1(c.typed));
        ASSERT_EQ(scriptedMessages.shown.size(), 1u);
        EXPECT_TRUE(scriptedMessages.shown[0].contains(QLatin1String(c.message)))
            << scriptedMessages.shown[0].toStdString();
        QTest::qWait(1); // the user goes on some time later
        click(dialog, "CmdSave");
        ASSERT_EQ(scriptedMessages.shown.size(), 2u) << "Save says it again";
        EXPECT_EQ(scriptedMessages.shown[1], scriptedMessages.shown[0]);
        EXPECT_TRUE(dialog->isVisible()) << "stays open";
        EXPECT_EQ(QApplication::focusWidget(), box(dialog, c.box));
        EXPECT_FALSE(QFile::exists(EmployerFilePath()));
        // Typed again and Save clicked straight from the box: one message.
        type(box(dialog, c.box), QString::fromLatin1(c.typed));
        click(dialog, "CmdSave");
        // The count runs on through the row: one message on leaving the box, a second from Save,
        // and just one more here, although this click both takes the focus from the box and asks
        // for the save.
        EXPECT_EQ(scriptedMessages.shown.size(), 3u);
        EXPECT_FALSE(QFile::exists(EmployerFilePath()));
        click(dialog, "CmdCancel");
        scriptedMessages.shown.clear();
    }
}

TEST_F(EmployerDialog, AFileThatCannotBeSavedIsSaidAndTheDialogStays) {
    // A folder under the file's own name makes the write fail whatever rights the test runs with,
    // which a read-only file would not do for an administrator.
    ASSERT_TRUE(QDir().mkpath(EmployerFilePath())); // a folder in the file's place
    FrmEmployer* dialog = open();
    ASSERT_TRUE(dialog);
    scriptedMessages.shown.clear(); // what opening it said about the folder
    fillIn(dialog);
    click(dialog, "CmdSave");
    ASSERT_FALSE(scriptedMessages.shown.empty());
    EXPECT_TRUE(scriptedMessages.shown.back().contains(u"employer.ini"))
        << scriptedMessages.shown.back().toStdString();
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace
