/*
 * Checks how typed text becomes exact numbers, hours and dates, and how these become text again.
 * Expected values are built as fractions with q or from digits with dec, so a comparison involves
 * no binary rounding and does not lean on the reading being tested. The tests start with the
 * arithmetic, go on to the lenient, strict and typed-amount readings and the formatting of amounts
 * and hours, and end with the rules that tidy an entry. Those rules share a principle the tables
 * repeat: a text that cannot be read is handed back as typed.
 */
#include "records/TextForms.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <string>

namespace {

// An input text and the output expected for it, as parameters for the FormatHours cases.
struct TextCase {
    const char* in;
    const char* out;
};

// Googletest looks this function up by the type of its argument, so it has to stand in the same
// namespace as TextCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << '"' << c.in << "\" -> \"" << c.out << '"';
}

// A fixed day in place of the clock, so that dates typed without a year have a constant answer:
// "3/5" is March 5, 2026 in whichever year the tests run.
const QDate kToday(2026, 12, 31);

// n/d, exactly.
Exact q(long long n, long long d = 1) {
    return Exact::ratio(n, d);
}

// The exact value of a plain decimal text such as "-1.005", built from its
// digits without the readings under test.
Exact dec(const char* text) {
    std::string t(text);
    const bool negative = !t.empty() && t[0] == '-';
    if (negative)
        t.erase(0, 1);
    // For "-1.005" the sign is already gone and t is "1.005". The point is at index 1, so the
    // exponent is -(5 - 1 - 1) = -3 and the digits become "1005", which makes 1005 × 10^-3. The
    // helper knows no exponent, plus sign or blanks; its texts must be plain.
    const std::size_t point = t.find('.');
    long exponent = 0;
    if (point != std::string::npos) {
        exponent = -static_cast<long>(t.size() - point - 1);
        t.erase(point, 1);
    }
    return Exact::decimal(t, exponent, negative);
}

} // namespace

// Stands outside the unnamed namespace, which is closed and reopened around it, so that googletest
// finds it through the namespace of Exact.
void PrintTo(const Exact& v, std::ostream* os) {
    *os << v.fractionText();
}

