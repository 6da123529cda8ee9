#include "screens/RecordFolder.h"

#include "records/BackupVersions.h"
#include "records/RateSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString kKey = QStringLiteral("RecordFolder");
}

QString RecordFolder::settingsPath() {
    return QFileInfo(RateSettingsPath()).dir().filePath(QStringLiteral("brenvik.ini"));
}

QString RecordFolder::startFolder() const {
    const QSettings settings(settingsPath(), QSettings::IniFormat);
    const QString remembered = settings.value(kKey).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    return documentsFolder();
}

QString RecordFolder::documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// A settings file that cannot be written only costs the next dialog its
// folder, so a failure here is not reported. A version opened from the
// backup folder leaves the records' own folder remembered, where it is put
// back and where the next record is.
void RecordFolder::remember(const QString& recordPath) {
    QSettings settings(settingsPath(), QSettings::IniFormat);
    const QFileInfo folder(QFileInfo(recordPath).absolutePath());
    settings.setValue(kKey, folder.fileName() == QLatin1String(kBackupFolderName)
                                ? folder.absolutePath()
                                : folder.absoluteFilePath());
}
