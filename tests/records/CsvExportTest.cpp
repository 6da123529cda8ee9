/*
 * Checks the CSV export of a pay record: the order of its columns, the decimal twin of each hours
 * column, the names of the salary basis codes, and the quoting and apostrophes of single cells.
 * The tests fill a Module1, export it, drop the byte order mark and either parse the text with
 * readCsv or search the raw bytes. Parsed rows show what a cell means, raw bytes how it is
 * written. Row 0 is the header, so stub n, counted from 1, stands in rows[n].
 */
#include "records/CsvExport.h"

#include "records/StubFields.h"

#include <gtest/gtest.h>

namespace {

// A plain RFC 4180 reader, written apart from the exporter so the test reads
// the file the way a spreadsheet would.
std::vector<QStringList> readCsv(const QString& text) {
    // The state is the cell being built, the row it will join and whether a quote is open. Commas
    // and line breaks count as separators only outside quotes; inside, they are text of the cell.
    std::vector<QStringList> rows;
    QStringList row;
    QString cell;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            // A doubled quote must be tried before a single one, or the first of the pair would
            // close the cell. From "a""b" the reader gets a"b, skipping the second quote of the
            // pair.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // CR LF ends both the cell and the row, so the last cell is added here without a comma
            // after it. A CR or LF alone outside quotes falls through and stays in the cell.
            row << cell;
            cell.clear();
            rows.push_back(row);
            row.clear();
            ++i;
        } else {
            cell += c;
        }
    }
    // Anything left over means the text stopped in the middle of a row; such a row is not
    // returned.
    EXPECT_TRUE(cell.isEmpty() && row.isEmpty()) << "the last line ends with CR LF";
    return rows;
}

// Builds 26 stubs whose cells tell where they came from: field 7 of stub 3 holds "3/7", so a value
// in the wrong column or row shows in the comparison. Fields above 33 are left as they were.
Module1 yearOf26Stubs() {
    Module1 m;
    m.EmployeeInfo = {"Ann Smith", "1 Main St", "Springfield", "123-45-6789", "01-02-2010", ""};
    m.StubCount = 26;
    for (int n = 1; n <= 26; ++n)
        for (int f = 1; f <= 33; ++f)
            m.stub(f, n) = QStringLiteral("%1/%2").arg(n).arg(f);
    // The hours fields are overwritten with a time, since "n/f" has no decimal form. Stub 4 gets
    // "4:30", which the decimal columns must show as 4.5.
    for (int n = 1; n <= 26; ++n)
        for (int f : kHoursFields)
            m.stub(f, n) = QStringLiteral("%1:30").arg(n);
    return m;
}

// The columns as a stub reads, and the field each holds (0: the stub number,
// -1: decimal hours of the column before, -2 and -3: the header's name and
// Social Security number).
struct Expected {
    const char* name;
    int field;
};
// The place in this table is the column's place in the file, and the test reads both by the same
// index. Of fields 1 to 33 only 26 and 27 have no column.
const Expected kOrder[] = {
    {"Stub", 0},
    {"Paycheck Date", 24},
    {"Work Days Covered", 33},
    {"Salary Basis", 28},
    {"Hours Worked", 13},
    {"Hours Worked (decimal)", -1},
    {"Overtime Hours", 29},
    {"Overtime Hours (decimal)", -1},
    {"Holiday Hours Used", 15},
    {"Holiday Hours Used (decimal)", -1},
    {"Assigned Hours per Week", 21},
    {"Assigned Hours per Week (decimal)", -1},
    {"Salary Rate", 23},
    {"Gross Salary", 12},
    {"Housing", 22},
    {"Housing Allowed", 11},
    {"Social Security Withheld", 10},
    {"Medicare Withheld", 9},
    {"Federal Tax", 8},
    {"State Tax", 7},
    {"Other Withholding 1 For", 6},
    {"Other Withholding 1 Amount", 5},
    {"Other Withholding 2 For", 4},
    {"Other Withholding 2 Amount", 3},
    {"Other Withholding 3 For", 2},
    {"Other Withholding 3 Amount", 1},
    {"Other Withholding 4 For", 32},
    {"Other Withholding 4 Amount", 31},
    {"Net Check", 30},
    {"Leave at Period Start", 14},
    {"Leave at Period Start (decimal)", -1},
    {"Leave Allotted per Period", 17},
    {"Leave Allotted per Period (decimal)", -1},
    {"Leave Hours Earned", 18},
    {"Leave Hours Earned (decimal)", -1},
    {"Leave Hours Used", 19},
    {"Leave Hours Used (decimal)", -1},
    {"Leave Hours Available", 20},
    {"Leave Hours Available (decimal)", -1},
    {"Maximum Leave Hours", 16},
    {"Maximum Leave Hours (decimal)", -1},
    {"Hire Date", 25},
    {"Employee Name", -2},
    {"Social Security Number", -3},
};

