// Names that lead to something other than a record: a named pipe with no
// writer, an endless device through a link, a sparse file of 2 GB. Each is
// refused at once, in little memory, with a message of its own, and is left
// as it was; the record state and the rate values are as a missing file
// leaves them.

#include "Fixtures.h"
#include "TempFolder.h"
#include "records/RateSettings.h"
#include "records/SettingsFile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The peak resident memory of this process from now on, in KiB: writing 5
// to clear_refs resets the peak.
bool resetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

long peakMemoryKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

struct Unreadable {
    const char* what;
    const char* name;
    std::function<bool(const QString&)> make;
    const char* recordMessage; // %1: the file
    const char* settingsMessage;
};

bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool makeSparse(const QString& path, qint64 size) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.resize(size);
}

const Unreadable kCases[] = {
    {"a named pipe without a writer", "pipe", makeFifo,
     "Could not open %1: it is a named pipe, not a file.",
     "Could not open %1: it is a named pipe, not a file."},
    {"a link to /dev/zero", "zero", [](const QString& p) { return QFile::link("/dev/zero", p); },
     "Could not open %1: it is a device, not a file.",
     "Could not open %1: it is a device, not a file."},
    {"a folder", "folder", [](const QString& p) { return QDir().mkpath(p); },
     "Could not open %1: it is a folder.", "Could not open %1: it is a folder."},
    {"a sparse file of 2 GB", "sparse", [](const QString& p) { return makeSparse(p, 2LL << 30); },
     "%1 is too large to be a pay-year record.", "%1 is too large to be a rate settings file."},
    {"a file one byte over the bound", "over",
     [](const QString& p) { return makeSparse(p, kMaxReadBytes + 1); },
     "%1 is too large to be a pay-year record.", "%1 is too large to be a rate settings file."},
};

struct Look {
    qint64 size;
    qint64 mtime;
    mode_t mode;
    bool operator==(const Look&) const = default;
};

Look lookAt(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return {st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, st.st_mode};
}

class UnreadableFiles : public ::testing::Test {
protected:
    // A read that blocks or runs on would hang the suite: the alarm ends it.
    void SetUp() override { ::alarm(60); }
    void TearDown() override { ::alarm(0); }
    TempFolder dir;
};

TEST_F(UnreadableFiles, RecordsAreRefusedAtOnceInLittleMemory) {
    for (const Unreadable& c : kCases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.file(QString::fromLatin1(c.name) + ".pch");
        ASSERT_TRUE(c.make(path));
        const Look before = lookAt(path);
        Module1 state = SixtyStubRecord(3);
        state.RecordPath = path;
        const Module1 kept = state;
        const bool measured = resetPeakMemory();
        const long peakBefore = peakMemoryKiB();
        QElapsedTimer clock;
        clock.start();
        const auto loaded = LoadRecordFile(state);
        const qint64 ms = clock.elapsed();
        const long peakAfter = peakMemoryKiB();
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.error(), QString::fromLatin1(c.recordMessage).arg(DisplayName(path)));
        EXPECT_LT(ms, 1000);
        ASSERT_TRUE(measured && peakBefore > 0) << "the peak memory cannot be measured here";
        EXPECT_LT(peakAfter - peakBefore, 8 * 1024) << "KiB more at the peak";
        EXPECT_TRUE(SameRecord(state, kept));
        EXPECT_EQ(state.OnDisk, nullptr);
        EXPECT_EQ(lookAt(path), before) << "the file was changed";
    }
}

TEST_F(UnreadableFiles, RateSettingsAreRefusedAtOnceAndReadAsMissing) {
    for (const Unreadable& c : kCases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.file(QString::fromLatin1(c.name) + ".ini");
        ASSERT_TRUE(c.make(path));
        const Look before = lookAt(path);
        RateValues values;
        values.TxtCompany = "left from before";
        values.TxtMedMaxRate = "0.9";
        QElapsedTimer clock;
        clock.start();
        const QString message = LoadRateSettings(values, path);
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_EQ(message, QString::fromLatin1(c.settingsMessage).arg(DisplayName(path)));
        // As a missing file: the first four values empty, the last two kept.
        EXPECT_EQ(values.TxtCompany, QString());
        EXPECT_EQ(values.TxtMedMax, " ");
        EXPECT_EQ(values.TxtMedMaxRate, "0.9");
        EXPECT_EQ(lookAt(path), before) << "the file was changed";
    }
    RateValues values;
    EXPECT_EQ(LoadRateSettings(values, dir.file("missing.ini")), QString())
        << "a missing file is the usual start and says nothing";
}

