// brenvik --federal-withholding, run as the program: the worksheet's lines
// for a few W-4s, figures worked by hand, a user's table file for another
// year, and the errors with their one line and status.

#include "RunBrenvik.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>

namespace {

// Puts the option in front of `args`, so each test lists only the wages and what follows them.
// `config` is the settings folder the program sees; a test that puts a table file there changes
// what the next run finds.
Outcome withholding(const QStringList& args, const QString& config) {
    return RunBrenvik(QStringList{QStringLiteral("--federal-withholding")} + args,
                      BrenvikEnvironment(config));
}

// SkipEmptyParts drops the empty piece after the final newline, which would otherwise be the last
// one. Empty output gives an empty string instead of calling last() on an empty list, so a failed
// run shows up as a plain mismatch.
QString lastLineOf(const QString& out) {
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last();
}

TEST(FederalWithholdingCommand, PrintsTheWorksheetLineByLine) {
    TempFolder config;
    // 1000 every two weeks, single: 26,000 - 8,600 = 17,400; 10% x 9,900 =
    // 990; / 26 = 38.076923 -> 38.08.
    const Outcome single = withholding(
        {"1000", "--year", "2026", "--periods", "biweekly", "--w4", "2020", "--status", "single"},
        config.path());
    EXPECT_EQ(single.status, 0) << single.err.toStdString();
    EXPECT_TRUE(single.err.isEmpty()) << single.err.toStdString();
    const QStringList lines = single.out.split(u'\n', Qt::SkipEmptyParts);
    // An ASSERT, because first() and last() below need a list that is not empty.
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines.first(), u"1a  Taxable wages this pay period  1000.00");
    // contains() compares whole lines, so the two spaces before the amount count, and so does the
    // minus sign U+2212, which is not an ASCII hyphen.
    EXPECT_TRUE(lines.contains(u"1i  Adjusted annual wage amount (1e \u2212 1h, not below 0)  "
                               u"17400.00"));
    EXPECT_TRUE(lines.contains(u"2h  Tentative withholding this pay period (2g \u00f7 1b)  "
                               u"38.076923"));
    EXPECT_EQ(lines.last(), u"4b  Amount to withhold this pay period  38.08");

