#include "calc/EmployerReportCsv.h"

#include "records/CsvExport.h"
#include "records/TextForms.h"

namespace {

QStringList employeeRow(const EmployeeFigures& e) {
    QStringList row{e.name, e.socialSecurityNumber, QString::number(e.stubs)};
    for (const ReportColumn& column : kReportAmountColumns)
        row << FormatAmount(e.*column.figure);
    return row;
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
    AppendCsvRow(out, employeeRow(report.totals));
    out += QStringLiteral("\r\n");
    AppendCsvRow(out,
                 {QStringLiteral("Form 941 worksheet"),
                  QStringLiteral("%1 to %2").arg(FormatDate(report.from), FormatDate(report.to))});
    for (const WorksheetLine& line : WorksheetLines(report))
        AppendCsvRow(out, {line.label, FormatAmount(line.value)});
    if (const QString remark = WorksheetRemark(report); !remark.isEmpty())
        AppendCsvRow(out, {QStringLiteral("Worksheet note"), remark});
    for (const QString& note : report.notes)
        AppendCsvRow(out, {QStringLiteral("Note"), note});
    return CsvFileBytes(out);
}
