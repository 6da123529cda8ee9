// brenvik --export-csv, run as the installed program is run: the executable
// in a process of its own.

#include "TempFolder.h"
#include "records/CsvExport.h"
#include "records/FileIO.h"
#include "records/RecordFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <tuple>
#include <unistd.h>

namespace {

struct Outcome {
    int status = -1;
    QByteArray out;
    QString err;
};

// The kind of file at `path`, links not followed, and the device it stands for.
struct Node {
    mode_t type = 0;
    dev_t device = 0;
    bool operator==(const Node&) const = default;
};
Node NodeAt(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_mode & S_IFMT, st.st_rdev};
}

// Makes a private device node; gives why it cannot when it cannot (making
// one needs root, and a file system mounted nodev refuses to open one).
QString MakeDeviceNode(const QString& path, mode_t type, unsigned major, unsigned minor) {
    const QByteArray name = QFile::encodeName(path);
    if (::mknod(name.constData(), type | 0600, makedev(major, minor)) != 0)
        return QStringLiteral("cannot make the device node %1: %2").arg(path, strerror(errno));
    if (type == S_IFCHR) {
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
        if (fd < 0)
            return QStringLiteral("cannot open the device node %1: %2").arg(path, strerror(errno));
        ::close(fd);
    }
    return QString();
}

class ExportCsvCommand : public ::testing::Test {
protected:
    void SetUp() override {
        Module1 state;
        state.EmployeeInfo = {"Ren\u00e9e Dubois", "1 Quai", "Lyon", "987-65-4321", "", ""};
        state.StubCount = 2;
        state.stub(HoursWorked, 1) = "8:30";
        state.stub(Holder1, 2) = "Dues, \"local 5\"";
        state.RecordPath = record;
        ASSERT_TRUE(SaveRecordFile(state));
        expected = ExportStubsCsv([&] {
            Module1 m;
            m.RecordPath = record;
            EXPECT_TRUE(LoadRecordFile(m));
            return m;
        }());
        recordHash = hash(record);
    }

    static QByteArray hash(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    // `env` replaces the environment when given.
    Outcome brenvik(const QStringList& args,
                    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(BRENVIK_EXE), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), p.readAllStandardOutput(),
                QString::fromUtf8(p.readAllStandardError())};
    }

    TempFolder folder;
    QString record = folder.file("dubois.pch");
    QByteArray expected, recordHash;
};

TEST_F(ExportCsvCommand, WritesToStandardOutputOrAFile) {
    const Outcome toStdout = brenvik({"--export-csv", record});
    EXPECT_EQ(toStdout.status, 0) << toStdout.err.toStdString();
    EXPECT_EQ(toStdout.out, expected);
    EXPECT_EQ(toStdout.err, QString());

    const QString csv = folder.file("dubois.csv");
    const Outcome toFile = brenvik({"--export-csv", record, csv});
    EXPECT_EQ(toFile.status, 0) << toFile.err.toStdString();
    EXPECT_TRUE(toFile.out.isEmpty());
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), expected);
    EXPECT_TRUE(expected.contains("Dues, \"\"local 5\"\"\""));
    EXPECT_EQ(hash(record), recordHash) << "the record is never written";
}

TEST_F(ExportCsvCommand, FailuresEndWithOneLineAndTheirStatus) {
    const QString missing = folder.file("missing.pch");
    const QString link = folder.file("link.csv"), hard = folder.file("hard.csv");
    ASSERT_TRUE(QFile::link(record, link));
    ASSERT_EQ(::link(QFile::encodeName(record).constData(), QFile::encodeName(hard).constData()),
              0);
    const QString itself = " is the record itself; name another file for the CSV.";
    const QString looksLike = " looks like a pay-year record; a CSV must not replace one.";
    const struct {
        QStringList args;
        int status;
        QString message;
    } cases[] = {
        {{"--export-csv", missing},
         1,
         "Could not open " + DisplayName(missing) + ": No such file or directory."},
        {{"--export-csv", record, record}, 1, DisplayName(record) + itself},
        {{"--export-csv", record, folder.path() + "/./dubois.pch"},
         1,
         DisplayName(folder.path() + "/./dubois.pch") + itself},
        {{"--export-csv", record, link}, 1, DisplayName(link) + itself},
        {{"--export-csv", link, record}, 1, DisplayName(record) + itself},
        {{"--export-csv", record, hard}, 1, DisplayName(hard) + itself},
        {{"--export-csv", record, folder.file("other.pch")},
         1,
         DisplayName(folder.file("other.pch")) + looksLike},
        {{"--export-csv", record, folder.file("OTHER.PCH")},
         1,
         DisplayName(folder.file("OTHER.PCH")) + looksLike},
        {{"--export-csv", record, folder.file("no such folder/x.csv")},
         1,
         "Could not save " + DisplayName(folder.file("no such folder/x.csv")) + ": the folder " +
             DisplayName(folder.file("no such folder")) + " does not exist.\n"},
        {{"--export-csv", record, folder.file("typo/deeper/x.csv")},
         1,
         "Could not save " + DisplayName(folder.file("typo/deeper/x.csv")) + ": the folder " +
             DisplayName(folder.file("typo/deeper")) + " does not exist.\n"},
        {{"--export-csv"}, 2, "--export-csv takes a record file and optionally the CSV file"},
        {{"--export-csv", record, "a.csv", "b.csv"}, 2, "--export-csv takes a record file"},
        {{"--export-csv", record, "--pdf", "x.pdf"}, 2, "--pdf does not go with --export-csv."},
        {{"--export-csv", "--print-stub", "1", record},
         2,
         "--export-csv cannot be used with --print-stub or --print-summary."},
    };
    for (const auto& c : cases) {
        const Outcome run = brenvik(c.args);
        const std::string args = c.args.join(' ').toStdString();
        EXPECT_EQ(run.status, c.status) << args;
        EXPECT_TRUE(run.out.isEmpty()) << args;
        EXPECT_TRUE(run.err.startsWith("brenvik: " + c.message)) << args << "\n"
                                                                 << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << args;
    }
    EXPECT_EQ(hash(record), recordHash);
    // Nothing was made beside the record: no folder, no CSV.
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
              (QStringList{"dubois.pch", "hard.csv", "link.csv"}));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// A FIFO named as the CSV is written into, as cp and tee do, never replaced;
