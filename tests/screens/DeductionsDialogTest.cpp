// The "Deductions . . ." dialog of the Employer Reports window through its
// real widgets: the labels of the window's records listed once each, a kind
// chosen for each with the keyboard, the employer file's [Deductions] group
// written beside its other groups and read back, and what it refuses.

#include "ScreenFixture.h"
#include "records/EmployerFile.h"
#include "screens/FrmDeductions.h"
#include "screens/FrmReports.h"

#include <QComboBox>
#include <QDir>
#include <QScreen>

namespace {

// The folder of records that Add Folder . . . is answered with.
class FolderAnswer : public ReportDialogs {
public:
    // The text passed in is ignored and the preset folder is returned, so the click on
    // CmdAddFolder in SetUp goes through without a real dialog.
    QString chooseFolder(const QString&) override { return folder; }
    QStringList chooseRecords(const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder;
};

// The note line and the [Notes] group are foreign to the dialog. The tests compare the saved file
// with these exact bytes plus an appended group, so a save that reordered, reformatted or dropped
// other lines would fail.
const QByteArray kEmployerFile = "[Employer]\r\nEIN=36-1234567\r\nName=Grace Chapel\r\n"
                                 "; the treasurer's note\r\n[Notes]\r\nKept=yes\r\n";

// Each test starts with a reports window that has already read two records. Their three stubs hold
// six label texts but only three different labels, because some repeat exactly and some differ
// just in case and outer spaces.
class DeductionsDialog : public ScreenTest {
protected:
    // The records, the employer file and dialogs.folder must be in place before CmdAddFolder is
    // clicked, since that click reads the folder answer at once.
    void SetUp() override {
        start();
        const QString records = folder.file(QStringLiteral("records"));
        ASSERT_TRUE(QDir().mkpath(records));
        const auto stub = [](const char* one, const char* two) {
            return std::vector<std::pair<int, QString>>{{Holder1, QString::fromUtf8(one)},
                                                        {Amount1, QStringLiteral("100.00")},
                                                        {Holder2, QString::fromUtf8(two)},
                                                        {Amount2, QStringLiteral("50.00")}};
        };
        writeRecord(QStringLiteral("records/ann.pch"), {"Ann Organist"},
                    {stub("403(b)", "Health ins."), stub("403(b)", "Union dues")});
        writeRecord(QStringLiteral("records/paul.pch"), {"Rev. Paul Pastor"},
                    {stub(" 403(B) ", "health INS.")});
        QFile employer(EmployerFilePath());
        // Opening a QFile for writing creates the file but not the folder above it.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(EmployerFilePath()).path()));
        ASSERT_TRUE(employer.open(QIODevice::WriteOnly));
        employer.write(kEmployerFile);
        employer.close();

        dialogs.folder = records;
        reports = new FrmReports(context, dialogs, mainScreen());
        reports->show();
        activate(reports);
        click(reports, "CmdAddFolder");
    }
    // The window is deleted while dialogs, which it was built with, still exists, because members
    // are destroyed after TearDown. If the window has already gone, the QPointer is null and the
    // delete does nothing.
    void TearDown() override { delete reports.data(); }

    // A closed dialog that waits for its deferred deletion is still a child of the reports window,
    // and findChild could return it. Sending the deferred deletions first leaves just the newly
    // opened dialog to find.
    FrmDeductions* open() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        click(reports, "CmdDeductions");
        auto* dialog = reports->findChild<FrmDeductions*>();
        // ASSERT_TRUE needs a void function, so a missing dialog is recorded here and returned as
        // null. The callers must assert on the result before using it.
        EXPECT_TRUE(dialog);
        if (dialog)
            activate(dialog);
        return dialog;
    }
    static QString label(FrmDeductions* dialog, int row) {
        return box(dialog, QStringLiteral("TxtLabel(%1)").arg(row))->text();
    }
    static QComboBox* kind(FrmDeductions* dialog, int row) {
        return control<QComboBox>(dialog, QStringLiteral("CboKind(%1)").arg(row));
    }
    // Down arrow `steps` times in the closed choice, as a keyboard user picks.
    static void choose(FrmDeductions* dialog, int row, int steps) {
        // The steps count from the entry now chosen, not from the top of the list. From the
        // after-tax entry that a label starts with, 1 step reaches the 403(b) deferral, 3 the
        // cafeteria plan and 4 the HSA.
        QComboBox* choice = kind(dialog, row);
        choice->setFocus();
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(choice, Qt::Key_Down);
    }

