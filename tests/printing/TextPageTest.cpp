/*
 * Checks the layout rules of printed text: where tabs and items land, how far a finished line
 * moves down, when documents begin and end, and how amounts and labels are fitted to columns.
 * Statements are printed to a RecordingPage, whose rendered lines and placed texts are then
 * compared with the expected columns, rows and heights. The fixture's page starts two inches down
 * in 10 point type, so expected heights are built from 2.0 and line10(). The tests at the end call
 * helper functions directly.
 */
#include "printing/TextPage.h"

#include "PageLines.h"
#include "printing/RecordingPage.h"

#include <gtest/gtest.h>

namespace {

class TextPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        page.setUnit(TextPage::Unit::Inches);
        page.setFontName(QStringLiteral("Courier New"));
        page.setFontSize(10);
        page.setVerticalPosition(2.0);
    }
    // The height of a 10 point line in inches: the spacing is per point of type size, and 72
    // points make an inch. It matches the unit chosen in SetUp.
    double line10() const { return kCourierLineSpacingPerPoint * 10 / 72; }
    RecordingPage page;
};

TEST_F(TextPageTest, TabMovesToColumnOrToTheNextLineWhenAlreadyPastIt) {
    struct Case {
        int openColumn; // where the open line stands before Tab(45)
        int expectedRow;
    };
    // 36 letters leave the line open at column 37, so the tab moves right. At 45 the tab is
    // already met and the row stays 0; at 46 it is past, so the text drops to column 45 of row 1.
    for (Case c : {Case{37, 0}, Case{45, 0}, Case{46, 1}}) {
        RecordingPage p;
        p.setFontSize(10);
        p.print({QString(c.openColumn - 1, u'x')}, LineEnd::Open);
        ASSERT_EQ(p.currentColumn(), c.openColumn);
        p.print({Tab{45}, "YTD"}, LineEnd::End);
        p.endDocument();
        const PlacedText ytd = FindText(p, 0, QStringLiteral("YTD"));
        EXPECT_EQ(ytd.column, 45) << c.openColumn;
        EXPECT_EQ(ytd.row, c.expectedRow) << c.openColumn;
        // On the same row the letters take the place of the first blanks of the tabbed line, so
        // the expected line is spliced: the letters, then the tabbed line from that length on.
        const QString start(c.openColumn - 1, u'x');
        const QString ytdLine = LineOf({{45, "YTD"}});
        const QStringList expected = c.expectedRow == 0
                                         ? QStringList{start + ytdLine.mid(start.size())}
                                         : QStringList{start, ytdLine};
        EXPECT_EQ(p.lines(0), expected) << c.openColumn;
    }
}

TEST_F(TextPageTest, TabBelowOneActsAsTabOne) {
    page.print({Tab{0}, "a"}, LineEnd::Open);
    page.print({Tab{-5}, "b"}, LineEnd::End); // column 2 is past 1: next line
    // The statement before ended its line, so this one starts at column 1. The lowest 16-bit
    // value, taken as 1, then moves nothing and no blank line appears.
    page.print({Tab{-32768}, "c"}, LineEnd::End);
    page.endDocument();
    EXPECT_EQ(page.lines(0), QStringList({"a", "b", "c"}));
}

TEST_F(TextPageTest, ItemsFollowEachOtherWithoutSeparatorsAndOpenLinesContinue) {
    page.print({Tab{20}, "Gross", "", "Pay"}, LineEnd::Open);
    // 20 + 5 for "Gross" + 0 for the empty item + 3 for "Pay" = 28, the column where the next
    // statement goes on.
    EXPECT_EQ(page.currentColumn(), 28);
    page.print({" x"}, LineEnd::End);
    EXPECT_EQ(page.currentColumn(), 1);
    page.endDocument();
    EXPECT_EQ(page.lines(0), QStringList({LineOf({{20, "GrossPay x"}})}));
    EXPECT_EQ(FindText(page, 0, " x").column, 28);
}

TEST_F(TextPageTest, LineEndAdvancesByTheLineSpacingOfTheCurrentSize) {
    page.print({}, LineEnd::End);
    page.print({}, LineEnd::End);
    EXPECT_DOUBLE_EQ(page.verticalPosition(), 2.0 + 2 * line10());
    page.setFontSize(12);
    page.print({"twelve"}, LineEnd::End);
    // Lines already ended keep their 10 point height; only the line ended after the change is 12 /
    // 10 = 1.2 times as high.
    EXPECT_DOUBLE_EQ(page.verticalPosition(), 2.0 + 2 * line10() + line10() * 1.2);
    page.endDocument();
    // Two statements with no item give two blank lines.
    EXPECT_EQ(page.lines(0), QStringList({"", "", "twelve"}));
    EXPECT_EQ(FindText(page, 0, "twelve").font.points, 12);
    EXPECT_DOUBLE_EQ(FindText(page, 0, "twelve").top, 2.0 + 2 * line10());
}

TEST_F(TextPageTest, SettingThePositionStartsALineThereAtColumnOne) {
    page.print({"first"}, LineEnd::End);
    page.setVerticalPosition(5.0);
    EXPECT_EQ(page.currentColumn(), 1);
    page.print({Tab{55}, "side"}, LineEnd::End);
    page.endDocument();
    EXPECT_DOUBLE_EQ(FindText(page, 0, "side").top, 5.0);
    EXPECT_EQ(FindText(page, 0, "side").column, 55);
}

