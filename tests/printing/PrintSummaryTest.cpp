/*
 * Prints year summaries onto a RecordingPage and checks which stubs are added up, how totals are
 * shown and when the two wage lines appear. Most tests adjust a record of three stubs, then pass a
 * range to PrintSummaryOn(), which builds a SummaryPrintJob and runs it with RunJobOn, and read
 * the lines back by label. One test compares the summary with a paystub of the same record. The
 * last one works without the fixture: it calculates 26 stubs first and prints what was stored.
 */
#include "printing/PrintSummary.h"

#include "PageLines.h"
#include "ScriptedSeams.h"
#include "calc/Calculate.h"
#include "calc/StubOperations.h"
#include "printing/PrintPaystub.h"
#include "printing/RecordingPage.h"
#include "records/TextForms.h"

#include <gtest/gtest.h>

namespace {

const QDate kToday(2013, 12, 31);

// The summary's job, as the summary dialog makes it, run on `page`.
std::expected<void, QString> PrintSummaryOn(const Module1& state, const RateValues& rates,
                                            const SummaryRange& range, QDate today,
                                            RecordingPage& page) {
    // SummaryPrintJob can itself fail, as it does for a bad date, and its result goes straight
    // into RunJobOn.
    return RunJobOn(SummaryPrintJob(state, rates, range, today), page);
}

// Three stubs of a year, each 1000.00 gross; the summary's address block as
// the employee screen leaves it.
class PrintSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Record and page start anew, so a loop that calls SetUp() carries over no stub field and
        // needs no page reset of its own. The rates are not cleared; only the two limits below are
        // written again.
        state = Module1();
        page = RecordingPage();
        state.PrintHeader = {"John Doe",    "12 Elm Street", "Brenvik, MN 55555",
                             "123-45-6789", "01-15-2010",    ""};
        state.EmployeeInfo[HeaderName] = QStringLiteral("John Doe");
        state.RecordPath = QStringLiteral("/home/payroll/JohnDoe2013.pch");
        // Both limits are far above the 3000.00 that the three stubs earn, so no wage line prints
        // unless a test lowers them or raises the gross.
        rates.TxtSSmax = QStringLiteral("113700");
        rates.TxtMedMax = QStringLiteral("200000");
        const char* dates[] = {"01-15-2013", "01-31-2013", "02-15-2013"};
        // Net is 1000.00 less 62.00, 14.50, 100.00, 20.00, 10.00 and 5.00, which is 788.50; the
        // housing allowed is not in it.
        for (int n = 1; n <= 3; ++n) {
            set(n, SalAmount, "1000.00");
            set(n, Housing, "50.00");
            set(n, HAllowed, "300.00");
            set(n, SSwithheld, "62.00");
            set(n, MedWithheld, "14.50");
            set(n, FedTax, "100.00");
            set(n, StateTax, "20.00");
            set(n, Amount1, "10.00");
            set(n, Holder1, "Union dues");
            set(n, Amount4, "5.00");
            set(n, Holder4, "Charity");
            set(n, NetCheck, "788.50");
            set(n, HoursWorked, "40:00");
            set(n, VacEarned, "4:00");
            set(n, Paydate, dates[n - 1]);
        }
        set(2, VacUsed, "8:00");
        state.StubCount = 3;
        state.CurrentStub = 3;
    }
    void set(int stub, int field, const char* text) {
        state.stub(field, stub) = QString::fromUtf8(text);
    }
    void printAll() { print(true, {}, {}); }
    void print(bool all, const QString& start, const QString& end) {
        // The ASSERTs below leave only this helper when they fail, so the calling test goes on.
        // One finished document is expected, so a second print in a test needs SetUp() or a fresh
        // page first.
        const auto result = PrintSummaryOn(state, rates, {all, start, end}, kToday, page);
        ASSERT_TRUE(result) << result.error().toStdString();
        ASSERT_EQ(page.documentsFinished(), 1);
    }
    QString lineWith(const QString& label) {
        return page.lines(0).value(FindText(page, 0, label).row);
    }
    // Five stubs of 150.00 against a maximum of 500.00 and a threshold of 700.00.
    void fiveStubsOf150() {
        // The running gross is 150, 300, 450, 600 and 750: stub 4 passes the maximum of 500.00,
        // and stub 5 passes the threshold of 700.00 by 50.00.
        rates.TxtSSmax = QStringLiteral("500.00");
        rates.TxtMedMax = QStringLiteral("700.00");
        const char* dates[] = {"01-15-2013", "02-15-2013", "03-15-2013", "04-15-2013",
                               "05-15-2013"};
        for (int n = 1; n <= 5; ++n) {
            set(n, SalAmount, "150.00");
            set(n, Paydate, dates[n - 1]);
        }
        state.StubCount = 5;
    }

    Module1 state;
    RateValues rates;
    RecordingPage page;
};

