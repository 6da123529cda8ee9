// The W-4 in fields 34 to 40: read leniently, written in one form, and a
// damaged one told apart from none.

#include "records/W4Form.h"

#include "records/TextForms.h"

#include <gtest/gtest.h>
#include <ostream>

// Checks ReadW4, which turns seven texts into a StubW4 that is on file, absent or damaged, and
// W4TextsOf, which turns a W4 back into texts. Rows of texts go through ReadW4 in loops, with
// SCOPED_TRACE naming the row that fails, and two W-4s built by hand go out through W4TextsOf and
// back in. ReadPlainAmount is tested by itself at the end. PrintTo stands outside the unnamed
// namespace because GoogleTest finds it by argument-dependent lookup on QString.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The result of StrictNumber is dereferenced unchecked, so `text` must be a number it accepts; the
// callers here write plain digits without grouping commas.
Exact money(const char* text) {
    return *StrictNumber(QString::fromLatin1(text));
}

TEST(W4Form, ReadsEveryFormAndStatusLeniently) {
    struct Case {
        W4Texts texts;
        W4Version version;
        W4Status status;
    };
    // The rows differ in case, in a leading tab or space and in doubled spaces between form and
    // status. MS goes with the 2019 form and H with the 2020 form; the swapped pairs are damaged,
    // as a later test shows.
    const Case cases[] = {
        {{"W4-2020 S", "", "26"}, W4Version::From2020, W4Status::Single},
        {{" w4-2020   m ", "", " 52 "}, W4Version::From2020, W4Status::Married},
        {{"W4-2020 h", "", "24"}, W4Version::From2020, W4Status::HeadOfHousehold},
        {{"W4-2019 S", "", "12"}, W4Version::Before2020, W4Status::Single},
        {{"W4-2019 M", "", "4"}, W4Version::Before2020, W4Status::Married},
        {{"\tW4-2019 Ms", "", "2"}, W4Version::Before2020, W4Status::MarriedSingleRate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0].toStdString());
        const StubW4 read = ReadW4(c.texts);
        // ASSERT leaves the whole test, so the rows after a failing one are not run; the problem
        // text is printed to say why it was not read.
        ASSERT_EQ(read.kind, StubW4::Kind::OnFile) << read.problem.toStdString();
        EXPECT_EQ(read.w4.version, c.version);
        EXPECT_EQ(read.w4.status, c.status);
        // The expected number comes from the row's own text: " 52 " is trimmed and gives 52.
        EXPECT_EQ(read.w4.periods, c.texts[2].trimmed().toInt());
    }
}

TEST(W4Form, ReadsTheWordsAndAmounts) {
    // The words may come in another order than the written one, in capitals and with extra spaces.
    // The amounts follow in the order credits, other income, deductions, extra.
    const StubW4 newer =
        ReadW4({"W4-2020 M", " Step2  TYPED exempt", "260", "4,000", "1200.50", "10,250", "25"});
    ASSERT_EQ(newer.kind, StubW4::Kind::OnFile) << newer.problem.toStdString();
    EXPECT_TRUE(newer.w4.step2 && newer.w4.typed && newer.w4.exempt);
    // A W-4 can be on file and still not be figured: this one carries typed and exempt, while the
    // older one below has neither word and is figured.
    EXPECT_FALSE(newer.figured());
    EXPECT_EQ(newer.w4.periods, 260);
    EXPECT_EQ(newer.w4.credits, money("4000"));
    EXPECT_EQ(newer.w4.otherIncome, money("1200.50"));
    EXPECT_EQ(newer.w4.deductions, money("10250"));
    EXPECT_EQ(newer.w4.extra, money("25"));

    // The fourth text depends on the form: here "7" is a count of allowances, where the 2020 form
    // has its credits. The fifth and sixth stay empty, since this form refuses them.
    const StubW4 older = ReadW4({"W4-2019 S", "", "26", "7", "", "", "12.5"});
    ASSERT_EQ(older.kind, StubW4::Kind::OnFile) << older.problem.toStdString();
    EXPECT_TRUE(older.figured());
    EXPECT_EQ(older.w4.allowances, 7);
    EXPECT_EQ(older.w4.extra, money("12.5"));
}

// No W-4 whenever field 34 is empty, whatever the others hold.
TEST(W4Form, AnEmptyFormIsNoW4) {
    EXPECT_EQ(ReadW4({}).kind, StubW4::Kind::None);
    // Spaces alone count as empty. The other texts would be faults in a W-4 on file, as 27 is no
    // accepted number of pay periods, yet the result is None and not Damaged.
    EXPECT_EQ(ReadW4({"  ", "exempt", "27", "x"}).kind, StubW4::Kind::None);
}