// one that no program reads is given up on after a few seconds, with a
// message, rather than waited on for ever.
TEST_F(ExportCsvCommand, AFifoIsWrittenIntoNeverReplaced) {
    const QString fifo = folder.file("to-the-accountant");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0) << strerror(errno);
    const Node made = NodeAt(fifo);

    QProcess reader;
    reader.start(QStringLiteral("cat"), {fifo});
    ASSERT_TRUE(reader.waitForStarted());
    const Outcome read = brenvik({"--export-csv", record, fifo});
    EXPECT_EQ(read.status, 0) << read.err.toStdString();
    EXPECT_EQ(read.err, QString());
    ASSERT_TRUE(reader.waitForFinished(30000));
    EXPECT_EQ(reader.readAllStandardOutput(), expected);
    EXPECT_EQ(NodeAt(fifo), made);

    QElapsedTimer clock;
    clock.start();
    const Outcome unread = brenvik({"--export-csv", record, fifo});
    EXPECT_EQ(unread.status, 1);
    EXPECT_EQ(unread.err, "brenvik: Could not save " + DisplayName(fifo) +
                              ": no program is reading from it.\n");
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_EQ(NodeAt(fifo), made);
    EXPECT_EQ(hash(record), recordHash);
}

// A reader that stops reading early (as `head` does) makes a failed save with
// its reason, not a run ended without a word by SIGPIPE.
TEST_F(ExportCsvCommand, AFifoWhoseReaderQuitsEarlyGivesAFailedSave) {
    // A full year, so that the CSV is far larger than the pipe's buffer.
    const QString year = folder.file("year.pch");
    Module1 state;
    state.EmployeeInfo[HeaderName] = "Ren\u00e9e Dubois";
    state.StubCount = kMaxStubs;
    for (int n = 1; n <= kMaxStubs; ++n)
        for (int f : {Holder1, Holder2, Holder3})
            state.stub(f, n) = QString(100, u'x');
    state.RecordPath = year;
    ASSERT_TRUE(SaveRecordFile(state));
    ASSERT_TRUE(LoadRecordFile(state));
    const QByteArray csv = ExportStubsCsv(state);

    const QString fifo = folder.file("to-head");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0) << strerror(errno);
    const int reader =
        ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0) << strerror(errno);
    // The smallest pipe buffer, far smaller than the CSV, so that the writer
    // is still writing when the reader goes.
    ASSERT_GT(::fcntl(reader, F_SETPIPE_SZ, 4096), 0) << strerror(errno);
    ASSERT_GT(csv.size(), 4 * 4096);

    QProcess p;
    p.start(QStringLiteral(BRENVIK_EXE), {"--export-csv", year, fifo});
    char first[64];
    ssize_t got = 0;
    QElapsedTimer clock;
    clock.start();
    while ((got = ::read(reader, first, sizeof first)) <= 0 && clock.elapsed() < 30000)
        QThread::msleep(10);
    EXPECT_EQ(QByteArray(first, static_cast<int>(qMax<ssize_t>(got, 0))),
              csv.left(static_cast<int>(qMax<ssize_t>(got, 0))));
    EXPECT_GT(got, 0);
    ::close(reader);
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
              "brenvik: Could not save " + DisplayName(fifo) + ": Broken pipe.\n");
    EXPECT_EQ(NodeAt(fifo).type, static_cast<mode_t>(S_IFIFO));
}