TEST(CsvExport, ColumnsComeInTheOrderAStubReads) {
    Module1 m = yearOf26Stubs();
    // A comma, quotes and an accent in one label take it through quoting, the doubling of quotes
    // and UTF-8 on the way out, and back through the reader.
    m.stub(Holder1, 3) = QString::fromUtf8("Caf\u00e9, \"union\" dues");
    m.stub(34, 1) = QStringLiteral("reserved, not exported");
    // The name column must come from the record's header, so a different name in a stub must leave
    // no trace in the file.
    m.stub(EmployeeName, 2) = QStringLiteral("stub copy, not exported");

    const QByteArray bytes = ExportStubsCsv(m);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.contains("reserved"));
    EXPECT_FALSE(bytes.contains("stub copy"));
    // The three bytes of the UTF-8 byte order mark, checked above, are left out before parsing. 27
    // rows are the header and 26 stubs.
    const auto rows = readCsv(QString::fromUtf8(bytes.mid(3)));
    ASSERT_EQ(rows.size(), 27u);

    const QStringList& header = rows[0];
    QStringList names;
    for (const Expected& e : kOrder)
        names << QString::fromLatin1(e.name);
    EXPECT_EQ(header, names);
    // The header must also agree with the list that CsvColumnNames() gives other callers, not only
    // with the table here.
    EXPECT_EQ(header, CsvColumnNames());

    for (int n = 1; n <= 26; ++n) {
        const QStringList& row = rows[n];
        ASSERT_EQ(row.size(), header.size());
        for (qsizetype c = 0; c < row.size(); ++c) {
            const int field = kOrder[c].field;
            QString expected;
            if (field == 0)
                expected = QString::number(n);
            else if (field == -1)
                expected = QString::number(n) + QStringLiteral(".5");
            else if (field == -2)
                expected = QStringLiteral("Ann Smith");
            else if (field == -3)
                expected = QStringLiteral("123-45-6789");
            else if (field == SalaryBasis)
                expected = QString(); // "n/28" is no basis code
            else
                expected = m.stub(field, n);
            EXPECT_EQ(row[c], expected) << "stub " << n << " column " << kOrder[c].name;
        }
    }
    // Finds a column by its header text, so the check of the changed label does not depend on the
    // table's order.
    const auto column = [&](const char* name) { return header.indexOf(QString::fromLatin1(name)); };
    EXPECT_EQ(rows[3][column("Other Withholding 1 For")],
              QString::fromUtf8("Caf\u00e9, \"union\" dues"));
}

TEST(CsvExport, HoursHaveTheirDecimalColumn) {
    Module1 m;
    m.StubCount = 1;
    // A quarter of an hour tells a true conversion from a mere change of the colon: 8:15 is 8 + 15
    // / 60 = 8.25, not 8.15.
    m.stub(HoursWorked, 1) = QStringLiteral("8:15");
    const auto rows = readCsv(QString::fromUtf8(ExportStubsCsv(m).mid(3)));
    ASSERT_EQ(rows.size(), 2u);
    const auto cell = [&](const char* name) {
        return rows[1][rows[0].indexOf(QString::fromLatin1(name))];
    };
    EXPECT_EQ(cell("Hours Worked"), u"8:15");
    EXPECT_EQ(cell("Hours Worked (decimal)"), u"8.25");
    EXPECT_EQ(cell("Overtime Hours (decimal)"), QString()) << "an empty hours field stays empty";
}

TEST(CsvExport, TheSalaryBasisIsWrittenByItsName) {
    // Only the exact codes 1 to 4 have a name. Any other text here gives an empty cell, and " 1"
    // shows that blanks are not trimmed first.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "Hourly"},
        {"2", "Salaried"},
        {"3", "Salaried Exempt"},
        {"4", "Hourly Exempt"},
        {"", ""},
        {"5", ""},
        {" 1", ""},
    };
    Module1 m;
    m.StubCount = static_cast<std::int16_t>(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        m.stub(SalaryBasis, static_cast<int>(i) + 1) = QString::fromLatin1(cases[i].first);
    const auto rows = readCsv(QString::fromUtf8(ExportStubsCsv(m).mid(3)));
    ASSERT_EQ(rows.size(), std::size(cases) + 1);
    const qsizetype basis = rows[0].indexOf(u"Salary Basis");
    // Case i was stored as stub i + 1, and the header takes row 0, so its result is in rows[i +
    // 1].
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(rows[i + 1][basis], QString::fromLatin1(cases[i].second)) << cases[i].first;
}

