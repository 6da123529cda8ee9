// Two writers of one record: another program (or a second Brenvik) that
// changed the file since this one read it is found by the save, which writes
// nothing without leave; the window's question comes before a save replaces
// its version, and No loses nothing; a second Brenvik that opens a
// record already open is warned; a lock of a process that died is taken over.

#include "Child.h"
#include "Fixtures.h"
#include "ScriptedSeams.h"
#include "TempFolder.h"
#include "screens/SaveAskingFirst.h"

#include <QFileInfo>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString changedQuestion(const QString& path) {
    return DisplayName(path) + " was changed by another program since it was opened. Replace it "
                               "with the record on screen?";
}

// The save of the record on screen as a window makes it: asked about a file
// changed elsewhere, then made again with the answer.
SaveOutcome savedAsByAWindow(Module1& state, ScriptedMessages& messages) {
    return SaveAskingFirst(messages, state.RecordPath, [&](IfChangedElsewhere ifChanged) {
        return SaveRecordAndTell(state, messages, ifChanged);
    });
}

QString alreadyOpen(const QString& path) {
    return DisplayName(path) +
           " is already open in another Brenvik window; a save here will ask before it replaces "
           "what is saved there.";
}

class TwoWriters : public ::testing::Test {
protected:
    void SetUp() override {
        Module1 first = SixtyStubRecord(1);
        first.RecordPath = path;
        ASSERT_TRUE(SaveRecordFile(first));
    }
    // The record as a Brenvik has it open, with a stub of its own edited.
    Module1 opened(std::expected<QString, QString>* loaded = nullptr) {
        Module1 m;
        m.RecordPath = path;
        const auto result = OpenRecordFile(m);
        EXPECT_TRUE(result);
        if (loaded)
            *loaded = result;
        m.stub(NetCheck, 5) = QStringLiteral("555.55");
        return m;
    }
    TempFolder dir;
    QString path = dir.file("garcia.pch");
    QString otherPath = dir.file("other.pch");
};

struct Change {
    const char* what;
    std::function<void(const QString& path, const QString& scratch)> make;
};

void setModified(const QString& path, long seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

const Change kChanges[] = {
    {"written over in place, same size",
     [](const QString& p, const QString&) {
         QByteArray b = ReadBytes(p);
         b[b.size() - 4] = '7';
         QFile f(p);
         f.open(QIODevice::ReadWrite);
         f.write(b);
     }},
    {"appended to",
     [](const QString& p, const QString&) {
         QFile f(p);
         f.open(QIODevice::Append);
         f.write("\r\n");
     }},
    {"replaced by another file with the same bytes and time",
     [](const QString& p, const QString& scratch) {
         WriteBytes(scratch, ReadBytes(p));
         struct stat st {};
         ::stat(QFile::encodeName(p).constData(), &st);
         setModified(scratch, st.st_mtim.tv_sec);
         ::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(p).constData());
     }},
    {"given another modification time",
     [](const QString& p, const QString&) { setModified(p, 1000000000); }},
};

TEST_F(TwoWriters, NoToTheQuestionLeavesTheOtherVersionAndTheScreensRecord) {
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.what);
        SetUp();
        Module1 state = opened();
        c.make(path, otherPath);
        const QByteArray theirs = ReadBytes(path);
        const QByteArray backupBefore = ReadBytes(BackupPathOf(path));
        const auto onDisk = state.OnDisk;
        const FileStamp stamp = onDisk->stamp;
        const Module1 before = state;
        ScriptedMessages messages; // any question throws
        // The record layer only finds the change: without leave it writes,
        // asks and shows nothing.
        ASSERT_EQ(SaveRecordAndTell(state, messages, IfChangedElsewhere::Keep),
                  SaveOutcome::ChangedElsewhere);
        EXPECT_EQ(ReadBytes(path), theirs);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(state.OnDisk, onDisk);

        messages.answers = {false};
        EXPECT_EQ(savedAsByAWindow(state, messages), SaveOutcome::ChangedElsewhere);
        EXPECT_EQ(messages.shown,
                  std::vector<QString>{DisplayName(path) + " was not saved; the record on screen "
                                                           "is kept."});
        EXPECT_EQ(messages.asked, std::vector<QString>{changedQuestion(path)});
        EXPECT_EQ(ReadBytes(path), theirs) << "the other program's version was replaced";
        EXPECT_EQ(ReadBytes(BackupPathOf(path)), backupBefore) << "the backup was touched";
        EXPECT_TRUE(SameRecord(state, before));
        EXPECT_EQ(state.OnDisk, onDisk);
        EXPECT_EQ(state.OnDisk->stamp, stamp);

        // Yes replaces it, and the other program's version is the backup.
        messages.answers = {true};
        ASSERT_EQ(savedAsByAWindow(state, messages), SaveOutcome::Saved);
        EXPECT_EQ(ReadBytes(path), SerializeRecord(state));
        EXPECT_EQ(ReadBytes(BackupPathOf(path)), theirs);
        // The file is now the one saved here: the next save asks nothing.
        ASSERT_EQ(savedAsByAWindow(state, messages), SaveOutcome::Saved);
        EXPECT_EQ(messages.asked.size(), 2u);
    }
}

