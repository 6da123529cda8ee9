#pragma once
// A TextPage that keeps everything placed on it, for tests: each text with its
// column, vertical position and font, each document rendered as lines of
// characters, and a form's texts, lines and boxes with their positions. A new
// page within a document is kept as the next document, marked as a page of
// the one before.

#include "printing/TextPage.h"

#include <QStringList>
#include <vector>

// Line spacing of Liberation Mono, the font that "Courier New" resolves to:
// ascent 1705 plus descent 615 in 2048 units per em, no extra leading.
constexpr double kCourierLineSpacingPerPoint = (1705.0 + 615.0) / 2048.0;

struct PlacedText {
    QString text;
    qsizetype column = 1;
    double top = 0;
    PageFont font;
    int row = 0; // line of the rendered document that shows the text
};

class RecordingPage final : public TextPage {
public:
    RecordingPage() = default;
    // For tests of failure handling: beginning document number `n` (counting
    // from 0) fails with `message`.
    void failWhenBeginning(int n, QString message);

    // Documents begun so far, and of those the finished ones.
    int documentsBegun() const { return static_cast<int>(documents_.size()); }
    int documentsFinished() const;

    std::vector<PlacedText> texts(int document) const;
    Orientation orientation(int document) const { return documents_.at(document).orientation; }
    // Whether the document was begun by a new page of the document before.
    bool continuesDocument(int document) const { return documents_.at(document).continues; }
    // The document as the eye reads it, one string per line from the top:
    // texts whose tops lie within half a line of each other share a line,
    // each text starts at its column, trailing blanks are dropped. Blank lines
    // that were printed appear as empty strings; the space between the lines
    // does not.
    QStringList lines(int document) const;

    // A form's texts, lines and boxes on the document, in the order drawn.
    const std::vector<FormText>& formTexts(int document) const {
        return documents_.at(document).formTexts;
    }
    const std::vector<FormLine>& formLines(int document) const {
        return documents_.at(document).formLines;
    }
    const std::vector<FormBox>& formBoxes(int document) const {
        return documents_.at(document).formBoxes;
    }

protected:
    std::expected<void, QString> beginDocument() override;
    void drawText(const QString& text, qsizetype column, double top, const PageFont& font) override;
    void drawFormText(const FormText& text) override;
    void drawFormLine(const FormLine& line) override;
    void drawFormBox(const FormBox& box) override;
    void lineEnded(double top, const PageFont& font) override;
    double lineHeight(const PageFont& font) override;
    std::expected<void, QString> finishDocument() override;
    std::expected<void, QString> beginNextPage() override;

private:
    struct Document {
        Orientation orientation = Orientation::Portrait;
        bool continues = false;
        std::vector<PlacedText> texts;
        std::vector<std::pair<double, double>> lineTops; // top, line height
        std::vector<FormText> formTexts;
        std::vector<FormLine> formLines;
        std::vector<FormBox> formBoxes;
        bool finished = false;
    };
    std::vector<int> rowsOf(const Document& doc, std::vector<double>* rowTops) const;

    std::vector<Document> documents_;
    int failingDocument_ = -1;
    QString failMessage_;
};
