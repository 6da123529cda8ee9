// The W-2 copies on plain paper, read on the recording page by position:
// each box's figures at that box of each copy, the copies four to a page
// and Copy D two to a page, the W-3 figures, "Draft" while a problem
// stands, and the job's refusals.

#include "HandBuiltStatements.h"
#include "PageLines.h"
#include "PageRecord.h"
#include "printing/PrintW2Copies.h"
#include "printing/RecordingPage.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace {

constexpr double kCaptionPoints = 5.5;

bool inside(const QRectF& inner, const QRectF& outer) {
    return outer.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(inner);
}

// The box of `area` whose number or caption is `key`: the smallest outline
// holding the caption's top left corner.
std::optional<QRectF> boxOf(const RecordingPage& page, int document, const QRectF& area,
                            const QString& key) {
    for (const FormText& t : page.formTexts(document)) {
        if (t.text != key || t.font.points != kCaptionPoints || !inside(t.box, area))
            continue;
        std::optional<QRectF> smallest;
        for (const FormBox& b : page.formBoxes(document))
            if (b.box.contains(t.box.topLeft()) && inside(b.box, area) &&
                (!smallest ||
                 b.box.width() * b.box.height() < smallest->width() * smallest->height()))
                smallest = b.box;
        return smallest;
    }
    return std::nullopt;
}

// The figures (not the captions) that stand within that box, in the order drawn.
QStringList figuresAt(const RecordingPage& page, int document, const QRectF& area,
                      const QString& key) {
    const auto box = boxOf(page, document, area, key);
    if (!box) {
        ADD_FAILURE() << "no box " << key.toStdString() << " on page " << document + 1;
        return {};
    }
    QStringList figures;
    for (const FormText& t : page.formTexts(document))
        if (t.font.points >= 7 && inside(t.box, *box))
            figures << t.text;
    return figures;
}

QStringList textsWithin(const RecordingPage& page, int document, const QRectF& area) {
    QStringList texts;
    for (const FormText& t : page.formTexts(document))
        if (inside(t.box, area))
            texts << t.text;
    return texts;
}

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

class W2Copies : public ::testing::Test {
protected:
    void SetUp() override { statements = HandBuiltStatements(); }
    void print() { ASSERT_TRUE(RunJobOn(W2CopiesPrintJob(statements), page)); }

    WageStatements statements;
    RecordingPage page;
};

const QRectF kWholePage(0, 0, kW2PageWidth, kW2PageHeight);

struct BoxCase {
    int page;  // from 0: Jane's, José's, John's; then Copy D's two pages; then the W-3
    int place; // the copy on its page; -1 for the whole page (the W-3)
    const char* key;
    QStringList figures;
};

