/*
 * Lays out a paystub on a text page and wraps it in a job that prints the wanted number of copies.
 * PaystubPrintJob checks the stub and the copies; its job runs printCopies, which sums the year to
 * date and draws each copy with a PaystubPage of its own. A copy is drawn from the top down,
 * except that the leave block goes back up to a mark taken after the hours line. The job reads the
 * record and the rates by reference when it runs, so both must outlive it.
 */
#include "printing/PrintPaystub.h"

#include "calc/PaystubEntries.h"
#include "calc/Totals.h"
#include "printing/PrintoutLines.h"
#include "records/HeaderFields.h"
#include "records/StubFields.h"
#include "records/TextForms.h"

#include <array>

namespace {

const QString kSeparator = QStringLiteral("                          ----------");

// The Social Security number as the employee's copy shows it: "XXX-XX-" and
// the last four digits, as payroll practice and wage-statement laws ask. A
// number with fewer digits shows those it has; a text without digits ("applied
// for") shows as typed, since it gives nothing away; an empty one stays empty.
QString lastFourOfSsn(const QString& number) {
    // Only the digits 0 to 9 count, so dashes and spaces do not matter: "000-12-3456" gives
    // "XXX-XX-3456", and "12" gives "XXX-XX-12".
    QString digits;
    for (QChar c : number)
        if (c >= u'0' && c <= u'9')
            digits += c;
    if (digits.isEmpty())
        return number.trimmed();
    return QStringLiteral("XXX-XX-") + digits.right(4);
}

// One copy of the stub, used for a single print(). It keeps references to nearly all it is given,
// the range text inside the PaystubShown included, so those objects must live until print()
// returns.
class PaystubPage {
public:
    PaystubPage(const Module1& state, const RateValues& rates, int stub, const StubTotals& totals,
                const PaystubShown& shown, const QStringList& employerAddress, TextPage& page)
        : state_(state), rates_(rates), stub_(stub), totals_(totals), range_(shown.range),
          hourly_(shown.hourly), employerAddress_(employerAddress), page_(page) {}

    void print() {
        printAddress();
        printHeading();
        const double wholeInchMark = printHoursLine();
        printMoneyLines();
        printLeaveBlock(wholeInchMark);
        page_.endDocument();
    }

private:
    const QString& field(int f) const { return state_.stub(f, stub_); }
    const QString& total(int f) const { return totals_[f]; }
    // The record holds its figures as text. Amounts are read with number() and fields of hours
    // with hours(), which turns 7:30 into 7.5; a field read with the wrong one would give a wrong
    // sum.
    Exact number(int f) const { return LenientNumber(field(f)); }
    Exact hours(int f) const { return HoursToDecimal(field(f)); }

    // A money line: label, the amount cell, the year-to-date total ending in column 49.
    void moneyLineWithTotal(const QString& label, const QString& amount, int totalField) {
        // The line stays open until the total is printed, so that all three parts share it. A
        // total of 8 characters starts at column 42 and so ends in column 49.
        page_.print({label}, LineEnd::Open);
        cell_ = FillAmountCell(amount);
        page_.print({cell_}, LineEnd::Open);
        page_.print({RightAlignedTab(total(totalField), 50), total(totalField)}, LineEnd::End);
    }

    void printAddress() {
        page_.setFontName(QStringLiteral("Courier New"));
        page_.setFontSize(12);
        // The unit must be set before the first position, since 2.15 and the later positions are
        // in inches.
        page_.setUnit(TextPage::Unit::Inches);
        page_.setVerticalPosition(2.15);
        for (HeaderCell cell : kPaystubAddressCells)
            page_.print({Tab{9}, state_.EmployeeInfo[cell]}, LineEnd::End);
    }

    void printHeading() {
        const auto& info = state_.EmployeeInfo;
        page_.setFontSize(10);
        // A fixed height, so the heading does not move with the address above it. The lines after
        // it follow one another: an employer address or a range of dates pushes the hours line,
        // and the mark taken there, further down.
        page_.setVerticalPosition(3.75);
        page_.print(
            {Tab{20}, rates_.TxtCompany + QStringLiteral(" Paystub for date ") + field(Paydate)},
            LineEnd::End);
        for (const QString& line : employerAddress_)
            page_.print({Tab{20}, line}, LineEnd::End);
        if (!range_.isEmpty())
            page_.print({Tab{20}, QStringLiteral("Dates covered by this stub - ") + range_},
                        LineEnd::End);
        page_.print({Tab{20}, QStringLiteral("Employee: ") + info[HeaderName] +
                                  QStringLiteral("   SS# ") + lastFourOfSsn(info[HeaderSocSec]) +
                                  QStringLiteral("  Hire Date ") + info[HeaderDateHired]},
                    LineEnd::End);
        page_.print({}, LineEnd::End);
    }

