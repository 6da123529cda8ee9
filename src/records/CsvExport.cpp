#include "records/CsvExport.h"

#include "records/StubFields.h"
#include "records/TextForms.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <vector>

namespace {

// The stub fields in the order of their CSV columns (the field table's
// positions): what the pay period is, the hours and the rate, the pay and
// what was withheld from it, the net check, then the leave. An hours field
// also has a column of decimal hours after it. The stub's own copies of the
// employee's name and Social Security number have no column: they stand once
// at the end, taken from the record's header.
const std::vector<const StubFieldRow*>& csvFields() {
    static const std::vector<const StubFieldRow*> fields = [] {
        std::vector<const StubFieldRow*> rows;
        for (const StubFieldRow& row : kStubFields)
            if (row.csvPosition > 0)
                rows.push_back(&row);
        std::ranges::sort(rows, {}, &StubFieldRow::csvPosition);
        return rows;
    }();
    return fields;
}

// The salary basis by its name; a code that names none is left empty.
QString basisName(const QString& code) {
    static const std::array<const char*, 4> names = {"Hourly", "Salaried", "Salaried Exempt",
                                                     "Hourly Exempt"};
    for (size_t i = 0; i < names.size(); ++i)
        if (code == QString::number(i + 1))
            return QString::fromLatin1(names[i]);
    return QString();
}

// Whether the cell is wholly a plain number, as "-10.00" or "8.5": a
// spreadsheet reads it as that number, and it can hold no formula.
bool isPlainNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
    return number.match(text).hasMatch();
}

// A text cell that a spreadsheet would take for a formula, one beginning
// with "=", "+", "-", "@", a tab or a carriage return (an employee named
// =HYPERLINK(...)), is written after an apostrophe, as OWASP advises for
// CSV files, so that it is shown as the text it is; a number stays a number.
QString asText(const QString& text) {
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    if (text.isEmpty() || !kFormulaStarts.contains(text.front()) || isPlainNumber(text))
        return text;
    return u'\'' + text;
}

// One cell as the file holds it. A cell holding a comma, a quote or a line
// break is quoted as RFC 4180 asks; so is one holding a semicolon or a tab,
// which spreadsheets set to read either as a separator would otherwise split.
QString csvCell(const QString& cell) {
    static const QString kNeedQuotes = QStringLiteral(",;\t\"\r\n");
    const QString text = asText(cell);
    if (std::ranges::none_of(text, [](QChar c) { return kNeedQuotes.contains(c); }))
        return text;
    return u'"' + QString(text).replace(u"\""_qs, u"\"\""_qs) + u'"';
}

QString decimalHours(const QString& hoursText) {
    return hoursText.isEmpty() ? QString() : GeneralNumberText(HoursToDecimal(hoursText));
}

} // namespace

QStringList CsvColumnNames() {
    QStringList names = {QStringLiteral("Stub")};
    for (const StubFieldRow* row : csvFields()) {
        names << QString::fromLatin1(row->csvColumn);
        if (row->form == FieldForm::Hours)
            names << names.last() + QStringLiteral(" (decimal)");
    }
    names << QStringLiteral("Employee Name") << QStringLiteral("Social Security Number");
    return names;
}

QByteArray ExportStubsCsv(const Module1& record) {
    QString out;
    AppendCsvRow(out, CsvColumnNames());
    for (int n = 1; n <= record.StubCount; ++n) {
        QStringList row = {QString::number(n)};
        for (const StubFieldRow* field : csvFields()) {
            const QString& text = record.stub(field->field, n);
            row << (field->form == FieldForm::Basis ? basisName(text) : text);
            if (field->form == FieldForm::Hours)
                row << decimalHours(text);
        }
        row << record.EmployeeInfo[HeaderName] << record.EmployeeInfo[HeaderSocSec];
        AppendCsvRow(out, row);
    }
    return CsvFileBytes(out);
}

void AppendCsvRow(QString& out, const QStringList& cells) {
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += u',';
        out += csvCell(cells[i]);
    }
    out += QStringLiteral("\r\n");
}

QByteArray CsvFileBytes(const QString& text) {
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}
