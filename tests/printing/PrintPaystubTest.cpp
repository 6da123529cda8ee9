/*
 * Runs paystub print jobs against a RecordingPage, which keeps each text with its row, column,
 * height and font, and compares the result with the expected layout. The fixture fills a record
 * with two stubs, print() builds a PaystubPrintJob from it and runs it with RunJobOn, and the
 * tests look texts up by label or compare whole lines. Record and page are shared within a test,
 * so a loop over cases takes a fresh page and refills or overwrites the fields it varies before it
 * prints again.
 */
#include "printing/PrintPaystub.h"

#include "PageLines.h"
#include "printing/RecordingPage.h"

#include <gtest/gtest.h>

namespace {

// A two-stub record of an hourly employee; stub 2 is the one printed.
class PrintPaystubTest : public ::testing::Test {
protected:
    // GoogleTest runs this before each test, and several loops call it again between cases. It
    // does not clear the record: a field it leaves alone, such as StateTax, HAllowed or Holiday,
    // keeps the last case's value, so a new case has to set such fields itself.
    void SetUp() override {
        state.EmployeeInfo = {"John Doe",    "12 Elm Street", "Brenvik, MN 55555",
                              "123-45-6789", "01-15-2010",    ""};
        rates.TxtCompany = QStringLiteral("Acme Tools");
        // Both stubs hold the same amounts, so stub 2's year to date is twice its own figure. The
        // net agrees with the amounts withheld: 1000.00 - 62.00 - 14.50 - 100.00 - 10.00 = 813.50.
        for (int n : {1, 2}) {
            set(n, Holder1, "Union dues");
            set(n, Amount1, "10.00");
            set(n, SSwithheld, "62.00");
            set(n, MedWithheld, "14.50");
            set(n, FedTax, "100.00");
            set(n, SalAmount, "1000.00");
            set(n, NetCheck, "813.50");
            set(n, HoursWorked, "40:00");
            set(n, SalRate, "25.00");
            set(n, SalaryBasis, "1");
        }
        set(1, Paydate, "01-15-2013");
        set(2, Paydate, "01-31-2013");
        set(2, PrevHours, "8:00");
        set(2, VacEarned, "4:00");
        set(2, VacLeft, "12:00");
        set(2, VacMax, "80:00");
        set(2, AssignedHours, "40:00");
        state.StubCount = 2;
        state.CurrentStub = 2;
    }
    void set(int stub, int field, const char* text) {
        // The record is indexed by field first and stub second, the reverse of this helper's
        // parameters.
        state.stub(field, stub) = QString::fromUtf8(text);
    }
    // The job of the stub on screen, as the print-stub dialog makes it.
    std::expected<void, QString> printOn(RecordingPage& on, const QString& copies,
                                         const QString& range = {}, bool hourly = true) {
        return RunJobOn(PaystubPrintJob(state, rates, state.CurrentStub, {range, hourly}, copies,
                                        QDate(2013, 2, 1)),
                        on);
    }
    // For tests that expect one finished copy. The count must be exactly one, so a second call
    // needs a fresh page. A failed ASSERT leaves only this helper; the calling test goes on with
    // whatever was recorded.
    void print(const QString& range = {}, bool hourly = true, const QString& copies = "1") {
        ASSERT_TRUE(printOn(page, copies, range, hourly));
        ASSERT_EQ(page.documentsFinished(), 1);
    }
    // The text printed right after `label` on the same line.
    QString after(const QString& label) {
        // Columns count from 1, so the next text starts at the label's column plus its length: the
        // gross label has 25 characters at column 1, and its cell is found at column 26.
        const PlacedText l = FindText(page, 0, label);
        for (const PlacedText& t : page.texts(0))
            if (t.row == l.row && t.column == l.column + label.size())
                return t.text;
        return QString();
    }

