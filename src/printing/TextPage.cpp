/*
 * Turns print statements and form drawings into calls on a target, keeping the current column and
 * vertical position between them. Drawing passes through ready(), which begins a document on
 * demand and refuses once a failure is stored. The helpers at the end pad amounts, work out tabs
 * and round to 16 bits.
 */
#include "printing/TextPage.h"

#include <algorithm>
#include <cmath>
#include <limits>

void TextPage::setVerticalPosition(double inches) {
    position_ = inches;
    column_ = 1;
}

bool TextPage::ready() {
    if (!failure_.isEmpty())
        return false;
    if (!inDocument_) {
        if (auto begun = beginDocument(); !begun) {
            failure_ = begun.error();
            return false;
        }
        inDocument_ = true;
        column_ = 1;
    }
    return true;
}

void TextPage::print(std::initializer_list<PrintItem> items, LineEnd end) {
    if (!ready())
        return;
    for (const PrintItem& item : items) {
        if (item.isTab()) {
            // A label too long for its right-aligned place starts at column 1.
            const qsizetype target = std::max(1, item.tabColumn());
            // Standing exactly on the target column stays on the line; at column 8, Tab(5) goes to
            // the next.
            if (column_ > target)
                endLine();
            column_ = target;
        } else if (!item.text().isEmpty()) {
            drawText(item.text(), column_, position_, font_);
            column_ += item.text().size();
        }
    }
    if (end == LineEnd::End)
        endLine();
}

void TextPage::place(const FormText& text) {
    if (ready() && !text.text.isEmpty())
        drawFormText(text);
}

void TextPage::draw(const FormLine& line) {
    if (ready())
        drawFormLine(line);
}

void TextPage::draw(const FormBox& box) {
    if (ready())
        drawFormBox(box);
}

void TextPage::endLine() {
    // The target is told the old top, before the position moves down.
    lineEnded(position_, font_);
    position_ += lineHeight(font_);
    column_ = 1;
}

void TextPage::endDocument() {
    if (inDocument_) {
        // Cleared first, so a failed finish still closes the document; an earlier failure keeps
        // its message.
        inDocument_ = false;
        if (auto finished = finishDocument(); !finished && failure_.isEmpty())
            failure_ = finished.error();
    }
    position_ = 0;
    column_ = 1;
}

void TextPage::newPage() {
    if (!inDocument_ || !failure_.isEmpty())
        return;
    if (auto begun = beginNextPage(); !begun)
        failure_ = begun.error();
    position_ = 0;
    column_ = 1;
}

QString FillAmountCell(const QString& text) {
    constexpr qsizetype width = 10;
    if (text.size() > width)
        return text.left(width);
    return QString(width - text.size(), u' ') + text;
}

Tab RightAlignedTab(const QString& text, int endColumn) {
    // "123.45" with endColumn 20 gives Tab(14) and fills columns 14 to 19. The result can be below
    // 1, which print() raises to 1.
    const qsizetype column = endColumn - text.size();
    return Tab{static_cast<int>(std::max<qsizetype>(column, std::numeric_limits<int>::min()))};
}

std::optional<std::int16_t> RoundToInt16(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    double whole = std::floor(value);
    const double rest = value - whole;
    // 2.5 stays 2 and 3.5 becomes 4. Since floor goes downward, -2.5 starts from -3, which is odd,
    // and becomes -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0))
        whole += 1;
    // Checked after rounding: 32767.5 becomes 32768 and gives nothing, while -32768.5 becomes
    // -32768 and fits.
    if (whole < std::numeric_limits<std::int16_t>::min() ||
        whole > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

std::optional<std::int16_t> RoundToInt16(const Exact& value) {
    const std::optional<std::int64_t> whole = value.roundedHalfEven().toInt64();
    if (!whole || *whole < std::numeric_limits<std::int16_t>::min() ||
        *whole > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(*whole);
}