TEST_F(TwoWriters, NoQuestionForAFileUnchangedGoneOrNewlyNamed) {
    ScriptedMessages messages; // any question throws
    Module1 state = opened();
    ASSERT_EQ(savedAsByAWindow(state, messages), SaveOutcome::Saved);
    ASSERT_EQ(savedAsByAWindow(state, messages), SaveOutcome::Saved)
        << "its own last save is no change";
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(savedAsByAWindow(state, messages), SaveOutcome::Saved)
        << "a file that has gone loses nothing";
    // Saved under another name (Save As, whose dialog asks before it
    // replaces a file), the record is compared with that file from then on.
    ASSERT_TRUE(WriteBytes(otherPath, "someone's file"));
    state.RecordPath = otherPath;
    ASSERT_EQ(savedAsByAWindow(state, messages), SaveOutcome::Saved);
    EXPECT_EQ(state.OnDisk->path, otherPath);
    EXPECT_TRUE(messages.asked.empty());
}

TEST_F(TwoWriters, ASecondBrenvikIsWarnedAndItsLaterSaveAsks) {
    std::expected<QString, QString> loaded;
    Module1 first = opened(&loaded);
    EXPECT_EQ(*loaded, QString());
    Module1 second = opened(&loaded);
    EXPECT_EQ(*loaded, alreadyOpen(path));
    ScriptedMessages messages;
    // The lock moves to the file each save makes.
    ASSERT_EQ(savedAsByAWindow(first, messages), SaveOutcome::Saved);
    opened(&loaded);
    EXPECT_EQ(*loaded, alreadyOpen(path)) << "the lock did not go with the saved file";
    messages.answers = {false};
    EXPECT_EQ(savedAsByAWindow(second, messages), SaveOutcome::ChangedElsewhere);
    EXPECT_EQ(messages.asked, std::vector<QString>{changedQuestion(path)});
    EXPECT_EQ(ReadBytes(path), SerializeRecord(first));
    // Leaving the record lets go of it.
    first.OnDisk.reset();
    opened(&loaded);
    EXPECT_EQ(*loaded, QString());
}

TEST_F(TwoWriters, TheLockOfAProcessThatDiedIsTakenOver) {
    const QString marker = dir.file("child-held-the-lock");
    const ChildOutcome died = RunInChild([&](ChildReport&) {
        Module1 m;
        m.RecordPath = path;
        if (const auto loaded = OpenRecordFile(m);
            loaded && loaded->isEmpty() && m.OnDisk && m.OnDisk->lock.held())
            WriteBytes(marker, "held");
        ::raise(SIGKILL);
    });
    EXPECT_FALSE(died.exitedCleanly);
    ASSERT_EQ(ReadBytes(marker), "held") << "the child did not hold the lock";
    std::expected<QString, QString> loaded;
    Module1 state = opened(&loaded);
    EXPECT_EQ(*loaded, QString()) << "the dead process's lock was not taken over";
    opened(&loaded);
    EXPECT_EQ(*loaded, alreadyOpen(path)) << "the lock was not taken";
}

} // namespace
