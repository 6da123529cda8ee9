#include "printing/PrintSummary.h"

#include "calc/Totals.h"
#include "calc/WageSplit.h"
#include "printing/PrintoutLines.h"
#include "records/HeaderFields.h"
#include "records/StubFields.h"
#include "records/TextForms.h"

#include <array>
#include <optional>
#include <vector>

namespace {

// The hours lines of the summary are the fields the field table sums as hours.
consteval bool hoursLinesAreTheTablesHoursSums() {
    std::size_t summed = 0;
    for (const StubFieldRow& row : kStubFields)
        summed += row.summary == SummarySum::Hours ? 1 : 0;
    for (const LabeledField& line : kSummaryHoursLines)
        if (StubFieldOf(line.field).summary != SummarySum::Hours)
            return false;
    return summed == kSummaryHoursLines.size();
}
static_assert(hoursLinesAreTheTablesHoursSums());

// What the page prints beside the stubs' own texts: the money and hours
// totals as the totals column would hold them, and the two wage sums.
struct SummaryTotals {
    StubTotals totals;
    Currency socialSecurityWages;
    Currency medicareWages;
};

// A stub text with a colon anywhere counts as hours in a money total. Hours
// totals are added in full precision and turned into h:mm once, so the
// minutes of many stubs are not lost to rounding at every step (26 stubs of
// 3:05 make 80:10).
SummaryTotals sumSelected(const Module1& state, const RateValues& rates,
                          const std::vector<int>& selected) {
    SummaryTotals sums;
    sums.totals = TotalsOf(state, kSummaryMoneyFields, selected, TotalReading::AmountsOrHours);
    for (const LabeledField& line : kSummaryHoursLines) {
        if (selected.empty())
            continue;
        Exact sum;
        for (int j : selected)
            sum += HoursToDecimal(state.stub(line.field, j));
        sums.totals[line.field] = GeneralNumberText(sum);
    }
    const WageSplitTable split = sscalc(state, rates);
    for (int j : selected) {
        sums.medicareWages += split[SplitMedicareWages][j];
        sums.socialSecurityWages += split[SplitSocialSecurityWages][j];
    }
    return sums;
}

struct DateRange {
    QDate start, end;
};

// A record of more stubs than a record holds cannot be summed.
std::optional<QString> tooManyStubs(const Module1& record) {
    if (record.StubCount >= 0 && record.StubCount <= kMaxStubs)
        return std::nullopt;
    return QStringLiteral("The record holds %1 stubs; a record holds at most 60.")
        .arg(record.StubCount);
}

std::vector<int> selectStubs(const Module1& state, int count, const std::optional<DateRange>& range,
                             QDate today) {
    std::vector<int> selected;
    for (int j = 1; j <= count; ++j) {
        if (range) {
            // A stub without a paycheck date lies in no range.
            const auto paid = RecognizeDate(state.stub(Paydate, j), today);
            if (!paid || *paid < range->start || *paid > range->end)
                continue;
        }
        selected.push_back(j);
    }
    return selected;
}

void printPage(const Module1& state, int count, const SummaryRange& range,
               const SummaryTotals& sums, TextPage& page) {
    const auto total = [&](int f) -> const QString& { return sums.totals[f]; };
    page.setUnit(TextPage::Unit::Inches);
    page.setFontName(QStringLiteral("Courier New"));
    page.setFontSize(10);
    page.setVerticalPosition(2.0);
    for (HeaderCell cell : kSummaryAddressCells)
        page.print({Tab{15}, state.PrintHeader[cell]}, LineEnd::End);
    page.print({}, LineEnd::End);
    page.print({Tab{15}, "Summary for ", state.EmployeeInfo[HeaderName], " "}, LineEnd::Open);
    if (range.all) {
        page.print({"including all stubs from file"}, LineEnd::End);
        page.print({Tab{15}, state.RecordPath}, LineEnd::End);
    } else {
        page.print({range.start, " to ", range.end}, LineEnd::End);
    }
    page.print({}, LineEnd::End);
    page.print({}, LineEnd::End);

    const auto moneyLine = [&](const char* label, int field) {
        page.print({Tab{20}, label, FillAmountCell(total(field))}, LineEnd::End);
    };
    moneyLine(kGrossSalaryLabel, SalAmount);
    moneyLine(kHousingAllowanceLabel, HAllowed);
    for (const LabeledField& tax : kTaxLines)
        moneyLine(tax.label, tax.field);
    for (auto w = kWithholdings.rbegin(); w != kWithholdings.rend(); ++w) {
        // A record without stubs has no last stub to take labels from.
        const QString label = count > 0 ? state.stub(w->label, count) : QString();
        page.print({RightAlignedTab(label, 45), label, FillAmountCell(total(w->amount))},
                   LineEnd::End);
    }
    moneyLine(kNetSalaryPaidLabel, NetCheck);
    page.print({}, LineEnd::End);
    for (const LabeledField& line : kSummaryHoursLines)
        page.print({Tab{20}, line.label, FormatHours(total(line.field))}, LineEnd::End);

    if (sums.socialSecurityWages > Currency()) {
        page.print({}, LineEnd::End);
        page.print({Tab{20}, kTaxableSocialSecurityWagesLabel,
                    FormatAmount(sums.socialSecurityWages.toExact())},
                   LineEnd::End);
    }
    if (sums.medicareWages > Currency()) {
        page.print({}, LineEnd::End);
        page.print({Tab{20}, kAdditionalMedicareLabel, FormatAmount(sums.medicareWages.toExact())},
                   LineEnd::End);
    }
    page.endDocument();
}

// The stubs are selected and summed from the record as it stands when the
// job runs.
std::expected<void, QString> printSummary(const Module1& record, const RateValues& rates,
                                          const SummaryRange& range,
                                          const std::optional<DateRange>& dates, QDate today,
                                          TextPage& page) {
    if (auto refused = tooManyStubs(record))
        return std::unexpected(*refused);
    const int count = record.StubCount;
    const SummaryTotals sums = sumSelected(record, rates, selectStubs(record, count, dates, today));
    printPage(record, count, range, sums, page);
    if (!page.failure().isEmpty())
        return std::unexpected(page.failure());
    return {};
}

} // namespace

std::expected<PrintJob, QString> SummaryPrintJob(const Module1& record, const RateValues& rates,
                                                 const SummaryRange& range, QDate today) {
    std::optional<DateRange> dates;
    if (!range.all) {
        const auto start = RecognizeDate(range.start, today);
        const auto end = RecognizeDate(range.end, today);
        if (!start || !end)
            return std::unexpected(QStringLiteral("That wasn't a valid date entry!"));
        dates = DateRange{*start, *end};
    }
    if (auto refused = tooManyStubs(record))
        return std::unexpected(*refused);
    return PrintJob{record.EmployeeInfo[HeaderName],
                    SummaryPdfTitle(range.all, range.start, range.end, today),
                    [&record, &rates, range, dates, today](TextPage& page) {
                        return printSummary(record, rates, range, dates, today, page);
                    }};
}
