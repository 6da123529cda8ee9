// One paystub (stub 60 of a 60-stub record) rendered to a PDF file by the
// printing layer's Qt page, against the smallest QPdfWriter program that puts
// the same lines of text, in the same fonts, on a page of the same size; and
// the W-2 copies of 500 employees as a PDF, for the figure of how long the
// W-2 window shows its progress bar.

#include "BenchRecord.h"
#include "printing/LinkedPrinter.h"
#include "printing/PrintPaystub.h"
#include "printing/PrintW2Copies.h"
#include "printing/QtPage.h"
#include "printing/RecordingPage.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

struct Paystub {
    Module1 record = SixtyStubRecord();
    RateValues rates;

    Paystub() { rates.TxtCompany = QStringLiteral("Acme Farms"); }
    std::expected<void, QString> print(TextPage& page) {
        const auto job =
            PaystubPrintJob(record, rates, kMaxStubs, StoredPaystubShown(record, kMaxStubs),
                            QStringLiteral("1"), QDate(2026, 12, 31));
        if (!job)
            return std::unexpected(job.error());
        return job->printout(page);
    }
};

void BM_PaystubPdf(benchmark::State& state) {
    Paystub stub;
    const PrintTarget target = PdfPrintTarget(folder().filePath(QStringLiteral("paystub.pdf")));
    for (auto _ : state) {
        const auto printed = LinkedPrinter().run(target, QStringLiteral("Brenvik paystub"),
                                                 [&](TextPage& page) { return stub.print(page); });
        if (!printed)
            state.SkipWithError(qPrintable(printed.error()));
    }
}
BENCHMARK(BM_PaystubPdf)->Unit(benchmark::kMillisecond);

// The lines of the paystub as the recording page saw them: each with the
// top and the font of its first text.
struct Line {
    QString text;
    double top;
    PageFont font;
};

std::vector<Line> PaystubLines() {
    Paystub stub;
    RecordingPage page;
    if (!stub.print(page))
        qFatal("the paystub could not be printed");
    const QStringList lines = page.lines(0);
    std::map<int, PlacedText> first;
    for (const PlacedText& t : page.texts(0))
        first.try_emplace(t.row, t);
    std::vector<Line> out;
    for (const auto& [row, t] : first)
        out.push_back({lines[row], t.top, t.font});
    return out;
}

void BM_MinimalPdf(benchmark::State& state) {
    const std::vector<Line> lines = PaystubLines();
    const QString path = folder().filePath(QStringLiteral("minimal.pdf"));
    const double m = kPdfMarginInches;
    for (auto _ : state) {
        QPdfWriter pdf(path);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(m, m, m, m), QPageLayout::Inch));
        QPainter painter(&pdf);
        for (const Line& line : lines) {
            QFont font(line.font.name);
            font.setPointSizeF(line.font.points);
            painter.setFont(font);
            const double ascent = QFontMetricsF(font, &pdf).ascent();
            painter.drawText(QPointF(0, line.top * pdf.logicalDpiY() + ascent), line.text);
        }
        if (!painter.end())
            state.SkipWithError("the PDF could not be written");
    }
}
BENCHMARK(BM_MinimalPdf)->Unit(benchmark::kMillisecond);

// The year's wage statements of a firm of 500 employees, each with every
// box the copies fill: name and address in parts, boxes 1 to 6, box 12 TT,
// box 14a, the state line.
WageStatements fiveHundredStatements() {
    WageStatements s;
    s.year = 2026;
    EmployerDetails e;
    e.EIN = QStringLiteral("36-1234567");
    e.Name = QStringLiteral("Grace Chapel");
    e.Address = QStringLiteral("100 Main Street");
    e.City = QStringLiteral("Springfield");
    e.State = QStringLiteral("IL");
    e.ZIP = QStringLiteral("62701");
    e.StateID = QStringLiteral("1234-5678");
    s.employer = e;
    for (int n = 0; n < 500; ++n) {
        W2Statement w;
        w.employee = QStringLiteral("Employee %1 Smith").arg(n, 3, 10, QChar(u'0'));
        w.ssnDigits = QStringLiteral("123%1").arg(n, 6, 10, QChar(u'0'));
        w.name = {QStringLiteral("Employee"), QString::number(n), QStringLiteral("Smith"), {}};
        w.street = QStringLiteral("%1 Oak Lane").arg(n + 1);
        w.place = {
            QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62701"), {}};
        w.box1 = w.box3 = w.box5 = w.box16 = Exact::ratio(5000000 + n * 137, 100);
        w.box2 = w.box17 = Exact::ratio(500000 + n, 100);
        w.box4 = Exact::ratio(310000 + n, 100);
        w.box6 = Exact::ratio(72500 + n, 100);
        w.box12TT = Exact::ratio(4000, 100);
        w.box14Housing = n % 10 == 0 ? Exact::ratio(1200000, 100) : Exact();
        w.hasSocialSecurityAndMedicare = w.hasStateLine = true;
        w.box15State = e.State;
        w.box15StateID = e.StateID;
        s.employees.push_back(w);
        s.totals.forms++;
    }
    return s;
}

// What Save PDF . . . of the W-2 window writes for them: 751 pages.
void BM_W2CopiesPdf(benchmark::State& state) {
    const WageStatements statements = fiveHundredStatements();
    const PrintTarget target = PdfPrintTarget(folder().filePath(QStringLiteral("copies.pdf")));
    for (auto _ : state) {
        const auto job = W2CopiesPrintJob(statements);
        const auto printed = LinkedPrinter().run(target, job->jobName(), job->printout);
        if (!printed)
            state.SkipWithError(qPrintable(printed.error()));
    }
}
BENCHMARK(BM_W2CopiesPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
