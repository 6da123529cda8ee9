#include "printing/FormTestPage.h"

#include <QStringList>
#include <array>

namespace {

const QString kSans = QStringLiteral("Arial");

PageFont sans(double points, bool bold = false) {
    return {kSans, points, bold};
}

constexpr Qt::Alignment kCaption = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kFigure = Qt::AlignRight | Qt::AlignBottom;

// A number of points as the captions write it: whole, or with one decimal.
QString pointsText(double points) {
    return QString::number(points, 'f', points == static_cast<int>(points) ? 0 : 1);
}

// A box of a form: its outline, its caption 2 points inside its top left
// corner in 6 points, its figure 3 points inside its bottom right corner in
// 10 points.
void formBox(TextPage& page, const QRectF& box, const QString& caption, const QString& figure) {
    page.draw(FormBox{box, kThinRulePoints});
    page.place({caption, box.adjusted(2, 2, -2, -2), sans(6), kCaption});
    page.place({figure, box.adjusted(3, 3, -3, -3), sans(10), kFigure});
}

// The printable area's frame, the title and what the page is for.
void heading(TextPage& page) {
    page.draw(FormBox{QRectF(0, 0, kFormTestPageWidth, kFormTestPageHeight), kThinRulePoints});
    page.place({QStringLiteral("Brenvik form test page"), QRectF(0, 6, kFormTestPageWidth, 18),
                sans(14, true), Qt::AlignHCenter | Qt::AlignTop});
    page.place({QStringLiteral("Places in points from the top left corner of the printable area, "
                               "72 points to the inch. The frame is the printable area's edge."),
                QRectF(18, 26, 504, 10), sans(8), Qt::AlignHCenter | Qt::AlignTop});
}

// An inch scale across the page: a tick every quarter inch, numbered at
// every inch from the left edge.
void inchScale(TextPage& page, double y) {
    page.draw(FormLine{QPointF(0, y), QPointF(kFormTestPageWidth, y), kThinRulePoints});
    for (int quarter = 0; quarter * 18 <= kFormTestPageWidth; ++quarter) {
        const double x = quarter * 18;
        const double length = quarter % 4 == 0 ? 9 : quarter % 2 == 0 ? 6 : 3;
        page.draw(FormLine{QPointF(x, y), QPointF(x, y + length), kThinRulePoints});
        if (quarter % 4 == 0 && quarter > 0)
            page.place({QString::number(quarter / 4), QRectF(x - 10, y + 10, 20, 8), sans(6),
                        Qt::AlignHCenter | Qt::AlignTop});
    }
}

// Twelve boxes of a form in four rows of three, each caption naming the
// box's place and size, the figures of every length right-aligned.
void formBlock(TextPage& page, double top) {
    constexpr double left = 18, width = 504, band = 20, boxWidth = 168, boxHeight = 36;
    page.draw(FormBox{QRectF(left, top, width, band + 4 * boxHeight), kThinRulePoints});
    page.place({QStringLiteral("A form of twelve boxes"),
                QRectF(left + 3, top + 3, width - 6, band - 6), sans(10, true), kCaption});
    static const std::array<const char*, 12> figures = {
        "0.00",      "1.25",       "12.50", "125.00", "1250.00", "12500.00",
        "125000.00", "1250000.00", "-9.99", "99.99",  "999.99",  "9999.99"};
    for (int n = 0; n < 12; ++n) {
        const QRectF box(left + (n % 3) * boxWidth, top + band + (n / 3) * boxHeight, boxWidth,
                         boxHeight);
        formBox(page, box,
                QStringLiteral("%1  Box at %2, %3, %4 by %5 points")
                    .arg(n + 1)
                    .arg(pointsText(box.left()), pointsText(box.top()), pointsText(box.width()),
                         pointsText(box.height())),
                QString::fromLatin1(figures[n]));
    }
}

// Rules of three widths, each with its width beside it.
void rules(TextPage& page, double top) {
    const double widths[] = {0.25, kThinRulePoints, 1.0};
    for (int i = 0; i < 3; ++i) {
        const double y = top + i * 12;
        page.place({QStringLiteral("%1 point rule").arg(widths[i]), QRectF(18, y - 5, 80, 10),
                    sans(8), Qt::AlignLeft | Qt::AlignVCenter});
        page.draw(FormLine{QPointF(108, y), QPointF(522, y), widths[i]});
    }
}

// The type sizes a form's captions and figures take.
void typeSizes(TextPage& page, double top) {
    double y = top;
    for (double points : {6.0, 7.0, 8.0, 10.0, 12.0}) {
        page.place({QStringLiteral("%1 points: Wages and figures 0123456789, caption text")
                        .arg(pointsText(points)),
                    QRectF(18, y, 504, points + 3), sans(points), kCaption});
        y += points + 5;
    }
}

// One box with a text at each of its three alignments.
void alignments(TextPage& page, double top) {
    const QRectF box(18, top, 504, 40);
    page.draw(FormBox{box, kThinRulePoints});
    const QRectF inside = box.adjusted(3, 3, -3, -3);
    page.place({QStringLiteral("left and top"), inside, sans(8), Qt::AlignLeft | Qt::AlignTop});
    page.place({QStringLiteral("centred"), inside, sans(8), Qt::AlignCenter});
    page.place(
        {QStringLiteral("right and bottom"), inside, sans(8), Qt::AlignRight | Qt::AlignBottom});
}

// The character lines of the other printouts on the same page: the columns
// of "Courier New" 10 point, numbered by tens.
void characterColumns(TextPage& page, double topInches) {
    page.setUnit(TextPage::Unit::Inches);
    page.setFontName(QStringLiteral("Courier New"));
    page.setFontSize(10);
    page.setVerticalPosition(topInches);
    page.print({"Columns of Courier New 10 point, as the paystub and the summary place them:"},
               LineEnd::End);
    QString tens, units;
    for (int column = 1; column <= 90; ++column) {
        tens += column % 10 == 0 ? QChar(u'0' + column / 10 % 10) : QChar(u' ');
        units += QChar(u'0' + column % 10);
    }
    page.print({tens}, LineEnd::End);
    page.print({units}, LineEnd::End);
}

void footer(TextPage& page) {
    page.place({QStringLiteral("Where the frame or a box's edge is cut off, the printer's margins "
                               "are wider than half an inch, and a form printed here loses that "
                               "edge."),
                QRectF(18, kFormTestPageHeight - 20, 504, 12), sans(7),
                Qt::AlignHCenter | Qt::AlignBottom});
}

} // namespace

std::expected<void, QString> PrintFormTestPage(TextPage& page) {
    heading(page);
    inchScale(page, 44);
    formBlock(page, 72);
    rules(page, 270);
    typeSizes(page, 312);
    alignments(page, 392);
    characterColumns(page, 6.25);
    footer(page);
    page.endDocument();
    if (!page.failure().isEmpty())
        return std::unexpected(page.failure());
    return {};
}

PrintJob FormTestPageJob() {
    return PrintJob{QStringLiteral("Brenvik"), QStringLiteral("form test page"),
                    [](TextPage& page) { return PrintFormTestPage(page); }};
}
