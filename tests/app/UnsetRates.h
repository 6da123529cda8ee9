#pragma once
// The ways a user can be without rate settings, for the commands that
// refuse to run without them.

#include "records/FileIO.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>
#include <optional>

// A way a user can be without rate settings: `bytes` as the settings file,
// or no file at all.
struct UnsetRates {
    const char* name;
    std::optional<QByteArray> bytes;
};

// Puts the settings file at `path` as `rates` has it, its folder made.
inline void PutRateSettings(const QString& path, const UnsetRates& rates) {
    QFile::remove(path);
    ASSERT_FALSE(QFileInfo::exists(path)) << rates.name;
    if (!rates.bytes)
        return;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path())) << rates.name;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << rates.name;
    f.write(*rates.bytes);
}

// What a command that needs the saved rates says on standard error without
// them.
inline QString NoRateSettingsError(const QString& path) {
    return "brenvik: Brenvik has no rate settings (" + DisplayName(path) +
           "); set the rates on the main screen and save them first.\n";
}
