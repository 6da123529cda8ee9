// The withholding table files: the 2026 file that ships with the program
// against the publication's figures, row by row; damaged files refused with
// their line; a user's file for another year; each file read once.

#include "records/WithholdingTables.h"

#include "TempFolder.h"
#include "records/TextForms.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <ostream>

// Compares the shipped withholding tables with figures read separately from the tax notes, then
// checks how damaged texts are refused and how the store looks up a year. readPublication and
// ParseWithholdingTables each turn a file into schedules indexed by kind and status, and the first
// test walks both together. The damaged texts and the user's files are mostly made by `changed`,
// which edits the shipped text in memory, so the shipped file itself is only read. The store test
// writes into a temporary folder that is searched before the shipped one, and its steps depend on
// their order.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The macro must expand to a string literal, since it is joined to the file name at compile time.
const QString kShipped = QStringLiteral(BRENVIK_SHIPPED_TABLES "/federal-withholding-2026.txt");

// A file that does not open is reported as a failure, but the function still returns, with empty
// bytes, so the caller's own checks run on an empty text.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Taken by value because `remove` edits the text in place: "2,480.00" becomes "2480.00" before
// StrictNumber sees it. The result is dereferenced unchecked, so the text must be a number.
Exact money(QString text) {
    return *StrictNumber(text.remove(u','));
}

// The figures of IRS Publication 15-T (2026) as the team's tax notes give
// them (tests/data/irs-withholding-2026.md): each schedule's rows, the line
// 1g amounts and the allowance.
struct Publication {
    // The first index is 0 for the standard and 1 for the Step 2 checkbox schedules; the second is
    // 0 for married filing jointly, 1 for single and 2 for head of household. The parsed tables
    // are compared index by index, so their order must be the same.
    std::array<std::array<std::vector<TaxBracket>, 3>, 2> schedules;
    Exact line1gJoint, line1gOther, allowance;
};

// Walks the notes line by line and remembers where it is: a heading sets the kind, a line with a
// status name sets the status, and a table row is added to the schedule the two select.
Publication readPublication() {
    Publication pub;
    const QStringList lines =
        QString::fromUtf8(bytesOf(QStringLiteral(BRENVIK_TEST_DATA "/irs-withholding-2026.md")))
            .split(u'\n');
    // Four cells: at least, less than, tentative amount and percent. The second may be an en dash,
    // for the top row without an upper end. The anchors keep out rows with other columns.
    const QRegularExpression row(
        QStringLiteral("^\\| ([\\d,]+) \\| ([\\d,]+|\u2013) \\| ([\\d,.]+) \\| (\\d+) % \\|$"));
    // -1 means that no schedule is open; a matching row is then passed over instead of being used
    // as an index.
    int kind = -1, status = -1;
    for (const QString& line : lines) {
        // The two known headings must be tested before the general "### ", which would otherwise
        // catch them and close the schedule. That general case keeps the tables under other
        // headings out of the schedules.
        if (line.startsWith(u"### Standard schedules"))
            kind = 0;
        else if (line.startsWith(u"### Step 2 checkbox schedules"))
            kind = 1;
        else if (line.startsWith(u"### "))
            kind = -1;
        else if (line == u"Married filing jointly")
            status = 0;
        else if (line == u"Single or married filing separately")
            status = 1;
        else if (line == u"Head of household")
            status = 2;
        else if (const auto m = row.match(line); m.hasMatch() && kind >= 0 && status >= 0)
            pub.schedules[kind][status].push_back(
                {money(m.captured(1)),
                 m.captured(2) == u"\u2013" ? std::optional<Exact>() : money(m.captured(2)),
                 money(m.captured(3)), money(m.captured(4))});
        else if (line.startsWith(u"| one withholding allowance"))
            pub.allowance = money(line.section(u'|', 2, 2).trimmed());
        else if (line.startsWith(u"| line 1g |")) {
            // One cell holds both amounts, so they are taken by the words that follow them: the
            // first for married filing jointly, the second for everyone else.
            const auto m = QRegularExpression(QStringLiteral("([\\d,]+) married filing jointly; "
                                                             "([\\d,]+) otherwise"))
                               .match(line);
            pub.line1gJoint = money(m.captured(1));
            pub.line1gOther = money(m.captured(2));
        }
    }
    return pub;
}