    Module1 state;
    RateValues rates;
    RecordingPage page;
};

TEST_F(PrintPaystubTest, HourlyPageLineByLine) {
    // Dates covered add a line to the heading, and the hourly flag adds the rate after the hours.
    // Deductions are 62.00 + 14.50 + 100.00 + 10.00 = 186.50. Year-to-date figures end in column
    // 49, so 2000.00 starts at 43 and 29.00 at 45.
    print(QStringLiteral("01-16-2013 to 01-31-2013"), true);
    ExpectLines(page.lines(0),
                {
                    LineOf({{9, "John Doe"}}),
                    LineOf({{9, "12 Elm Street"}}),
                    LineOf({{9, "Brenvik, MN 55555"}}),
                    LineOf({{20, "Acme Tools Paystub for date 01-31-2013"}}),
                    LineOf({{20, "Dates covered by this stub - 01-16-2013 to 01-31-2013"}}),
                    LineOf({{20, "Employee: John Doe   SS# XXX-XX-6789  Hire Date 01-15-2010"}}),
                    "",
                    LineOf({{15, "  Hours Worked - 40:00  Salary Rate 25.00"}}),
                    LineOf({{45, "YTD"}}),
                    LineOf({{1, "            Gross Salary "}, {26, "   1000.00"}, {43, "2000.00"}}),
                    LineOf({{1, "         Social Security "}, {26, "     62.00"}, {43, " 124.00"}}),
                    // The leave block's blank line at the whole-inch mark shares this line.
                    LineOf({{1, "                Medicare "}, {26, "     14.50"}, {45, "29.00"}}),
                    LineOf({{1, "           Federal Taxes "},
                            {26, "    100.00"},
                            {44, "200.00"},
                            {55, "   Leave at period start 8:00"}}),
                    LineOf({{15, "Union dues"},
                            {25, "      10.00"},
                            {45, "20.00"},
                            {55, "            Leave earned 4:00"}}),
                    LineOf({{27, "----------"}, {55, "              Leave Used "}}),
                    LineOf({{1, "      Deductions totaled "},
                            {26, "    186.50"},
                            {55, "            Holiday Used "}}),
                    LineOf({{27, "----------"}, {55, "      Total Salary Hours 40.00"}}),
                    LineOf({{1, "               Net Check "},
                            {26, "    813.50"},
                            {55, "         Leave Remaining 12:00"}}),
                    LineOf({{55, "           Leave Maximum 80:00"}}),
                    LineOf({{55, "  Nominal Hours per Week 40:00"}}),
                });
    for (const PlacedText& t : page.texts(0))
        EXPECT_EQ(t.font.points, t.row < 3 ? 12 : 10) << t.text.toStdString();
    EXPECT_DOUBLE_EQ(FindText(page, 0, "John Doe").top, 2.15);
    EXPECT_DOUBLE_EQ(FindText(page, 0, "Acme Tools Paystub for date 01-31-2013").top, 3.75);
    // Six lines of 10 points below 3.75 in. end near 4.69 in.: the mark is 5.
    EXPECT_DOUBLE_EQ(FindText(page, 0, "   Leave at period start ").top,
                     5.0 + kCourierLineSpacingPerPoint * 10 / 72);
    for (const PlacedText& t : page.texts(0))
        EXPECT_EQ(t.font.name, u"Courier New");
}

TEST_F(PrintPaystubTest, TheEmployersAddressStandsUnderTheCompanyName) {
    // Built here directly because printOn() passes no employer address. Without that argument the
    // line after the company name follows at once, as the other pages show.
    ASSERT_TRUE(RunJobOn(PaystubPrintJob(state, rates, state.CurrentStub,
                                         {QStringLiteral("01-16-2013 to 01-31-2013"), true},
                                         QStringLiteral("1"), QDate(2013, 2, 1),
                                         {QStringLiteral("100 Main Street"),
                                          QStringLiteral("Springfield, IL 62701-1234")}),
                         page));
    const QStringList lines = page.lines(0);
    ASSERT_GE(lines.size(), 9);
    ExpectLines(lines.mid(3, 6),
                {
                    LineOf({{20, "Acme Tools Paystub for date 01-31-2013"}}),
                    LineOf({{20, "100 Main Street"}}),
                    LineOf({{20, "Springfield, IL 62701-1234"}}),
                    LineOf({{20, "Dates covered by this stub - 01-16-2013 to 01-31-2013"}}),
                    LineOf({{20, "Employee: John Doe   SS# XXX-XX-6789  Hire Date 01-15-2010"}}),
                    "",
                });
    EXPECT_EQ(FindText(page, 0, "100 Main Street").font.points, 10);
}

TEST_F(PrintPaystubTest, SalariedPagePutsYtdOnTheHoursLine) {
    set(2, PrevHours, "");
    set(2, VacEarned, "");
    // The hours text has 22 characters from column 15 and ends in column 36, so YTD still fits at
    // column 45 of the same line. With no leave at the start, none earned and no holiday, the
    // leave block is absent.
    print(QString(), false);
    ExpectLines(page.lines(0),
                {
                    LineOf({{9, "John Doe"}}),
                    LineOf({{9, "12 Elm Street"}}),
                    LineOf({{9, "Brenvik, MN 55555"}}),
                    LineOf({{20, "Acme Tools Paystub for date 01-31-2013"}}),
                    LineOf({{20, "Employee: John Doe   SS# XXX-XX-6789  Hire Date 01-15-2010"}}),
                    "",
                    LineOf({{15, "  Hours Worked - 40:00"}, {45, "YTD"}}),
                    LineOf({{1, "            Gross Salary "}, {26, "   1000.00"}, {43, "2000.00"}}),
                    LineOf({{1, "         Social Security "}, {26, "     62.00"}, {43, " 124.00"}}),
                    LineOf({{1, "                Medicare "}, {26, "     14.50"}, {45, "29.00"}}),
                    LineOf({{1, "           Federal Taxes "}, {26, "    100.00"}, {44, "200.00"}}),
                    LineOf({{15, "Union dues"}, {25, "      10.00"}, {45, "20.00"}}),
                    LineOf({{27, "----------"}}),
                    LineOf({{1, "      Deductions totaled "}, {26, "    186.50"}}),
                    LineOf({{27, "----------"}}),
                    LineOf({{1, "               Net Check "}, {26, "    813.50"}}),
                });
}

TEST_F(PrintPaystubTest, AHoursLinePastColumn45PutsYtdOnTheNextLine) {
    set(2, HoursWorked, "40:00 and a long note");
    // The hours text now has 17 + 21 = 38 characters and ends in column 52. Column 45 is already
    // passed, so YTD moves to the next line, as it does on the hourly page, where the rate ends in
    // column 55.
    print(QString(), false);
    const PlacedText ytd = FindText(page, 0, "YTD");
    EXPECT_EQ(ytd.column, 45);
    EXPECT_EQ(ytd.row, FindText(page, 0, "  Hours Worked - ").row + 1);
}

// The employee's copy never shows more than the last four digits of the
// number, however it was typed; the summary keeps the whole number.
TEST_F(PrintPaystubTest, TheNumberShowsOnlyItsLastFourDigits) {
    // The digits are picked out and the last four kept, whatever stands between them. The entry
    // ending in 678O closes with a letter, so its digits are 12345678 and 5678 is shown. Fewer
    // than four digits all appear after the mask, and a text without digits is printed as typed.
    const std::pair<const char*, const char*> cases[] = {
        {"123-45-6789", "XXX-XX-6789"},
        {"123456789", "XXX-XX-6789"},
        {"123 45 6789", "XXX-XX-6789"},
        {"1234567890", "XXX-XX-7890"},
        {"12345", "XXX-XX-2345"},
        {"89", "XXX-XX-89"},
        {"SSN 123-45-678O", "XXX-XX-5678"},
        {"Applied for", "Applied for"},
        {"", ""},
    };
    for (const auto& [typed, shown] : cases) {
        state.EmployeeInfo[HeaderSocSec] = QString::fromUtf8(typed);
        page = RecordingPage();
        print();
        // With no dates covered the employee line is row 4, after three address rows and the
        // company line.
        EXPECT_EQ(page.lines(0).value(4),
                  QString(19, u' ') + QStringLiteral("Employee: John Doe   SS# %1  Hire Date "
                                                     "01-15-2010")
                                          .arg(QString::fromUtf8(shown)))
            << typed;
    }
}

TEST_F(PrintPaystubTest, FirstStubTotalsAreItsOwnAmountsWithTwoDecimals) {
    // The year to date runs only up to the printed stub, so stub 2 stays out of it although
    // StubCount is still 2: gross is 1000.00, not 2000.00.
    state.CurrentStub = 1;
    set(1, SalAmount, "1000");
    set(1, SSwithheld, "62");
    print();
    EXPECT_EQ(FindText(page, 0, "1000.00").column, 43);
    EXPECT_EQ(FindText(page, 0, "62.00").column, 45);
    EXPECT_EQ(FindText(page, 0, "10.00").column, 45);
    EXPECT_FALSE(HasText(page, 0, "             State Taxes "));
    // The gross line shows the stored text; the tax line renders the number.
    EXPECT_EQ(after("            Gross Salary "), u"      1000");
    EXPECT_EQ(after("         Social Security "), u"     62.00");
}

TEST_F(PrintPaystubTest, TaxLinesAppearOnlyWhenTheirTotalIsNotZero) {
    struct Case {
        StubField field;
        const char* label;
        const char* stub1;
        const char* stub2;
        bool printed;
        const char* cell;
    };
    // The sum over both stubs decides whether the line prints, while the cell shows the printed
    // stub's own amount. 62.00 and blank give a line with 0.00 in the cell; 20.00 and -20.00
    // cancel and give none. A text that is no number counts as 0, so 7.5 with abc still prints.
    const Case cases[] = {
        {SSwithheld, "         Social Security ", "", "", false, ""},
        {SSwithheld, "         Social Security ", "62.00", "", true, "      0.00"},
        {MedWithheld, "                Medicare ", "0", "0.00", false, ""},
        {FedTax, "           Federal Taxes ", "", "5", true, "      5.00"},
        {StateTax, "             State Taxes ", "20.00", "-20.00", false, ""},
        {StateTax, "             State Taxes ", "", "abc", false, ""},
        {StateTax, "             State Taxes ", "7.5", "abc", true, "      0.00"},
    };
    for (const Case& c : cases) {
        // Puts back the Social Security, Medicare and federal amounts of the case before. State
        // tax is not refilled, but each case about it writes both stubs.
        SetUp();
        page = RecordingPage();
        set(1, c.field, c.stub1);
        set(2, c.field, c.stub2);
        print();
        const QString label = QString::fromLatin1(c.label);
        EXPECT_EQ(HasText(page, 0, label), c.printed) << c.label << c.stub1 << "/" << c.stub2;
        if (c.printed) {
            EXPECT_EQ(after(label), QString::fromLatin1(c.cell)) << c.label;
        }
    }
}

TEST_F(PrintPaystubTest, GrossLineIsPrintedEvenWhenZero) {
    for (int n : {1, 2})
        set(n, SalAmount, "");
    print();
    const PlacedText gross = FindText(page, 0, "            Gross Salary ");
    // The cell holds the stored text, here blank, while the total is a rendered number: 0.00 ends
    // in column 49 and so starts at 46.
    EXPECT_EQ(page.lines(0)[gross.row], LineOf({{1, "            Gross Salary "}, {46, "0.00"}}));
}

TEST_F(PrintPaystubTest, WithholdingLabelsEndInColumn24OrStartAtColumnOne) {
    // A label starts at 25 less its length, but at least at 1: Union dues has 10 characters and
    // starts at 15, Loan has 4 and starts at 21. The 28-character label fills columns 1 to 28,
    // which pushes the space to 29 and the cell to 30.
    const std::tuple<const char*, int, int> cases[] = {
        // label, column of the label, column of the amount cell after " "
        {"Union dues", 15, 26},
        {"Loan", 21, 26},
        {"", 25, 26},
        {"A label longer than 24 chars", 1, 30},
    };
    for (auto [label, labelColumn, cellColumn] : cases) {
        SetUp();
        page = RecordingPage();
        set(2, Holder1, label);
        print();
        // The single space between label and amount is a text of its own, present for an empty
        // label too, so it can anchor the row in each case.
        const PlacedText space = FindText(page, 0, " ");
        EXPECT_EQ(space.column, cellColumn - 1) << label;
        if (*label) {
            EXPECT_EQ(FindText(page, 0, label).column, labelColumn) << label;
        }
        // Even after the long label the cell ends in column 39, so the total still fits at column
        // 45 of the same line.
        const PlacedText total = FindText(page, 0, "20.00");
        EXPECT_EQ(total.column, 45) << label;
        EXPECT_EQ(total.row, space.row) << label;
    }
}

// Savings and Parking have amounts on stub 1 only, 3.00 and 5.00, and print because their totals
// are not zero. Charity has a label but sums to 0. The lines follow the field numbers, not the
// order in which the test sets them.
TEST_F(PrintPaystubTest, WithholdingLinesInOrderOnlyWhenTheirTotalIsNotZero) {
    set(1, Amount3, "5.00");
    set(1, Holder3, "Parking");
    set(2, Holder3, "Parking");
    set(2, Amount4, "0");
    set(2, Holder4, "Charity");
    set(1, Amount2, "3.00");
    set(2, Holder2, "Savings");
    print();
    const int union_ = FindText(page, 0, "Union dues").row;
    EXPECT_EQ(FindText(page, 0, "Savings").row, union_ + 1);
    EXPECT_EQ(FindText(page, 0, "Parking").row, union_ + 2);
    EXPECT_FALSE(HasText(page, 0, "Charity"));
    EXPECT_EQ(after("Parking"), u" ");
    // Cut at column 49, the end of the year-to-date column, because leave texts may share the line
    // from column 55.
    EXPECT_EQ(page.lines(0)[union_ + 2].left(49),
              LineOf({{18, "Parking"}, {25, "       0.00"}, {46, "5.00"}}));
}

TEST_F(PrintPaystubTest, DeductionsNetSalaryAndHousing) {
    struct Case {
        const char *gross, *housing, *net;
        QStringList lines; // from the separator after the withholdings to the net check
    };
    const QString sep = LineOf({{27, "----------"}});
    // Deductions are worked back as gross + housing - net, not summed from the withheld amounts,
    // which are blank here: 1000.00 + 300.00 - 1100.00 = 200.00. Net salary is gross less
    // deductions, 800.00, and has a line only when there is housing. In the third case deductions
    // are -100.00, so net salary rises to 1100.00. In the last, 12345778.90 has 11 characters and
    // loses its final zero, which leaves the value as it was: 12345678.90 - 12345778.9 = -100.00.
    const Case cases[] = {
        {"1000.00",
         "",
         "800.00",
         {sep, LineOf({{1, "      Deductions totaled "}, {26, "    200.00"}}), sep,
          LineOf({{1, "               Net Check "}, {26, "    800.00"}})}},
        {"1000.00",
         "300.00",
         "1100.00",
         {sep, LineOf({{1, "      Deductions totaled "}, {26, "    200.00"}}), sep,
          LineOf({{1, "              Net Salary "}, {26, "    800.00"}}),
          LineOf({{1, "       Housing Allowance "}, {26, "    300.00"}, {44, "300.00"}}), sep,
          LineOf({{1, "               Net Check "}, {26, "   1100.00"}})}},
        // Deductions below zero: no deductions line, the net salary still from them.
        {"1000.00",
         "300.00",
         "1400.00",
         {sep, LineOf({{1, "              Net Salary "}, {26, "   1100.00"}}),
          LineOf({{1, "       Housing Allowance "}, {26, "    300.00"}, {44, "300.00"}}), sep,
          LineOf({{1, "               Net Check "}, {26, "   1400.00"}})}},
        // Ten million: the cell keeps 10 characters and the net salary uses them.
        {"12345678.90",
         "100.00",
         "0.00",
         {sep, LineOf({{1, "      Deductions totaled "}, {26, "12345778.9"}}), sep,
          LineOf({{1, "              Net Salary "}, {26, "   -100.00"}}),
          LineOf({{1, "       Housing Allowance "}, {26, "    100.00"}, {44, "100.00"}}), sep,
          LineOf({{1, "               Net Check "}, {26, "      0.00"}})}},
    };
    for (const Case& c : cases) {
        SetUp();
        page = RecordingPage();
        // Must follow SetUp(), which selects stub 2. On stub 1 the housing total equals the stub's
        // own housing, and there are no leave fields whose texts would share the compared lines.
        state.CurrentStub = 1;
        for (int f : {Amount1, SSwithheld, MedWithheld, FedTax})
            set(1, f, "");
        set(1, SalAmount, c.gross);
        set(1, HAllowed, c.housing);
        set(1, NetCheck, c.net);
        print(QString(), false);
        const QStringList lines = page.lines(0);
        const qsizetype first = lines.indexOf(sep);
        // indexOf() gives -1 when no line consists of the separator alone; the test has to stop
        // then, before the position is used.
        ASSERT_GE(first, 0) << c.gross << " " << c.net;
        EXPECT_EQ(lines.mid(first), c.lines) << c.gross << " " << c.net;
    }
}

TEST_F(PrintPaystubTest, LeaveBlockFormsReadHoursWithTheirMinutes) {
    struct Case {
        const char *worked, *start, *earned, *used, *holiday;
        QStringList block; // the texts after Tab(55), top to bottom
    };
    // Leave above zero at the start gives eight lines; without it, a holiday above zero gives two;
    // a start of -8:00 gives none, even with 4:00 earned. Total hours are worked + leave used +
    // holiday, with minutes as fractions: 40.5 + 8 + 0 = 48.50 and 32.25 + 0.5 = 32.75. Remaining
    // leave is the stored text, 12:00 even after a start of 0:30.
    const Case cases[] = {
        {"40:30",
         "16:00",
         "4:00",
         "8:00",
         "0:00",
         {"   Leave at period start 16:00", "            Leave earned 4:00",
          "              Leave Used 8:00", "            Holiday Used 0:00",
          "      Total Salary Hours 48.50", "         Leave Remaining 12:00",
          "           Leave Maximum 80:00", "  Nominal Hours per Week 40:00"}},
        // Half an hour of leave at period start counts.
        {"40:00",
         "0:30",
         "0:00",
         "",
         "",
         {"   Leave at period start 0:30", "            Leave earned 0:00",
          "              Leave Used", "            Holiday Used", "      Total Salary Hours 40.00",
          "         Leave Remaining 12:00", "           Leave Maximum 80:00",
          "  Nominal Hours per Week 40:00"}},
        {"32:00",
         "",
         "0:00",
         "",
         "8:00",
         {"            Holiday Used 8:00", "      Total Salary Hours 40.00"}},
        {"32:15",
         "",
         "",
         "",
         "0:30",
         {"            Holiday Used 0:30", "      Total Salary Hours 32.75"}},
        {"40:00", "", "", "", "", {}},
        {"40:00", "-8:00", "4:00", "", "", {}},
    };
    for (const Case& c : cases) {
        SetUp();
        page = RecordingPage();
        set(2, HoursWorked, c.worked);
        set(2, PrevHours, c.start);
        set(2, VacEarned, c.earned);
        set(2, VacUsed, c.used);
        set(2, Holiday, c.holiday);
        print(QStringLiteral("a week"), true);
        QStringList block;
        double firstTop = -1;
        // Each leave line begins with a text at column 55. Its value is a separate text further
        // right, so the whole line is cut from index 54, which is column 55, to get both.
        for (const PlacedText& t : page.texts(0)) {
            if (t.column == 55) {
                block << page.lines(0)[t.row].mid(54);
                if (firstTop < 0)
                    firstTop = t.top;
            }
        }
        EXPECT_EQ(block, c.block) << c.worked << " " << c.start << " " << c.holiday;
        if (!c.block.isEmpty()) {
            EXPECT_DOUBLE_EQ(firstTop, 5.0 + kCourierLineSpacingPerPoint * 10 / 72) << c.worked;
        }
    }
}

TEST_F(PrintPaystubTest, LeaveBlockStandsAtTheWholeInchMarkAfterYtd) {
    // Salaried without dates covered: four lines below 3.75 in. end near 4.38: mark 4.
    // Hourly with dates covered: six lines end near 4.69: mark 5.
    const std::tuple<bool, const char*, double> cases[] = {
        {false, "", 4.0}, {true, "", 5.0}, {false, "a week", 5.0}, {true, "a week", 5.0}};
    // The mark is the whole inch nearest to where the lines end. Five lines, with either a dates
    // line or a separate YTD line, end near 3.75 + 5 x 0.157 = 4.54, past the half inch, so the
    // mark is 5. The added term is one 10-point line, the blank one at the mark.
    for (auto [hourly, range, mark] : cases) {
        page = RecordingPage();
        print(QString::fromLatin1(range), hourly);
        EXPECT_DOUBLE_EQ(FindText(page, 0, "   Leave at period start ").top,
                         mark + kCourierLineSpacingPerPoint * 10 / 72)
            << hourly << range;
    }
}

TEST_F(PrintPaystubTest, CopyCounts) {
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Zero, negative, blank and
    // unreadable counts succeed with nothing printed. -32768.5 rounds to -32768, which still fits
    // in 16 bits, so it is no error either.
    const std::pair<const char*, int> cases[] = {
        {"2", 2},   {"0", 0},   {"-1", 0}, {"", 0},         {"abc", 0},
        {"2.5", 2}, {"3.5", 4}, {" 1", 1}, {"-32768.5", 0},
    };
    for (auto [text, documents] : cases) {
        RecordingPage p;
        EXPECT_TRUE(printOn(p, QString::fromLatin1(text))) << text;
        EXPECT_EQ(p.documentsFinished(), documents) << text;
        EXPECT_EQ(p.documentsBegun(), documents) << text;
        for (int d = 1; d < documents; ++d)
            EXPECT_EQ(p.lines(d), p.lines(0)) << text;
    }
}

// Rounding comes before the range check: 32767.5 goes to the even 32768, one above the largest
// signed 16-bit number.
TEST_F(PrintPaystubTest, CopyCountsOutsideSixteenBitsPrintNothingAndSaySo) {
    // (A number past the readings' 40-digit bound, such as 1e300, reads as 0
    // copies and prints nothing, as an empty box does.)
    for (const char* text : {"32767.5", "32768", "-32769", "1e6", "-1e39"}) {
        RecordingPage p;
        const auto result = printOn(p, QString::fromLatin1(text));
        // error() may be read only when the result holds no value, so an unexpected success has to
        // end the test here.
        ASSERT_FALSE(result) << text;
        EXPECT_EQ(result.error(), u"Number of copies is out of range.");
        EXPECT_EQ(p.documentsBegun(), 0) << text;
    }
}

// The year to date is the printout's own: what the totals column holds (a
// Calculate's sums of another stub) is neither read nor changed.
TEST_F(PrintPaystubTest, NeitherReadsNorWritesTheTotalsColumn) {
    for (int f = 1; f <= kLastStoredField; ++f)
        set(0, f, "999.99");
    // Comparing a full copy after printing catches a write to any part of the record that takes
    // part in the comparison, not just to the totals.
    const Module1 before = state;
    print();
    EXPECT_TRUE(state == before);
    EXPECT_FALSE(HasText(page, 0, "999.99"));
    EXPECT_EQ(FindText(page, 0, "2000.00").column, 43);
}

TEST_F(PrintPaystubTest, APageThatFailsStopsTheCopiesAndReportsIt) {
    // Documents count from 0, so the second of three copies fails: one is finished and the third
    // does not follow. printOn() is called directly because print() asserts success.
    page.failWhenBeginning(1, QStringLiteral("The print job could not be started."));
    const auto result = printOn(page, QStringLiteral("3"));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), u"The print job could not be started.");
    EXPECT_EQ(page.documentsFinished(), 1);
}

} // namespace
