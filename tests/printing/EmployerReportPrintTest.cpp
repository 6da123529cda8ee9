// The employer report's page layout and its CSV, on a recording page and in
// bytes.

#include "PageLines.h"
#include "calc/EmployerReportCsv.h"
#include "printing/PrintEmployerReport.h"
#include "printing/RecordingPage.h"
#include "records/TextForms.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// One employee with the same withholdings each time. They fit a gross of 1000.00: less 62.00,
// 14.50, 100.00, 40.00 and 12.50 it leaves the net of 771.00. Another gross would need other
// figures to stay consistent.
EmployeeFigures Employee(const char* name, const char* ssn, int stubs, const char* gross) {
    EmployeeFigures e;
    e.name = QString::fromUtf8(name);
    e.socialSecurityNumber = QString::fromUtf8(ssn);
    e.stubs = stubs;
    // The amounts go through LenientNumber, so the figures are the decimal ones written here and
    // not rounded doubles.
    const auto a = [](const char* t) { return LenientNumber(QString::fromUtf8(t)); };
    e.gross = a(gross);
    e.ssWages = a(gross);
    e.medicareWages = a(gross);
    e.ssWithheld = a("62.00");
    e.medicareWithheld = a("14.50");
    e.federalTax = a("100.00");
    e.stateTax = a("40.00");
    e.otherWithholdings = a("12.50");
    e.netCheck = a("771.00");
    return e;
}

// Builds a report by hand, without the code that calculates one, so these tests see only layout
// and CSV. Figures not set here stay zero, and that is why many expected lines read 0.00.
EmployerReport ReportOf(int employees, QDate from, QDate to) {
    EmployerReport r;
    r.from = from;
    r.to = to;
    r.company = QStringLiteral("Acme Tools");
    r.rates.TxtSSpercent = QStringLiteral("6.2");
    r.rates.TxtMedpercent = QStringLiteral("1.45");
    r.rates.TxtMedMaxRate = QStringLiteral("0.9");
    // Only January 1 to December 31 counts as a whole year; this is what brings the wage
    // statements into the printout.
    r.wholeYear = from.month() == 1 && from.day() == 1 && to.month() == 12 && to.day() == 31;
    for (int i = 0; i < employees; ++i) {
        // The first name has a comma and quotation marks, which the CSV must quote. The others are
        // alike, so rows can be counted by how they begin.
        r.employees.push_back(
            Employee(i == 0 ? "Larsen, Mary \"May\"" : "John Berg", "123-45-6789", 13, "1000.00"));
        // Only the stubs and the gross are added up. The other totals remain zero even though the
        // employees have withholdings.
        r.totals.stubs += 13;
        r.totals.gross += r.employees.back().gross;
    }
    r.totals.name = QStringLiteral("Totals");
    r.worksheet.wages = r.totals.gross;
    if (const auto quarter = CalendarQuarterOf(from, to))
        r.quarter = QuarterLines{*quarter, employees, {}, {}};
    r.notes << QStringLiteral("Not counted: /firm/broken.pch is not a complete pay-year record.");
    return r;
}

// The third quarter, used wherever the report must have quarter lines. Its last month, September,
// has 30 days, which the Schedule B test needs.
const QDate kQ3From(2014, 7, 1), kQ3To(2014, 9, 30);

