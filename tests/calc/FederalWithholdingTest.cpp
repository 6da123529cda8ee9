// Worksheet 1A of IRS Publication 15-T (2026) against figures worked by hand
// from the publication's 2026 tables (the file that ships with the program).

#include "calc/FederalWithholding.h"

#include "records/TextForms.h"

#include <QFile>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

const WithholdingTables& Tables2026() {
    static const WithholdingTables tables = [] {
        QFile f(QStringLiteral(BRENVIK_SHIPPED_TABLES "/federal-withholding-2026.txt"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        auto read = ParseWithholdingTables(f.readAll(), f.fileName(), 2026);
        EXPECT_TRUE(read.has_value()) << (read ? "" : read.error().toStdString());
        return read ? *read : WithholdingTables{};
    }();
    return tables;
}

Exact money(const char* text) {
    return *StrictNumber(QString::fromLatin1(text));
}

struct Case {
    const char* what;
    W4Version version;
    W4Status status;
    bool step2;
    int periods;
    const char* wages;
    const char* credits;    // Step 3
    int allowances;         // 2019 or earlier
    const char* deductions; // Step 4(b)
    const char* extra;      // Step 4(c) / line 6
    bool exempt;
    const char* withhold; // line 4b, worked by hand in the comment
};

constexpr W4Version N = W4Version::From2020;
constexpr W4Version O = W4Version::Before2020;
constexpr W4Status S = W4Status::Single;
constexpr W4Status M = W4Status::Married;
constexpr W4Status H = W4Status::HeadOfHousehold;
constexpr W4Status MS = W4Status::MarriedSingleRate;

// Each case's working: 1c = 1a x 1b; 1i = 1c - (1f + 1g) or 1l = 1c - 1k;
// the row A <= 2a < B; 2g = C + D x (2a - A); 2h = 2g / 1b; 3c = 2h - 3a/1b,
// not below 0; 4b = 3c + 4a, rounded to cents half away from zero.
const Case kCases[] = {
    // 1000 x 26 = 26,000 - 8,600 = 17,400; single 7,500-19,900:
    // 0 + 10% x 9,900 = 990; / 26 = 38.0769 -> 38.08.
    {"single, standard, biweekly", N, S, false, 26, "1000", "", 0, "", "", false, "38.08"},
    // 2,000 x 52 = 104,000 - 12,900 = 91,100; married jointly 44,100-120,100:
    // 2,480 + 12% x 47,000 = 8,120; / 52 = 156.1538 -> 156.15.
    {"married jointly, standard, weekly", N, M, false, 52, "2000", "", 0, "", "", false, "156.15"},
    // 2,500 x 24 = 60,000 - 8,600 = 51,400; head of household 33,250-83,000:
    // 1,770 + 12% x 18,150 = 3,948; / 24 = 164.50.
    {"head of household, standard, semimonthly", N, H, false, 24, "2500", "", 0, "", "", false,
     "164.50"},
    // 5,000 x 12 = 60,000, line 1g 0; Step 2 single 33,250-60,900:
    // 2,900 + 22% x 26,750 = 8,785; / 12 = 732.0833 -> 732.08.
    {"single, Step 2, monthly", N, S, true, 12, "5000", "", 0, "", "", false, "732.08"},
    // 30,000 x 4 = 120,000; Step 2 married jointly 66,500-121,800:
    // 5,800 + 22% x 53,500 = 17,570; / 4 = 4,392.50.
    {"married jointly, Step 2, quarterly", N, M, true, 4, "30000", "", 0, "", "", false, "4392.50"},
    // 40,000 x 2 = 80,000; Step 2 head of household 64,925-112,950:
    // 8,077.50 + 24% x 15,075 = 11,695.50; / 2 = 5,847.75.
    {"head of household, Step 2, semiannual", N, H, true, 2, "40000", "", 0, "", "", false,
     "5847.75"},
    // 200 x 260 = 52,000 - 8,600 = 43,400; single 19,900-57,900:
    // 1,240 + 12% x 23,500 = 4,060; / 260 = 15.6154 -> 15.62.
    {"single, standard, daily", N, S, false, 260, "200", "", 0, "", "", false, "15.62"},
    // 2019 form: 1,500 x 26 = 39,000 - 2 x 4,300 = 30,400; single 19,900-57,900:
    // 1,240 + 12% x 10,500 = 2,500; / 26 = 96.1538 -> 96.15.
    {"2019 single, two allowances", O, S, false, 26, "1500", "", 2, "", "", false, "96.15"},
    // 1,800 x 52 = 93,600 - 3 x 4,300 = 80,700; married jointly 44,100-120,100:
    // 2,480 + 12% x 36,600 = 6,872; / 52 = 132.1538; + 10 = 142.1538 -> 142.15.
    {"2019 married, three allowances and line 6", O, M, false, 52, "1800", "", 3, "", "10", false,
     "142.15"},
    // 3,000 x 24 = 72,000; the single table 57,900-113,200:
    // 5,800 + 22% x 14,100 = 8,902; / 24 = 370.9167 -> 370.92.
    {"2019 married at the higher single rate", O, MS, false, 24, "3000", "", 0, "", "", false,
     "370.92"},
    // Exempt: nothing is withheld, the extra amount included.
    {"exempt", N, S, false, 26, "1000", "", 0, "", "50", true, "0.00"},
    // 2,000 x 26 = 52,000 - 12,900 = 39,100; married jointly 19,300-44,100:
    // 10% x 19,800 = 1,980; / 26 = 76.15; credits 4,000 / 26 = 153.85 > 76.15,
    // so 3c is 0; + 25 extra = 25.00.
    {"credits larger than the tax", N, M, false, 26, "2000", "4000", 0, "", "25", false, "25.00"},
    // 500 x 26 = 13,000 - (20,000 + 8,600) is below 0: 2a is 0, in the 0% row.
    {"deductions larger than the wages", N, S, false, 26, "500", "", 0, "20000", "", false, "0.00"},
    // 54,469 x 2 = 108,938, exactly the lower bound of the Step 2 single row
    // 108,938-136,163: 20,512.00 + 32% x 0 = 20,512; / 2 = 10,256.00. The row
    // below would give 8,983 + 24% x 48,038 = 20,512.12 and 10,256.06.
    {"a wage on a row's lower bound", N, S, true, 2, "54469", "", 0, "", "", false, "10256.00"},
    // 60,000 x 12 = 720,000 - 8,600 = 711,400; the top single row from 648,100:
    // 192,979.25 + 37% x 63,300 = 216,400.25; / 12 = 18,033.3542 -> 18,033.35.
    {"the top row", N, S, false, 12, "60000", "", 0, "", "", false, "18033.35"},
    // 4,275.25 x 4 = 17,101 - 8,600 = 8,501; single 7,500-19,900:
    // 10% x 1,001 = 100.10; / 4 = 25.025 exactly: half a cent, up to 25.03.
    {"an exact half cent at line 4b", N, S, false, 4, "4275.25", "", 0, "", "", false, "25.03"},
};

W4 w4Of(const Case& c) {
    W4 w4;
    w4.version = c.version;
    w4.status = c.status;
    w4.step2 = c.step2;
    w4.exempt = c.exempt;
    w4.periods = c.periods;
    w4.credits = *ReadPlainAmount(QString::fromLatin1(c.credits));
    w4.allowances = c.allowances;
    w4.deductions = *ReadPlainAmount(QString::fromLatin1(c.deductions));
    w4.extra = *ReadPlainAmount(QString::fromLatin1(c.extra));
    return w4;
}

TEST(FederalWithholding, WorksheetOneAAgainstFiguresWorkedByHand) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const WithholdingWorksheet sheet = FigureWithholding(w4Of(c), money(c.wages), Tables2026());
        EXPECT_EQ(FormatAmount(sheet.amount), QLatin1String(c.withhold));
        ASSERT_FALSE(sheet.lines.empty());
        EXPECT_EQ(sheet.lines.back().line, u"4b");
        EXPECT_EQ(sheet.lines.back().figure, QLatin1String(c.withhold));
        EXPECT_FALSE(sheet.lowered);
    }
}

