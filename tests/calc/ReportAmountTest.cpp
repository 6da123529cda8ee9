#include "ReportAmount.h"

#include "TextForms.h"

#include <gtest/gtest.h>

namespace {

// The reading is the program's lenient one, kept exact.
TEST(ReportAmount, ReadsTextsAsTheLenientReadingDoes) {
    const struct {
        const char* text;
        const char* amount;
    } cases[] = {
        {"1234.56", "1234.56"}, {" 1 2 3.5\t", "123.50"}, {"1,234.50", "1.00"}, {"40:30", "40.00"},
        {"", "0.00"},           {"abc", "0.00"},          {"-.5", "-0.50"},     {"+7", "7.00"},
        {"1.5e2", "150.00"},    {"25E-1", "2.50"},        {"3e", "3.00"},       {"1.2.3", "1.20"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReportAmount::fromText(QString::fromUtf8(c.text)).text(),
                  QString::fromUtf8(c.amount))
            << c.text;
        EXPECT_EQ(ReportAmount::fromText(QString::fromUtf8(c.text)).text(),
                  FormatAmount(LenientNumber(QString::fromUtf8(c.text))))
            << c.text;
    }
}

// Rounding happens once, half away from zero, on the exact value: no binary
// fraction makes 0.125 or 1.005 fall the wrong way.
TEST(ReportAmount, RoundsTheExactValueOnceHalfAwayFromZero) {
    const auto text = [](const char* t) { return ReportAmount::fromText(QString::fromUtf8(t)); };
    EXPECT_EQ(text("0.125").text(), u"0.13");
    EXPECT_EQ(text("-0.125").text(), u"-0.13");
    EXPECT_EQ(text("1.005").text(), u"1.01");
    EXPECT_EQ(text("0.004999").text(), u"0.00");
    EXPECT_EQ(text("-0.004").text(), u"0.00");
    // 0.1 + 0.2 is exactly 0.3, and a sum of many cents loses none.
    EXPECT_EQ(text("0.1") + text("0.2"), text("0.3"));
    ReportAmount sum;
    for (int i = 0; i < 100000; ++i)
        sum += text("0.01");
    EXPECT_EQ(sum.text(), u"1000.00");
    // 6.2 % of 1234.57 is 76.54334; twice it, 12.4 %, of 0.25 is 0.031.
    EXPECT_EQ((text("1234.57") * text("6.2").percent()).text(), u"76.54");
    EXPECT_EQ((text("0.25") * text("12.4").percent()), text("0.031"));
    EXPECT_EQ(text("0.05").half().text(), u"0.03");
    EXPECT_LT(text("-1"), text("0.001"));
    EXPECT_EQ(ReportAmount::fromCents(-150).text(), u"-1.50");
}

TEST(ReportAmount, HugeValuesSaturateInsteadOfWrapping) {
    const ReportAmount huge = ReportAmount::fromText(QStringLiteral("9e40"));
    EXPECT_GT(huge, ReportAmount());
    EXPECT_GT(huge * huge, ReportAmount());
    EXPECT_LT(ReportAmount() - huge * huge, ReportAmount());
    EXPECT_GT((huge + huge).roundedCents(), 0);
}

} // namespace