TEST_F(PrintSummaryTest, AllStubsPageLineByLine) {
    printAll();
    // Amount4 stands first among the withholdings and Amount1 last, and those without an amount
    // still print 0.00, whereas the paystub leaves them out. Money cells are ten characters wide
    // from column 45. Hours add up to hours and minutes, 3 x 40:00 = 120:00, and a total of zero,
    // as for the holidays, stays blank.
    ExpectLines(page.lines(0),
                {
                    LineOf({{15, "John Doe"}}),
                    LineOf({{15, "12 Elm Street"}}),
                    LineOf({{15, "Brenvik, MN 55555"}}),
                    LineOf({{15, "123-45-6789"}}),
                    "",
                    LineOf({{15, "Summary for John Doe including all stubs from file"}}),
                    LineOf({{15, "/home/payroll/JohnDoe2013.pch"}}),
                    "",
                    "",
                    LineOf({{20, "            Gross Salary "}, {45, "   3000.00"}}),
                    LineOf({{20, "       Housing Allowance "}, {45, "    900.00"}}),
                    LineOf({{20, "         Social Security "}, {45, "    186.00"}}),
                    LineOf({{20, "                Medicare "}, {45, "     43.50"}}),
                    LineOf({{20, "           Federal Taxes "}, {45, "    300.00"}}),
                    LineOf({{20, "             State Taxes "}, {45, "     60.00"}}),
                    LineOf({{38, "Charity"}, {45, "     15.00"}}),
                    LineOf({{45, "      0.00"}}),
                    LineOf({{45, "      0.00"}}),
                    LineOf({{35, "Union dues"}, {45, "     30.00"}}),
                    LineOf({{20, "         Net Salary Paid "}, {45, "   2365.50"}}),
                    "",
                    LineOf({{20, "Total Hours Actually Worked "}, {48, "120:00"}}),
                    LineOf({{20, "           Leave Hours used "}, {48, "8:00"}}),
                    LineOf({{20, "         Leave Hours Earned "}, {48, "12:00"}}),
                    LineOf({{20, "         Holiday Hours Used "}}),
                });
    for (const PlacedText& t : page.texts(0)) {
        EXPECT_EQ(t.font.points, 10) << t.text.toStdString();
        EXPECT_EQ(t.font.name, u"Courier New");
    }
    EXPECT_DOUBLE_EQ(FindText(page, 0, "John Doe").top, 2.0);
    // Housing sums the housing allowed (field 11, 900.00 above), what was
    // paid, not the standing housing amount (150.00).
    EXPECT_FALSE(HasText(page, 0, "    150.00"));
}