// Every figure at its box: the employee's and employer's boxes, the money
// boxes, box 12's code and amount, box 13's check, box 14a's label, the
// state line; boxes 3 to 6 empty (not 0.00) for the minister; Copy D as
// the employee's copies; the W-3's totals, kinds and contact.
TEST_F(W2Copies, EachBoxHoldsItsFiguresOnEveryCopy) {
    print();
    const BoxCase cases[] = {
        {0, 0, "a", {"123-45-6789"}},
        {0, 0, "b", {"36-1234567"}},
        {0, 0, "c", {"Grace Chapel", "100 Main Street", "Springfield, IL 62701-1234"}},
        {0, 0, "d", {}},
        {0, 0, "e", {"Jane Q"}},
        {0, 0, "Last name", {"Smith"}},
        {0, 0, "Suff.", {}},
        {0, 0, "f", {"12 Oak Lane", "Springfield, IL 62701-1234"}},
        {0, 0, "1", {"192000.00"}},
        {0, 0, "2", {"24000.00"}},
        {0, 0, "3", {"184500.00"}},
        {0, 0, "4", {"11439.00"}},
        {0, 0, "5", {"192000.00"}},
        {0, 0, "6", {"2784.00"}},
        {0, 0, "7", {}},
        {0, 0, "12a", {}},
        {0, 0, "13", {}},
        {0, 0, "14a", {}},
        {0, 0, "15", {"IL"}},
        {0, 0, "Employer's state ID number", {"1234-5678"}},
        {0, 0, "16", {"192000.00"}},
        {0, 0, "17", {"6000.00"}},
        {0, 1, "4", {"11439.00"}},
        {0, 2, "a", {"123-45-6789"}},
        {0, 3, "17", {"6000.00"}},
        {1, 0, "e", {"José"}},
        {1, 0, "Last name", {"Álvarez"}},
        {1, 0, "Suff.", {"JR"}},
        {1, 0, "f", {"400 Elm St Apt 2", "Chicago, IL 60601"}},
        {1, 0, "12a", {"TT", "65.00"}},
        {1, 0, "12b", {}},
        {1, 0, "16", {"2595.00"}},
        {1, 0, "17", {"0.00"}},
        {1, 3, "12a", {"TT", "65.00"}},
        {2, 0, "e", {"John W"}},
        {2, 0, "Suff.", {"III"}},
        {2, 0, "1", {"36000.00"}},
        {2, 0, "3", {}},
        {2, 0, "4", {}},
        {2, 0, "5", {}},
        {2, 0, "6", {}},
        {2, 0, "13", {"X"}},
        {2, 0, "14a", {"Housing", "12000.00"}},
        {2, 2, "14a", {"Housing", "12000.00"}},
        {3, 0, "a", {"123-45-6789"}},
        {3, 0, "1", {"192000.00"}},
        {3, 1, "e", {"José"}},
        {3, 1, "12a", {"TT", "65.00"}},
        {4, 0, "14a", {"Housing", "12000.00"}},
        {4, 0, "13", {"X"}},
        {5, -1, "Kind of Payer", {"941"}},
        {5, -1, "Kind of Employer", {"501c non-govt"}},
        {5, -1, "c", {"3"}},
        {5, -1, "e", {"36-1234567"}},
        {5, -1, "f", {"Grace Chapel"}},
        {5, -1, "g", {"100 Main Street", "Springfield, IL 62701-1234"}},
        {5, -1, "1", {"230595.00"}},
        {5, -1, "2", {"27750.00"}},
        {5, -1, "3", {"187095.00"}},
        {5, -1, "4", {"11599.89"}},
        {5, -1, "5", {"194595.00"}},
        {5, -1, "6", {"2821.63"}},
        {5, -1, "7", {"0.00"}},
        {5, -1, "15", {"IL  1234-5678"}},
        {5, -1, "16", {"230595.00"}},
        {5, -1, "17", {"6000.00"}},
        {5, -1, "Employer contact name", {"Ann Treasurer"}},
        {5, -1, "Employer contact phone", {"2175550100"}},
        {5, -1, "Employer contact e-mail", {"Ann.T@grace.example.org"}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("page %1, copy %2, box %3")
                         .arg(c.page + 1)
                         .arg(c.place)
                         .arg(QString::fromUtf8(c.key))
                         .toStdString());
        const QRectF area = c.place < 0 ? kWholePage : W2CopyPlace(c.page >= 3, c.place);
        EXPECT_EQ(figuresAt(page, c.page, area, QString::fromUtf8(c.key)), c.figures);
    }
}

// One print job of six pages: each employee's Copies B, C, 2 and 2, Copy D
// two to a page, the W-3 figures last. Every copy holds every box of the
// form with its number once, the form's name, the tax year and its own
// caption; Copy A is nowhere; nothing lies outside its copy or the page.
TEST_F(W2Copies, FourCopiesToAPageThenCopyDTwoToAPageThenTheW3) {
    print();
    ASSERT_EQ(page.documentsBegun(), 6);
    for (int d = 1; d < 6; ++d)
        EXPECT_TRUE(page.continuesDocument(d)) << "one print job";

    const QStringList numbers = {"a",   "b",  "c",   "d",   "e",  "f",  "1",  "2",   "3",   "4",
                                 "5",   "6",  "7",   "8",   "9",  "10", "11", "12a", "12b", "12c",
                                 "12d", "13", "14a", "14b", "15", "16", "17", "18",  "19",  "20"};
    const QString copyB = "Copy B—To Be Filed With Employee's FEDERAL Tax Return";
    const QString copyC = "Copy C—For EMPLOYEE'S RECORDS";
    const QString copy2 = "Copy 2—To Be Filed With Employee's State, City, or Local Income Tax "
                          "Return";
    const QString copyD = "Copy D—For Employer";
    const struct {
        int page;
        int place;
        QString caption;
        const char* ssn;
    } copies[] = {
        {0, 0, copyB, "123-45-6789"}, {0, 1, copyC, "123-45-6789"}, {0, 2, copy2, "123-45-6789"},
        {0, 3, copy2, "123-45-6789"}, {1, 0, copyB, "234-56-7890"}, {2, 3, copy2, "345-67-8901"},
        {3, 0, copyD, "123-45-6789"}, {3, 1, copyD, "234-56-7890"}, {4, 0, copyD, "345-67-8901"}};
    for (const auto& c : copies) {
        SCOPED_TRACE(QStringLiteral("page %1, copy %2").arg(c.page + 1).arg(c.place).toStdString());
        const QRectF area = W2CopyPlace(c.page >= 3, c.place);
        const QStringList texts = textsWithin(page, c.page, area);
        QStringList boxNumbers;
        for (const FormText& t : page.formTexts(c.page))
            if (t.font.bold && t.font.points == kCaptionPoints && inside(t.box, area))
                boxNumbers << t.text;
        boxNumbers.sort();
        EXPECT_EQ(boxNumbers, sorted(numbers));
        for (const QString& wanted :
             {c.caption, QStringLiteral("Form W-2 Wage and Tax Statement"), QStringLiteral("2026"),
              QStringLiteral("Department of the Treasury—Internal Revenue Service"),
              QStringLiteral("Wages, tips, other compensation"),
              QStringLiteral("Treasury Tipped Occupation Code(s)"), QString::fromUtf8(c.ssn)})
            EXPECT_EQ(texts.count(wanted), 1) << wanted.toStdString();
    }
    EXPECT_TRUE(textsWithin(page, 4, W2CopyPlace(true, 1)).isEmpty()) << "John's Copy D alone";

    std::set<int> pagesWithTexts;
    for (int d = 0; d < 6; ++d) {
        for (const FormText& t : page.formTexts(d)) {
            EXPECT_FALSE(t.text.startsWith(u"Copy A")) << t.text.toStdString();
            EXPECT_TRUE(inside(t.box, kWholePage)) << t.text.toStdString();
            pagesWithTexts.insert(d);
        }
        for (const FormBox& b : page.formBoxes(d)) {
            bool inOneCopy = d == 5;
            for (int place = 0; place < (d >= 3 ? 2 : 4); ++place)
                inOneCopy = inOneCopy || inside(b.box, W2CopyPlace(d >= 3, place));
            EXPECT_TRUE(inOneCopy && inside(b.box, kWholePage))
                << DescribeRect(b.box).toStdString();
        }
    }
    EXPECT_EQ(pagesWithTexts.size(), 6u);
    EXPECT_EQ(textsWithin(page, 5, kWholePage).value(0),
              u"File the W-2s electronically (EFW2) or on the official red-ink forms: this page "
              u"is not for mailing.");
}

