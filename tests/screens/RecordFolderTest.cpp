// Where the record file dialogs open: the user's documents folder the first
// time, then the folder of the record last chosen, across runs, kept in
// Brenvik's own settings file beside the rate settings.

#include "screens/RecordFolder.h"

#include "TempFolder.h"
#include "records/RateSettings.h"
#include "screens/QtSeams.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A user of our own: home with a documents folder, and a configuration
// folder, both empty; the working directory is elsewhere.
class RecordFolderTest : public ::testing::Test {
protected:
    RecordFolderTest() : savedHome(qgetenv("HOME")), savedConfig(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.file(".config")));
        QDir(home.path()).mkpath(QStringLiteral("Documents"));
        documents = QDir(home.file(QStringLiteral("Documents"))).canonicalPath();
    }
    ~RecordFolderTest() override {
        qputenv("HOME", savedHome);
        qputenv("XDG_CONFIG_HOME", savedConfig);
    }

    // Opens the Qt file dialog, notes where it starts, what its name box
    // and accept button say, then accepts `name` (a full path) or cancels.
    // A question the dialog asks itself is noted and answered No.
    struct Seen {
        QString folder, nameBox, acceptButton, returned;
        bool dialogAsked = false;
    };
    Seen runDialog(FileDialogMode mode, const QString& name, const QString& proposal = QString()) {
        Seen seen;
        auto* poll = new QTimer;
        poll->setInterval(10);
        bool answered = false;
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* question = qobject_cast<QMessageBox*>(modal)) {
                seen.dialogAsked = true;
                question->reject();
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog)
                return;
            if (answered) { // the question was answered No: the dialog is still up
                if (seen.dialogAsked)
                    dialog->reject();
                return;
            }
            answered = true;
            seen.folder = QDir(dialog->directory()).canonicalPath();
            auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            seen.nameBox = nameBox->text();
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (buttons && !buttons->buttons().isEmpty())
                seen.acceptButton = buttons->buttons().constFirst()->text();
            if (name.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->setDirectory(QFileInfo(name).absolutePath());
            nameBox->setText(QFileInfo(name).fileName());
            // Accepted from the event loop, so that this poll still runs
            // while a question the dialog asks is up.
            QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); });
        });
        poll->start();
        seen.returned = QtFileDialog().chooseFile(QStringLiteral("Select stub file to open -"),
                                                  QStringLiteral("*.pch"), QStringLiteral("*.pch"),
                                                  mode, proposal);
        poll->stop();
        poll->deleteLater();
        return seen;
    }

    TempFolder home;
    TempFolder records;
    QString documents;
    QByteArray savedHome, savedConfig;
};

TEST_F(RecordFolderTest, TheFirstDialogOpensInTheDocumentsFolderThenInTheLastRecordsFolder) {
    ASSERT_NE(QDir::currentPath(), documents);
    EXPECT_EQ(runDialog(FileDialogMode::Open, records.file("jane.pch")).folder, documents);
    const QString recordsFolder = QDir(records.path()).canonicalPath();
    EXPECT_EQ(runDialog(FileDialogMode::Save, QString()).folder, recordsFolder);
    // A cancelled dialog leaves the folder as it was.
    EXPECT_EQ(runDialog(FileDialogMode::Open, QString()).folder, recordsFolder);

    // Remembered across runs, in brenvik.ini beside the rate settings, and
    // never in the rate settings file.
    EXPECT_EQ(QFileInfo(RecordFolder::settingsPath()).dir(), QFileInfo(RateSettingsPath()).dir());
    EXPECT_TRUE(QFile::exists(RecordFolder::settingsPath()));
    EXPECT_FALSE(QFile::exists(RateSettingsPath()));
    EXPECT_EQ(QDir(RecordFolder().startFolder()).canonicalPath(), recordsFolder);

    // A version opened from the backup folder leaves the records' folder.
    RecordFolder().remember(records.file("Brenvik backups/jane 2026-03-13 14-05-09.pch"));
    EXPECT_EQ(QDir(RecordFolder().startFolder()).canonicalPath(), recordsFolder);
}

TEST_F(RecordFolderTest, AFolderThatIsGoneGivesTheDocumentsFolderAgain) {
    {
        TempFolder gone;
        RecordFolder().remember(gone.file(QStringLiteral("old.pch")));
        EXPECT_EQ(RecordFolder().startFolder(), gone.path());
    }
    EXPECT_EQ(QDir(RecordFolder().startFolder()).canonicalPath(), documents);
}

// The dialog that names a new record's file reads "Save" on its button; the
// open dialogs keep "Open".
TEST_F(RecordFolderTest, TheNewFileDialogsButtonReadsSave) {
    EXPECT_EQ(runDialog(FileDialogMode::Save, QString()).acceptButton, "&Save");
    EXPECT_EQ(runDialog(FileDialogMode::Open, QString()).acceptButton, "&Open");
}

// The dialog that names a new record opens in the remembered folder with
// the proposed name in its name box; a name it is shown again with (after
// No to the question whether to replace it) opens in that name's folder. It
// takes the name of an existing file without a question of its own: the
// program asks, once the name is checked.
TEST_F(RecordFolderTest, TheSaveDialogStartsFromTheProposedNameAndAsksNothingItself) {
    RecordFolder().remember(records.file(QStringLiteral("old.pch")));
    const QString recordsFolder = QDir(records.path()).canonicalPath();
    Seen seen = runDialog(FileDialogMode::Save, QString(), QStringLiteral("Pat Doe 2024.pch"));
    EXPECT_EQ(seen.folder, recordsFolder);
    EXPECT_EQ(seen.nameBox, u"Pat Doe 2024.pch");
    EXPECT_EQ(seen.returned, u"*.pch") << "a cancelled dialog returns the initial name";

    TempFolder other;
    seen = runDialog(FileDialogMode::Save, QString(), other.file(QStringLiteral("ann.pch")));
    EXPECT_EQ(seen.folder, QDir(other.path()).canonicalPath());
    EXPECT_EQ(seen.nameBox, u"ann.pch");

    const QString existing = records.file(QStringLiteral("ann.pch"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    seen = runDialog(FileDialogMode::Save, existing);
    EXPECT_FALSE(seen.dialogAsked);
    EXPECT_EQ(QFileInfo(seen.returned).canonicalFilePath(),
              QFileInfo(existing).canonicalFilePath());
}

} // namespace
