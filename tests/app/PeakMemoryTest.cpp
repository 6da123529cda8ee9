// What a command-line run costs in memory is bounded by what it reads: on
// the largest record Brenvik accepts (60 stubs, every line as long as a
// record's line may be), every form stays under 128 MiB plus 8 times the
// bytes it reads. The peak is the kernel's own count for the child process
// (wait4's maximum resident set size).

#include "TempFolder.h"
#include "records/FileIO.h"
#include "records/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Measured {
    int status = -1;
    long peakKiB = 0;
    QString err;
};

// Runs brenvik with `args` in `env`, standard output to /dev/null, and
// gives its exit status, its peak resident memory and what it said.
Measured runMeasured(const QStringList& args, const QProcessEnvironment& env,
                     const QString& errFile) {
    std::vector<std::string> strings{BRENVIK_EXE};
    for (const QString& a : args)
        strings.push_back(QFile::encodeName(a).toStdString());
    std::vector<std::string> environment;
    for (const QString& e : env.toStringList())
        environment.push_back(e.toLocal8Bit().toStdString());
    std::vector<char*> argv, envp;
    for (std::string& s : strings)
        argv.push_back(s.data());
    for (std::string& s : environment)
        envp.push_back(s.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const QByteArray errName = QFile::encodeName(errFile);
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        const int err = ::open(errName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    Measured m;
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
        return m;
    m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m.peakKiB = usage.ru_maxrss;
    QFile said(errFile);
    if (said.open(QIODevice::ReadOnly))
        m.err = QString::fromUtf8(said.readAll());
    return m;
}

// The largest record: every line of the header and of the 60 stubs holds
// kLongestRecordLine characters, but for the paycheck date and the basis,
// which the report needs to count a stub. Text cells alternate between
// characters that a CSV doubles (") and that take three bytes in UTF-8 (the
// euro sign), amounts are 4,096 digits.
Module1 largestRecord() {
    Module1 m;
    for (QString& cell : m.EmployeeInfo)
        cell = QString(kLongestRecordLine, u'"');
    m.StubCount = kMaxStubs;
    for (int n = 1; n <= kMaxStubs; ++n) {
        for (int f = 1; f <= kLastStoredField; ++f)
            m.stub(f, n) = QString(kLongestRecordLine, f % 2 ? u'\u20ac' : u'"');
        for (int f : {SalAmount, FedTax, StateTax, NetCheck, SSwithheld, MedWithheld})
            m.stub(f, n) = QString(kLongestRecordLine, u'9');
        m.stub(Paydate, n) = QStringLiteral("01-02-2026");
        m.stub(SalaryBasis, n) = QStringLiteral("1");
    }
    return m;
}

void expectWithinBound(const Measured& run, qint64 bytesRead, const QStringList& args) {
    const long boundKiB = 128 * 1024 + static_cast<long>(8 * bytesRead / 1024);
    EXPECT_GT(run.peakKiB, 0);
    EXPECT_LT(run.peakKiB, boundKiB)
        << "KiB at the peak; the bound for " << bytesRead << " bytes read";
    std::cout << "peak " << run.peakKiB << " KiB, bound " << boundKiB
              << " KiB: " << args.first().toStdString() << '\n';
}

TEST(PeakMemory, EveryCommandLineFormStaysWithinItsBoundOnTheLargestRecord) {
    const TempFolder dir;
    const QString config = dir.file("config");
    ASSERT_TRUE(QDir().mkpath(config + "/brenvik"));
    const QString rates = config + "/brenvik/paystub.ini";
    QFile ratesFile(rates);
    ASSERT_TRUE(ratesFile.open(QIODevice::WriteOnly));
    ratesFile.write("\"6.2\",\"1.45\",\"184500.00\",\"Harbor Church\",\"200000.00\",\"0.9\"\r\n");
    ratesFile.close();

    Module1 largest = largestRecord();
    const QString firm = dir.file("firm");
    ASSERT_TRUE(QDir().mkpath(firm));
    const QString record = firm + "/largest.pch";
    largest.RecordPath = record;
    ASSERT_TRUE(SaveRecordFile(largest));
    // A report over 30 of them, as second names of the one file.
    const QString many = dir.file("many");
    ASSERT_TRUE(QDir().mkpath(many));
    for (int i = 1; i <= 30; ++i)
        ASSERT_EQ(::link(QFile::encodeName(record).constData(),
                         QFile::encodeName(many + QStringLiteral("/r%1.pch").arg(i)).constData()),
                  0);
    const qint64 recordBytes = QFileInfo(record).size();
    const qint64 ratesBytes = QFileInfo(rates).size();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("HOME", dir.path());
    env.remove("QT_QPA_PLATFORM");
    // Under the address sanitizer, freed memory is held back to catch a
    // use after it is freed; that memory is the sanitizer's, not the
    // program's. Its shadow memory still counts.
    const QString asan = env.value("ASAN_OPTIONS");
    env.insert("ASAN_OPTIONS",
               (asan.isEmpty() ? QString() : asan + u':') + QStringLiteral("quarantine_size_mb=0"));

    const struct {
        QStringList args;
        int records; // how many times the record is read
    } forms[] = {
        {{"--export-csv", record, dir.file("out.csv")}, 1},
        {{"--export-csv", record}, 1},
        {{"--print-stub", "60", record, "--pdf", dir.file("stub.pdf")}, 1},
        {{"--print-summary", record, "--pdf", dir.file("summary.pdf")}, 1},
        {{"--print-summary", record, "01-01-2026", "12-31-2026", "--pdf", dir.file("range.pdf")},
         1},
        {{"--employer-report", "01-01-2026", "03-31-2026", firm, "--csv", dir.file("r.csv")}, 1},
        {{"--employer-report", "01-01-2026", "12-31-2026", firm, "--pdf", dir.file("r.pdf")}, 1},
        {{"--employer-report", "01-01-2026", "12-31-2026", many, "--csv", dir.file("m.csv")}, 30},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.args.join(u' ').toStdString());
        const Measured run = runMeasured(form.args, env, dir.file("err.txt"));
        EXPECT_EQ(run.status, 0) << run.err.left(2000).toStdString();
        expectWithinBound(run, form.records * recordBytes + ratesBytes, form.args);
    }

    // A file of a record's shape whose name is 6 MB is no record: every
    // form refuses it, in memory bounded by it.
    Module1 hugeName = largest;
    hugeName.EmployeeInfo[HeaderName] = QString(6 << 20, u'x');
    hugeName.RecordPath = record;
    ASSERT_TRUE(SaveRecordFile(hugeName));
    const QString refusal = DisplayName(record) + " holds a line of 6,291,456 characters, "
                                                  "longer than any pay-year record's.\n";
    for (const auto& form : forms) {
        if (form.records > 1)
            continue;
        SCOPED_TRACE(form.args.join(u' ').toStdString());
        const Measured run = runMeasured(form.args, env, dir.file("err.txt"));
        // The report goes on without the record, and says so.
        const bool report = form.args.first() == "--employer-report";
        EXPECT_EQ(run.status, report ? 0 : 1);
        EXPECT_EQ(run.err.toStdString(),
                  ((report ? "brenvik: Not counted: " : "brenvik: ") + refusal).toStdString());
        expectWithinBound(run, QFileInfo(record).size() + ratesBytes, form.args);
    }
}

} // namespace
