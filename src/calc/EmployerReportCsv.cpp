/*
 * Lays out a finished employer report as CSV: the tax figures arrive ready-made, and the code here
 * picks their order, labels and text forms. Rows are appended in sequence to one QString, which
 * CsvFileBytes turns into the returned bytes at the end. The amount columns of heading, employees
 * and totals come from the same table, kReportAmountColumns, so a column added there appears in
 * all three.
 */
#include "calc/EmployerReportCsv.h"

#include "records/CsvExport.h"
#include "records/TextForms.h"

namespace {

// Each column names its figure by a pointer to member, so the cells follow the table's order. The
// three leading cells must match the three fixed headings in EmployerReportCsv.
QStringList employeeRow(const EmployeeFigures& e) {
    QStringList row{e.name, e.socialSecurityNumber, QString::number(e.stubs)};
    for (const ReportColumn& column : kReportAmountColumns)
        row << FormatAmount(e.*column.figure);
    return row;
}

// Schedule B (Form 941) for a semiweekly schedule depositor: the employer,
// the quarter, each paycheck date's liability by month and day as the form's
// grid numbers them, the months' and the quarter's totals.
void appendScheduleB(QString& out, const EmployerReport& report, const QuarterLines& q) {
    out += QStringLiteral("\r\n");
    AppendCsvRow(out,
                 {QStringLiteral("Schedule B (Form 941)"),
                  QStringLiteral("Report of Tax Liability for Semiweekly Schedule Depositors")});
    AppendCsvRow(out, {QStringLiteral("Employer identification number (EIN)"),
                       report.employerIdentificationNumber});
    AppendCsvRow(out, {QStringLiteral("Name"), ScheduleBEmployerName(report)});
    AppendCsvRow(out, {QStringLiteral("Calendar year"), QString::number(report.from.year())});
    AppendCsvRow(out, {QStringLiteral("Quarter"), QString::number(q.quarter)});
    AppendCsvRow(out, {QStringLiteral("Paycheck date"), QStringLiteral("Month"),
                       QStringLiteral("Day"), QStringLiteral("Tax liability")});
    // Calendar number of the quarter's first month: quarter 3 gives 3 * 3 - 2 = 7, so an August
    // date is written as month 8 - 7 + 1 = 2.
    const int firstMonth = 3 * q.quarter - 2;
    for (const DayLiability& d : q.days)
        AppendCsvRow(out, {FormatDate(d.date), QString::number(d.date.month() - firstMonth + 1),
                           QString::number(d.date.day()), FormatAmount(d.liability)});
    // The two empty cells keep the amount in the fourth column, under "Tax liability". Months are
    // labelled from 1 but stored from 0.
    for (int m = 1; m <= 3; ++m)
        AppendCsvRow(out, {QStringLiteral("Tax liability for Month %1").arg(m),
                           {},
                           {},
                           FormatAmount(q.months[static_cast<std::size_t>(m - 1)])});
    // Taken from the worksheet, not added up from the rows above.
    AppendCsvRow(out, {QStringLiteral("Total liability for the quarter"),
                       {},
                       {},
                       FormatAmount(report.worksheet.totalAfterAdjustments)});
}

} // namespace

QByteArray EmployerReportCsv(const EmployerReport& report) {
    QString out;
    QStringList header{QStringLiteral("Employee"), QStringLiteral("Social Security Number"),
                       QStringLiteral("Stubs")};
    for (const ReportColumn& column : kReportAmountColumns)
        header << QString::fromLatin1(column.heading);
    AppendCsvRow(out, header);
    for (const EmployeeFigures& e : report.employees)
        AppendCsvRow(out, employeeRow(e));
    // The totals are held as an EmployeeFigures too, so the same function keeps them under the
    // right headings.
    AppendCsvRow(out, employeeRow(report.totals));
    out += QStringLiteral("\r\n");
    AppendCsvRow(out,
                 {QStringLiteral("Form 941 worksheet"),
                  QStringLiteral("%1 to %2").arg(FormatDate(report.from), FormatDate(report.to))});
    // Remarks go directly after their own line; the report's general notes wait until the whole
    // worksheet is written.
    for (const WorksheetLine& line : WorksheetLines(report)) {
        AppendCsvRow(out, {line.label, WorksheetFigure(line)});
        for (const QString& remark : line.remarks)
            AppendCsvRow(out, {QStringLiteral("Worksheet note"), remark});
    }
    for (const QString& note : report.notes)
        AppendCsvRow(out, {QStringLiteral("Note"), note});
    // Both are needed: the schedule must be asked for, and the report must have a quarter to
    // dereference.
    if (report.scheduleB && report.quarter)
        appendScheduleB(out, report, *report.quarter);
    return CsvFileBytes(out);
}