TEST(WithholdingTables, TheShippedFileHoldsThePublicationsFiguresRowByRow) {
    const Publication pub = readPublication();
    const auto tables = ParseWithholdingTables(bytesOf(kShipped), kShipped, 2026);
    ASSERT_TRUE(tables.has_value()) << tables.error().toStdString();
    EXPECT_EQ(tables->year, 2026);
    for (int kind = 0; kind < 2; ++kind)
        for (int status = 0; status < 3; ++status) {
            SCOPED_TRACE(testing::Message() << "schedule " << kind << " " << status);
            const auto& want = pub.schedules[kind][status];
            const auto& got = tables->schedules[kind][status];
            // Without this check, notes that failed to parse would leave empty schedules, and the
            // row loop would compare nothing. The size check after it keeps got[r] within its
            // bounds.
            ASSERT_EQ(want.size(), 8u) << "the publication's table was not read";
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t r = 0; r < want.size(); ++r) {
                EXPECT_EQ(got[r].atLeast, want[r].atLeast) << "row " << r;
                // In the top row both sides are empty optionals, which compare equal; an end on
                // one side only is a difference.
                EXPECT_EQ(got[r].lessThan, want[r].lessThan) << "row " << r;
                EXPECT_EQ(got[r].tentative, want[r].tentative) << "row " << r;
                EXPECT_EQ(got[r].percent, want[r].percent) << "row " << r;
            }
        }
    EXPECT_EQ(tables->line1gMarriedJointly, pub.line1gJoint);
    EXPECT_EQ(tables->line1gOther, pub.line1gOther);
    EXPECT_EQ(tables->allowance, pub.allowance);
    // Pins the notes to a known figure too, so that the comparison above cannot pass on two unset
    // allowances.
    EXPECT_EQ(pub.allowance, money(QStringLiteral("4300")));
}

// The shipped text with one line changed: `from` replaced by `to`.
QByteArray changed(const char* from, const char* to) {
    // If the shipped file is reworded, `from` is no longer found and the text would come back
    // undamaged; this says so at the source. `replace` changes each occurrence, so `from` should
    // hold enough of its line, spaces included, to be found once.
    QByteArray text = bytesOf(kShipped);
    EXPECT_TRUE(text.contains(from)) << from;
    return text.replace(from, to);
}

// The number of the first line of `text` that holds `what`.
int lineHolding(const QByteArray& text, const char* what) {
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(what))
            return static_cast<int>(i + 1);
    // Lines count from 1, so 0 stands for not found.
    return 0;
}