// Compares whole lines made by LineOf from start columns and texts. Amounts are aligned on the
// right: 1000.00 from column 36 and 100.00 from column 37 both end in column 42, so a wider figure
// starts further left.
TEST(PrintEmployerReport, RowsStandInTheirColumnsOnALandscapePage) {
    RecordingPage page;
    ASSERT_TRUE(PrintEmployerReport(ReportOf(2, kQ3From, kQ3To), page));
    ASSERT_EQ(page.documentsBegun(), 1);
    EXPECT_EQ(page.documentsFinished(), 1);
    EXPECT_EQ(page.orientation(0), TextPage::Orientation::Landscape);
    const QStringList lines = page.lines(0);
    EXPECT_EQ(lines.value(0), LineOf({{1, "Employer Report  Acme Tools"}, {109, "Page 1"}}));
    EXPECT_EQ(lines.value(1), u"Paycheck dates 07-01-2014 to 09-30-2014");
    EXPECT_TRUE(lines.contains(LineOf({{1, "Larsen, Mary \"May\""},
                                       {29, "13"},
                                       {36, "1000.00"},
                                       {51, "0.00"},
                                       {60, "1000.00"},
                                       {74, "62.00"},
                                       {84, "1000.00"},
                                       {98, "14.50"},
                                       {111, "0.00"}})));
    EXPECT_TRUE(lines.contains(LineOf(
        {{3, "123-45-6789"}, {37, "100.00"}, {50, "40.00"}, {62, "12.50"}, {73, "771.00"}})));
    // Searched by its beginning, because only the stubs and the gross of this row are filled: 2 x
    // 13 = 26 and 2 x 1000.00.
    const auto totals = std::find_if(lines.begin(), lines.end(),
                                     [](const QString& l) { return l.startsWith(u"Totals"); });
    ASSERT_NE(totals, lines.end());
    EXPECT_TRUE(totals->startsWith(LineOf({{1, "Totals"}, {29, "26"}, {36, "2000.00"}})));
    EXPECT_TRUE(
        lines.contains(LineOf({{3, "2   Wages, tips, and other compensation"}, {73, "2000.00"}})));
    // The rate in the label is worked out from the settings: twice the 6.2 % of the employee, for
    // both shares. The amount is zero because ReportOf sets only the worksheet's wages.
    EXPECT_TRUE(lines.contains(LineOf({{3, "5a  Social security tax (x 12.4 %)"}, {76, "0.00"}})));
    EXPECT_TRUE(
        lines.contains(LineOf({{3, "5d  Additional Medicare Tax (x 0.9 %)"}, {76, "0.00"}})));
    EXPECT_TRUE(lines.contains(
        LineOf({{3, "Not counted: /firm/broken.pch is not a complete pay-year record."}})));
    // A character of this font is 0.6 of its size wide, so 6 points at size 10, and 720 points
    // hold 120 of them.
    for (const QString& line : lines)
        EXPECT_LE(line.size(), 120) << line.toStdString(); // 10 inches at 10 points
    // A quarter has no wage statements.
    EXPECT_FALSE(HasText(page, 0, QStringLiteral("Wage statements (W-2) for 2014")));
    // The columns are counted in characters, so they line up only if every text is in the same
    // fixed-width font and size.
    for (const PlacedText& t : page.texts(0)) {
        EXPECT_EQ(t.font.name, u"Courier New");
        EXPECT_EQ(t.font.points, 10);
    }
}

// A firm too large for one page goes on over further pages of the same
// document, each with its heading and the table's.
TEST(PrintEmployerReport, ManyEmployeesTakeFurtherPagesWithTheirHeadings) {
    RecordingPage page;
    ASSERT_TRUE(PrintEmployerReport(ReportOf(40, kQ3From, kQ3To), page));
    // An ASSERT, because the second page is read below.
    ASSERT_GE(page.documentsBegun(), 2);
    for (int d = 0; d < page.documentsBegun(); ++d) {
        const QStringList lines = page.lines(d);
        // The first page begins the document and each later one must be marked as its
        // continuation, or the printout would be several documents.
        EXPECT_EQ(page.continuesDocument(d), d > 0);
        EXPECT_LE(lines.size(), kReportLinesPerPage) << "page " << d + 1;
        EXPECT_EQ(lines.value(0),
                  LineOf({{1, "Employer Report  Acme Tools"},
                          {109, qPrintable(QStringLiteral("Page %1").arg(d + 1))}}));
    }
    EXPECT_TRUE(page.lines(1).value(3).startsWith(u"Employee"));
    // Counts employees by the first line of their row. The second line begins with blanks and the
    // number, so nobody is counted twice: 1 and 39 make 40.
    int rows = 0;
    for (int d = 0; d < page.documentsBegun(); ++d)
        for (const QString& line : page.lines(d))
            rows += line.startsWith(u"John Berg") || line.startsWith(u"Larsen") ? 1 : 0;
    EXPECT_EQ(rows, 40); // every row once, none split over two pages
}