    FolderAnswer dialogs;
    QPointer<FrmReports> reports;
};

TEST_F(DeductionsDialog, EachLabelOfTheRecordsOnceAndTheChosenKindsSaved) {
    FrmDeductions* dialog = open();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), u"Deductions");
    EXPECT_TRUE(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));
    // The stream after the check runs only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(scriptedMessages.shown.empty()) << scriptedMessages.shown.front().toStdString();
    // " 403(B) " and "health INS." are the labels already listed.
    const std::vector<DeductionLabel> listed = {
        {QStringLiteral("403(b)"), DeductionKind::AfterTax},
        {QStringLiteral("Health ins."), DeductionKind::AfterTax},
        {QStringLiteral("Union dues"), DeductionKind::AfterTax}};
    // Labels come in the order first met and keep their first spelling. All are after tax at first
    // because the employer file has no [Deductions] group yet.
    EXPECT_EQ(dialog->labels(), listed);
    EXPECT_TRUE(box(dialog, "TxtLabel(0)")->isReadOnly());

    choose(dialog, 0, 1); // 403(b) deferral
    choose(dialog, 1, 3); // cafeteria plan
    EXPECT_EQ(kind(dialog, 1)->currentText(), u"Cafeteria plan (section 125)");
    // A plain pointer would dangle once the dialog is deleted; the QPointer turns null, which is
    // what the check below looks at.
    QPointer<FrmDeductions> closing = dialog;
    click(dialog, "CmdSave");
    // Lets the event loop run so that the deletion put off by the close takes place.
    QTest::qWait(0);
    EXPECT_FALSE(closing) << "closed after the save";
    EXPECT_TRUE(scriptedMessages.shown.empty()) << scriptedMessages.shown.front().toStdString();

    // Union dues was left after tax and gets no line in the file. The group goes after the old
    // bytes, set off by a blank line.
    EXPECT_EQ(readBytes(EmployerFilePath()),
              kEmployerFile + "\r\n[Deductions]\r\n403(b)=403b\r\nHealth ins.=cafeteria\r\n")
        << readBytes(EmployerFilePath()).toStdString();
    const auto employer = LoadEmployerFile();
    ASSERT_TRUE(employer && *employer);
    EXPECT_EQ((*employer)->EIN, u"36-1234567");
    // The lookup ignores case: the file spells the label "Health ins.".
    EXPECT_EQ((*employer)->Deductions.kindOf(u"health ins."), DeductionKind::Cafeteria);
    // Calculate takes the new kinds without the program being started again.
    EXPECT_EQ(context.deductions.kindOf(u"403(B)"), DeductionKind::Deferral403b);
    EXPECT_EQ(context.deductions.kindOf(u"Union dues"), DeductionKind::AfterTax);

    FrmDeductions* again = open();
    ASSERT_TRUE(again);
    // The reopened dialog must show the saved kinds, not the after-tax start that the first
    // opening had.
    EXPECT_EQ(kind(again, 0)->currentData().toInt(), int(DeductionKind::Deferral403b));
    EXPECT_EQ(kind(again, 1)->currentData().toInt(), int(DeductionKind::Cafeteria));
    EXPECT_EQ(kind(again, 2)->currentData().toInt(), int(DeductionKind::AfterTax));
}