// Housing allowed edited on one stub: the summary's housing line and the
// paystub's year-to-date housing column add up the same field, so the two
// printouts of the year agree.
TEST_F(PrintSummaryTest, HousingLineAgreesWithThePaystubsYearToDateHousing) {
    set(2, HAllowed, "120.00");
    printAll();
    EXPECT_EQ(lineWith("       Housing Allowance "),
              LineOf({{20, "       Housing Allowance "}, {45, "    720.00"}}));

    // A second page, since the fixture's page already holds the summary. Stub 3 is printed because
    // its year to date takes in all three stubs, as the summary does: 300.00 + 120.00 + 300.00 =
    // 720.00.
    RecordingPage stubPage;
    ASSERT_TRUE(
        RunJobOn(PaystubPrintJob(state, rates, 3, {QString(), true}, "1", kToday), stubPage));
    const int housingRow = FindText(stubPage, 0, "       Housing Allowance ").row;
    EXPECT_EQ(FindText(stubPage, 0, "720.00").row, housingRow);
}

TEST_F(PrintSummaryTest, DateRangeIncludesBothEndsAndShowsTheTextsAsTyped) {
    set(1, Paydate, "01-01-2013");
    set(3, Paydate, "02-01-2013");
    // Stubs 1 and 2 fall on the first and last day of the range and stub 3 one day after it, so a
    // gross of 2000.00 shows that both ends count. The start is read as a date but printed as
    // typed.
    print(false, QStringLiteral("1/1/2013"), QStringLiteral("01-31-2013"));
    const QStringList lines = page.lines(0);
    EXPECT_EQ(lines[5], LineOf({{15, "Summary for John Doe 1/1/2013 to 01-31-2013"}}));
    EXPECT_EQ(lines[6], u""); // no file line
    EXPECT_EQ(lineWith("            Gross Salary "),
              LineOf({{20, "            Gross Salary "}, {45, "   2000.00"}}));
}

TEST_F(PrintSummaryTest, AStubWithoutAPaycheckDateIsNotSelected) {
    // 02-30-2013 has the form of a date but names no real day. The range covers the whole year, so
    // only the unusable date can keep stub 2 out, leaving 2000.00. The print still succeeds,
    // whereas a bad date in a range box refuses the job.
    for (const char* date : {"", "not a date", "02-30-2013"}) {
        SetUp();
        set(2, Paydate, date);
        print(false, QStringLiteral("01-01-2013"), QStringLiteral("12-31-2013"));
        EXPECT_EQ(lineWith("            Gross Salary "),
                  LineOf({{20, "            Gross Salary "}, {45, "   2000.00"}}))
            << date;
    }
}

TEST_F(PrintSummaryTest, ADateBoxThatIsNotADateRefusesTheJob) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "01-31-2013"}, {"01-01-2013", ""}, {"01-01-2013", "13-45-2013"}, {"abc", "def"}};
    for (auto [start, end] : cases) {
        SetUp();
        // Only the job is built here: the refusal comes before a page is involved. One bad box is
        // enough, whichever it is.
        const auto result = SummaryPrintJob(
            state, rates, {false, QString::fromLatin1(start), QString::fromLatin1(end)}, kToday);
        ASSERT_FALSE(result) << start << " " << end;
        EXPECT_EQ(result.error(), u"That wasn't a valid date entry!");
    }
    // With every stub selected the date boxes are not read.
    print(true, QStringLiteral("abc"), QString());
    EXPECT_EQ(lineWith("            Gross Salary "),
              LineOf({{20, "            Gross Salary "}, {45, "   3000.00"}}));
}

TEST_F(PrintSummaryTest, NoStubSelectedLeavesEveryTotalEmpty) {
    // June lies after the last paycheck date. With no stub added up the money cells are ten
    // blanks, while a zero sum over selected stubs shows 0.00. The label Union dues still prints,
    // so it does not depend on the selection.
    print(false, QStringLiteral("06-01-2013"), QStringLiteral("06-30-2013"));
    EXPECT_EQ(lineWith("            Gross Salary "), LineOf({{20, "            Gross Salary "}}));
    EXPECT_EQ(FindText(page, 0, "          ").column, 45);
    EXPECT_EQ(lineWith("Total Hours Actually Worked "),
              LineOf({{20, "Total Hours Actually Worked "}}));
    EXPECT_EQ(lineWith("Union dues"), LineOf({{35, "Union dues"}}));
    EXPECT_FALSE(HasText(page, 0, "Taxable Social Security wages "));
    for (const PlacedText& t : page.texts(0))
        EXPECT_FALSE(t.text.contains(u'.')) << t.text.toStdString(); // no figure at all
}

