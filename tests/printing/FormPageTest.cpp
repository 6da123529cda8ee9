// A form on the page: texts placed within boxes, lines and rectangles, in
// points, kept by the recording page where they were placed, beside the
// character lines of the same document; and the form test page by its
// positions.

#include "PageLines.h"
#include "PageRecord.h"
#include "printing/FormTestPage.h"
#include "printing/RecordingPage.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <vector>

namespace {

const PageFont kCaptionFont{QStringLiteral("Arial"), 6};

TEST(FormPage, KeepsWhatItDrawsWhereItWasPlacedBesideTheCharacterLines) {
    RecordingPage page;
    const FormBox box{QRectF(18, 72, 168, 36), kThinRulePoints};
    const FormText caption{QStringLiteral("1  Wages"), QRectF(20, 74, 164, 32), kCaptionFont,
                           Qt::AlignLeft | Qt::AlignTop};
    const FormLine rule{QPointF(0, 44), QPointF(540, 44), 0.25};
    page.draw(box);
    page.place(caption);
    page.place({QString(), QRectF(0, 0, 10, 10), kCaptionFont, Qt::AlignLeft}); // draws nothing
    page.draw(rule);
    page.setFontName(QStringLiteral("Courier New"));
    page.setFontSize(10);
    page.setVerticalPosition(2.0);
    page.print({Tab{5}, "a line"}, LineEnd::End);
    page.newPage();
    const FormBox onPageTwo{QRectF(0, 0, 540, 720), 1};
    page.draw(onPageTwo);
    page.endDocument();

    ASSERT_EQ(page.documentsBegun(), 2);
    EXPECT_TRUE(page.continuesDocument(1));
    EXPECT_EQ(page.formBoxes(0), std::vector<FormBox>{box});
    EXPECT_EQ(page.formTexts(0), std::vector<FormText>{caption});
    EXPECT_EQ(page.formLines(0), std::vector<FormLine>{rule});
    EXPECT_EQ(page.lines(0), QStringList{LineOf({{5, "a line"}})});
    EXPECT_EQ(FindText(page, 0, "a line").top, 2.0);
    EXPECT_EQ(page.formBoxes(1), std::vector<FormBox>{onPageTwo});
    EXPECT_TRUE(page.formTexts(1).empty());

    // The next drawing after the end of the document begins a new one.
    page.draw(rule);
    EXPECT_EQ(page.documentsBegun(), 3);
}

TEST(FormPage, NothingIsDrawnAfterTheTargetFailed) {
    RecordingPage page;
    page.failWhenBeginning(0, QStringLiteral("The print job could not be started."));
    page.draw(FormBox{QRectF(0, 0, 10, 10), kThinRulePoints});
    page.place({QStringLiteral("x"), QRectF(0, 0, 10, 10), kCaptionFont, Qt::AlignLeft});
    page.draw(FormLine{QPointF(0, 0), QPointF(1, 1), kThinRulePoints});
    EXPECT_EQ(page.documentsBegun(), 0);
    EXPECT_EQ(page.failure(), u"The print job could not be started.");
}

class FormTestPage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PrintFormTestPage(page));
        ASSERT_EQ(page.documentsFinished(), 1);
    }
    static bool inside(const QRectF& inner, const QRectF& outer) {
        return outer.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(inner);
    }
    RecordingPage page;
};

// Everything lies within the printable area, which the first box frames.
TEST_F(FormTestPage, EverythingLiesWithinThePrintableArea) {
    const QRectF area(0, 0, kFormTestPageWidth, kFormTestPageHeight);
    ASSERT_FALSE(page.formBoxes(0).empty());
    EXPECT_EQ(page.formBoxes(0).front().box, area);
    for (const FormBox& b : page.formBoxes(0))
        EXPECT_TRUE(inside(b.box, area)) << DescribeRect(b.box).toStdString();
    for (const FormText& t : page.formTexts(0))
        EXPECT_TRUE(inside(t.box, area)) << t.text.toStdString();
    for (const FormLine& l : page.formLines(0))
        EXPECT_TRUE(area.contains(l.from) && area.contains(l.to));
    EXPECT_EQ(page.formTexts(0).front().text, u"Brenvik form test page");
    EXPECT_TRUE(page.formTexts(0).front().font.bold);
    EXPECT_EQ(page.formTexts(0).front().font.points, 14);
}