TEST(PrintEmployerReport, AWholeYearHasAWageStatementPerEmployee) {
    RecordingPage page;
    EmployerReport r = ReportOf(2, QDate(2014, 1, 1), QDate(2014, 12, 31));
    // Given to the second employee only, so that the two wage statements differ in box 14 and both
    // forms of its line occur.
    r.employees[1].housingAllowed = LenientNumber(u"6000.00");
    ASSERT_TRUE(PrintEmployerReport(r, page));
    QStringList lines;
    // Gathers the lines of all pages, since the test does not depend on which page a statement
    // falls on.
    for (int d = 0; d < page.documentsBegun(); ++d)
        lines << page.lines(d);
    EXPECT_TRUE(lines.contains(u"Wage statements (W-2) for 2014"));
    EXPECT_EQ(lines.count(LineOf({{3, "1  Wages, tips, other compensation"},
                                  {47, "1000.00"},
                                  {60, "2  Federal income tax withheld"},
                                  {105, "100.00"}})),
              2);
    // Box 14 only where there is a housing allowance; box 17 always.
    EXPECT_EQ(lines.count(LineOf({{60, "17 State income tax"}, {106, "40.00"}})), 1);
    // With an allowance, box 14 takes the left half of the line and box 17 stays at column 60.
    // Each form must occur once, one per employee.
    EXPECT_EQ(lines.count(LineOf({{3, "14 Housing allowance"},
                                  {47, "6000.00"},
                                  {60, "17 State income tax"},
                                  {106, "40.00"}})),
              1);
}

// Social Security typed on exempt stubs: the worksheet's remark stands right
// under its last line, on paper and in the CSV; the notes' semicolons stay in
// their cell.
TEST(EmployerReport, TheWorksheetSaysWhatItLeavesOutOfExemptStubs) {
    EmployerReport r = ReportOf(1, kQ3From, kQ3To);
    // Set by hand, since nothing is calculated here. The remark must show both figures, the count
    // with a singular noun.
    r.exemptStubsWithTaxes = 1;
    r.exemptTaxesTyped = LenientNumber(u"76.50");
    r.notes << QStringLiteral("Fay Pastor, stub 2: Social Security or Medicare typed on an exempt "
                              "basis; if these wages are subject to them, choose Hourly or "
                              "Salaried; a minister's voluntary withholding is federal tax");
    const QString remark = QStringLiteral("Lines 5 to 7 leave out the 76.50 of Social Security "
                                          "and Medicare typed on 1 exempt stub (see the notes).");
    RecordingPage page;
    ASSERT_TRUE(PrintEmployerReport(r, page));
    const QStringList lines = page.lines(0);
    const qsizetype last =
        lines.indexOf(LineOf({{3, "10  Total taxes after adjustments"}, {76, "0.00"}}));
    ASSERT_GE(last, 0);
    EXPECT_EQ(lines.value(last + 1), "  " + remark);

    // The first three bytes are the UTF-8 byte order mark; they are cut off so that the first cell
    // compares cleanly.
    const QStringList rows =
        QString::fromUtf8(EmployerReportCsv(r).mid(3)).split(QStringLiteral("\r\n"));
    const qsizetype csvLast = rows.indexOf(u"10  Total taxes after adjustments,0.00");
    ASSERT_GE(csvLast, 0);
    // The remark has no comma and so needs no quotation marks. The note checked below has commas
    // as well as semicolons, and is quoted whole.
    EXPECT_EQ(rows.value(csvLast + 1), "Worksheet note," + remark);
    EXPECT_EQ(rows.value(csvLast + 2), u"16  Month 1 (July) tax liability,0.00");
    EXPECT_TRUE(rows.contains("Note,\"" + r.notes.last() + "\""));
}

