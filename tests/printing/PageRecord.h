#pragma once
// Everything a recording page holds, as text: each document with its
// orientation, each text with its line, column, exact top and font, the
// lines as the eye reads them, and a form's texts, lines and boxes with
// their places in points. Two printouts that give the same text drew the
// same pages.

#include "printing/RecordingPage.h"

#include <QString>
#include <QStringList>

// A rectangle of a form: left, top, width, height in points.
inline QString DescribeRect(const QRectF& r) {
    const auto n = [](double v) { return QString::number(v, 'g', 17); };
    return QStringLiteral("%1 %2 %3 by %4")
        .arg(n(r.left()), n(r.top()), n(r.width()), n(r.height()));
}

inline QString DescribePages(const RecordingPage& page) {
    QStringList out;
    out << QStringLiteral("documents %1, finished %2")
               .arg(page.documentsBegun())
               .arg(page.documentsFinished());
    for (int d = 0; d < page.documentsBegun(); ++d) {
        out << QStringLiteral("document %1 %2%3")
                   .arg(d)
                   .arg(page.orientation(d) == TextPage::Orientation::Landscape
                            ? QStringLiteral("landscape")
                            : QStringLiteral("portrait"))
                   .arg(page.continuesDocument(d) ? QStringLiteral(", next page") : QString());
        for (const PlacedText& t : page.texts(d))
            out << QStringLiteral("  row %1 column %2 top %3 font %4 %5 |%6|")
                       .arg(t.row)
                       .arg(t.column)
                       .arg(QString::number(t.top, 'g', 17))
                       .arg(t.font.name)
                       .arg(QString::number(t.font.points, 'g', 17))
                       .arg(t.text);
        for (const QString& line : page.lines(d))
            out << QStringLiteral("  |%1|").arg(line);
        for (const FormText& t : page.formTexts(d))
            out << QStringLiteral("  text in %1 font %2 %3%4 alignment %5 |%6|")
                       .arg(DescribeRect(t.box), t.font.name,
                            QString::number(t.font.points, 'g', 17),
                            t.font.bold ? QStringLiteral(" bold") : QString())
                       .arg(static_cast<int>(t.alignment))
                       .arg(t.text);
        for (const FormLine& l : page.formLines(d))
            out << QStringLiteral("  line %1 %2 to %3 %4 width %5")
                       .arg(QString::number(l.from.x(), 'g', 17),
                            QString::number(l.from.y(), 'g', 17),
                            QString::number(l.to.x(), 'g', 17), QString::number(l.to.y(), 'g', 17),
                            QString::number(l.width, 'g', 17));
        for (const FormBox& b : page.formBoxes(d))
            out << QStringLiteral("  box %1 width %2")
                       .arg(DescribeRect(b.box), QString::number(b.width, 'g', 17));
    }
    return out.join(u'\n') + u'\n';
}