    // The hours line and "YTD"; gives the whole-inch mark taken right after them.
    double printHoursLine() {
        cell_ = FillAmountCell(QString());
        page_.print({Tab{15}, "  Hours Worked - ", field(HoursWorked)}, LineEnd::Open);
        // For an hourly employee the rate ends the hours line and "YTD" falls on the next one;
        // otherwise "YTD" ends the hours line itself.
        if (hourly_)
            page_.print({"  Salary Rate ", field(SalRate)}, LineEnd::End);
        page_.print({Tab{45}, "YTD"}, LineEnd::End);
        // Read back in single precision, as the mark has always been taken.
        const float position = static_cast<float>(page_.verticalPosition());
        // The mark can lie above or below the true position: 5.2 and 4.8 inches both give 5. A
        // position that does not fit 16 bits gives 0.
        return RoundToInt16(position).value_or(0);
    }

    void printMoneyLines() {
        moneyLineWithTotal(QString::fromLatin1(kGrossSalaryLabel), field(SalAmount), SalAmount);
        // The year's total decides whether a tax is shown, not this stub's amount, so a tax
        // withheld earlier in the year keeps its line and total on a stub that withholds none.
        for (const LabeledField& tax : kTaxLines)
            if (!LenientNumber(total(tax.field)).isZero())
                moneyLineWithTotal(QLatin1String(tax.label), FormatAmount(number(tax.field)),
                                   tax.field);
        for (const Withholding& w : kWithholdings) {
            if (LenientNumber(total(w.amount)).isZero())
                continue;
            // The label is the stub's own text, set to end in column 24, with a space between it
            // and the amount.
            page_.print({RightAlignedTab(field(w.label), 25), field(w.label)}, LineEnd::Open);
            cell_ = FillAmountCell(FormatAmount(number(w.amount)));
            page_.print({" ", cell_}, LineEnd::Open);
            page_.print({RightAlignedTab(total(w.amount), 50), total(w.amount)}, LineEnd::End);
        }
        page_.print({kSeparator}, LineEnd::End);

        // The deductions are worked back from the net check, not added up from the lines above.
        // With a salary of 2000.00, a housing allowance of 500.00 and a net check of 2100.00 they
        // are 400.00; the net salary below is then 1600.00, and the allowance brings it back to
        // 2100.00.
        cell_ =
            FillAmountCell(FormatAmount(number(SalAmount) + number(HAllowed) - number(NetCheck)));
        if (LenientNumber(cell_).sign() > 0) {
            page_.print({kDeductionsTotaledLabel, cell_}, LineEnd::End);
            page_.print({kSeparator}, LineEnd::End);
        }
        // The net salary is taken from the deductions as the cell holds them,
        // cut to 10 characters or not, printed or not.
        cell_ = FillAmountCell(FormatAmount(number(SalAmount) - LenientNumber(cell_)));
        // Without a housing allowance the net salary would only repeat the net check, so it is
        // shown just when the year has an allowance.
        if (!LenientNumber(total(HAllowed)).isZero()) {
            page_.print({kNetSalaryLabel, cell_}, LineEnd::End);
            moneyLineWithTotal(QLatin1String(kHousingAllowanceLabel),
                               FormatAmount(number(HAllowed)), HAllowed);
            page_.print({kSeparator}, LineEnd::End);
        }
        page_.print({kNetCheckLabel}, LineEnd::Open);
        // The net check is printed from the stored text, without passing through FormatAmount like
        // the figures worked out above.
        cell_ = FillAmountCell(field(NetCheck));
        page_.print({cell_}, LineEnd::End);
    }