// Brenvik's own settings file (brenvik.ini) is read and written as every
// other file: each of these gets its message at once, and a change to the
// settings leaves it as it was, never writing through it.
TEST_F(UnreadableFiles, SettingsFilesAreRefusedAtOnceAndNeverWrittenThrough) {
    for (const Unreadable& c : kCases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.file(QString::fromLatin1(c.name) + "-brenvik.ini");
        ASSERT_TRUE(c.make(path));
        const Look before = lookAt(path);
        const QString expected = QString::fromLatin1(c.settingsMessage)
                                     .replace("a rate settings file", "a settings file")
                                     .arg(DisplayName(path));
        const bool measured = resetPeakMemory();
        const long peakBefore = peakMemoryKiB();
        QElapsedTimer clock;
        clock.start();
        const auto loaded = SettingsFile::Load(path);
        const auto updated = UpdateSettingsFile(path, [](SettingsFile& settings) {
            settings.setText("General", "RecordFolder", "/home/pat");
        });
        EXPECT_LT(clock.elapsed(), 1000);
        ASSERT_TRUE(measured && peakBefore > 0) << "the peak memory cannot be measured here";
        EXPECT_LT(peakMemoryKiB() - peakBefore, 8 * 1024) << "KiB more at the peak";
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.error(), expected);
        ASSERT_FALSE(updated);
        EXPECT_EQ(updated.error(), expected);
        EXPECT_EQ(lookAt(path), before) << "the file was changed";
    }
}

// A link standing as the settings file that leads to a record, by its name
// or only by what it holds, is no settings file: the record keeps its bytes
// and the link stays a link. A link to a settings file elsewhere is followed.
TEST_F(UnreadableFiles, ALinkToARecordAsTheSettingsFileLeavesTheRecordWhole) {
    const QByteArray record = SerializeRecord(SixtyStubRecord(1));
    const QString named = dir.file("mary.pch");
    const QString unnamed = dir.file("mary-copy");
    const QString settingsElsewhere = dir.file("dotfiles.ini");
    ASSERT_TRUE(WriteBytes(named, record) && WriteBytes(unnamed, record) &&
                WriteBytes(settingsElsewhere, "[General]\nRecordFolder=/old\n"));
    const struct {
        QString target, message;
    } cases[] = {
        {named, "%1 is not a settings file: it leads to a pay-year record."},
        {unnamed, "%1 is not a settings file: its line 1 is neither a [group] nor a key=value "
                  "line."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const QString link = dir.file("brenvik.ini");
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(c.target, link));
        const auto updated = UpdateSettingsFile(link, [](SettingsFile& settings) {
            settings.setText("General", "RecordFolder", "/home/pat");
        });
        ASSERT_FALSE(updated);
        EXPECT_EQ(updated.error(), c.message.arg(DisplayName(link)));
        EXPECT_EQ(ReadBytes(c.target), record);
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), c.target);
    }
    const QString link = dir.file("linked-brenvik.ini");
    ASSERT_TRUE(QFile::link(settingsElsewhere, link));
    ASSERT_TRUE(UpdateSettingsFile(link, [](SettingsFile& settings) {
        settings.setText("General", "RecordFolder", "/home/pat");
    }));
    EXPECT_EQ(ReadBytes(settingsElsewhere), "[General]\nRecordFolder=/home/pat\n");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// The largest record there can be, 60 stubs whose every line holds the
// longest line a record may hold, is read whole. A file of exactly the byte
// bound is read too, and then judged as a record: no record is that large.
TEST_F(UnreadableFiles, TheLargestRecordIsReadAndAFileOfTheBoundIsJudged) {
    const QString path = dir.file("largest.pch");
    Module1 m;
    for (QString& cell : m.EmployeeInfo)
        cell = QString(kLongestRecordLine, u'x');
    m.StubCount = kMaxStubs;
    for (int n = 1; n <= kMaxStubs; ++n)
        for (int f = 1; f <= kLastStoredField; ++f)
            m.stub(f, n) = QString(kLongestRecordLine, u'\u00e9');
    ASSERT_TRUE(WriteBytes(path, SerializeRecord(m)));
    Module1 state;
    state.RecordPath = path;
    const auto loaded = LoadRecordFile(state);
    ASSERT_TRUE(loaded) << loaded.error().toStdString();
    EXPECT_EQ(*loaded, QString());
    EXPECT_TRUE(SameRecord(state, m));

    const QString bound = dir.file("bound.pch");
    QByteArray padded = SerializeRecord(m);
    padded += QByteArray(kMaxReadBytes - padded.size(), '\n');
    ASSERT_TRUE(WriteBytes(bound, padded));
    ASSERT_EQ(QFileInfo(bound).size(), kMaxReadBytes);
    state.RecordPath = bound;
    const auto judged = LoadRecordFile(state);
    ASSERT_FALSE(judged);
    EXPECT_EQ(judged.error(),
              DisplayName(bound) + " holds more than 60 stubs; a record holds at most 60.");
}

} // namespace