TEST(WithholdingTables, ADamagedFileIsRefusedWithItsLine) {
    struct Damage {
        const char* what;
        QByteArray text;
        // Null where something is missing: no line is at fault then, and the message names the end
        // of the text.
        const char* faultyLine; // a text of the line the message names
        const char* says;
    };
    // Cuts the text just before the heading of this schedule, so the heading and what follows it
    // are gone.
    const QByteArray missingSchedule =
        bytesOf(kShipped).left(bytesOf(kShipped).indexOf("schedule step2 head-of-household"));
    // The messages quote a figure as the file has it, such as 40,100, but write the start the
    // parser expects as a plain amount: the row before ends at 120,100, so a row starting at
    // 121,100 is told it must start at 120100.00.
    const Damage damages[] = {
        {"a falling row", changed("   44,100    120,100", "   44,100     40,100"), "40,100",
         "the row ends at 40,100, not above where it starts"},
        {"a row that does not start where the one before ends",
         changed("  120,100    230,700", "  121,100    230,700"), "121,100",
         "the row starts at 121,100, where it must start at 120100.00"},
        {"a word for a number", changed("2,480.00", "2,48O.00"), "2,48O.00",
         "\"2,48O.00\" is not an amount"},
        {"a percent that is none", changed("116,896.00    35%", "116,896.00   135%"), "135%",
         "\"135%\" is not a percent from 0 to 100"},
        {"a row too many figures", changed("  788,000          -", "  788,000  0       -"),
         "  788,000  0",
         "a row holds four figures: at least, but less than, the tentative amount and the "
         "percent"},
        {"another year's file", changed("year 2026", "year 2025"), "year 2025",
         "the file holds the tables of 2025, not of 2026"},
        {"a word the file does not know", changed("allowance 4,300", "allowances 4,300"),
         "allowances", "\"allowances\" is no word of a table file"},
        {"a missing schedule", missingSchedule, nullptr,
         "the schedule step2 head-of-household is missing"},
        {"a missing line 1g", changed("line-1g other             8,600", ""), nullptr,
         "the line-1g amounts for married-jointly and other are missing"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // The path serves the message here; the bytes parsed are those of the damaged text.
        const auto read = ParseWithholdingTables(d.text, kShipped, 2026);
        ASSERT_FALSE(read.has_value());
        const int line = d.faultyLine ? lineHolding(d.text, d.faultyLine)
                                      : static_cast<int>(d.text.count('\n')) + 1;
        const QString expected =
            QStringLiteral("The withholding tables in %1 are damaged: line %2: %3.")
                .arg(kShipped)
                .arg(line)
                .arg(QLatin1String(d.says));
        EXPECT_EQ(read.error().toStdString(), expected.toStdString());
    }
}

// A user's file for another year is found in the first folder, read once and
// kept: removed afterwards, the year is still known. A year without a file
// is said, and so is a damaged file, each time it is asked for.
TEST(WithholdingTables, TheStoreFindsAUsersYearAndReadsEachFileOnce) {
    TempFolder user;
    const QString file2027 = user.file("federal-withholding-2027.txt");
    {
        // The inner block closes the file, and so flushes it, before the store looks for it.
        QFile f(file2027);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(changed("year 2026", "year 2027")
                    .replace("line-1g other             8,600", "line-1g other             8,800"));
    }
    // The folders are searched in this order, so the user's folder comes before the shipped one.
    // 2026 is not in the user's folder yet and is found in the second.
    WithholdingTableStore store({user.path(), QStringLiteral(BRENVIK_SHIPPED_TABLES)});
    const auto y2027 = store.forYear(2027);
    ASSERT_TRUE(y2027.has_value()) << y2027.error().toStdString();
    EXPECT_EQ((*y2027)->line1gOther, money(QStringLiteral("8800")));
    EXPECT_EQ((*y2027)->file, file2027);
    const auto y2026 = store.forYear(2026);
    ASSERT_TRUE(y2026.has_value()) << y2026.error().toStdString();
    EXPECT_EQ((*y2026)->line1gOther, money(QStringLiteral("8600")));

    // A user's file of a shipped year takes its place (a corrected table).
    {
        QFile f(user.file("federal-withholding-2026.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(changed("allowance 4,300", "allowance 4,400"));
    }
    // A new store is needed: the first one has already read 2026 and keeps what it read. The
    // allowance of 4400 can come only from the user's file.
    WithholdingTableStore corrected({user.path(), QStringLiteral(BRENVIK_SHIPPED_TABLES)});
    ASSERT_TRUE(corrected.forYear(2026).has_value());
    EXPECT_EQ((*corrected.forYear(2026))->allowance, money(QStringLiteral("4400")));

    ASSERT_TRUE(QFile::remove(file2027));
    const auto again = store.forYear(2027);
    ASSERT_TRUE(again.has_value());
    // The same object is expected, not merely equal figures: with the file gone, the store can
    // answer only from what it kept.
    EXPECT_EQ(again->get(), y2027->get());

    EXPECT_EQ(store.forYear(2031).error(),
              QStringLiteral("Brenvik has no federal withholding tables for 2031; type the "
                             "federal tax, or add that year's tables."));
    {
        QFile f(user.file("federal-withholding-2028.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The text breaks off after one row of one schedule, so the refusal must be about
        // something missing.
        f.write("year 2028\nschedule standard single\n0 - 0 0%\n");
    }
    const auto damaged = store.forYear(2028);
    ASSERT_FALSE(damaged.has_value());
    EXPECT_TRUE(damaged.error().contains(u"missing")) << damaged.error().toStdString();
}

} // namespace
