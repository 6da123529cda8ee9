#include "screens/RecordFolder.h"

#include "records/BackupVersions.h"
#include "records/RateSettings.h"
#include "records/SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// The key QSettings kept outside any group, as the file has it.
const QString kGroup = QStringLiteral("General");
const QString kKey = QStringLiteral("RecordFolder");
} // namespace

QString RecordFolder::settingsPath() {
    return QFileInfo(RateSettingsPath()).dir().filePath(QStringLiteral("brenvik.ini"));
}

QString RecordFolder::startFolder() const {
    // A file that cannot be read was reported at the start (settingsProblem):
    // the dialogs then open where they would without one.
    const auto settings = SettingsFile::Load(settingsPath());
    const QString remembered = settings ? settings->text(kGroup, kKey) : QString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    return documentsFolder();
}

QString RecordFolder::documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

std::optional<QString> RecordFolder::settingsProblem() {
    const auto settings = SettingsFile::Load(settingsPath());
    if (settings)
        return std::nullopt;
    return settings.error() +
           QStringLiteral(" Brenvik uses its defaults instead and leaves the file as it is.");
}

// A settings file that cannot be written only costs the next dialog its
// folder, so a failure here is not reported (one that cannot be read was, at
// the start); it is never replaced then. A version opened from the
// backup folder leaves the records' own folder remembered, where it is put
// back and where the next record is.
void RecordFolder::remember(const QString& recordPath) {
    const QFileInfo folder(QFileInfo(recordPath).absolutePath());
    const QString remembered = folder.fileName() == QLatin1String(kBackupFolderName)
                                   ? folder.absolutePath()
                                   : folder.absoluteFilePath();
    (void)UpdateSettingsFile(settingsPath(), [&remembered](SettingsFile& settings) {
        settings.setText(kGroup, kKey, remembered);
    });
}
