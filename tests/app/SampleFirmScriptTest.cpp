// scripts/sample-firm, which writes the sample firm of the pictures in docs/:
// asked for help it says how it is used, given wrong arguments it says what
// is wrong (never a traceback), and the records it writes are records Brenvik
// reads.

#include "TempFolder.h"
#include "records/RecordFile.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// What one run of the script gave. The status starts at -1, which no case here expects, so a run
// that was killed or crashed cannot pass for one of the exit codes 0, 1 or 2.
struct ScriptRun {
    int status = -1;
    QString out, err;
};

ScriptRun sampleFirm(const QStringList& args) {
    QProcess p;
    // The arguments go to the script as a list with no shell between, so an empty list or "1,845"
    // arrives just as written.
    p.start(QStringLiteral(BRENVIK_SAMPLE_FIRM), args);
    EXPECT_TRUE(p.waitForFinished(30000));
    // Qt gives a meaningful exit code only after a normal exit, hence the check first.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(SampleFirmScript, SaysHowItIsUsedAndWhatIsWrongWithItsArguments) {
    const TempFolder dir;
    const QString folder = dir.file("firm");
    struct Case {
        QStringList args;
        int status;
        const char* says; // on standard output for help, on standard error else
    };
    // Status 2 is for arguments refused as they are read. The /dev/null case gets past that and
    // fails with 1, because a file already stands where the folder should be made.
    const Case cases[] = {
        {{"--help"}, 0, "usage: scripts/sample-firm [-h] FOLDER YEAR SS_MAXIMUM"},
        {{"-h"}, 0, "SS_MAXIMUM  the year's Social Security wage maximum"},
        {{}, 2, "the following arguments are required: FOLDER, YEAR, SS_MAXIMUM"},
        {{folder, "2026"}, 2, "the following arguments are required: SS_MAXIMUM"},
        {{folder, "20a6", "184500"}, 2, "'20a6' is not a year from 1900 to 2999"},
        {{folder, "2026", "1,845"}, 2, "'1,845' is not an amount such as 184500.00"},
        {{folder, "2026", "1.005"}, 2, "'1.005' is not an amount such as 184500.00"},
        {{"/dev/null", "2026", "184500"}, 1, "scripts/sample-firm: [Errno 17] File exists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ScriptRun run = sampleFirm(c.args);
        EXPECT_EQ(run.status, c.status);
        const QString& said = c.status == 0 ? run.out : run.err;
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
        EXPECT_FALSE(run.err.contains(u"Traceback")) << run.err.toStdString();
    }
    // The refused cases share this folder name, so one check after the loop covers them all.
    EXPECT_FALSE(QDir(folder).exists()) << "a refused run made the folder";
}

TEST(SampleFirmScript, WritesSixRecordsThatBrenvikReads) {
    const TempFolder dir;
    const QString folder = dir.file("firm");
    const ScriptRun run = sampleFirm({folder, "2026", "184500.00"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList files = QDir(folder).entryList({"*.pch"}, QDir::Files);
    ASSERT_EQ(files.size(), 6);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        Module1 record;
        record.RecordPath = QDir(folder).filePath(file);
        const auto loaded = LoadRecordFile(record);
        ASSERT_TRUE(loaded) << loaded.error().toStdString();
        // A successful load carries a string as well, and here it must be empty.
        EXPECT_EQ(*loaded, QString());
        // Every second Friday of 2026, from January 2.
        EXPECT_EQ(record.StubCount, 26);
        // Paydates 14 days apart: 25 steps from January 2 are 350 days, which is December 18. A
        // 27th would fall on January 1, 2027.
        EXPECT_EQ(record.stub(Paydate, 1), "01-02-2026");
        EXPECT_EQ(record.stub(Paydate, 26), "12-18-2026");
        EXPECT_EQ(file, record.EmployeeInfo[HeaderName] + " 2026.pch");
    }
}

} // namespace