TEST_F(PrintSummaryTest, ARecordWithoutStubsPrintsEmptyWithholdingLabels) {
    state.StubCount = 0;
    // With StubCount at 0 the number of the last stub is also that of the totals column. Labels
    // planted there would reach the page if that column were taken for a stub.
    for (int f : {Holder1, Holder2, Holder3, Holder4})
        state.stub(f, 0) = QStringLiteral("Stale label");
    printAll();
    EXPECT_FALSE(HasText(page, 0, "Stale label"));
    const QStringList lines = page.lines(0);
    // Rows 15 to 18 are the withholding lines, after nine heading rows and six money lines.
    for (int row = 15; row <= 18; ++row)
        EXPECT_EQ(lines[row], u"") << row;
    int cells = 0;
    for (const PlacedText& t : page.texts(0))
        if (t.column == 45 && t.text == QString(10, u' '))
            ++cells;
    EXPECT_EQ(cells, 11); // six money lines, four withholdings, net salary
}

TEST_F(PrintSummaryTest, HoursTotalsAreSummedInFullPrecisionAndShownAsHours) {
    struct Case {
        std::vector<const char*> worked;
        const char* total;
    };
    // 3:05 is 3.0833 hours; 26 of them make 78 hours and 130 minutes, 80:10, while 3.08 each would
    // give 80.08, about 80:05. In the third case three times 0:20 is a full hour, so 7.5 becomes
    // 8:30. A total of zero is shown as nothing.
    const Case cases[] = {
        {{"40:30", "39:30"}, "80:00"},
        {std::vector<const char*>(26, "3:05"), "80:10"},
        {{"7.5", "0:20", "0:20", "0:20"}, "8:30"},
        {{"0:00", ""}, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        const int count = static_cast<int>(c.worked.size());
        for (int n = 1; n <= count; ++n) {
            set(n, HoursWorked, c.worked[n - 1]);
            set(n, Paydate, "01-15-2013");
        }
        // The count follows the case: with two entries stub 3 is left out, and with 26 the stubs
        // after the third hold only hours and a date.
        state.StubCount = static_cast<std::int16_t>(count);
        printAll();
        EXPECT_EQ(lineWith("Total Hours Actually Worked "),
                  LineOf({{20, "Total Hours Actually Worked "}, {48, c.total}}))
            << c.total;
    }
}

TEST_F(PrintSummaryTest, MoneyTotalsReadColonTextsAsHours) {
    set(1, Amount1, "1:30");
    set(2, Amount1, "10");
    set(3, Amount1, "abc");
    // 1:30 counts as 1.50, 10 as 10.00 and abc as 0, which makes 11.50.
    printAll();
    EXPECT_EQ(lineWith("Union dues"), LineOf({{35, "Union dues"}, {45, "     11.50"}}));
}

TEST_F(PrintSummaryTest, WithholdingLabelsOfTheLastStubEndInColumn44) {
    // The number is the label's column, 45 less its length: Insurance has 9 characters and starts
    // at 36. A 0 means there is no label to look for. The last label has 46 characters, so it
    // starts at 1 and pushes the cell to column 47.
    const std::tuple<const char*, int> cases[] = {
        {"Insurance", 36},
        {"", 0},
        {"A withholding label longer than forty-four ch.", 1},
    };
    for (auto [label, column] : cases) {
        SetUp();
        set(1, Holder1, "Old name");
        set(3, Holder1, label);
        printAll();
        // Stub 1 names the same amount differently. The label comes from stub 3, the last,
        // although the 30.00 adds up all three stubs.
        EXPECT_FALSE(HasText(page, 0, "Old name"));
        const PlacedText cell = FindText(page, 0, "     30.00");
        if (column > 0) {
            const PlacedText l = FindText(page, 0, QString::fromLatin1(label));
            EXPECT_EQ(l.column, column) << label;
            EXPECT_EQ(l.row, cell.row) << label;
            EXPECT_EQ(cell.column, column + l.text.size()) << label;
        } else {
            EXPECT_EQ(cell.column, 45);
        }
        if (column > 1) {
            EXPECT_EQ(cell.column, 45) << label;
        }
    }
}

TEST_F(PrintSummaryTest, FiveStubsAgainstMaximumAndThreshold) {
    fiveStubsOf150();
    printAll();
    // Social Security wages stop at the maximum, 500.00 of 750.00, and 750.00 - 700.00 = 50.00
    // lies above the threshold. A blank line precedes each, so the two take up the last four
    // lines.
    const QStringList lines = page.lines(0);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.mid(lines.size() - 4),
              QStringList({"", LineOf({{20, "Taxable Social Security wages "}, {50, "500.00"}}), "",
                           LineOf({{20, "Additional medicare Tax amount "}, {51, "50.00"}})}));
}

