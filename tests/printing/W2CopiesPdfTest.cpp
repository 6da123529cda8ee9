// The W-2 copies as a PDF, read back with pdftotext: the pages of one file,
// each figure where the recording page placed it, the captions whole with
// their dashes and accents.

#include "HandBuiltStatements.h"
#include "PdfText.h"
#include "TempFolder.h"
#include "printing/LinkedPrinter.h"
#include "printing/PrintW2Copies.h"

#include <gtest/gtest.h>

namespace {

// The words of a page as one text, in reading order.
QString pageText(const std::vector<PdfWord>& words) {
    QStringList texts;
    for (const PdfWord& w : words)
        texts << w.text;
    return texts.join(u' ');
}

TEST(W2CopiesPdf, EachFigureStandsOnThePdfWhereThePageWasToldToPutIt) {
    const WageStatements statements = HandBuiltStatements();
    TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("W-2 copies 2026.pdf"));
    const auto job = W2CopiesPrintJob(statements);
    ASSERT_TRUE(job);
    ASSERT_TRUE(LinkedPrinter().run(PdfPrintTarget(pdf), job->jobName(), job->printout));
    RecordingPage recorded;
    ASSERT_TRUE(job->printout(recorded));

    const std::vector<std::vector<PdfWord>> pages = PdfPageWords(pdf);
    ASSERT_EQ(pages.size(), 6u) << "three employees' pages, two of Copy D, the W-3";
    const double margin = kPdfMarginInches * 72;
    // Figures of several boxes, right-aligned or left-aligned in their box:
    // the word's ends on the PDF are the ends of the box the text was
    // placed in, moved by the margin.
    const struct {
        int page;
        const char* figure;
    } figures[] = {{0, "192000.00"}, {0, "11439.00"}, {0, "123-45-6789"}, {1, "65.00"},
                   {2, "12000.00"},  {3, "2784.00"},  {5, "230595.00"},   {5, "11599.89"}};
    for (const auto& f : figures) {
        SCOPED_TRACE(f.figure);
        const auto placed =
            std::find_if(recorded.formTexts(f.page).begin(), recorded.formTexts(f.page).end(),
                         [&](const FormText& t) { return t.text == QLatin1String(f.figure); });
        ASSERT_NE(placed, recorded.formTexts(f.page).end());
        const auto word = std::find_if(pages[f.page].begin(), pages[f.page].end(),
                                       [&](const PdfWord& w) { return w.text == f.figure; });
        ASSERT_NE(word, pages[f.page].end());
        if (placed->alignment & Qt::AlignRight)
            EXPECT_NEAR(word->right, margin + placed->box.right(), 0.6);
        else
            EXPECT_NEAR(word->left, margin + placed->box.left(), 0.6);
        EXPECT_NEAR(word->bottom, margin + placed->box.bottom(), 0.6);
    }

    const QString first = pageText(pages[0]);
    const struct {
        const char* text;
        qsizetype times;
    } captions[] = {
        {"Copy B—To Be Filed With Employee's FEDERAL Tax Return", 1},
        {"Copy C—For EMPLOYEE'S RECORDS", 1},
        {"Copy 2—To Be Filed With Employee's State, City, or Local Income Tax Return", 2},
        {"Form W-2 Wage and Tax Statement", 4},
        {"Department of the Treasury—Internal Revenue Service", 4},
        {"Wages, tips, other compensation", 4},
    };
    for (const auto& c : captions)
        EXPECT_EQ(first.count(QString::fromUtf8(c.text)), c.times) << c.text;
    EXPECT_TRUE(pageText(pages[1]).contains(u"José")) << "accents are kept";
    EXPECT_TRUE(pageText(pages[1]).contains(u"Álvarez"));
    EXPECT_EQ(pageText(pages[3]).count(u"Copy D—For Employer"), 2);
    EXPECT_TRUE(pageText(pages[5]).startsWith(
        u"File the W-2s electronically (EFW2) or on the official red-ink forms: this page is not "
        u"for mailing."));
    for (const auto& words : pages)
        EXPECT_FALSE(pageText(words).contains(u"Draft"));
}

} // namespace
