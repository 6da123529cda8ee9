// The paystub and summary printouts of a few rich records: each prints and
// previews the pages it printed before the printouts kept their sums to
// themselves, every time it runs, and leaves the record as it was.
//
// A change that is meant to change a page writes the pages anew with
// BRENVIK_WRITE_PAGES=1 in the environment; the diff of tests/data/pages then
// shows every line it changed.

#include "PageLines.h"
#include "PageRecord.h"
#include "PrintoutCases.h"
#include "printing/PrintPaystub.h"
#include "printing/PrintPreview.h"
#include "printing/PrintSummary.h"
#include "printing/QtPage.h"

#include <QFile>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

std::expected<PrintJob, QString> JobOf(const PrintoutCase& c, const Module1& record,
                                       const RateValues& rates) {
    const auto text = [](const char* t) { return QString::fromUtf8(t); };
    if (c.summary)
        return SummaryPrintJob(record, rates, {c.all, text(c.start), text(c.end)},
                               PrintoutCaseToday());
    PaystubShown shown = StoredPaystubShown(record, c.stub);
    if (c.range)
        shown.range = text(c.range);
    if (c.hourly >= 0)
        shown.hourly = c.hourly == 1;
    return PaystubPrintJob(record, rates, c.stub, shown, text(c.copies), PrintoutCaseToday());
}

QString PagesBefore(const PrintoutCase& c) {
    QFile file(PagesFileOf(c));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

void WritePages(const PrintoutCase& c, const QString& pages) {
    QFile file(PagesFileOf(c));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(pages.toUtf8());
}

// The first line where the pages differ from the pages before, if any.
void ExpectPagesBefore(const QString& pages, const PrintoutCase& c) {
    const QStringList now = pages.split(u'\n');
    const QStringList before = PagesBefore(c).split(u'\n');
    for (qsizetype i = 0; i < std::max(now.size(), before.size()); ++i)
        if (now.value(i) != before.value(i)) {
            ADD_FAILURE() << c.name << " line " << i + 1 << " is\n"
                          << now.value(i).toStdString() << "\nand was\n"
                          << before.value(i).toStdString();
            return;
        }
}

// Where two record states differ, for the failure message.
QString FirstDifference(const Module1& a, const Module1& b) {
    for (int c = 0; c < kHeaderCells; ++c)
        if (a.EmployeeInfo[c] != b.EmployeeInfo[c] || a.PrintHeader[c] != b.PrintHeader[c])
            return QStringLiteral("header cell %1").arg(c);
    for (int f = 0; f < kFieldCount; ++f)
        for (int n = 0; n < kStubSlots; ++n)
            if (a.stub(f, n) != b.stub(f, n))
                return QStringLiteral("field %1 of stub %2: %3, was %4")
                    .arg(f)
                    .arg(n)
                    .arg(a.stub(f, n), b.stub(f, n));
    return QStringLiteral("a counter, a flag, the path or the file on disk");
}

// The pages the print preview draws for the job, each time it draws them, as
// a recording page keeps them; the preview's own page count beside them.
struct Previewed {
    std::vector<RecordingPage> pages;
    int shown = 0;
};

Previewed PreviewTwice(const PrintJob& job) {
    Previewed previewed;
    PreviewRequest request{job, PrintTarget{}, QStringLiteral("Print"), nullptr, nullptr, nullptr};
    request.job.printout = [&](TextPage& page) {
        previewed.pages.emplace_back();
        if (auto drawn = job.printout(previewed.pages.back()); !drawn)
            return drawn;
        return job.printout(page);
    };
    auto printer = PreviewPrinterFor(request.target);
    EXPECT_TRUE(printer);
    PrintPreview preview(request, std::move(*printer));
    for (int look = 0; look < 2; ++look)
        EXPECT_TRUE(preview.drawPages());
    previewed.shown = preview.findChild<QPrintPreviewWidget*>()->pageCount();
    return previewed;
}

TEST(PrintoutPages, EachPrintoutGivesItsPagesEveryTimeAndChangesNothing) {
    const bool write = qEnvironmentVariableIsSet("BRENVIK_WRITE_PAGES");
    const RateValues rates = PrintoutCaseRates();
    for (const PrintoutCase& c : kPrintoutCases) {
        SCOPED_TRACE(c.name);
        const auto record = PrintoutCaseRecord(c);
        const Module1 before = *record;
        const auto job = JobOf(c, *record, rates);
        ASSERT_TRUE(job) << job.error().toStdString();
        RecordingPage first, second;
        ASSERT_TRUE(job->printout(first));
        const Previewed previewed = PreviewTwice(*job);
        ASSERT_TRUE(job->printout(second));
        EXPECT_TRUE(*record == before) << FirstDifference(*record, before).toStdString();
        if (write)
            WritePages(c, DescribePages(first));
        ExpectPagesBefore(DescribePages(first), c);
        ExpectPagesBefore(DescribePages(second), c);
        ASSERT_EQ(previewed.pages.size(), 2u);
        for (const RecordingPage& shown : previewed.pages)
            ExpectPagesBefore(DescribePages(shown), c);
        EXPECT_EQ(previewed.shown, first.documentsBegun());
    }
}

// A stub's printout and the summary of the same record, in either order,
// give their own pages: neither leaves anything behind for the other.
TEST(PrintoutPages, APaystubAndASummaryOfOneRecordDoNotMeet) {
    const RateValues rates = PrintoutCaseRates();
    const PrintoutCase& stub = kPrintoutCases[1];
    const PrintoutCase& summary = kPrintoutCases[10];
    ASSERT_STREQ(stub.record, summary.record);
    const auto record = PrintoutCaseRecord(stub);
    for (const PrintoutCase* c : {&stub, &summary, &stub, &summary}) {
        RecordingPage page;
        ASSERT_TRUE(RunJobOn(JobOf(*c, *record, rates), page));
        ExpectPagesBefore(DescribePages(page), *c);
    }
}

} // namespace