// The wage split holds its sums exactly: a gross of 40 digits gives wages
// above the threshold in full, not stopped at 64 bits of ten-thousandths.
TEST_F(PrintSummaryTest, WageSumsPastSixtyFourBitsAreWrittenInFull) {
    // Three times 10 to the power of 39, less the threshold of 200000.00, gives the long figure
    // expected below. Stub 1 alone already passes the Social Security maximum.
    for (int n = 1; n <= 3; ++n)
        set(n, SalAmount, "1000000000000000000000000000000000000000.00");
    rates.TxtSSmax = QStringLiteral("184500.00");
    rates.TxtMedMax = QStringLiteral("200000.00");
    printAll();
    const QStringList lines = page.lines(0);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(
        lines.mid(lines.size() - 4),
        QStringList({"", LineOf({{20, "Taxable Social Security wages "}, {50, "184500.00"}}), "",
                     LineOf({{20, "Additional medicare Tax amount "},
                             {51, "2999999999999999999999999999999999800000.00"}})}));
}

TEST_F(PrintSummaryTest, ARangeBeforeTheMaximumPrintsItsSocialSecurityWages) {
    fiveStubsOf150();
    // The range takes in three stubs, 450.00 in all. That is below the maximum of 500.00, yet the
    // line prints, and the year's five stubs do pass it with 750.00. The next test has a year
    // below the maximum and no such line.
    print(false, QStringLiteral("01-01-2013"), QStringLiteral("03-31-2013"));
    const QStringList lines = page.lines(0);
    EXPECT_EQ(lines.last(), LineOf({{20, "Taxable Social Security wages "}, {50, "450.00"}}));
    EXPECT_FALSE(HasText(page, 0, "Additional medicare Tax amount "));
}

TEST_F(PrintSummaryTest, AYearBelowTheMaximumPrintsNeitherWageLine) {
    printAll();
    EXPECT_FALSE(HasText(page, 0, "Taxable Social Security wages "));
    EXPECT_FALSE(HasText(page, 0, "Additional medicare Tax amount "));
    EXPECT_EQ(page.lines(0).last(), LineOf({{20, "         Holiday Hours Used "}}));
}

// The totals and the wage sums are the printout's own: what the totals
// column holds is neither read nor changed.
TEST_F(PrintSummaryTest, NeitherReadsNorWritesTheTotalsColumn) {
    for (int f = 1; f <= kLastStoredField; ++f)
        set(0, f, "999.99");
    const Module1 before = state;
    printAll();
    EXPECT_TRUE(state == before);
    // The search text is padded to ten characters, the form of a money cell on this page.
    EXPECT_FALSE(HasText(page, 0, "    999.99"));
}

TEST_F(PrintSummaryTest, APageFailureReachesTheCaller) {
    // Number 0 is the first document, the only one a summary prints. PrintSummaryOn() is called
    // directly because print() asserts success.
    page.failWhenBeginning(0, QStringLiteral("The print job could not be started."));
    const auto result = PrintSummaryOn(state, rates, {true, {}, {}}, kToday, page);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), u"The print job could not be started.");
}