    // The leave block beside the money lines, from one line below the whole-inch
    // mark. Hours are read with their minutes, so 0:30 of leave counts.
    void printLeaveBlock(double wholeInchMark) {
        // The block starts at column 55, clear of the totals that end in column 49, so it can
        // share the height of the money lines. It is drawn last because it moves the position back
        // up the page.
        if ((hours(PrevHours) + hours(VacEarned)).sign() > 0) {
            page_.setVerticalPosition(wholeInchMark);
            page_.print({}, LineEnd::End);
            // Paid hours are those worked, taken as leave and taken as holiday: 64:00, 8:00 and
            // 8:00 make 80.
            const QString totalHours =
                FormatAmount(hours(HoursWorked) + hours(VacUsed) + hours(Holiday));
            const std::array<std::pair<QString, QString>, 8> lines = {{
                {kLeaveAtPeriodStartLabel, field(PrevHours)},
                {kLeaveEarnedLabel, field(VacEarned)},
                {kLeaveUsedLabel, field(VacUsed)},
                {kHolidayUsedLabel, field(Holiday)},
                {kTotalSalaryHoursLabel, totalHours},
                {kLeaveRemainingLabel, field(VacLeft)},
                {kLeaveMaximumLabel, field(VacMax)},
                {kNominalHoursLabel, field(AssignedHours)},
            }};
            for (const auto& [label, value] : lines)
                page_.print({Tab{55}, label, value}, LineEnd::End);
        } else if (!hours(Holiday).isZero()) {
            page_.setVerticalPosition(wholeInchMark);
            page_.print({}, LineEnd::End);
            page_.print({Tab{55}, kHolidayUsedLabel, field(Holiday)}, LineEnd::End);
            page_.print({Tab{55}, kTotalSalaryHoursLabel,
                         FormatAmount(hours(HoursWorked) + hours(Holiday))},
                        LineEnd::End);
        }
    }

    const Module1& state_;
    const RateValues& rates_;
    const int stub_;
    const StubTotals& totals_;
    const QString& range_;
    const bool hourly_;
    const QStringList& employerAddress_;
    TextPage& page_;
    // The amount cell filled last. printMoneyLines reads the deductions back from it to get the
    // net salary, so nothing may refill it between those two steps.
    QString cell_;
};

// The year to date is summed once for all copies, from the record as it
// stands when the job runs.
std::expected<void, QString> printCopies(const Module1& record, const RateValues& rates, int stub,
                                         const PaystubShown& shown,
                                         const QStringList& employerAddress, int copies,
                                         TextPage& page) {
    // The sum runs through the printed stub, so reprinting an earlier one leaves later stubs out
    // of its totals.
    const StubTotals yearToDate =
        TotalsOf(record, kYearToDateFields, StubsThrough(stub), TotalReading::Amounts);
    // A count of zero or less prints nothing and still succeeds.
    for (int copy = 1; copy <= copies; ++copy) {
        PaystubPage(record, rates, stub, yearToDate, shown, employerAddress, page).print();
        // Checked after each copy, so a failure stops the copies that remain.
        if (!page.failure().isEmpty())
            return std::unexpected(page.failure());
    }
    return {};
}

} // namespace

PaystubShown StoredPaystubShown(const Module1& record, int stub) {
    return {record.stub(Range, stub),
            BasisFromCode(record.stub(SalaryBasis, stub)) == Basis::Hourly};
}

std::expected<PrintJob, QString> PaystubPrintJob(const Module1& record, const RateValues& rates,
                                                 int stub, const PaystubShown& shown,
                                                 const QString& copiesText, QDate today,
                                                 const QStringList& employerAddress) {
    // Stub 0 is accepted, as is kMaxStubs itself. The check comes before the stub number is used
    // to read the record.
    if (stub < 0 || stub > kMaxStubs)
        return std::unexpected(QStringLiteral("There is no stub %1 to print.").arg(stub));
    // The count must fit 16 bits once rounded: 40000 is refused.
    const std::optional<std::int16_t> copies = RoundToInt16(LenientNumber(copiesText));
    if (!copies)
        return std::unexpected(QStringLiteral("Number of copies is out of range."));
    // The name and the title are taken now, the figures only when the job runs. What is shown and
    // the employer's address are copied into the job, so the caller need not keep them.
    return PrintJob{
        record.EmployeeInfo[HeaderName], PaystubPdfTitle(record.stub(Paydate, stub), today),
        [&record, &rates, stub, shown, employerAddress, count = int(*copies)](TextPage& page) {
            return printCopies(record, rates, stub, shown, employerAddress, count, page);
        }};
}
