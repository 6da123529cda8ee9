#pragma once
// The page model of both printouts: one page of fixed-pitch text per document,
// placed by character columns. Column k of a line begins (k - 1) column widths
// from the left edge of the printable area, a column being as wide as one
// character (0.6 of the point size in "Courier New"); the vertical position is
// the top of the next line, in inches from the top of the printable area.
//
// Beside the character lines a page can draw a form: texts placed within
// boxes, thin lines and rectangles, at positions in points (1/72 inch) from
// the top-left corner of the printable area, on the same documents and pages.
//
// TextPage holds the placement rules; a target (the recording page of the tests,
// the Qt page on a printer) only draws the texts, lines and boxes it is handed
// and knows the line height of its font.

#include "records/Exact.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <Qt>
#include <cstdint>
#include <expected>
#include <initializer_list>
#include <optional>

// A print statement either ends its line or leaves it open, so that the next
// statement continues at the column where this one stopped.
enum class LineEnd { End, Open };

// Tab(n): moves to column n, on the next line when the line is already past n.
struct Tab {
    int column;
};

// One item of a print statement: a text, printed character for character, or a Tab.
class PrintItem {
public:
    PrintItem(Tab tab) : tab_(tab.column) {}
    PrintItem(QString text) : text_(std::move(text)) {}
    PrintItem(const char* ascii) : text_(QLatin1String(ascii)) {}

    bool isTab() const { return tab_.has_value(); }
    int tabColumn() const { return *tab_; }
    const QString& text() const { return text_; }

private:
    std::optional<int> tab_;
    QString text_;
};

struct PageFont {
    QString name;
    double points = 0;
    bool bold = false;

    friend bool operator==(const PageFont&, const PageFont&) = default;
};

// A text of a form: placed within `box` (points) as `alignment` says, a
// horizontal flag (Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter) with a
// vertical one (Qt::AlignTop, Qt::AlignBottom, Qt::AlignVCenter). A text too
// wide for its box is neither wrapped nor cut: it runs over the box's edge on
// the side away from the alignment.
struct FormText {
    QString text;
    QRectF box;
    PageFont font;
    Qt::Alignment alignment;

    friend bool operator==(const FormText&, const FormText&) = default;
};

// A straight line of a form, `width` points wide.
struct FormLine {
    QPointF from;
    QPointF to;
    double width = 0;

    friend bool operator==(const FormLine&, const FormLine&) = default;
};

// The outline of a rectangle of a form, its lines `width` points wide.
struct FormBox {
    QRectF box;
    double width = 0;

    friend bool operator==(const FormBox&, const FormBox&) = default;
};

// The width of the thin rules and box outlines of a form.
inline constexpr double kThinRulePoints = 0.5;

class TextPage {
public:
    enum class Unit { Inches };
    enum class Orientation { Portrait, Landscape };

    virtual ~TextPage() = default;

    // Inches are the only unit; the printouts still set it before they place anything.
    void setUnit(Unit unit) { unit_ = unit; }
    Unit unit() const { return unit_; }
    void setFontName(const QString& name) { font_.name = name; }
    void setFontSize(double points) { font_.points = points; }
    // Starts a new line with its top at `inches`; the column returns to 1.
    void setVerticalPosition(double inches);
    double verticalPosition() const { return position_; }
    qsizetype currentColumn() const { return column_; }
    const PageFont& font() const { return font_; }
    // The paper's orientation for the documents begun from now on; a printout
    // whose lines are wider than a portrait page asks for landscape.
    void setOrientation(Orientation orientation) { orientation_ = orientation; }
    Orientation orientation() const { return orientation_; }

    // Places the items in order (Tab below 1 acts as Tab(1)), then ends the
    // line or leaves it open. The first statement of a document begins it.
    void print(std::initializer_list<PrintItem> items, LineEnd end);
    // Finishes the document and hands it over as one job; the next statement
    // begins a new document on a new page. Does nothing when none was begun.
    void endDocument();
    // A form's text, line or box on the current page. Like a print
    // statement, the first of them begins the document; the character lines'
    // position and column stay as they are.
    void place(const FormText& text);
    void draw(const FormLine& line);
    void draw(const FormBox& box);

    // Goes on to a new page of the same document (a document of many pages
    // is still one print job); the next line starts at the top of it. Does
    // nothing before the document has begun.
    void newPage();

    // What went wrong with the target, or the empty text. After a failure
    // nothing more is drawn, so a printout can stop at its next document end.
    const QString& failure() const { return failure_; }

protected:
    virtual std::expected<void, QString> beginDocument() = 0;
    virtual void drawText(const QString& text, qsizetype column, double top,
                          const PageFont& font) = 0;
    virtual void drawFormText(const FormText& text) = 0;
    virtual void drawFormLine(const FormLine& line) = 0;
    virtual void drawFormBox(const FormBox& box) = 0;
    // A line with its top at `top` was ended (blank or not).
    virtual void lineEnded(double top, const PageFont& font) {
        (void)top;
        (void)font;
    }
    // Line spacing of the font, in inches.
    virtual double lineHeight(const PageFont& font) = 0;
    virtual std::expected<void, QString> finishDocument() = 0;
    virtual std::expected<void, QString> beginNextPage() = 0;

private:
    // Begins the document when none is open; false after a failure.
    bool ready();
    void endLine();

    Unit unit_ = Unit::Inches;
    Orientation orientation_ = Orientation::Portrait;
    PageFont font_;
    double position_ = 0;
    qsizetype column_ = 1;
    bool inDocument_ = false;
    QString failure_;
};

// The amount cell: `text` right-justified in exactly 10 characters; a longer
// text keeps its first 10 characters.
QString FillAmountCell(const QString& text);

// The Tab that puts `text` so that its last character stands in column
// endColumn - 1: Tab(endColumn - length of the text).
Tab RightAlignedTab(const QString& text, int endColumn);

// A real number as a 16-bit whole number, rounded to the nearest one with a
// value exactly half-way going to the even neighbour; nothing when the rounded
// number lies outside the 16-bit range.
std::optional<std::int16_t> RoundToInt16(double value);
// The same for an exact number (the copy count typed as text).
std::optional<std::int16_t> RoundToInt16(const Exact& value);
