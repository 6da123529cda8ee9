// Every command that writes a record keeps the file it replaces as
// "<name>.bak", and a first save makes none.

#include "ScreenFixture.h"
#include "records/FileIO.h"

namespace {

class BackupCommands : public ScreenTest {
protected:
    FrmPaystub* paystub() const { return flow->paystubScreen(); }

    QString twoStubRecord(const QString& name) {
        return writeRecord(name, {"Pat Doe", "1 Main St", "Springfield", "123-45-6789", "", ""},
                           {{{EmployeeName, "Pat Doe"}, {SalAmount, "1000.00"}},
                            {{EmployeeName, "Pat Doe"}, {SalAmount, "900.00"}}});
    }
    void openPaystubOn(const QString& path) {
        loadRecord(path);
        click(employeeScreen(), QStringLiteral("CmdProceed"));
        activate(paystub());
    }
    void expectBackupOf(const QString& path, const QByteArray& before) {
        EXPECT_EQ(readBytes(BackupPathOf(path)), before) << path.toStdString();
        EXPECT_NE(readBytes(path), QByteArray());
    }
};

TEST_F(BackupCommands, SaveEditsAndTheSavingExitsKeepThePreviousVersion) {
    start();
    const QString path = twoStubRecord("pat.pch");
    QByteArray before = readBytes(path);
    loadRecord(path);
    type(employeeBox(employeeScreen(), 1), QStringLiteral("2 Elm St"));
    click(employeeScreen(), QStringLiteral("CmdSave"));
    expectBackupOf(path, before);

    before = readBytes(path);
    click(employeeScreen(), QStringLiteral("CmdProceed"));
    activate(paystub());
    type(box(paystub(), QStringLiteral("TxtFedTax")), QStringLiteral("12"));
    click(paystub(), QStringLiteral("CmdSaveExit"));
    ASSERT_EQ(paystub(), nullptr);
    expectBackupOf(path, before);

    // Save As onto another existing record keeps that record's old text.
    const QString other = twoStubRecord("other.pch");
    const QByteArray otherBefore = readBytes(other);
    openPaystubOn(path);
    dialog.answers.push_back(other);
    click(paystub(), QStringLiteral("CmdSaveAs"));
    ASSERT_EQ(paystub(), nullptr);
    expectBackupOf(other, otherBefore);
    EXPECT_TRUE(scriptedMessages.shown.empty());
}

TEST_F(BackupCommands, DeleteLastStubAndBeginNewYearKeepTheOldYear) {
    start();
    const QString path = twoStubRecord("pat.pch");
    QByteArray before = readBytes(path);
    openPaystubOn(path);
    scriptedMessages.answers.push_back(true);
    click(paystub(), QStringLiteral("CmdDeleteStub"));
    expectBackupOf(path, before);

    before = readBytes(path);
    const QString newYear = folder.file("pat-2014.pch");
    dialog.answers.push_back(newYear);
    click(paystub(), QStringLiteral("CmdNewYear"));
    expectBackupOf(path, before);
    EXPECT_FALSE(QFile::exists(BackupPathOf(newYear))) << "a new file has nothing to keep";
}

TEST_F(BackupCommands, TheNewFileBranchBacksUpOnlyAFileItReplaces) {
    start();
    startNew();
    typeHeader({"Lee Ray"});
    const QString fresh = folder.file("lee.pch");
    dialog.answers.push_back(fresh);
    click(employeeScreen(), QStringLiteral("CmdNew"));
    ASSERT_NE(paystub(), nullptr);
    EXPECT_FALSE(QFile::exists(BackupPathOf(fresh)));

    click(paystub(), QStringLiteral("CmdJustExit"));
    startNew();
    typeHeader({"Lee Ray"});
    const QByteArray before = readBytes(fresh);
    dialog.answers.push_back(fresh);
    click(employeeScreen(), QStringLiteral("CmdNew"));
    expectBackupOf(fresh, before);
}

TEST_F(BackupCommands, ABackupThatCannotBeKeptIsToldOnceAndTheSaveGoesOn) {
    start();
    const QString path = twoStubRecord("pat.pch");
    ASSERT_TRUE(QDir().mkpath(BackupPathOf(path))); // a folder where the backup would go
    loadRecord(path);
    type(employeeBox(employeeScreen(), 1), QStringLiteral("2 Elm St"));
    click(employeeScreen(), QStringLiteral("CmdSave"));
    ASSERT_EQ(scriptedMessages.shown.size(), 1u);
    EXPECT_EQ(scriptedMessages.shown[0], "The previous version of " + DisplayName(path) +
                                             " could not be kept as a backup: it is a folder.");
    Module1 saved;
    saved.RecordPath = path;
    ASSERT_TRUE(LoadRecordFile(saved));
    EXPECT_EQ(saved.EmployeeInfo[HeaderAddress], u"2 Elm St");
}

} // namespace
