// The employer report (CSV) over a firm's folder of 500 records of 60 stubs,
// against the floor under it: reading the 500 files' bytes with open(),
// read() and close(), from a warm page cache; and the SSA's wage file of the
// same records against the report's CSV of their year.

#include "BenchRecord.h"
#include "calc/Efw2File.h"
#include "calc/EmployerReport.h"
#include "calc/EmployerReportCsv.h"
#include "records/RecordFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRecords = 500;

struct Firm {
    QTemporaryDir dir;
    QStringList files;
    RateValues rates;

    Firm() {
        Module1 record = SixtyStubRecord();
        for (int e = 0; e < kRecords; ++e) {
            record.EmployeeInfo[HeaderName] =
                QStringLiteral("Employee %1").arg(e, 3, 10, QChar(u'0'));
            record.RecordPath =
                dir.filePath(record.EmployeeInfo[HeaderName] + QStringLiteral(" 2026.pch"));
            if (!SaveRecordFile(record))
                std::abort();
            files << record.RecordPath;
        }
        rates.TxtSSpercent = QStringLiteral("6.2");
        rates.TxtMedpercent = QStringLiteral("1.45");
        rates.TxtSSmax = QStringLiteral("184500.00");
        rates.TxtMedMax = QStringLiteral("200000.00");
        rates.TxtMedMaxRate = QStringLiteral("0.9");
    }
};

Firm& firm() {
    static Firm f;
    return f;
}

void BM_ReadFirmBytes(benchmark::State& state) {
    std::vector<std::string> paths;
    for (const QString& f : firm().files)
        paths.push_back(f.toStdString());
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        std::size_t total = 0;
        for (const std::string& p : paths) {
            const int fd = ::open(p.c_str(), O_RDONLY);
            for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;)
                total += static_cast<std::size_t>(got);
            ::close(fd);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadFirmBytes)->Unit(benchmark::kMillisecond);

// What `brenvik --employer-report FROM TO FOLDER --csv OUT` computes: the
// folder's records, the report over the first quarter, its CSV.
void BM_EmployerReportCsv(benchmark::State& state) {
    const QString folder = firm().dir.path();
    for (auto _ : state) {
        const EmployerReport report =
            BuildEmployerReport(RecordFilesFor({folder}), QDate(2026, 1, 1), QDate(2026, 3, 31),
                                firm().rates, {}, QDate(2026, 12, 31));
        if (report.employees.size() != kRecords)
            state.SkipWithError("records missing from the report");
        benchmark::DoNotOptimize(EmployerReportCsv(report));
    }
}
BENCHMARK(BM_EmployerReportCsv)->Unit(benchmark::kMillisecond);

// The same report over the whole year of 2026, the year the wage file covers.
void BM_EmployerReportCsvYear(benchmark::State& state) {
    const QString folder = firm().dir.path();
    for (auto _ : state) {
        const EmployerReport report =
            BuildEmployerReport(RecordFilesFor({folder}), QDate(2026, 1, 1), QDate(2026, 12, 31),
                                firm().rates, {}, QDate(2026, 12, 31));
        if (report.employees.size() != kRecords)
            state.SkipWithError("records missing from the report");
        benchmark::DoNotOptimize(EmployerReportCsv(report));
    }
}
BENCHMARK(BM_EmployerReportCsvYear)->Unit(benchmark::kMillisecond);

EmployerDetails benchEmployer() {
    EmployerDetails e;
    e.EIN = QStringLiteral("36-1234567");
    e.Name = QStringLiteral("Grace Chapel");
    e.Address = QStringLiteral("100 Main Street");
    e.City = QStringLiteral("Springfield");
    e.State = QStringLiteral("IL");
    e.ZIP = QStringLiteral("62701");
    e.KindOfEmployer = QStringLiteral("T");
    e.ContactName = QStringLiteral("Ann Treasurer");
    e.ContactPhone = QStringLiteral("2175550100");
    e.ContactEmail = QStringLiteral("ann@grace.example.org");
    e.BSOUserID = QStringLiteral("GRCE0001");
    return e;
}

// What `brenvik --w2 2026 FOLDER --efw2 OUT` computes: the folder's records,
// the year's wage statements and their checks, the wage file's bytes (an RW
// and an RO per employee, every stub with overtime).
void BM_Efw2File(benchmark::State& state) {
    const QString folder = firm().dir.path();
    const EmployerFileContents employer = std::optional(benchEmployer());
    for (auto _ : state) {
        const WageStatements statements =
            BuildWageStatements(RecordFilesFor({folder}), 2026, firm().rates, employer,
                                QStringLiteral("employer.ini"), QDate(2027, 1, 20));
        const auto file = Efw2FileBytes(statements);
        if (!file || statements.employees.size() != kRecords)
            state.SkipWithError("the wage file was refused");
        benchmark::DoNotOptimize(file);
    }
}
BENCHMARK(BM_Efw2File)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