QString figureOf(const WithholdingWorksheet& sheet, const char* line) {
    for (const WithholdingLine& l : sheet.lines)
        if (l.line == QLatin1String(line))
            return l.figure;
    return QStringLiteral("(no line %1)").arg(QLatin1String(line));
}

// The lines between, for the first case: 1000 biweekly, single.
TEST(FederalWithholding, ShowsEveryLineUnrounded) {
    const WithholdingWorksheet sheet =
        FigureWithholding(w4Of(kCases[0]), money("1000"), Tables2026());
    const std::pair<const char*, const char*> expected[] = {
        {"1a", "1000.00"},   {"1b", "26"},        {"1c", "26000.00"}, {"1g", "8600.00"},
        {"1i", "17400.00"},  {"2b", "7500.00"},   {"2d", "10%"},      {"2g", "990.00"},
        {"2h", "38.076923"}, {"3c", "38.076923"}, {"4b", "38.08"},
    };
    for (const auto& [line, figure] : expected)
        EXPECT_EQ(figureOf(sheet, line), QLatin1String(figure)) << line;
    // The older form's lines 1j to 1l take the place of 1d to 1i.
    const WithholdingWorksheet older =
        FigureWithholding(w4Of(kCases[7]), money("1500"), Tables2026());
    EXPECT_EQ(figureOf(older, "1k"), u"8600.00");
    EXPECT_EQ(figureOf(older, "1l"), u"30400.00");
    EXPECT_EQ(figureOf(older, "1i"), u"(no line 1i)");
}

// The withholding never exceeds what Social Security and Medicare leave of
// the gross: 300 weekly, single, with 500 extra asked, is 0 + 500 by the
// worksheet (15,600 - 8,600 = 7,000 is in the 0% row), lowered to
// 300 - 18.60 - 4.35 = 277.05.
TEST(FederalWithholding, IsLoweredToWhatTheGrossLeaves) {
    W4 w4 = w4Of(kCases[0]);
    w4.periods = 52;
    w4.extra = money("500");
    const WithholdingWorksheet sheet =
        FigureWithholding(w4, money("300"), Tables2026(), money("277.05"));
    EXPECT_TRUE(sheet.lowered);
    EXPECT_EQ(FormatAmount(sheet.amount), u"277.05");
    EXPECT_EQ(sheet.lines.back().figure, u"277.05");
    const WithholdingLine& note = sheet.lines[sheet.lines.size() - 2];
    EXPECT_TRUE(note.label.startsWith(u"Lowered to what is left of the gross"))
        << note.label.toStdString();
    // What the gross leaves is never below 0: a gross all taken leaves nothing.
    EXPECT_EQ(
        FormatAmount(FigureWithholding(w4, money("300"), Tables2026(), money("-1.00")).amount),
        u"0.00");
    // A withholding within the limit stays as it is.
    EXPECT_FALSE(
        FigureWithholding(w4Of(kCases[0]), money("1000"), Tables2026(), money("900")).lowered);
}

} // namespace
