#pragma once
// Everything a recording page holds, as text: each document with its
// orientation, each text with its line, column, exact top and font, and the
// lines as the eye reads them. Two printouts that give the same text drew the
// same pages.

#include "printing/RecordingPage.h"

#include <QString>
#include <QStringList>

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
    }
    return out.join(u'\n') + u'\n';
}
