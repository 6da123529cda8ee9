// Every command that writes a record keeps the file it replaces as
// "<name>.bak" and as the newest version in "Brenvik backups", and a first
// save makes none; a version opens with Load Record and Save As . . . puts
// it back.

#include "ScreenFixture.h"
#include "records/BackupVersions.h"
#include "records/FileIO.h"

#include <algorithm>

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
    // The newest version of the record at `path`, by its name.
    static QString newestVersionOf(const QString& path) {
        std::vector<BackupVersion> versions;
        for (const QString& name : QDir(BackupFolderOf(path)).entryList(QDir::Files))
            if (auto v = ParseBackupVersion(name, QFileInfo(path).fileName()))
                versions.push_back(*v);
        const auto newest =
            std::max_element(versions.begin(), versions.end(), [](const auto& a, const auto& b) {
                return std::tie(a.stamp, a.turn) < std::tie(b.stamp, b.turn);
            });
        return newest == versions.end() ? QString()
                                        : BackupFolderOf(path) + u'/' + newest->fileName;
    }
    void expectBackupOf(const QString& path, const QByteArray& before) {
        EXPECT_EQ(readBytes(BackupPathOf(path)), before) << path.toStdString();
        EXPECT_EQ(readBytes(newestVersionOf(path)), before) << path.toStdString();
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

    // Save As onto another existing record, agreed to, keeps that record's
    // old text.
    const QString other = twoStubRecord("other.pch");
    const QByteArray otherBefore = readBytes(other);
    openPaystubOn(path);
    dialog.answers.push_back(other);
    scriptedMessages.answers.push_back(true);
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

    // A move stores what was typed, and Begin New Year saves the old year
    // with it before it rolls over.
    before = readBytes(path);
    type(box(paystub(), QStringLiteral("TxtFedTax")), QStringLiteral("12"));
    click(paystub(), QStringLiteral("CmdBack"));
    const QString newYear = folder.file("pat-2014.pch");
    dialog.answers.push_back(newYear);
    click(paystub(), QStringLiteral("CmdNewYear"));
    expectBackupOf(path, before);
    EXPECT_FALSE(QFile::exists(BackupPathOf(newYear))) << "a new file has nothing to keep";
    EXPECT_EQ(newestVersionOf(newYear), QString());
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
    EXPECT_FALSE(QFile::exists(BackupFolderOf(fresh)));

    click(paystub(), QStringLiteral("CmdJustExit"));
    startNew();
    typeHeader({"Lee Ray", "2 Elm St"});
    const QByteArray before = readBytes(fresh);
    dialog.answers.push_back(fresh);
    scriptedMessages.answers.push_back(true); // Replace it? Yes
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

// A wrong Delete Last Stub mended: the version from before it opens with
// Load Record like any record, and Save As . . . onto the record's own name
// (Replace it? Yes) puts it back; the record as it was before that is kept
// as the newest version in turn.
TEST_F(BackupCommands, AVersionOpensWithLoadRecordAndSaveAsPutsItBack) {
    start();
    const QString path = twoStubRecord("pat.pch");
    const QByteArray twoStubs = readBytes(path);
    openPaystubOn(path);
    scriptedMessages.answers.push_back(true);
    click(paystub(), QStringLiteral("CmdDeleteStub"));
    click(paystub(), QStringLiteral("CmdJustExit"));
    const QByteArray oneStub = readBytes(path);
    const QString version = newestVersionOf(path);
    ASSERT_EQ(readBytes(version), twoStubs);

    openPaystubOn(version);
    EXPECT_EQ(record.RecordPath, version);
    EXPECT_EQ(record.StubCount, 2);
    dialog.answers.push_back(path);
    scriptedMessages.answers.push_back(true);
    click(paystub(), QStringLiteral("CmdSaveAs"));
    ASSERT_EQ(paystub(), nullptr);
    EXPECT_EQ(dialog.calls.back().proposedName, path) << "Save As starts from the record's name";
    EXPECT_EQ(scriptedMessages.asked.back(), DisplayName(path) + " already exists. Replace it?");
    EXPECT_EQ(readBytes(path), twoStubs);
    EXPECT_EQ(readBytes(version), twoStubs) << "the version itself stays as it was";
    EXPECT_EQ(readBytes(newestVersionOf(path)), oneStub);
}

} // namespace