// Schedule B on a page of its own, its days where the form numbers them:
// seven to a row, each day's amount after its number, the months' totals
// and the quarter's under the last column of amounts.
TEST(PrintEmployerReport, ScheduleBIsAPageOfItsOwnWithTheDaysOfEachMonth) {
    // Fills the quarter by hand and prints twice, first without the schedule and then with it, so
    // that the extra page can only come from the switch.
    EmployerReport r = ReportOf(2, kQ3From, kQ3To);
    const auto amount = [](const char* t) { return LenientNumber(QString::fromUtf8(t)); };
    r.quarter->days = {{QDate(2014, 7, 3), amount("1000.00")},
                       {QDate(2014, 7, 31), amount("2500.50")},
                       {QDate(2014, 8, 14), amount("3000.00")},
                       {QDate(2014, 9, 30), amount("99.99")}};
    r.quarter->months = {amount("3500.50"), amount("3000.00"), amount("99.99")};
    r.worksheet.totalAfterAdjustments = amount("6600.49");
    RecordingPage without;
    ASSERT_TRUE(PrintEmployerReport(r, without));
    EXPECT_EQ(without.documentsBegun(), 1) << "only when asked for";

    r.scheduleB = true;
    r.employerIdentificationNumber = QStringLiteral("36-1234567");
    r.employerName = QStringLiteral("Grace Chapel");
    RecordingPage page;
    ASSERT_TRUE(PrintEmployerReport(r, page));
    ASSERT_EQ(page.documentsBegun(), 2);
    EXPECT_FALSE(HasText(page, 0, QStringLiteral("Calendar year")));
    const QStringList lines = page.lines(1);
    EXPECT_LE(lines.size(), kReportLinesPerPage);
    EXPECT_EQ(lines.value(0), LineOf({{1, "Employer Report  Acme Tools"}, {109, "Page 2"}}));
    // The schedule's lines from its title to the first row of days. An amount stands to the right
    // of its day, and days without one show the number alone.
    const QStringList expected = {
        "Schedule B (Form 941): Report of Tax Liability for Semiweekly Schedule Depositors",
        LineOf({{3, "Employer identification number (EIN)"}, {42, "36-1234567"}}),
        LineOf({{3, "Name (not your trade name)"}, {42, "Grace Chapel"}}),
        LineOf({{3, "Calendar year"}, {42, "2014"}}),
        LineOf({{3, "Quarter"}, {42, "3 (July, August, September)"}}),
        "",
        "  Month 1: July 2014",
        LineOf({{5, "1"},
                {21, "2"},
                {37, "3"},
                {42, "1000.00"},
                {53, "4"},
                {69, "5"},
                {85, "6"},
                {101, "7"}}),
    };
    EXPECT_EQ(lines.mid(3, expected.size()), expected);
    const qsizetype july29 =
        lines.indexOf(LineOf({{4, "29"}, {20, "30"}, {36, "31"}, {42, "2500.50"}}));
    // The expected lines end with the row of days 1 to 7. The next three rows are 8, 15 and 22, so
    // the row of the 29th is three further on.
    ASSERT_EQ(july29, 3 + expected.size() + 3) << "the fifth row of July";
    EXPECT_EQ(lines.value(july29 + 1),
              LineOf({{5, "Tax liability for Month 1"}, {106, "3500.50"}}));
    // The row must stop at 30: a cell for a 31st would make the line longer and no longer equal.
    EXPECT_TRUE(lines.contains(LineOf({{4, "29"}, {20, "30"}, {28, "99.99"}})))
        << "September has 30 days";
    EXPECT_TRUE(lines.contains(LineOf({{5, "Tax liability for Month 3"}, {108, "99.99"}})));
    // Month totals and quarter total end in the same column: 6600.49 starts at 106 and 99.99 at
    // 108, both reaching 112.
    const qsizetype total =
        lines.indexOf(LineOf({{3, "Total liability for the quarter"}, {106, "6600.49"}}));
    ASSERT_GT(total, 0);
    EXPECT_TRUE(lines.value(total + 1).startsWith(u"  The total is line 10 of the worksheet."));
}