// Device nodes made by the test, never the machine's own: a character device
// is written into (what it does with the bytes is its own affair: the null
// device swallows them, the full device refuses them); a block device is
// refused. Each stays the node it was.
TEST_F(ExportCsvCommand, ADeviceIsWrittenIntoOrRefusedNeverReplaced) {
    const QString null = folder.file("null"), full = folder.file("full"),
                  block = folder.file("block");
    for (const auto& [path, type, major, minor] :
         {std::tuple{null, S_IFCHR, 1u, 3u}, std::tuple{full, S_IFCHR, 1u, 7u},
          std::tuple{block, S_IFBLK, 7u, 250u}})
        if (const QString why = MakeDeviceNode(path, type, major, minor); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    const struct {
        QString path;
        int status;
        QString err;
    } cases[] = {
        {null, 0, ""},
        {full, 1, "brenvik: Could not save " + DisplayName(full) + ": No space left on device.\n"},
        {block, 1,
         "brenvik: Could not save " + DisplayName(block) + ": it is a block device, not a file.\n"},
    };
    for (const auto& c : cases) {
        const Node made = NodeAt(c.path);
        const Outcome run = brenvik({"--export-csv", record, c.path});
        EXPECT_EQ(run.status, c.status) << c.path.toStdString();
        EXPECT_EQ(run.err, c.err) << c.path.toStdString();
        EXPECT_EQ(NodeAt(c.path), made) << c.path.toStdString();
    }
    EXPECT_EQ(hash(record), recordHash);
}

// "/dev/stdout" (and its other spellings) named as the CSV is the program's
// own standard output: the CSV goes where that goes, a pipe or a file (after
// what the file already holds, as the shell's >> asks), also for a user who
// could not open that pipe or file again by name (the test runs the program
// as "nobody" when it runs as root, with root's pipe for its output).
TEST_F(ExportCsvCommand, TheStandardOutputNamedAsTheCsvGetsTheCsv) {
    QStringList runAs;
    if (::geteuid() == 0) {
        runAs = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                             QFile::ExeOwner | QFile::ReadOther |
                                                             QFile::ExeOther));
    }
    const QString collected = folder.file("collected.csv");
    for (const QString name : {"/dev/stdout", "/proc/self/fd/1", "/dev/fd/1"})
        for (const bool intoFile : {false, true}) {
            QFile::remove(collected);
            QFile before(collected);
            ASSERT_TRUE(before.open(QIODevice::WriteOnly));
            before.write("already here\n");
            before.close();
            QProcess p;
            if (intoFile)
                p.setStandardOutputFile(collected, QIODevice::Append);
            const QStringList command =
                runAs + QStringList{BRENVIK_EXE, "--export-csv", record, name};
            p.start(command.first(), command.mid(1));
            ASSERT_TRUE(p.waitForFinished(60000));
            const std::string what = name.toStdString() + (intoFile ? " into a file" : " a pipe");
            EXPECT_EQ(p.exitCode(), 0) << what << ": " << p.readAllStandardError().toStdString();
            EXPECT_EQ(p.readAllStandardError(), QByteArray()) << what;
            QFile after(collected);
            ASSERT_TRUE(after.open(QIODevice::ReadOnly));
            if (intoFile)
                EXPECT_EQ(after.readAll(), "already here\n" + expected) << what;
            else
                EXPECT_EQ(p.readAllStandardOutput(), expected) << what;
        }
    EXPECT_EQ(hash(record), recordHash);
}

// The forms that print nothing start no windowing platform: a platform that
// cannot start, no display and no fonts change nothing for them (a graphical
// application would end at once on the missing platform plugin).
TEST_F(ExportCsvCommand, TheFormsThatPrintNothingNeedNoDisplayPlatformOrFonts) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    env.insert(QStringLiteral("FONTCONFIG_FILE"), folder.file("no-fonts.conf"));
    env.insert(QStringLiteral("QT_QPA_FONTDIR"), folder.file("no-fonts"));

    const Outcome csv = brenvik({"--export-csv", record}, env);
    EXPECT_EQ(csv.status, 0) << csv.err.toStdString();
    EXPECT_EQ(csv.out, expected);
    EXPECT_EQ(csv.err, QString());

    const struct {
        QStringList args;
        int status;
        QByteArray out;
        QString err;
    } cases[] = {
        {{"--version"}, 0, "brenvik 1.8\n", ""},
        {{"--print-stub"}, 2, "", "brenvik: Missing value after '--print-stub'. Try --help.\n"},
        {{"--print-stub", "1"},
         2,
         "",
         "brenvik: --print-stub takes one record file: --print-stub N FILE.pch. Try --help.\n"},
        {{"--frobnicate"}, 2, "", "brenvik: Unknown option 'frobnicate'. Try --help.\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = brenvik(c.args, env);
        const std::string args = c.args.join(' ').toStdString();
        EXPECT_EQ(run.status, c.status) << args;
        EXPECT_EQ(run.out, c.out) << args;
        EXPECT_EQ(run.err, c.err) << args;
    }
    const Outcome help = brenvik({"--help"}, env);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("--export-csv")) << help.out.toStdString();
    EXPECT_EQ(help.err, QString());
}

} // namespace
