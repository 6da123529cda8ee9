#include "CsvExport.h"

#include "TextForms.h"

#include <algorithm>
#include <array>

namespace {

// The columns in the order a stub reads: what the pay period is, the hours
// and the rate, the pay and what was withheld from it, the net check, then
// the leave, then who the record is for. An hours field also has a column of
// decimal hours after it. The stub's own copies of the employee's name and
// Social Security number (fields 27 and 26) stand once at the end, taken from
// the record's header.
struct Column {
    int field; // 0: the stub number
    const char* name;
};
constexpr Column kColumns[] = {
    {0, "Stub"},
    {Paydate, "Paycheck Date"},
    {Range, "Work Days Covered"},
    {SalaryBasis, "Salary Basis"},
    {HoursWorked, "Hours Worked"},
    {OT, "Overtime Hours"},
    {Holiday, "Holiday Hours Used"},
    {AssignedHours, "Assigned Hours per Week"},
    {SalRate, "Salary Rate"},
    {SalAmount, "Gross Salary"},
    {Housing, "Housing"},
    {HAllowed, "Housing Allowed"},
    {SSwithheld, "Social Security Withheld"},
    {MedWithheld, "Medicare Withheld"},
    {FedTax, "Federal Tax"},
    {StateTax, "State Tax"},
    {Holder1, "Other Withholding 1 For"},
    {Amount1, "Other Withholding 1 Amount"},
    {Holder2, "Other Withholding 2 For"},
    {Amount2, "Other Withholding 2 Amount"},
    {Holder3, "Other Withholding 3 For"},
    {Amount3, "Other Withholding 3 Amount"},
    {Holder4, "Other Withholding 4 For"},
    {Amount4, "Other Withholding 4 Amount"},
    {NetCheck, "Net Check"},
    {PrevHours, "Leave at Period Start"},
    {VacAllotted, "Leave Allotted per Period"},
    {VacEarned, "Leave Hours Earned"},
    {VacUsed, "Leave Hours Used"},
    {VacLeft, "Leave Hours Available"},
    {VacMax, "Maximum Leave Hours"},
    {HireDate, "Hire Date"},
};

// The salary basis by its name; a code that names none is left empty.
QString basisName(const QString& code) {
    static const std::array<const char*, 4> names = {"Hourly", "Salaried", "Salaried Exempt",
                                                     "Hourly Exempt"};
    for (size_t i = 0; i < names.size(); ++i)
        if (code == QString::number(i + 1))
            return QString::fromLatin1(names[i]);
    return QString();
}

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
    QStringList names;
    for (const Column& column : kColumns) {
        names << QString::fromLatin1(column.name);
        if (isHoursField(column.field))
            names << names.last() + QStringLiteral(" (decimal)");
    }
    names << QStringLiteral("Employee Name") << QStringLiteral("Social Security Number");
    return names;
}

QByteArray ExportStubsCsv(const Module1& record) {
    QString out;
    appendRow(out, CsvColumnNames());
    for (int n = 1; n <= record.StubCount; ++n) {
        QStringList row;
        for (const Column& column : kColumns) {
            const QString& text = record.stub(column.field, n);
            if (column.field == 0)
                row << QString::number(n);
            else if (column.field == SalaryBasis)
                row << basisName(text);
            else
                row << text;
            if (isHoursField(column.field))
                row << decimalHours(text);
        }
        row << record.EmployeeInfo[0] << record.EmployeeInfo[3];
        appendRow(out, row);
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}
