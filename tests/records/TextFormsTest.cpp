#include "TextForms.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* in;
    const char* out;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << '"' << c.in << "\" -> \"" << c.out << '"';
}

const QDate kToday(2026, 12, 31);

TEST(LenientNumber, ReadsAsMuchNumberAsThereIs) {
    const std::pair<const char*, double> cases[] = {
        {"40:30", 40},    {"1,234.50", 1}, {"", 0},     {"abc", 0},     {" 1 2 . 5", 12.5},
        {"-3.25", -3.25}, {"+7", 7},       {".5", 0.5}, {"1.2.3", 1.2}, {"1e3", 1000},
        {"2E-2x", 0.02},  {"1e", 1},       {"1e+", 1},  {"-", 0},       {"\t8\n.5", 8.5},
        {"1e999", 0},     {"5é", 5},
    };
    for (auto [text, value] : cases)
        EXPECT_DOUBLE_EQ(LenientNumber(QString::fromUtf8(text)), value) << text;
}

TEST(StrictNumber, AcceptsOnlyWholeNumbers) {
    EXPECT_EQ(StrictNumber(u"8.5"), 8.5);
    EXPECT_EQ(StrictNumber(u" -8.75 "), -8.75);
    EXPECT_EQ(StrictNumber(u".5"), 0.5);
    EXPECT_EQ(StrictNumber(u"5."), 5.0);
    EXPECT_EQ(StrictNumber(u"1e2"), 100.0);
    for (const char* bad : {"", "-", ".", "abc", "8:3", "1,000.5", "1e", "8 5", "1e999", "0x10"})
        EXPECT_FALSE(StrictNumber(QString::fromLatin1(bad))) << bad;
}

class FormatAmountCase : public ::testing::TestWithParam<std::pair<double, const char*>> {};
TEST_P(FormatAmountCase, RoundsHalfAwayFromZeroAfterFifteenDigits) {
    EXPECT_EQ(FormatAmount(GetParam().first), QString::fromLatin1(GetParam().second));
}
INSTANTIATE_TEST_SUITE_P(
    Amounts, FormatAmountCase,
    ::testing::Values(std::pair{12.5, "12.50"}, std::pair{0.0, "0.00"}, std::pair{-7.0, "-7.00"},
                      std::pair{0.125, "0.13"}, std::pair{1.005, "1.01"}, std::pair{2.675, "2.68"},
                      std::pair{-0.125, "-0.13"}, std::pair{-0.001, "0.00"},
                      std::pair{-0.004999, "0.00"}, std::pair{1234.5, "1234.50"},
                      std::pair{0.995, "1.00"}, std::pair{999.995, "1000.00"},
                      std::pair{1e20, "100000000000000000000.00"},
                      std::pair{3080 * 0.01 * 6.2 - 124, "66.96"},
                      std::pair{0.0049999999999, "0.00"}, std::pair{1e-300, "0.00"}));

TEST(GeneralNumberText, FifteenSignificantDigitsPlain) {
    EXPECT_EQ(GeneralNumberText(16.5), u"16.5");
    EXPECT_EQ(GeneralNumberText(-3.25), u"-3.25");
    EXPECT_EQ(GeneralNumberText(1.0 / 3.0), u"0.333333333333333");
    EXPECT_EQ(GeneralNumberText(8.999999999999998), u"9");
    EXPECT_EQ(GeneralNumberText(0), u"0");
    EXPECT_EQ(GeneralNumberText(1e-5), u"0.00001");
    EXPECT_EQ(GeneralNumberText(1e20), u"100000000000000000000");
}