// Compares rows by their number, so a line added to the worksheet moves all the rows after it.
TEST(EmployerReportCsv, FollowsTheExportsConventions) {
    const QByteArray csv = EmployerReportCsv(ReportOf(2, kQ3From, kQ3To));
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(csv.mid(3));
    // Finds a line feed that has no carriage return before it, which the split at CR LF would
    // leave hidden within a row.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    const QStringList rows = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(rows.value(0), u"Employee,Social Security Number,Stubs,Gross Salary,Housing Allowed,"
                             u"Social Security Wages,Social Security Withheld,Medicare Wages,"
                             u"Medicare Withheld,Additional Medicare Wages,Federal Tax,State Tax,"
                             u"Other Withholdings,Net Check");
    // The comma puts the name in quotation marks, and each quotation mark within it is doubled.
    EXPECT_EQ(rows.value(1), u"\"Larsen, Mary \"\"May\"\"\",123-45-6789,13,1000.00,0.00,1000.00,"
                             u"62.00,1000.00,14.50,0.00,100.00,40.00,12.50,771.00");
    // The second cell is empty, as the totals have no number of their own, and it keeps the
    // figures under their headings.
    EXPECT_EQ(rows.value(3),
              u"Totals,,26,2000.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00");
    EXPECT_EQ(rows.value(4), u"");
    EXPECT_EQ(rows.value(5), u"Form 941 worksheet,07-01-2014 to 09-30-2014");
    EXPECT_EQ(rows.value(6), u"1   Employees with a stub paid in September,2");
    EXPECT_TRUE(rows.value(7).startsWith(u"Worksheet note,\"Form 941 counts the employees"));
    EXPECT_EQ(rows.value(8), u"\"2   Wages, tips, and other compensation\",2000.00");
    EXPECT_EQ(rows.value(19), u"10  Total taxes after adjustments,0.00");
    EXPECT_EQ(rows.value(20), u"16  Month 1 (July) tax liability,0.00");
    EXPECT_EQ(rows.value(23), u"16  Total liability for the quarter (line 10),0.00");
    EXPECT_TRUE(rows.value(24).startsWith(u"Worksheet note,\"Each month holds"));
    EXPECT_EQ(rows.value(25),
              u"Note,Not counted: /firm/broken.pch is not a complete pay-year record.");
    // Splitting after the last CR LF leaves one empty piece, so 26 lines give 27 rows.
    EXPECT_EQ(rows.value(26), u""); // the file ends with CR LF
    EXPECT_EQ(rows.size(), 27);
}

// A name or a note that a spreadsheet would run as a formula is written
// after an apostrophe; the figures, a negative one too, stay numbers.
TEST(EmployerReportCsv, ANameThatBeginsAsAFormulaIsText) {
    EmployerReport r = ReportOf(1, kQ3From, kQ3To);
    // Begins with an equals sign and also has quotation marks and a comma, so it needs the
    // apostrophe and the quoting together.
    r.employees[0].name = QStringLiteral("=HYPERLINK(\"http://x\",\"click\")");
    // A minus sign can also begin a formula, so this shows that amounts are left out of the
    // apostrophe rule.
    r.employees[0].netCheck = LenientNumber(u"-10.00");
    // Replaces the note of ReportOf, so the one that begins with @ is the only one in the file.
    r.notes = QStringList{QStringLiteral("@cmd (/firm/x.pch): stub 2 has no paycheck date.")};
    const QStringList rows =
        QString::fromUtf8(EmployerReportCsv(r).mid(3)).split(QStringLiteral("\r\n"));
    // The apostrophe stands inside the quotation marks, as part of the cell's text; before them it
    // would spoil the quoting.
    EXPECT_EQ(rows.value(1), u"\"'=HYPERLINK(\"\"http://x\"\",\"\"click\"\")\",123-45-6789,13,"
                             u"1000.00,0.00,1000.00,62.00,1000.00,14.50,0.00,100.00,40.00,12.50,"
                             u"-10.00");
    EXPECT_TRUE(rows.contains(u"Note,'@cmd (/firm/x.pch): stub 2 has no paycheck date."))
        << rows.join(u'\n').toStdString();
}

} // namespace
