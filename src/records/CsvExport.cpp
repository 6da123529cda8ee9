#include "CsvExport.h"

#include "TextForms.h"

#include <algorithm>
#include <array>

namespace {

// Column names of the stub fields 1 to 33, in field order.
constexpr std::array<const char*, 33> kFieldColumns = {
    "Other Withholding 3 Amount",
    "Other Withholding 3 For",
    "Other Withholding 2 Amount",
    "Other Withholding 2 For",
    "Other Withholding 1 Amount",
    "Other Withholding 1 For",
    "State Tax",
    "Federal Tax",
    "Medicare Withheld",
    "Social Security Withheld",
    "Housing Allowed",
    "Gross Salary",
    "Hours Worked",
    "Leave at Period Start",
    "Holiday Hours Used",
    "Maximum Leave Hours",
    "Leave Allotted per Period",
    "Leave Hours Earned",
    "Leave Hours Used",
    "Leave Hours Available",
    "Assigned Hours per Week",
    "Housing",
    "Salary Rate",
    "Paycheck Date",
    "Hire Date",
    "Stub Social Security Number",
    "Stub Employee Name",
    "Salary Basis",
    "Overtime Hours",
    "Net Check",
    "Other Withholding 4 Amount",
    "Other Withholding 4 For",
    "Work Days Covered",
};

bool isHoursField(int field) {
    return std::find(kHoursFields.begin(), kHoursFields.end(), field) != kHoursFields.end();
}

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

QString decimalHours(const QString& hoursText) {
    return hoursText.isEmpty() ? QString() : GeneralNumberText(HoursToDecimal(hoursText));
}

} // namespace

QStringList CsvColumnNames() {
    QStringList names{QStringLiteral("Stub")};
    for (int field = 1; field <= kLastDataField; ++field) {
        const QString name = QString::fromLatin1(kFieldColumns[field - 1]);
        names << name;
        if (isHoursField(field))
            names << name + QStringLiteral(" (decimal)");
    }
    names << QStringLiteral("Employee Name") << QStringLiteral("Social Security Number");
    return names;
}

QByteArray ExportStubsCsv(const Module1& record) {
    QString out;
    appendRow(out, CsvColumnNames());
    for (int n = 1; n <= record.StubCount; ++n) {
        QStringList row{QString::number(n)};
        for (int field = 1; field <= kLastDataField; ++field) {
            row << record.stub(field, n);
            if (isHoursField(field))
                row << decimalHours(record.stub(field, n));
        }
        row << record.EmployeeInfo[0] << record.EmployeeInfo[3];
        appendRow(out, row);
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}
