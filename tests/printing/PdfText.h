#pragma once
// Reads back what a PDF shows, with `pdftotext -layout` told the character
// width, so that its columns are the page's columns; and the lines of a
// recorded document as they should stand on such a PDF.

#include "PageLines.h"
#include "printing/QtPage.h"
#include "printing/RecordingPage.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <set>
#include <vector>

// The non-empty text lines of every page of a PDF, taken from the band between
// `fromInch` and `toInch` down the page, read in columns of 0.6 x `points`.
inline std::vector<QStringList> PdfPages(const QString& pdfPath, double points, double fromInch = 0,
                                         double toInch = 11) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-fixed"), QString::number(0.6 * points),
             QStringLiteral("-x"), QStringLiteral("0"), QStringLiteral("-y"),
             QString::number(fromInch * 72), QStringLiteral("-W"), QStringLiteral("612"),
             QStringLiteral("-H"), QString::number((toInch - fromInch) * 72), pdfPath,
             QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdfPath.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    std::vector<QStringList> pages;
    QStringList pageTexts = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    pageTexts.removeLast(); // after the last form feed
    for (const QString& text : pageTexts) {
        QStringList lines;
        for (QString line : text.split(u'\n')) {
            while (line.endsWith(u' '))
                line.chop(1);
            if (!line.isEmpty())
                lines << line;
        }
        pages.push_back(lines);
    }
    return pages;
}

// The lines of a recorded document that hold texts of the given size, moved
// right by the PDF's margin (a whole number of columns at 10 and 12 points).
inline QStringList RecordedOnPdf(const RecordingPage& page, int document, double points) {
    std::set<int> rows;
    for (const PlacedText& t : page.texts(document))
        if (t.font.points == points)
            rows.insert(t.row);
    const int margin = static_cast<int>(kPdfMarginInches / (0.6 * points / 72) + 0.5);
    const QStringList lines = page.lines(document);
    QStringList out;
    for (int r : rows)
        if (!lines[r].isEmpty())
            out << QString(margin, u' ') + lines[r];
    return out;
}

// A one-page paystub PDF shows the recorded document: its address in 12 points
// above 3.5 in. down the page, the rest in 10 points below.
inline void ExpectPaystubPdfShows(const QString& pdfPath, const RecordingPage& recorded) {
    const auto address = PdfPages(pdfPath, 12, 0, 3.5);
    const auto body = PdfPages(pdfPath, 10, 3.5, 11);
    ASSERT_EQ(address.size(), 1u);
    ASSERT_EQ(body.size(), 1u);
    ExpectLines(address[0], RecordedOnPdf(recorded, 0, 12));
    ExpectLines(body[0], RecordedOnPdf(recorded, 0, 10));
}

// A word of a PDF page and its place in points from the page's top left
// corner, as `pdftotext -bbox` reads it.
struct PdfWord {
    QString text;
    double left, top, right, bottom;
};

// The words of each page of a PDF, as `pdftotext -bbox` reads them.
inline std::vector<std::vector<PdfWord>> PdfPageWords(const QString& pdfPath) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext -bbox failed on " << pdfPath.toStdString();
        return {};
    }
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<std::vector<PdfWord>> pages;
    const QStringList pageTexts =
        QString::fromUtf8(p.readAllStandardOutput()).split(QStringLiteral("<page "));
    for (qsizetype n = 1; n < pageTexts.size(); ++n) {
        std::vector<PdfWord>& words = pages.emplace_back();
        for (auto it = word.globalMatch(pageTexts[n]); it.hasNext();) {
            const auto m = it.next();
            QString text = m.captured(5);
            text.replace(QStringLiteral("&apos;"), QStringLiteral("'"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            words.push_back({text, m.captured(1).toDouble(), m.captured(2).toDouble(),
                             m.captured(3).toDouble(), m.captured(4).toDouble()});
        }
    }
    return pages;
}

inline std::vector<PdfWord> PdfWords(const QString& pdfPath) {
    std::vector<PdfWord> words;
    for (const std::vector<PdfWord>& page : PdfPageWords(pdfPath))
        words.insert(words.end(), page.begin(), page.end());
    return words;
}