TEST_F(TextPageTest, TextsAtNearlyTheSameHeightShareARenderedLine) {
    page.print({"left"}, LineEnd::End);
    page.setVerticalPosition(2.0 + 0.3 * line10());
    page.print({Tab{10}, "right"}, LineEnd::End);
    // This is only 0.3 of a line below "right" but 0.6 below "left", and it gets its own rendered
    // line: being close to the text just before is not enough to join.
    page.setVerticalPosition(2.0 + 0.6 * line10());
    page.print({Tab{20}, "below"}, LineEnd::End);
    page.endDocument();
    EXPECT_EQ(page.lines(0),
              QStringList({LineOf({{1, "left"}, {10, "right"}}), LineOf({{20, "below"}})}));
}

TEST_F(TextPageTest, DocumentsBeginWithTheFirstStatementAndEndOnRequest) {
    page.endDocument(); // nothing printed: no document
    EXPECT_EQ(page.documentsBegun(), 0);
    page.print({"one"}, LineEnd::End);
    page.endDocument();
    page.print({"two"}, LineEnd::Open);
    // The second document counts as begun from its first statement, even with its line still open,
    // and as finished only after endDocument().
    EXPECT_EQ(page.documentsBegun(), 2);
    EXPECT_EQ(page.documentsFinished(), 1);
    page.endDocument();
    EXPECT_EQ(page.documentsFinished(), 2);
    EXPECT_EQ(page.lines(1), QStringList({"two"}));
    // A new document starts at the top of its page; the 2.0 set in SetUp held for the first one
    // only.
    EXPECT_DOUBLE_EQ(FindText(page, 1, "two").top, 0.0);
}

TEST_F(TextPageTest, AFailedDocumentStopsAllDrawing) {
    // Documents are numbered from 0, so the first is drawn and the second fails to begin. The
    // third must not begin either, which keeps the count at 1.
    page.failWhenBeginning(1, QStringLiteral("The printer is gone."));
    page.print({"one"}, LineEnd::End);
    page.endDocument();
    page.print({"two"}, LineEnd::End);
    page.endDocument();
    page.print({"three"}, LineEnd::End);
    page.endDocument();
    EXPECT_EQ(page.failure(), u"The printer is gone.");
    EXPECT_EQ(page.documentsBegun(), 1);
}

TEST(AmountCell, RightJustifiesInTenCharacters) {
    // A text longer than ten characters is cut on the right: the eleven of "12345678.90" lose
    // their last zero.
    const std::pair<const char*, const char*> cases[] = {
        {"123.45", "    123.45"},      {"", "          "},      {"1234567.89", "1234567.89"},
        {"12345678.90", "12345678.9"}, {"-0.50", "     -0.50"},
    };
    for (auto [text, cell] : cases)
        EXPECT_EQ(FillAmountCell(QString::fromLatin1(text)), QString::fromLatin1(cell)) << text;
}

TEST(RightAlignedTab, EndsTheTextJustBeforeTheEndColumn) {
    // The column is the end less the text's length: 50 - 7 = 43, so "1234.00" fills columns 43 to
    // 49. A 34 character label gives 25 - 34 = -9, which is returned as it is, not raised to 1.
    const std::tuple<const char*, int, int> cases[] = {
        {"1234.00", 50, 43},
        {"", 50, 50},
        {"Union dues", 25, 15},
        {"abc", 45, 42},
        {"a label much longer than its place", 25, -9},
    };
    for (auto [text, end, tab] : cases)
        EXPECT_EQ(RightAlignedTab(QString::fromLatin1(text), end).column, tab) << text;

    RecordingPage page;
    page.setFontSize(10);
    page.print({RightAlignedTab(QStringLiteral("1234.00"), 50), "1234.00"}, LineEnd::End);
    page.endDocument();
    EXPECT_EQ(page.lines(0), QStringList({QString(42, u' ') + "1234.00"}));
}

TEST(RoundToInt16, RoundsHalfToEvenWithinTheSixteenBitRange) {
    const std::pair<double, int> cases[] = {
        {4.38, 4},  {4.54, 5}, {4.70, 5},        {4.5, 4},           {5.5, 6},
        {4.49, 4},  {2.5, 2},  {3.5, 4},         {-0.5, 0},          {-1.5, -2},
        {-2.5, -2}, {0, 0},    {32767.4, 32767}, {-32768.5, -32768}, {static_cast<float>(4.5), 4},
    };
    for (auto [value, whole] : cases)
        EXPECT_EQ(RoundToInt16(value), std::optional<std::int16_t>(whole)) << value;
    // The range is judged after rounding: 32767.5 goes to the even 32768 and is refused, while
    // -32768.5 above goes to -32768 and still fits. -32768.51 rounds to -32769, one too low.
    for (double outside : {32767.5, 32768.0, -32768.51, -32769.0, 1e300, -1e300})
        EXPECT_FALSE(RoundToInt16(outside)) << outside;
}

} // namespace