TEST(W4Form, ADamagedW4SaysWhatIsWrong) {
    // The second member is a part of the expected problem, not the whole message. Among the near
    // misses, "1O0" holds a letter O, "1,00" a misplaced comma, and "W4-2020S" lacks the space
    // before the status.
    const std::pair<W4Texts, const char*> cases[] = {
        {{"W4-2021 S", "", "26"}, "none that Brenvik knows"},
        {{"W4-2020 MS", "", "26"}, "none that Brenvik knows"},
        {{"W4-2019 H", "", "26"}, "none that Brenvik knows"},
        {{"W4-2020S", "", "26"}, "none that Brenvik knows"},
        {{"W4-2020 S", "step 2", "26"}, "a word other than"},
        {{"W4-2019 S", "step2", "26"}, "no Step 2 box"},
        {{"W4-2020 S", "", ""}, "pay periods"},
        {{"W4-2020 S", "", "27"}, "pay periods"},
        {{"W4-2020 S", "", "26.5"}, "pay periods"},
        {{"W4-2020 S", "", "26", "-100"}, "Step 3 amount \"-100\" is not an amount"},
        {{"W4-2020 S", "", "26", "", "1O0"}, "Step 4(a) amount \"1O0\""},
        {{"W4-2020 S", "", "26", "", "", "1,00"}, "Step 4(b) amount \"1,00\""},
        {{"W4-2020 S", "", "26", "", "", "", "$5"}, "extra amount \"$5\""},
        {{"W4-2019 S", "", "26", "100"}, "allowances \"100\""},
        {{"W4-2019 S", "", "26", "2.5"}, "allowances \"2.5\""},
        {{"W4-2019 S", "", "26", "2", "500"}, "no Step 4(a) or 4(b)"},
    };
    for (const auto& [texts, problem] : cases) {
        SCOPED_TRACE(texts[0].toStdString() + " " + texts[1].toStdString() + " " +
                     texts[2].toStdString());
        const StubW4 read = ReadW4(texts);
        EXPECT_EQ(read.kind, StubW4::Kind::Damaged);
        EXPECT_FALSE(read.figured());
        EXPECT_TRUE(read.problem.contains(QLatin1String(problem))) << read.problem.toStdString();
    }
}

// What W4TextsOf writes reads back as the same W-4, in the one written form.
TEST(W4Form, WritesItsOneFormAndReadsItBack) {
    // The version is left at its default, which the expected "W4-2020 H" shows to be From2020.
    W4 newer;
    newer.status = W4Status::HeadOfHousehold;
    newer.step2 = true;
    newer.typed = true;
    newer.periods = 24;
    newer.credits = money("2000");
    newer.deductions = money("1500.5");
    // Amounts are written with two decimals and no commas, so 1500.5 becomes "1500.50"; an amount
    // never set becomes an empty text, not "0.00".
    EXPECT_EQ(W4TextsOf(newer),
              (W4Texts{"W4-2020 H", "step2 typed", "24", "2000.00", "", "1500.50", ""}));
    EXPECT_EQ(ReadW4(W4TextsOf(newer)).w4, newer);

    W4 older;
    older.version = W4Version::Before2020;
    older.status = W4Status::MarriedSingleRate;
    older.exempt = true;
    older.periods = 52;
    // Zero allowances are written as "0", unlike an unset amount, which stays empty.
    older.allowances = 0;
    older.extra = money("20");
    EXPECT_EQ(W4TextsOf(older), (W4Texts{"W4-2019 MS", "exempt", "52", "0", "", "", "20.00"}));
    EXPECT_EQ(ReadW4(W4TextsOf(older)).w4, older);
}

TEST(W4Form, PlainAmounts) {
    EXPECT_EQ(ReadPlainAmount(QStringLiteral(" 2,000 ")), money("2000"));
    EXPECT_EQ(ReadPlainAmount(QStringLiteral("206,583.50")), money("206583.50"));
    EXPECT_EQ(ReadPlainAmount(QStringLiteral(".5")), money("0.5"));
    // An empty text is a valid amount of zero, not a failure.
    EXPECT_EQ(ReadPlainAmount(QString()), Exact());
    // A comma must stand before a group of exactly three digits, so "1,0000" and "12,34" fail
    // where "206,583.50" passes. Signs, exponents, currency signs and inner spaces are refused as
    // well.
    for (const char* bad : {"-1", "+1", "1,0000", "12,34", "1O", "1.2.3", "1e3", "$1", "1 000"})
        EXPECT_FALSE(ReadPlainAmount(QString::fromLatin1(bad))) << bad;
}

} // namespace
