#include "CsvExport.h"

#include <gtest/gtest.h>

namespace {

// A plain RFC 4180 reader, written apart from the exporter so the test reads
// the file the way a spreadsheet would.
std::vector<QStringList> readCsv(const QString& text) {
    std::vector<QStringList> rows;
    QStringList row;
    QString cell;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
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
            row << cell;
            cell.clear();
            rows.push_back(row);
            row.clear();
            ++i;
        } else {
            cell += c;
        }
    }
    EXPECT_TRUE(cell.isEmpty() && row.isEmpty()) << "the last line ends with CR LF";
    return rows;
}

Module1 yearOf26Stubs() {
    Module1 m;
    m.EmployeeInfo = {"Ann Smith", "1 Main St", "Springfield", "123-45-6789", "01-02-2010", ""};
    m.StubCount = 26;
    for (int n = 1; n <= 26; ++n)
        for (int f = 1; f <= 33; ++f)
            m.stub(f, n) = QStringLiteral("%1/%2").arg(n).arg(f);
    for (int n = 1; n <= 26; ++n)
        for (int f : kHoursFields)
            m.stub(f, n) = QStringLiteral("%1:30").arg(n);
    return m;
}

TEST(CsvExport, EveryFieldOfEveryStubReadsBack) {
    Module1 m = yearOf26Stubs();
    m.stub(Holder1, 3) = QString::fromUtf8("Caf\u00e9, \"union\" dues");
    m.stub(HoursWorked, 4) = QStringLiteral("8:30");
    m.stub(OT, 4).clear();
    m.stub(34, 1) = QStringLiteral("reserved, not exported");

    const QByteArray bytes = ExportStubsCsv(m);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.contains("reserved"));
    const auto rows = readCsv(QString::fromUtf8(bytes.mid(3)));
    ASSERT_EQ(rows.size(), 27u);

    const QStringList& header = rows[0];
    EXPECT_EQ(header, CsvColumnNames());
    EXPECT_EQ(header.first(), u"Stub");
    EXPECT_EQ(header.size(), 1 + 33 + 10 + 2);
    for (const char* name : {"Paycheck Date", "Work Days Covered", "Hours Worked",
                             "Hours Worked (decimal)", "Overtime Hours", "Overtime Hours (decimal)",
                             "Net Check", "Employee Name", "Social Security Number"})
        EXPECT_TRUE(header.contains(QString::fromLatin1(name))) << name;

    const auto column = [&](const char* name) { return header.indexOf(QString::fromLatin1(name)); };
    for (int n = 1; n <= 26; ++n) {
        const QStringList& row = rows[n];
        ASSERT_EQ(row.size(), header.size());
        EXPECT_EQ(row[0], QString::number(n));
        // The stored fields, in field order, skipping the decimal-hours columns.
        int f = 1;
        for (qsizetype c = 1; c < header.size() - 2; ++c) {
            if (header[c].endsWith(u" (decimal)"))
                continue;
            EXPECT_EQ(row[c], m.stub(f, n)) << "stub " << n << " field " << f;
            ++f;
        }
        EXPECT_EQ(f, 34);
        EXPECT_EQ(row[column("Employee Name")], u"Ann Smith");
        EXPECT_EQ(row[column("Social Security Number")], u"123-45-6789");
    }
    EXPECT_EQ(rows[3][column("Other Withholding 1 For")],
              QString::fromUtf8("Caf\u00e9, \"union\" dues"));
    EXPECT_EQ(rows[4][column("Hours Worked (decimal)")], u"8.5");
    EXPECT_EQ(rows[4][column("Overtime Hours (decimal)")], QString());
    EXPECT_EQ(rows[26][column("Leave Hours Used (decimal)")], u"26.5");
}

TEST(CsvExport, RecordWithoutStubsIsJustTheHeader) {
    const QByteArray bytes = ExportStubsCsv(Module1());
    EXPECT_EQ(bytes.count("\r\n"), 1);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFStub,Other Withholding 3 Amount,"));
}

} // namespace
