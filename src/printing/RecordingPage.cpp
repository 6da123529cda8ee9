/*
 * Collects what TextPage hands over in a list of documents and reads it back as rows of
 * characters. Drawing goes to the last document in the list, so it relies on TextPage::ready()
 * having begun one first. Tops are stored as they came; rows are worked out when texts() or
 * lines() asks, both through rowsOf(), so their row numbers agree.
 */
#include "printing/RecordingPage.h"

#include <algorithm>
#include <cmath>
#include <numeric>

void RecordingPage::failWhenBeginning(int n, QString message) {
    failingDocument_ = n;
    failMessage_ = std::move(message);
}

int RecordingPage::documentsFinished() const {
    return static_cast<int>(std::count_if(documents_.begin(), documents_.end(),
                                          [](const Document& d) { return d.finished; }));
}

std::expected<void, QString> RecordingPage::beginDocument() {
    // The count so far is the number the new document would get: with n = 1, document 0 begins and
    // the next one fails. The initial -1 matches no count.
    if (documentsBegun() == failingDocument_)
        return std::unexpected(failMessage_);
    documents_.emplace_back();
    documents_.back().orientation = TextPage::orientation();
    return {};
}

std::expected<void, QString> RecordingPage::beginNextPage() {
    documents_.back().finished = true;
    documents_.emplace_back();
    // A new page keeps the orientation its document began with, even if setOrientation() was
    // called since.
    documents_.back().orientation = documents_[documents_.size() - 2].orientation;
    documents_.back().continues = true;
    return {};
}

void RecordingPage::drawText(const QString& text, qsizetype column, double top,
                             const PageFont& font) {
    Document& doc = documents_.back();
    doc.texts.push_back({text, column, top, font, 0});
    // Noted here as well as in lineEnded(), so a text on a line still open has a row too; rowsOf()
    // merges the repeated top.
    doc.lineTops.emplace_back(top, lineHeight(font));
}

void RecordingPage::drawFormText(const FormText& text) {
    documents_.back().formTexts.push_back(text);
}

void RecordingPage::drawFormLine(const FormLine& line) {
    documents_.back().formLines.push_back(line);
}

void RecordingPage::drawFormBox(const FormBox& box) {
    documents_.back().formBoxes.push_back(box);
}

void RecordingPage::lineEnded(double top, const PageFont& font) {
    documents_.back().lineTops.emplace_back(top, lineHeight(font));
}

double RecordingPage::lineHeight(const PageFont& font) {
    // Points to inches: 12 points give 1.1328 * 12 / 72, about 0.189.
    return kCourierLineSpacingPerPoint * font.points / 72.0;
}

std::expected<void, QString> RecordingPage::finishDocument() {
    documents_.back().finished = true;
    return {};
}

// Groups the line tops of a document into rows from the top down; gives the
// row of every text and, in rowTops, the top of every row.
std::vector<int> RecordingPage::rowsOf(const Document& doc, std::vector<double>* rowTops) const {
    std::vector<std::pair<double, double>> tops = doc.lineTops;
    std::sort(tops.begin(), tops.end());
    std::vector<std::pair<double, double>> rows; // top, smallest line height
    for (auto [top, height] : tops) {
        // Measured from the row's first top, so a run of small steps can't stretch a row. At 12
        // points, tops less than about 0.094 inches apart share one; a smaller font in the row
        // narrows that limit.
        if (!rows.empty() && top - rows.back().first < 0.5 * std::min(height, rows.back().second))
            rows.back().second = std::min(height, rows.back().second);
        else
            rows.emplace_back(top, height);
    }
    std::vector<int> rowOfText;
    for (const PlacedText& t : doc.texts) {
        int row = 0;
        // The last row starting at or above the text is its row.
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            if (rows[r].first <= t.top + 1e-9)
                row = r;
        rowOfText.push_back(row);
    }
    rowTops->clear();
    for (auto [top, height] : rows)
        rowTops->push_back(top);
    return rowOfText;
}

std::vector<PlacedText> RecordingPage::texts(int document) const {
    const Document& doc = documents_.at(document);
    std::vector<double> rowTops;
    const std::vector<int> rows = rowsOf(doc, &rowTops);
    std::vector<PlacedText> out = doc.texts;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i].row = rows[i];
    return out;
}

QStringList RecordingPage::lines(int document) const {
    const Document& doc = documents_.at(document);
    std::vector<double> rowTops;
    const std::vector<int> rows = rowsOf(doc, &rowTops);
    QStringList out(static_cast<qsizetype>(rowTops.size()));
    for (std::size_t i = 0; i < doc.texts.size(); ++i) {
        const PlacedText& t = doc.texts[i];
        QString& line = out[rows[i]];
        // Columns count from 1, the string from 0: "12" at column 5 after "Qty" pads the line to
        // six characters, giving "Qty 12". Where texts overlap, the later one replaces the
        // earlier.
        const qsizetype start = t.column - 1;
        if (line.size() < start + t.text.size())
            line.resize(start + t.text.size(), u' ');
        line.replace(start, t.text.size(), t.text);
    }
    for (QString& line : out) {
        qsizetype end = line.size();
        while (end > 0 && line[end - 1] == u' ')
            --end;
        line.truncate(end);
    }
    return out;
}