    struct Case {
        QStringList args;
        const char* last;
    };
    const Case cases[] = {
        // 2,000 x 52 = 104,000 - 12,900 = 91,100; 2,480 + 12% x 47,000 =
        // 8,120; / 52 = 156.15; credits 1,040 / 52 = 20.00; + 5 = 141.15.
        {{"2,000", "--year", "2026", "--periods", "52", "--w4", "2020", "--status",
          "married-jointly", "--step3", "1,040", "--step4c", "5"},
         "141.15"},
        // Step 2, head of household, twice a year: 40,000 x 2 = 80,000;
        // 8,077.50 + 24% x 15,075 = 11,695.50; / 2 = 5,847.75.
        {{"40000", "--year", "2026", "--periods", "semiannual", "--w4", "2020", "--status",
          "head-of-household", "--step2"},
         "5847.75"},
        // Other income 10,400 and deductions 5,200, weekly single:
        // 500 x 52 = 26,000 + 10,400 - (5,200 + 8,600) = 22,600;
        // 1,240 + 12% x 2,700 = 1,564; / 52 = 30.076923 -> 30.08.
        {{"500", "--year", "2026", "--periods", "weekly", "--w4", "2020", "--status", "single",
          "--step4a", "10400", "--step4b", "5200"},
         "30.08"},
        // 2019, married, 2 allowances, 10 extra, monthly: 5,000 x 12 = 60,000
        // - 8,600 = 51,400; 2,480 + 12% x 7,300 = 3,356; / 12 = 279.67 + 10.
        {{"5000", "--year", "2026", "--periods", "monthly", "--w4", "2019", "--status", "married",
          "--allowances", "2", "--extra", "10"},
         "289.67"},
        {{"5000", "--year", "2026", "--periods", "daily", "--w4", "2019", "--status",
          "married-single-rate", "--allowances", "0", "--exempt"},
         "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Outcome o = withholding(c.args, config.path());
        EXPECT_EQ(o.status, 0) << o.err.toStdString();
        EXPECT_EQ(lastLineOf(o.out), QStringLiteral("4b  Amount to withhold this pay period  ") +
                                         QLatin1String(c.last));
    }
}

// A year's file in the folder beside the rate settings is taken; a year
// without one is said, status 1.
TEST(FederalWithholdingCommand, TakesAUsersYearAndSaysAYearWithout) {
    // One folder serves all three runs, so their order matters: first no 2027 file, then a good
    // one, then the same file damaged.
    TempFolder config;
    const QStringList args2027 = {"1000", "--year", "2027",     "--periods", "26",
                                  "--w4", "2020",   "--status", "single"};
    const Outcome none = withholding(args2027, config.path());
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_EQ(none.err, u"brenvik: Brenvik has no federal withholding tables for 2027; type the "
                        u"federal tax, or add that year's tables.\n");

    // The 2026 tables with a line 1g of 9,000 for 2027: 26,000 - 9,000 =
    // 17,000; 10% x 9,500 = 950; / 26 = 36.538462 -> 36.54.
    QFile shipped(QStringLiteral(BRENVIK_SHIPPED_TABLES "/federal-withholding-2026.txt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray text = shipped.readAll();
    // replace() changes `text` in place and does nothing when it finds no match, so the spacing
    // must be exactly that of the shipped file. Were only the year replaced, the result below
    // would be 38.08, not 36.54.
    text.replace("year 2026", "year 2027")
        .replace("line-1g other             8,600", "line-1g other             9,000");
    // QFile does not create missing folders, so both levels are made first.
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("brenvik/withholding")));
    QFile mine(config.file(QStringLiteral("brenvik/withholding/federal-withholding-2027.txt")));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write(text);
    // Closing flushes the text to disk before the other process reads it.
    mine.close();
    const Outcome used = withholding(args2027, config.path());
    EXPECT_EQ(used.status, 0) << used.err.toStdString();
    EXPECT_EQ(lastLineOf(used.out), u"4b  Amount to withhold this pay period  36.54");

    // A damaged file is refused with its line, status 1.
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A letter O stands in for the zero. This run needs only the 10% row, as 950 was 10% x 9,500,
    // yet one unreadable figure elsewhere must refuse the whole file.
    mine.write(text.replace("2,480.00", "2,48O.00"));
    mine.close();
    const Outcome damaged = withholding(args2027, config.path());
    EXPECT_EQ(damaged.status, 1);
    // Only the middle of the message is compared, leaving the folder's path and the line number
    // open.
    EXPECT_TRUE(damaged.err.contains(u"federal-withholding-2027.txt are damaged: line "))
        << damaged.err.toStdString();
}

// Status 2 marks a wrong command line, as against status 1 above for tables that are absent or
// damaged.
TEST(FederalWithholdingCommand, UsageErrorsAreOneLineAndStatus2) {
    TempFolder config;
    const QStringList good = {"1000", "--year", "2026",     "--periods", "26",
                              "--w4", "2020",   "--status", "single"};
    // Copies `good` and replaces one value, leaving `good` intact for the next case. The values
    // sit at the even positions: 0 wages, 2 year, 4 periods, 6 W-4, 8 status.
    const auto with = [&](int at, const char* value) {
        QStringList args = good;
        args[at] = QString::fromLatin1(value);
        return args;
    };
    // Each case breaks one rule, since the exact message is compared. "-5" and "-1" must be judged
    // as amounts, not as unknown options. "married" is wrong only beside 2020; the 2019 form takes
    // it above. mid(0, 5) stops after the periods, so --w4 is the first thing lacking.
    const std::pair<QStringList, const char*> cases[] = {
        {with(0, "1,0O0"), "The wages must be an amount of 0 or more, not \"1,0O0\"."},
        {with(0, "-5"), "The wages must be an amount of 0 or more, not \"-5\"."},
        {with(2, "26"), "--year takes a year such as 2026, not \"26\"."},
        {with(4, "27"), "--periods takes 52, 26, 24, 12, 4, 2, 260 or a frequency such as "
                        "biweekly, not \"27\"."},
        {with(6, "2018"), "--w4 takes 2020 or 2019, not \"2018\"."},
        {with(8, "married"), "--status with --w4 2020 takes single, married-jointly or "
                             "head-of-household, not \"married\"."},
        {good.mid(0, 7) + QStringList{"--status", "single"} + QStringList{"--allowances", "2"},
         "--allowances does not go with --w4 2020."},
        {with(6, "2019"), "--w4 2019 needs --allowances."},
        {with(6, "2019") + QStringList{"--allowances", "2", "--step2"},
         "--step2 does not go with --w4 2019."},
        {with(6, "2019") + QStringList{"--allowances", "100"},
         "--allowances takes a whole number from 0 to 99, not \"100\"."},
        {good + QStringList{"--step3", "-1"}, "--step3 takes an amount of 0 or more, not \"-1\"."},
        {good.mid(0, 5), "--federal-withholding needs --w4."},
        {good + QStringList{"extra.pch"}, "Unexpected argument 'extra.pch'."},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const Outcome o = withholding(args, config.path());
        EXPECT_EQ(o.status, 2);
        EXPECT_TRUE(o.out.isEmpty());
        // Comparing the whole text, newline included, also proves that nothing else was written.
        EXPECT_EQ(o.err, QStringLiteral("brenvik: ") + QLatin1String(message) + u'\n');
    }
    // An option Qt's parser does not know is one line too.
    const Outcome unknown = withholding(good + QStringList{"--step5"}, config.path());
    EXPECT_EQ(unknown.status, 2);
    // Counts newlines only, so the wording for an unknown option stays open here.
    EXPECT_EQ(unknown.err.count(u'\n'), 1) << unknown.err.toStdString();
}

} // namespace
