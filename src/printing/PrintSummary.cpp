#include "printing/PrintSummary.h"

#include "calc/Totals.h"
#include "calc/WageSplit.h"
#include "printing/PrintoutLines.h"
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

// A stub text with a colon anywhere counts as hours.
void sumMoney(Module1& state, const std::vector<int>& selected) {
    SumIntoTotals(state, kSummaryMoneyFields, selected, TotalReading::AmountsOrHours);
}

// Hours totals are added in full precision and turned into h:mm once, so the
// minutes of many stubs are not lost to rounding at every step (26 stubs of
// 3:05 make 80:10).
void sumHours(Module1& state, const std::vector<int>& selected) {
    for (const LabeledField& line : kSummaryHoursLines) {
        QString& total = state.stub(line.field, 0);
        total.clear();
        if (selected.empty())
            continue;
        Exact sum;
        for (int j : selected)
            sum += HoursToDecimal(state.stub(line.field, j));
        total = GeneralNumberText(sum);
    }
}

void sumWages(Module1& state, const std::vector<int>& selected) {
    auto& split = state.WageSplit;
    for (int j : selected) {
        split[SplitMedicareWages][0] += split[SplitMedicareWages][j];
        split[SplitSocialSecurityWages][0] += split[SplitSocialSecurityWages][j];
    }
}

struct DateRange {
    QDate start, end;
};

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

void printPage(const Module1& state, int count, bool selectAll, const QString& startText,
               const QString& endText, TextPage& page) {
    const auto total = [&](int f) -> const QString& { return state.stub(f, 0); };
    page.setUnit(TextPage::Unit::Inches);
    page.setFontName(QStringLiteral("Courier New"));
    page.setFontSize(10);
    page.setVerticalPosition(2.0);
    for (int c = 0; c < 4; ++c)
        page.print({Tab{15}, state.PrintHeader[c]}, LineEnd::End);
    page.print({}, LineEnd::End);
    page.print({Tab{15}, "Summary for ", state.EmployeeInfo[0], " "}, LineEnd::Open);
    if (selectAll) {
        page.print({"including all stubs from file"}, LineEnd::End);
        page.print({Tab{15}, state.RecordPath}, LineEnd::End);
    } else {
        page.print({startText, " to ", endText}, LineEnd::End);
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

    const auto& split = state.WageSplit;
    if (split[SplitSocialSecurityWages][0] > Currency()) {
        page.print({}, LineEnd::End);
        page.print({Tab{20}, kTaxableSocialSecurityWagesLabel,
                    FormatAmount(split[SplitSocialSecurityWages][0].toExact())},
                   LineEnd::End);
    }
    if (split[SplitMedicareWages][0] > Currency()) {
        page.print({}, LineEnd::End);
        page.print({Tab{20}, kAdditionalMedicareLabel,
                    FormatAmount(split[SplitMedicareWages][0].toExact())},
                   LineEnd::End);
    }
    page.endDocument();
}

} // namespace

std::expected<void, QString> PrintSummary(Module1& state, const RateValues& rates, bool selectAll,
                                          const QString& startText, const QString& endText,
                                          QDate today, TextPage& page) {
    std::optional<DateRange> range;
    if (!selectAll) {
        const auto start = RecognizeDate(startText, today);
        const auto end = RecognizeDate(endText, today);
        if (!start || !end)
            return std::unexpected(QStringLiteral("That wasn't a valid date entry!"));
        range = DateRange{*start, *end};
    }
    if (state.StubCount < 0 || state.StubCount > kMaxStubs)
        return std::unexpected(
            QStringLiteral("The record holds %1 stubs; a record holds at most 60.")
                .arg(state.StubCount));

    sscalc(state, rates);
    const int count = state.StubCount;
    const std::vector<int> selected = selectStubs(state, count, range, today);
    sumMoney(state, selected);
    sumHours(state, selected);
    sumWages(state, selected);
    printPage(state, count, selectAll, startText, endText, page);
    if (!page.failure().isEmpty())
        return std::unexpected(page.failure());
    return {};
}