// Both the stub export and the employer report write their rows through
// AppendCsvRow: a cell that a spreadsheet could split is quoted whole.
TEST(CsvRow, QuotesACellHoldingASeparatorAQuoteOrALineBreak) {
    // Semicolons and tabs call for quotes although the file itself separates with commas. Blanks,
    // apostrophes and accents do not.
    const std::pair<const char*, const char*> cases[] = {
        {"Union dues", "Union dues"},
        {"", ""},
        {"1,250.00", "\"1,250.00\""},
        {"dues; March", "\"dues; March\""},
        {"dues\tMarch", "\"dues\tMarch\""},
        {"the \"new\" rate", "\"the \"\"new\"\" rate\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"line\nfeed", "\"line\nfeed\""},
        {"carriage\rreturn", "\"carriage\rreturn\""},
        {"Caf\u00e9 'dues' 12-31-2024", "Caf\u00e9 'dues' 12-31-2024"},
    };
    for (const auto& [cell, written] : cases) {
        QString out;
        // The cell under test comes second, so the comma before it and the CR LF after it are
        // checked along with its quotes.
        AppendCsvRow(out, {QStringLiteral("first"), QString::fromUtf8(cell)});
        EXPECT_EQ(out, QStringLiteral("first,") + QString::fromUtf8(written) + "\r\n") << cell;
    }
    Module1 m;
    m.StubCount = 1;
    m.stub(Holder1, 1) = QStringLiteral("Dues; March");
    // The commas on both sides show that the quotes enclose the whole cell in the export as well.
    EXPECT_TRUE(ExportStubsCsv(m).contains(",\"Dues; March\","));
}

// A text cell that a spreadsheet would run as a formula is written after an
// apostrophe, so it opens as the text it is; a plain number stays a number.
TEST(CsvRow, ATextThatBeginsAsAFormulaGetsAnApostrophe) {
    // The apostrophe is added first and the quoting follows, so it stands inside the quotes: a
    // leading tab gives both. A sign alone is no number, nor are "-8:30" and "- 5", so they get
    // one; "-.5" and "8." pass as numbers.
    const std::pair<const char*, const char*> cases[] = {
        {"=HYPERLINK(\"http://x\",\"click\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"click\"\")\""},
        {"=1+1", "'=1+1"},
        {"+1+1", "'+1+1"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"\tlabel", "\"'\tlabel\""},
        {"\rnote", "\"'\rnote\""},
        {"-", "'-"},
        {"-8:30", "'-8:30"},
        {"- 5", "'- 5"},
        // Numbers, and texts that do not begin as a formula, as they are.
        {"-10.00", "-10.00"},
        {"-5", "-5"},
        {"+3", "+3"},
        {"-.5", "-.5"},
        {"8.", "8."},
        {"a=b", "a=b"},
        {"O'Neil", "O'Neil"},
    };
    for (const auto& [cell, written] : cases) {
        QString out;
        AppendCsvRow(out, {QString::fromUtf8(cell)});
        EXPECT_EQ(out, QString::fromUtf8(written) + "\r\n") << cell;
    }
    // In the export: the employee's name, a label and an amount.
    Module1 m;
    m.EmployeeInfo[HeaderName] = QStringLiteral("=HYPERLINK(\"http://x\",\"click\")");
    m.StubCount = 1;
    m.stub(Holder1, 1) = QStringLiteral("@dues");
    m.stub(Amount1, 1) = QStringLiteral("-10.00");
    const QByteArray csv = ExportStubsCsv(m);
    EXPECT_TRUE(csv.contains(",\"'=HYPERLINK(\"\"http://x\"\",\"\"click\"\")\","))
        << csv.constData();
    // The label and its amount are neighbouring columns, so one search shows both rules: "@dues"
    // gains the apostrophe and -10.00 stays a number.
    EXPECT_TRUE(csv.contains(",'@dues,-10.00,")) << csv.constData();
}

TEST(CsvExport, RecordWithoutStubsIsJustTheHeader) {
    const QByteArray bytes = ExportStubsCsv(Module1());
    // One line break in all means that no row follows the header, not even one for the employee.
    EXPECT_EQ(bytes.count("\r\n"), 1);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFStub,Paycheck Date,Work Days Covered,Salary Basis,"));
}

} // namespace