// Each of the twelve boxes holds its caption, 6 points, 2 points inside its
// top left corner, naming the box's own place and size, and its figure, 10
// points, right-aligned 3 points inside its right edge; the boxes tile their
// block in rows of three.
TEST_F(FormTestPage, EachBoxHoldsItsCaptionAndItsRightAlignedFigure) {
    static const QRegularExpression named(
        QStringLiteral(R"(^(\d+)  Box at ([\d.]+), ([\d.]+), ([\d.]+) by ([\d.]+) points$)"));
    std::vector<QRectF> boxes;
    for (const FormText& caption : page.formTexts(0)) {
        const auto m = named.match(caption.text);
        if (!m.hasMatch())
            continue;
        const QRectF box(m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5).toDouble());
        SCOPED_TRACE(caption.text.toStdString());
        EXPECT_EQ(m.captured(1).toInt(), static_cast<int>(boxes.size()) + 1);
        EXPECT_EQ(caption.box, box.adjusted(2, 2, -2, -2));
        EXPECT_EQ(caption.font, kCaptionFont);
        EXPECT_EQ(caption.alignment, Qt::AlignLeft | Qt::AlignTop);
        EXPECT_NE(std::find(page.formBoxes(0).begin(), page.formBoxes(0).end(),
                            FormBox{box, kThinRulePoints}),
                  page.formBoxes(0).end());
        const auto figure = std::find_if(
            page.formTexts(0).begin(), page.formTexts(0).end(), [&](const FormText& t) {
                return t.box == box.adjusted(3, 3, -3, -3) && t.alignment & Qt::AlignRight;
            });
        ASSERT_NE(figure, page.formTexts(0).end());
        EXPECT_EQ(figure->font, (PageFont{QStringLiteral("Arial"), 10}));
        EXPECT_EQ(figure->alignment, Qt::AlignRight | Qt::AlignBottom);
        boxes.push_back(box);
    }
    ASSERT_EQ(boxes.size(), 12u);
    for (std::size_t n = 1; n < boxes.size(); ++n) {
        const QRectF& before = boxes[n - 1];
        if (n % 3 != 0) {
            EXPECT_EQ(boxes[n].left(), before.right()) << n; // side by side
            EXPECT_EQ(boxes[n].top(), before.top()) << n;
        } else {
            EXPECT_EQ(boxes[n].top(), before.bottom()) << n; // the next row
            EXPECT_EQ(boxes[n].left(), boxes[0].left()) << n;
        }
    }
}

// The rules come in three widths, each labelled with its width.
TEST_F(FormTestPage, RulesOfThreeWidthsAndTheCharacterColumns) {
    std::vector<double> widths;
    for (const FormLine& l : page.formLines(0))
        if (l.from.x() == 108 && l.to.x() == 522)
            widths.push_back(l.width);
    EXPECT_EQ(widths, (std::vector<double>{0.25, 0.5, 1.0}));
    for (const char* label : {"0.25 point rule", "0.5 point rule", "1 point rule"})
        EXPECT_TRUE(std::any_of(page.formTexts(0).begin(), page.formTexts(0).end(),
                                [&](const FormText& t) { return t.text == label; }))
            << label;
    const QStringList lines = page.lines(0);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2].size(), 90);
    EXPECT_EQ(lines[2].mid(80, 10), u"1234567890");
    EXPECT_EQ(lines[1][89], u'9');
}

} // namespace