// Two rows that name the same label may not disagree on its kind. The records fill rows 0 to 2, so
// the first added row is row 3.
TEST_F(DeductionsDialog, ALabelAddedTwiceWithAnotherKindIsRefused) {
    FrmDeductions* dialog = open();
    ASSERT_TRUE(dialog);
    choose(dialog, 0, 1); // 403(b) deferral
    click(dialog, "CmdAddLabel");
    QLineEdit* added = box(dialog, "TxtLabel(3)");
    ASSERT_TRUE(added);
    EXPECT_EQ(QApplication::focusWidget(), added);
    // The trailing space and the capital B must not hide the duplicate of "403(b)". The message
    // quotes the text without the space.
    QTest::keyClicks(added, "403(B) ");
    choose(dialog, 3, 4); // HSA
    click(dialog, "CmdSave");
    ASSERT_EQ(scriptedMessages.shown.size(), 1u);
    EXPECT_TRUE(scriptedMessages.shown[0].contains(u"\"403(B)\" is listed twice"))
        << scriptedMessages.shown[0].toStdString();
    EXPECT_TRUE(dialog->isVisible()) << "stays open";
    // A refused save changes neither the file nor the kinds in use by the program.
    EXPECT_EQ(readBytes(EmployerFilePath()), kEmployerFile);
    EXPECT_FALSE(context.deductions.anyBeforeTax());

    // Given the same kind, the label is one, and a new label is kept.
    kind(dialog, 3)->setFocus();
    // Three steps up from HSA, entry 4, arrive at entry 1, the 403(b) deferral that row 0 already
    // has.
    QTest::keyClick(kind(dialog, 3), Qt::Key_Up, Qt::NoModifier);
    QTest::keyClick(kind(dialog, 3), Qt::Key_Up, Qt::NoModifier);
    QTest::keyClick(kind(dialog, 3), Qt::Key_Up, Qt::NoModifier);
    click(dialog, "CmdAddLabel");
    QTest::keyClicks(box(dialog, "TxtLabel(4)"), "Dental");
    choose(dialog, 4, 3);
    click(dialog, "CmdSave");
    EXPECT_EQ(scriptedMessages.shown.size(), 1u);
    // The two equal rows become one line under the first spelling, and Health ins., still after
    // tax, is left out.
    EXPECT_EQ(readBytes(EmployerFilePath()),
              kEmployerFile + "\r\n[Deductions]\r\n403(b)=403b\r\nDental=cafeteria\r\n")
        << readBytes(EmployerFilePath()).toStdString();
}

TEST_F(DeductionsDialog, AnEmployerFileThatCannotBeWrittenIsSaidAndTheDialogStays) {
    ASSERT_TRUE(QFile::remove(EmployerFilePath()));
    // A file cannot be opened for writing where a folder of that name stands, so the save is sure
    // to fail.
    ASSERT_TRUE(QDir().mkpath(EmployerFilePath())); // a folder in the file's place
    FrmDeductions* dialog = open();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(scriptedMessages.shown.size(), 1u); // what opening it said of the folder
    EXPECT_TRUE(scriptedMessages.shown[0].contains(u"employer.ini"))
        << scriptedMessages.shown[0].toStdString();
    EXPECT_EQ(dialog->labels().size(), 3u) << "the records' labels are still listed";
    choose(dialog, 0, 1);
    click(dialog, "CmdSave");
    // One message came from the opening and the second comes from the save.
    ASSERT_EQ(scriptedMessages.shown.size(), 2u);
    EXPECT_TRUE(scriptedMessages.shown[1].contains(u"employer.ini"))
        << scriptedMessages.shown[1].toStdString();
    EXPECT_TRUE(dialog->isVisible());
    // The chosen 403(b) kind must not reach the calculation when it could not be written.
    EXPECT_FALSE(context.deductions.anyBeforeTax());
}

} // namespace