class FormatHoursCase : public ::testing::TestWithParam<TextCase> {};
TEST_P(FormatHoursCase, GivesHoursText) {
    EXPECT_EQ(FormatHours(QString::fromLatin1(GetParam().in)), QString::fromLatin1(GetParam().out));
}
INSTANTIATE_TEST_SUITE_P(
    Hours, FormatHoursCase,
    ::testing::Values(TextCase{"8.5", "8:30"}, TextCase{"40", "40:00"}, TextCase{"8:30", "8:30"},
                      TextCase{"100:45", "100:45"}, TextCase{"0", ""}, TextCase{"", ""},
                      TextCase{"0.25", "0:15"}, TextCase{"8.999", "8:60"},
                      TextCase{"0.001", "0:00"}, TextCase{"-8.5", "-8:30"}, TextCase{"-1", "-1:00"},
                      TextCase{"-0.5", "-0:30"}, TextCase{"-30.5", "-30:30"},
                      TextCase{"-12.2", "-12:12"}, TextCase{"ab:cd", "ab:cd"}, TextCase{":5", ":5"},
                      TextCase{"abc", "abc"}, TextCase{"8:3", "8:3"}, TextCase{"8:", "8:"},
                      TextCase{"-", "-"}, TextCase{".", "."}, TextCase{"1,000.5", "1,000.5"},
                      TextCase{"12345678.5", "12345678:30"}, TextCase{"8:30 ", "8:30"},
                      TextCase{" 8:30", "8:30"}, TextCase{" 16", "16:00"},
                      TextCase{"\t8.5\t", "8:30"}, TextCase{" \t ", ""}, TextCase{" 8:3 ", "8:3"},
                      TextCase{"123456789012345678", "123456789012345680:00"}));

TEST(FormatHours, HugeValuesDoNotCrash) {
    EXPECT_TRUE(FormatHours(QStringLiteral("1e308")).endsWith(u":00"));
    EXPECT_EQ(FormatHours(QStringLiteral("1e999")), u"1e999");
}

TEST(HoursToDecimal, ReadsHoursAndPlainNumbers) {
    const std::pair<const char*, double> cases[] = {
        {"8.5", 8.5},    {"8:30", 8.5},  {"8:60", 9},    {"", 0},
        {"-8:30", -8.5}, {"40:00", 40},  {"0:30", 0.5},  {"-0:30", -0.5},
        {"ab:cd", 0},    {"abc", 0},     {"0", 0},       {"8:3", 8},
        {"0:15", 0.25},  {"8:30 ", 8.5}, {" 8:30", 8.5}, {"\t-0:30 ", -0.5},
    };
    for (auto [text, value] : cases)
        EXPECT_DOUBLE_EQ(HoursToDecimal(QString::fromLatin1(text)), value) << text;
    EXPECT_EQ(HoursToDecimal(QStringLiteral("8:20")), 8 + 20 / 60.0);
}

TEST(FormatHours, IsIdempotentOnItsOwnOutput) {
    for (const char* t : {"8.5", "-0.5", "-30.5", "0.001", "8.999", "abc", "1e5", "7.25"}) {
        const QString once = FormatHours(QString::fromLatin1(t));
        EXPECT_EQ(FormatHours(once), once) << t;
    }
}

TEST(TidyRules, AmountRules) {
    const struct {
        const char* in;
        const char* amount;
        const char* guarded;
        const char* plain;
    } cases[] = {
        {"12.5", "12.50", "12.50", "12.50"},
        {"-3", "-3.00", "-3.00", "-3.00"},
        {"0", "", "", "0.00"},
        {"abc", "", "", "0.00"},
        {"", "", "", "0.00"},
        {" ", "", " ", "0.00"},
        {"5", "5.00", "5.00", "5.00"},
        {"1,234.50", "1.00", "1.00", "1.00"},
        {"\t5", "5.00", "\t5", "5.00"},
        {"-0.001", "", "", "0.00"},
    };
    for (const auto& c : cases) {
        const QString in = QString::fromLatin1(c.in);
        EXPECT_EQ(AmountRule(in), QString::fromLatin1(c.amount)) << c.in;
        EXPECT_EQ(GuardedAmountRule(in), QString::fromLatin1(c.guarded)) << c.in;
        EXPECT_EQ(PlainAmountRule(in), QString::fromLatin1(c.plain)) << c.in;
    }
}

