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

    // Opens the Qt file dialog, notes where it starts and what its accept
    // button says, then accepts `name` (a full path) or cancels.
    struct Seen {
        QString folder, acceptButton;
    };
    Seen runDialog(FileDialogMode mode, const QString& name) {
        Seen seen;
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll->stop();
            poll->deleteLater();
            seen.folder = QDir(dialog->directory()).canonicalPath();
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (buttons && !buttons->buttons().isEmpty())
                seen.acceptButton = buttons->buttons().constFirst()->text();
            if (name.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->setDirectory(QFileInfo(name).absolutePath());
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QFileInfo(name).fileName());
            static_cast<QDialog*>(dialog)->accept();
        });
        poll->start();
        QtFileDialog().chooseFile(QStringLiteral("Select stub file to open -"),
                                  QStringLiteral("*.pch"), QStringLiteral("*.pch"), mode);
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
    EXPECT_EQ(runDialog(FileDialogMode::SaveWithOverwritePrompt, QString()).folder, recordsFolder);
    // A cancelled dialog leaves the folder as it was.
    EXPECT_EQ(runDialog(FileDialogMode::NameNewFile, QString()).folder, recordsFolder);

    // Remembered across runs, in brenvik.ini beside the rate settings, and
    // never in the rate settings file.
    EXPECT_EQ(QFileInfo(RecordFolder::settingsPath()).dir(), QFileInfo(RateSettingsPath()).dir());
    EXPECT_TRUE(QFile::exists(RecordFolder::settingsPath()));
    EXPECT_FALSE(QFile::exists(RateSettingsPath()));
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
    EXPECT_EQ(runDialog(FileDialogMode::NameNewFile, QString()).acceptButton, "Save");
    EXPECT_EQ(runDialog(FileDialogMode::Open, QString()).acceptButton, "&Open");
}

} // namespace