namespace {

// Values whose numerator and denominator fit in 64 bits are computed in
// integers and larger ones in GMP; a result is the same exact number either
// way, and one that fits again is a small value again.
TEST(Exact, SmallAndLargeValuesMeetExactly) {
    // 10^30 is past 64 bits. Adding 1 and taking 10^30 away again must leave exactly 1, where a
    // double would have lost the 1.
    const Exact big = Exact::decimal("1" + std::string(30, '0'), 0, false);
    EXPECT_EQ(big + q(1) - big, q(1));
    EXPECT_EQ((big + q(1) - big).toInt64(), 1);
    const Exact m = q(INT64_MAX);
    EXPECT_EQ((m + m) - m, m);
    // The square needs 126 bits, yet after the division the result must be available as a 64-bit
    // integer again.
    EXPECT_EQ(((m * m) / m).toInt64(), INT64_MAX);
    EXPECT_EQ(q(INT64_MIN) - q(1) + q(1), q(INT64_MIN));
    // The negative of INT64_MIN is 2^63, one more than INT64_MAX, so even a plain negation can
    // leave the 64-bit range.
    EXPECT_EQ(-q(INT64_MIN), m + q(1));
    EXPECT_EQ(FormatAmount(m * q(3, 2)), u"13835058055282163710.50");
    EXPECT_EQ(FormatAmount(-(m * q(3, 2))), u"-13835058055282163710.50");
    EXPECT_LT(m, big);
    EXPECT_GT(q(-3, 7), -big);
    EXPECT_EQ(q(1, 3) + q(1, 6), q(1, 2));
    // Fractions compare equal whatever their form: the sign moves to the numerator and the common
    // factor 2 drops out.
    EXPECT_EQ(q(6, -4), q(-3, 2));
    EXPECT_EQ(q(m.toInt64().value(), 3) * q(3), m);
    // 10^30 / 7 is 142857142857142857142857142857.142857..., and truncating drops the fraction.
    EXPECT_EQ((big / q(7)).truncated(), Exact::decimal("142857142857142857142857142857", 0, false));
    // A half goes to the even neighbour: 2.5 to 2, 3.5 to 4 and -2.5 to -2. FormatAmount differs,
    // since it rounds halves away from zero.
    EXPECT_EQ(q(5, 2).roundedHalfEven(), q(2));
    EXPECT_EQ(q(7, 2).roundedHalfEven(), q(4));
    EXPECT_EQ(q(-5, 2).roundedHalfEven(), q(-2));
}

TEST(LenientNumber, ReadsAsMuchNumberAsThereIs) {
    // The reading skips spaces, tabs and line feeds, even between digits, and stops at the first
    // character that cannot continue the number. So "1,234.50" gives 1, "40:30" gives 40 and
    // "1.2.3" gives 1.2. An exponent without digits is ignored, as in "1e+", while a number of
    // excessive size, as in "1e999", gives 0.
    const std::pair<const char*, Exact> cases[] = {
        {"40:30", q(40)},
        {"1,234.50", q(1)},
        {"", q(0)},
        {"abc", q(0)},
        {" 1 2 . 5", q(25, 2)},
        {"-3.25", q(-13, 4)},
        {"+7", q(7)},
        {".5", q(1, 2)},
        {"1.2.3", q(6, 5)},
        {"1e3", q(1000)},
        {"2E-2x", q(1, 50)},
        {"1e", q(1)},
        {"1e+", q(1)},
        {"-", q(0)},
        {"\t8\n.5", q(17, 2)},
        {"1e999", q(0)},
        {"5é", q(5)},
        {"0.1", q(1, 10)},
        {"-0", q(0)},
        {"1.45", q(29, 20)},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(LenientNumber(QString::fromUtf8(text)), value) << text;
}

// Numbers of up to 18 digits without an exponent are read by a short way.
// Leading zeros enough to pass it send a text the long way, and must not
// change what it reads.
TEST(LenientNumber, ShortAndLongWaysAgree) {
    const char* texts[] = {
        "40:30",
        "1,234.50",
        " 1 2 . 5",
        "-3.25",
        "+7",
        ".5",
        "1.2.3",
        "-0",
        "1.45",
        "\t8\n.5",
        "5é",
        " - 7 . 25 x",
        "+-5",
        "..5",
        "1e3",
        "1e",
        "0.1e1",
        "123456789012345678",
        "-.123456789012345678",
        "12345678901234567.8",
    };
    for (const char* t : texts) {
        QString text = QString::fromUtf8(t);
        // The zeros go in front of the first digit or point, behind a sign or blanks, where they
        // do not change the value. "-3.25" becomes a minus, 19 zeros and 3.25, and with its 22
        // digits it is too long for the short way.
        const qsizetype first = text.indexOf(QRegularExpression(QStringLiteral("[0-9.]")));
        ASSERT_GE(first, 0) << t;
        const QString longWay = QString(text).insert(first, QString(19, u'0'));
        EXPECT_EQ(LenientNumber(text), LenientNumber(longWay)) << t;
    }
    // These two sit on either side of the limit: 18 digits still take the short way, 19 take the
    // long one.
    EXPECT_EQ(LenientNumber(u"123456789012345678"), Exact::decimal("123456789012345678", 0, false));
    EXPECT_EQ(LenientNumber(u"-1234567890123456789"),
              Exact::decimal("1234567890123456789", 0, true));
}

TEST(StrictNumber, AcceptsOnlyWholeNumbers) {
    EXPECT_EQ(StrictNumber(u"8.5"), q(17, 2));
    EXPECT_EQ(StrictNumber(u" -8.75 "), q(-35, 4));
    EXPECT_EQ(StrictNumber(u".5"), q(1, 2));
    EXPECT_EQ(StrictNumber(u"5."), q(5));
    EXPECT_EQ(StrictNumber(u"1e2"), q(100));
    EXPECT_EQ(StrictNumber(u"2.675"), dec("2.675"));
    // Blanks are accepted at the ends but not inside: "8 5" is refused here, though the lenient
    // reading would make 85 of it. An empty text is refused too, rather than read as 0, and so is
    // "1e999", which is well formed but too large.
    for (const char* bad : {"", "-", ".", "abc", "8:3", "1,000.5", "1e", "8 5", "1e999", "0x10"})
        EXPECT_FALSE(StrictNumber(QString::fromLatin1(bad))) << bad;
}

// An amount as people type it: every text that is wholly a number reads as
// the lenient reading reads it, thousands separators in their places are
// read, and any other text is no amount at all (never 2.00 for "2O.00").
TEST(TypedAmount, ReadsSeparatorsInTheirPlacesAndRefusesEverythingElse) {
    // An empty result means that the text is no amount, which differs from 0, the reading of an
    // empty or blank text. A comma counts as a separator when one to three digits stand before the
    // first comma and exactly three follow each one. That rules out "1,25", "1234,567" and ",125",
    // and also a comma after the point.
    const std::pair<const char*, std::optional<Exact>> cases[] = {
        {"12.5", q(25, 2)},
        {"1250", q(1250)},
        {"-10.00", q(-10)},
        {"", q(0)},
        {"  ", q(0)},
        {" 1 2 . 5", q(25, 2)},
        {"+7", q(7)},
        {".5", q(1, 2)},
        {"5.", q(5)},
        {"1e3", q(1000)},
        {"1,250.00", q(1250)},
        {"12,500", q(12500)},
        {"1,234,567.89", dec("1234567.89")},
        {"-1,250", q(-1250)},
        {"999,999.", q(999999)},
        {"2O.00", std::nullopt},
        {"abc", std::nullopt},
        {"12..5", std::nullopt},
        {"1,25", std::nullopt},
        {"$20", std::nullopt},
        {"12,50", std::nullopt},
        {"1234,567", std::nullopt},
        {",125", std::nullopt},
        {"1,,250", std::nullopt},
        {"1,250.5,0", std::nullopt},
        {"1.250,00", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"20-", std::nullopt},
        {"40:30", std::nullopt},
        {"\r5", std::nullopt}, // the lenient reading stops at a carriage return
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(TypedAmount(QString::fromLatin1(text)), value) << text;

    EXPECT_EQ(WithoutThousandsSeparators(QStringLiteral("1,250.00")), u"1250.00");
    // A comma out of place leaves the whole text as it was, so the error stays visible instead of
    // turning 1,25 into 125.
    EXPECT_EQ(WithoutThousandsSeparators(QStringLiteral("1,25")), u"1,25");
    EXPECT_EQ(WithoutThousandsSeparators(QStringLiteral("5")), u"5");
}

// Both readings accept at most 40 digits before the point and 40 after it
// (leading and trailing zeros aside); a longer number is not a number, read
// leniently as 0, so no text can make a figure of unbounded size.
TEST(NumberReadings, RefuseNumbersPastFortyDigitsEitherSideOfThePoint) {
    const std::string forty(40, '9');
    // These lie right at the limit. "1e39" has 40 digits before the point and "1e-40" has 40
    // places after it. In the text ending in "e-3" the exponent turns the three added zeros into
    // decimals, which leaves 40 digits in front. A zero has no size, whatever its exponent.
    const std::string within[] = {
        forty,
        forty + "." + forty,
        "1e39",
        "1e-40",
        "0." + std::string(39, '0') + "1",
        "000" + forty + "000e-3",
        "0e999999",
    };
    for (const std::string& t : within) {
        const QString text = QString::fromStdString(t);
        EXPECT_TRUE(StrictNumber(text)) << t;
        EXPECT_FALSE(HoldsUnreadableNumber(text)) << t;
    }
    // Texts that hold no number are no number Brenvik cannot read.
    for (const char* t : {"", "abc", "1,234.50", "40:30", "e40"})
        EXPECT_FALSE(HoldsUnreadableNumber(QString::fromUtf8(t))) << t;
    EXPECT_EQ(FormatAmount(LenientNumber(QString::fromStdString(forty))),
              QString::fromStdString(forty + ".00"));
    EXPECT_EQ(LenientNumber(u"1e-40"), Exact::decimal("1", -40, false));

    // The first step past the limit on either side, then exponents too long for an integer type.
    // Such an exponent must not wrap round into a small one that would pass.
    const std::string beyond[] = {
        "1" + std::string(40, '0'), // 41 digits
        "1e40",
        "1e-41",
        "1e308",
        "-1e308",
        std::string(400, '7'),
        "0." + std::string(40, '0') + "1",
        "1e999999999999999999999999999",
        "12e999999999999999999999999999-1",
        "5." + std::string(41, '3'),
    };
    for (const std::string& t : beyond) {
        const QString text = QString::fromStdString(t);
        EXPECT_FALSE(StrictNumber(text)) << t;
        EXPECT_EQ(LenientNumber(text), q(0)) << t;
        // ... and is one that a report names rather than counting it as 0.
        EXPECT_TRUE(HoldsUnreadableNumber(text)) << t;
        // The same number must be noticed between other words as well, with a blank before it and
        // text after it.
        EXPECT_TRUE(HoldsUnreadableNumber(QString::fromStdString(" " + t + " dollars"))) << t;
    }
    // A long text is read once through: a million digits take no time.
    const QString million(1000000, u'9');
    EXPECT_EQ(LenientNumber(million), q(0));
    // Hours text that is too large to read comes back as typed, not as an empty text or zero
    // hours.
    EXPECT_EQ(FormatHours(million), million);
}

// Pairs an exact value with the text expected for it, so that no reading of text takes part in
// these cases.
class FormatAmountCase : public ::testing::TestWithParam<std::pair<Exact, const char*>> {};
TEST_P(FormatAmountCase, RoundsOnceHalfAwayFromZero) {
    EXPECT_EQ(FormatAmount(GetParam().first), QString::fromLatin1(GetParam().second));
}
INSTANTIATE_TEST_SUITE_P(
    Amounts, FormatAmountCase,
    ::testing::Values(std::pair{dec("12.5"), "12.50"}, std::pair{q(0), "0.00"},
                      std::pair{q(-7), "-7.00"}, std::pair{dec("0.125"), "0.13"},
                      std::pair{dec("1.005"), "1.01"}, std::pair{dec("2.675"), "2.68"},
                      std::pair{dec("-0.125"), "-0.13"}, std::pair{dec("-0.001"), "0.00"},
                      std::pair{dec("-0.004999"), "0.00"}, std::pair{dec("1234.5"), "1234.50"},
                      std::pair{dec("0.995"), "1.00"}, std::pair{dec("999.995"), "1000.00"},
                      std::pair{dec("100000000000000000000"), "100000000000000000000.00"},
                      std::pair{q(3080) * q(1, 100) * dec("6.2") - q(124), "66.96"},
                      std::pair{dec("0.0049999999999"), "0.00"},
                      std::pair{Exact::decimal("1", -300, false), "0.00"},
                      // Exact where a double is not: 46.995 is held as 46.99499999...
                      std::pair{dec("46.995"), "47.00"}, std::pair{dec("-46.995"), "-47.00"},
                      std::pair{dec("0.004999999999999999999"), "0.00"},
                      std::pair{dec("-0.005"), "-0.01"}, std::pair{q(1, 3), "0.33"},
                      std::pair{q(-2, 3), "-0.67"}, std::pair{q(-1, 300), "0.00"}));

TEST(GeneralNumberText, FifteenSignificantDigitsPlain) {
    EXPECT_EQ(GeneralNumberText(dec("16.5")), u"16.5");
    EXPECT_EQ(GeneralNumberText(dec("-3.25")), u"-3.25");
    EXPECT_EQ(GeneralNumberText(q(1, 3)), u"0.333333333333333");
    // This has 16 significant digits; rounded to 15 it is 9.00000000000000, and the trailing zeros
    // and the point are dropped.
    EXPECT_EQ(GeneralNumberText(dec("8.999999999999998")), u"9");
    EXPECT_EQ(GeneralNumberText(q(0)), u"0");
    EXPECT_EQ(GeneralNumberText(dec("0.00001")), u"0.00001");
    EXPECT_EQ(GeneralNumberText(dec("100000000000000000000")), u"100000000000000000000");
    // Hours in minutes do not terminate: the same 15 digits a double gives.
    EXPECT_EQ(GeneralNumberText(q(25, 3)), u"8.33333333333333");
    EXPECT_EQ(GeneralNumberText(q(35, 3)), u"11.6666666666667");
    EXPECT_EQ(GeneralNumberText(q(-35, 3)), u"-11.6666666666667");
    EXPECT_EQ(GeneralNumberText(q(481, 6)), u"80.1666666666667");
    // Zeros in front are not significant, so the 15 digits are counted from the 1.
    EXPECT_EQ(GeneralNumberText(q(1, 60)), u"0.0166666666666667");
    EXPECT_EQ(GeneralNumberText(dec("99999999999999.95")), u"100000000000000");
    // The digits past the fifteenth become zeros, and the number is written out in full without an
    // exponent.
    EXPECT_EQ(GeneralNumberText(dec("123456789012345678")), u"123456789012346000");
}

// Runs on texts instead of numbers, because FormatHours takes what stands in a box and must return
// it unchanged when it is neither hours nor a number.
class FormatHoursCase : public ::testing::TestWithParam<TextCase> {};
TEST_P(FormatHoursCase, GivesHoursText) {
    EXPECT_EQ(FormatHours(QString::fromLatin1(GetParam().in)), QString::fromLatin1(GetParam().out));
}
// The fraction times 60 is rounded to whole minutes and does not carry into the hours: 8.999 has
// 59.94 minutes and gives "8:60". For 8.125 the 7.5 minutes become 8. A plain 0 gives an empty
// text, but 0.001 is not zero and gives "0:00". Text in h:mm form needs two minute digits, so
// "8:3" is handed back, without the blanks around it.
INSTANTIATE_TEST_SUITE_P(
    Hours, FormatHoursCase,
    ::testing::Values(
        TextCase{"8.5", "8:30"}, TextCase{"40", "40:00"}, TextCase{"8:30", "8:30"},
        TextCase{"100:45", "100:45"}, TextCase{"0", ""}, TextCase{"", ""}, TextCase{"0.25", "0:15"},
        TextCase{"8.999", "8:60"}, TextCase{"0.001", "0:00"}, TextCase{"-8.5", "-8:30"},
        TextCase{"-1", "-1:00"}, TextCase{"-0.5", "-0:30"}, TextCase{"-30.5", "-30:30"},
        TextCase{"-12.2", "-12:12"}, TextCase{"ab:cd", "ab:cd"}, TextCase{":5", ":5"},
        TextCase{"abc", "abc"}, TextCase{"8:3", "8:3"}, TextCase{"8:", "8:"}, TextCase{"-", "-"},
        TextCase{".", "."}, TextCase{"1,000.5", "1,000.5"}, TextCase{"12345678.5", "12345678:30"},
        TextCase{"8:30 ", "8:30"}, TextCase{" 8:30", "8:30"}, TextCase{" 16", "16:00"},
        TextCase{"\t8.5\t", "8:30"}, TextCase{" \t ", ""}, TextCase{" 8:3 ", "8:3"},
        TextCase{"123456789012345678", "123456789012345678:00"},
        TextCase{"99999999999:59", "99999999999:59"}, TextCase{"99999999999.5", "99999999999:30"},
        TextCase{"-0.001", "0:00"}, TextCase{"8.125", "8:08"}, TextCase{"1e308", "1e308"}));

TEST(FormatHours, HugeValuesAreBounded) {
    // 10^39 has 40 digits, the largest length the readings accept, and is written out in full.
    // Past that limit the text stays as typed.
    EXPECT_EQ(FormatHours(QStringLiteral("1e39")),
              QString(u'1') + QString(39, u'0') + QStringLiteral(":00"));
    EXPECT_EQ(FormatHours(QStringLiteral("1e999")), u"1e999");
}

TEST(HoursToDecimal, ReadsHoursAndPlainNumbers) {
    // A text in h:mm form is hours plus minutes over 60, and the sign covers both parts, so
    // "-0:30" is -1/2 although its hours are zero. Other texts get the lenient reading, which is
    // why "8:3" gives 8: it stops at the colon. "8:60", which FormatHours can produce, reads as 9.
    const std::pair<const char*, Exact> cases[] = {
        {"8.5", q(17, 2)},
        {"8:30", q(17, 2)},
        {"8:60", q(9)},
        {"", q(0)},
        {"-8:30", q(-17, 2)},
        {"40:00", q(40)},
        {"0:30", q(1, 2)},
        {"-0:30", q(-1, 2)},
        {"ab:cd", q(0)},
        {"abc", q(0)},
        {"0", q(0)},
        {"8:3", q(8)},
        {"0:15", q(1, 4)},
        {"8:30 ", q(17, 2)},
        {" 8:30", q(17, 2)},
        {"\t-0:30 ", q(-1, 2)},
        // h:mm is exactly h + mm/60.
        {"8:20", q(25, 3)},
        {"-8:20", q(-25, 3)},
        {"0:01", q(1, 60)},
        {"99999999999:59", q(99999999999) + q(59, 60)},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(HoursToDecimal(QString::fromLatin1(text)), value) << text;
}

TEST(FormatHours, IsIdempotentOnItsOwnOutput) {
    for (const char* t : {"8.5", "-0.5", "-30.5", "0.001", "8.999", "abc", "1e5", "7.25"}) {
        // Tidying a box a second time must not change it. The odd outputs matter here: "8:60" is
        // not turned into "9:00", and the "0:00" made from 0.001 does not become empty as a typed
        // "0" does.
        const QString once = FormatHours(QString::fromLatin1(t));
        EXPECT_EQ(FormatHours(once), once) << t;
    }
}

TEST(TidyRules, AmountRules) {
    const struct {
        // One input and what each of three rules makes of it. They differ on zero and blanks:
        // AmountRule and GuardedAmountRule turn 0 into an empty text, also when the zero arises by
        // rounding, as with -0.001, while PlainAmountRule writes "0.00". GuardedAmountRule leaves
        // " " and "\t5" untouched, which the other two rewrite.
        const char* in;
        const char* amount;
        const char* guarded;
        const char* plain;
    } cases[] = {
        {"12.5", "12.50", "12.50", "12.50"},
        {"-3", "-3.00", "-3.00", "-3.00"},
        {"0", "", "", "0.00"},
        {"abc", "abc", "abc", "abc"},
        {"2O.00", "2O.00", "2O.00", "2O.00"},
        {"", "", "", "0.00"},
        {" ", "", " ", "0.00"},
        {"5", "5.00", "5.00", "5.00"},
        {"1,234.50", "1234.50", "1234.50", "1234.50"},
        {"12,500", "12500.00", "12500.00", "12500.00"},
        {"1,25", "1,25", "1,25", "1,25"},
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
    // The bound is exclusive: 99999.99 is low and 100000.00 is not.
    EXPECT_TRUE(AmountSeemsLow(QStringLiteral("90000.00")));
    EXPECT_FALSE(AmountSeemsLow(QStringLiteral("100000.00")));
    EXPECT_TRUE(AmountSeemsLow(QStringLiteral("99999.99")));
    // An empty box becomes "0.00" under the plain rule, and so it draws the warning too.
    EXPECT_TRUE(AmountSeemsLow(PlainAmountRule(QString())));
    EXPECT_EQ(PlainAmountRule(QStringLiteral("168,600")), u"168600.00");
    EXPECT_FALSE(AmountSeemsLow(PlainAmountRule(QStringLiteral("168,600"))));
    // A text that is no amount is marked in its box, not warned about.
    EXPECT_FALSE(AmountSeemsLow(QStringLiteral("abc")));
}

TEST(TidyRules, HoursRuleIsFormatHours) {
    // HoursRule answers as FormatHours does in the cases above: a bare number gains minutes,
    // blanks at the ends go, and an unfinished "8:" stays as typed.
    EXPECT_EQ(HoursRule(QStringLiteral("4")), u"4:00");
    EXPECT_EQ(HoursRule(QStringLiteral("8:")), u"8:");
    EXPECT_EQ(HoursRule(QStringLiteral("8:30 ")), u"8:30");
    EXPECT_EQ(HoursRule(QStringLiteral(" 16")), u"16:00");
}

TEST(Dates, RecognisesTheFormsUsUsersType) {
    // Numeric dates are read month first, except when a four-digit year leads. Two-digit years up
    // to 29 belong to the 2000s and from 30 on to the 1900s, so "3/5/29" is 2029 and "3/5/30" is
    // 1930. A missing year is taken from kToday.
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
        // An ASSERT, because the next line dereferences the result.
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
    // Stays as it is because it is also a plain number. Between two numbers a hyphen is no decimal
    // sign, so "3-5" below does become a date and gets its year from kToday.
    EXPECT_EQ(DateRule(QStringLiteral("12.5"), kToday), u"12.5");
    EXPECT_EQ(DateRule(QStringLiteral("3-5"), kToday), u"03-05-2026");
}

TEST(SortsAfterSpace, ByCharacterCodes) {
    EXPECT_FALSE(SortsAfterSpace(QString()));
    EXPECT_FALSE(SortsAfterSpace(QStringLiteral(" ")));
    // The comparison is with a single space, character by character. A tab has code 9 and sorts
    // before the space, code 32, whatever follows it, while two spaces sort after one because the
    // longer text comes later.
    EXPECT_FALSE(SortsAfterSpace(QStringLiteral("\tx")));
    EXPECT_TRUE(SortsAfterSpace(QStringLiteral("  ")));
    EXPECT_TRUE(SortsAfterSpace(QStringLiteral("a")));
}

// A year with a sign is no year (the fuzz target of the date readings found
// these; the inputs are in fuzz/corpus/).
TEST(RecognizeDate, ASignedYearIsNotADate) {
    const QDate today(2013, 3, 15);
    // In each text the second hyphen, or the one before the year, could be taken for a minus sign.
    // DateRule must then return the text as typed.
    for (const char* text : {"5-Mar--2013", "March 15, -2013", "15 March -1"}) {
        EXPECT_FALSE(RecognizeDate(QString::fromLatin1(text), today)) << text;
        EXPECT_EQ(DateRule(QString::fromLatin1(text), today), QString::fromLatin1(text));
    }
    // The same date with a single hyphen is still recognised, so the refusal does not reach
    // ordinary hyphenated dates.
    EXPECT_EQ(DateRule(QStringLiteral("5-Mar-2013"), today), u"03-05-2013");
}

} // namespace
