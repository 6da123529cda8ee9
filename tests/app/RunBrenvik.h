#pragma once
// The brenvik program run as a user runs it: a process of its own, with a
// private configuration folder, choosing its platform itself.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

struct Outcome {
    int status = -1;
    QString out, err;
};

// This process's environment with the rate settings read from
// `configFolder` (XDG_CONFIG_HOME) and no platform named.
inline QProcessEnvironment BrenvikEnvironment(const QString& configFolder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return env;
}

inline Outcome RunBrenvik(const QStringList& args, const QProcessEnvironment& env,
                          const QString& program = QStringLiteral(BRENVIK_EXE),
                          const QString& workingFolder = QString()) {
    QProcess p;
    p.setWorkingDirectory(workingFolder);
    p.setProcessEnvironment(env);
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}