TEST(TidyRules, LowAmountWarningBelowOneHundredThousand) {
    EXPECT_EQ(PlainAmountRule(QStringLiteral("90000")), u"90000.00");
    EXPECT_TRUE(AmountSeemsLow(QStringLiteral("90000.00")));
    EXPECT_FALSE(AmountSeemsLow(QStringLiteral("100000.00")));
    EXPECT_TRUE(AmountSeemsLow(QStringLiteral("99999.99")));
    EXPECT_TRUE(AmountSeemsLow(PlainAmountRule(QString())));
}

TEST(TidyRules, HoursRuleIsFormatHours) {
    EXPECT_EQ(HoursRule(QStringLiteral("4")), u"4:00");
    EXPECT_EQ(HoursRule(QStringLiteral("8:")), u"8:");
    EXPECT_EQ(HoursRule(QStringLiteral("8:30 ")), u"8:30");
    EXPECT_EQ(HoursRule(QStringLiteral(" 16")), u"16:00");
}

TEST(Dates, RecognisesTheFormsUsUsersType) {
    const std::pair<const char*, QDate> cases[] = {
        {"3/5/2013", QDate(2013, 3, 5)},
        {"03/05/2013", QDate(2013, 3, 5)},
        {"3-5-2013", QDate(2013, 3, 5)},
        {"3.5.2013", QDate(2013, 3, 5)},
        {"3/5/13", QDate(2013, 3, 5)},
        {"3/5/29", QDate(2029, 3, 5)},
        {"3/5/30", QDate(1930, 3, 5)},
        {"3/5/99", QDate(1999, 3, 5)},
        {"3/5", QDate(2026, 3, 5)},
        {"3-5", QDate(2026, 3, 5)},
        {"12/5", QDate(2026, 12, 5)},
        {"2013-03-05", QDate(2013, 3, 5)},
        {"March 15, 2013", QDate(2013, 3, 15)},
        {"Mar 15 2013", QDate(2013, 3, 15)},
        {"15 March 2013", QDate(2013, 3, 15)},
        {"15-Mar-2013", QDate(2013, 3, 15)},
        {"  3/15/2013 ", QDate(2013, 3, 15)},
        {"2/29/2024", QDate(2024, 2, 29)},
    };
    for (const auto& [text, date] : cases) {
        const auto got = RecognizeDate(QString::fromLatin1(text), kToday);
        ASSERT_TRUE(got) << text;
        EXPECT_EQ(*got, date) << text;
    }
    // A text that is wholly a number is never a date.
    for (const char* bad :
         {"13/45/2013", "2/30/2013", "5", "", "n/a", "2/29/2023", "3/5/201", "Smarch 5, 2013",
          "0/0/2013", "12.5", "8.5", " 3.5 ", "12.05", "1.1", "-3.5", "12.5e0"})
        EXPECT_FALSE(RecognizeDate(QString::fromLatin1(bad), kToday)) << bad;
}

TEST(Dates, DateRuleRewritesDatesOnly) {
    for (const char* typed : {"3/5/2013", "March 5, 2013", "2013-03-05", "5-Mar-2013"})
        EXPECT_EQ(DateRule(QString::fromLatin1(typed), kToday), u"03-05-2013") << typed;
    EXPECT_EQ(DateRule(QString(), kToday), QString());
    EXPECT_EQ(DateRule(QStringLiteral("n/a"), kToday), u"n/a");
    EXPECT_EQ(DateRule(QStringLiteral("5"), kToday), u"5");
    EXPECT_EQ(DateRule(QStringLiteral("12.5"), kToday), u"12.5");
    EXPECT_EQ(DateRule(QStringLiteral("3-5"), kToday), u"03-05-2026");
}

TEST(SortsAfterSpace, ByCharacterCodes) {
    EXPECT_FALSE(SortsAfterSpace(QString()));
    EXPECT_FALSE(SortsAfterSpace(QStringLiteral(" ")));
    EXPECT_FALSE(SortsAfterSpace(QStringLiteral("\tx")));
    EXPECT_TRUE(SortsAfterSpace(QStringLiteral("  ")));
    EXPECT_TRUE(SortsAfterSpace(QStringLiteral("a")));
}

} // namespace
