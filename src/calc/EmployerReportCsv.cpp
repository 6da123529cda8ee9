#include "calc/EmployerReportCsv.h"

#include "records/TextForms.h"

namespace {

QString quoted(const QString& cell) {
    if (!cell.contains(u',') && !cell.contains(u'"') && !cell.contains(u'\r') &&
        !cell.contains(u'\n'))
        return cell;
    return u'"' + QString(cell).replace(u"\""_qs, u"\"\""_qs) + u'"';
}

void appendRow(QString& out, const QStringList& cells) {
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += u',';
        out += quoted(cells[i]);
    }
    out += QStringLiteral("\r\n");
}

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
    appendRow(out, header);
    for (const EmployeeFigures& e : report.employees)
        appendRow(out, employeeRow(e));
    appendRow(out, employeeRow(report.totals));
    out += QStringLiteral("\r\n");
    appendRow(out,
              {QStringLiteral("Form 941 worksheet"),
               QStringLiteral("%1 to %2").arg(FormatDate(report.from), FormatDate(report.to))});
    for (const WorksheetLine& line : WorksheetLines(report))
        appendRow(out, {line.label, FormatAmount(line.value)});
    for (const QString& note : report.notes)
        appendRow(out, {QStringLiteral("Note"), note});
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}