// "Draft" stands in the top margin of every page while any problem of the
// statements stands, whether the file's or an employee's, and nowhere
// otherwise; the W-3 page lists the problems, and the job says "draft".
TEST_F(W2Copies, DraftInTheMarginOfEveryPageWhileAProblemStands) {
    const struct {
        const char* what;
        std::function<void(WageStatements&)> change;
        bool draft;
        const char* listed;
    } cases[] = {
        {"no problem", [](WageStatements&) {}, false, "No problem stands"},
        {"a note only", [](WageStatements& s) { s.notes << "A stub has no paycheck date."; }, false,
         "Note: A stub has no paycheck date."},
        {"a problem of the file",
         [](WageStatements& s) { s.fileProblems << "There is no employer file x.ini."; }, true,
         "There is no employer file x.ini."},
        {"a problem of an employee",
         [](WageStatements& s) { s.employees[1].problems << "the street address is empty"; }, true,
         "José Álvarez Jr. (/records/José Álvarez Jr. 2026.pch): the street address is "
         "empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WageStatements s = HandBuiltStatements();
        c.change(s);
        RecordingPage drawn;
        const auto job = W2CopiesPrintJob(s);
        ASSERT_TRUE(job);
        EXPECT_EQ(job->title, c.draft ? u"W-2 copies 2026 draft" : u"W-2 copies 2026");
        ASSERT_TRUE(job->printout(drawn));
        ASSERT_EQ(drawn.documentsBegun(), 6);
        for (int d = 0; d < 6; ++d) {
            const QStringList band =
                textsWithin(drawn, d, QRectF(0, 0, kW2PageWidth, kW2DraftBand));
            EXPECT_EQ(band.contains(u"Draft"), c.draft) << "page " << d + 1;
        }
        const QStringList w3 = textsWithin(drawn, 5, kWholePage);
        EXPECT_TRUE(std::any_of(w3.begin(), w3.end(), [&](const QString& t) {
            return t.startsWith(QString::fromUtf8(c.listed));
        })) << "listed on the W-3 page";
    }
}

TEST_F(W2Copies, AJobWithoutAFormToPrintIsRefused) {
    statements.year = 2025;
    EXPECT_EQ(W2CopiesPrintJob(statements).error(),
              u"Brenvik holds the Form W-2 of tax year 2026 only, not that of 2025.");
    statements.year = 2026;
    statements.employees.clear();
    EXPECT_EQ(W2CopiesPrintJob(statements).error(),
              u"There is no W-2 to print: no stub of the records is paid in 2026.");
    EXPECT_EQ(page.documentsBegun(), 0);
}

// Each page done is told, of all six; a target that fails stops the
// printout at once, with its message.
TEST_F(W2Copies, TellsItsProgressAndStopsWhenTheTargetFails) {
    QList<QPair<int, int>> told;
    const auto job =
        W2CopiesPrintJob(statements, [&](int done, int total) { told << qMakePair(done, total); });
    ASSERT_TRUE(job);
    ASSERT_TRUE(job->printout(page));
    EXPECT_EQ(told, (QList<QPair<int, int>>{{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}}));

    told.clear();
    RecordingPage failing;
    failing.failWhenBeginning(0, QStringLiteral("The printer is out of paper."));
    EXPECT_EQ(job->printout(failing).error(), u"The printer is out of paper.");
    EXPECT_EQ(told.size(), 1) << "stopped after the first page";
}

} // namespace