// The summary of a calculated year adds up its stubs' own figures: over the
// first 18 stubs of 8635.00 the Medicare total is exactly 1.45 % of 155430.00
// (2253.735, so 2253.74; binary floating point had withheld 2253.73 by then),
// and over all 26 the totals are the exact percents of 224510.00.
TEST(PrintSummaryOfAYear, TotalsAreTheExactPercentsOfTheGross) {
    Module1 state;
    RateValues rates;
    rates.TxtSSpercent = QStringLiteral("6.2");
    rates.TxtMedpercent = QStringLiteral("1.45");
    rates.TxtSSmax = QStringLiteral("168600.00");
    rates.TxtMedMax = QStringLiteral("200000.00");
    rates.TxtMedMaxRate = QStringLiteral("0.9");
    PaystubEntries entries;
    ScriptedMessages messages;
    WithholdingTableStore tables;
    state.CurrentStub = 1;
    StubInfill(state, entries);
    entries.setBasis(Basis::Salaried);
    // The rate is entered once, before the loop, and holds for the later stubs too: 18 x 8635.00 =
    // 155430.00 is the gross checked below.
    entries.setText(SalRate, QStringLiteral("8635.00"));
    // Each stub is appended, dated and calculated before the next one is added. The dates run
    // every 14 days from January 3, so stub 26 falls on December 19 and all of them belong to one
    // year.
    for (int n = 1; n <= 26; ++n) {
        if (n > 1) {
            ASSERT_TRUE(AppendStub(state, entries, messages));
        }
        entries.setText(Paydate, FormatDate(QDate(2025, 1, 3).addDays(14 * (n - 1))));
        ASSERT_TRUE(
            CalculateStub(state, rates, {}, entries, messages, {tables, QDate(2025, 12, 31)}));
    }
    const QDate today(2025, 12, 31);
    const auto lineWith = [](const RecordingPage& page, const char* label) {
        return page.lines(0).value(FindText(page, 0, label).row);
    };

    RecordingPage eighteen;
    // The range ends on stub 18's own date and includes it, so stubs 1 to 18 are added up.
    const QString stub18 = state.stub(Paydate, 18);
    ASSERT_TRUE(PrintSummaryOn(state, rates, {false, QStringLiteral("01-01-2025"), stub18}, today,
                               eighteen));
    EXPECT_EQ(lineWith(eighteen, "            Gross Salary "),
              LineOf({{20, "            Gross Salary "}, {45, " 155430.00"}}));
    // One stub's Medicare is 125.2075. Eighteen amounts each rounded to 125.21 would add up to
    // 2253.78, so the expected total needs the rounding evened out between stubs.
    EXPECT_EQ(lineWith(eighteen, "                Medicare "),
              LineOf({{20, "                Medicare "}, {45, "   2253.74"}}));

    RecordingPage year;
    ASSERT_TRUE(PrintSummaryOn(state, rates, {true, {}, {}}, today, year));
    // The tax stops at the maximum: 6.2 % of 168600.00 is 10453.20, where the whole gross would
    // give 13919.62.
    EXPECT_EQ(lineWith(year, "         Social Security "),
              LineOf({{20, "         Social Security "}, {45, "  10453.20"}}));
    // 3255.395 on the whole gross and 220.59 on the 24510.00 above the threshold.
    EXPECT_EQ(lineWith(year, "                Medicare "),
              LineOf({{20, "                Medicare "}, {45, "   3475.99"}}));
    EXPECT_EQ(lineWith(year, "Taxable Social Security wages "),
              LineOf({{20, "Taxable Social Security wages "}, {50, "168600.00"}}));
    EXPECT_EQ(lineWith(year, "Additional medicare Tax amount "),
              LineOf({{20, "Additional medicare Tax amount "}, {51, "24510.00"}}));
}

} // namespace
