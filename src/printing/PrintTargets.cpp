// Where a printout goes: the choice of printer or PDF file, which needs no
// printer library (the default printer's name is handed in).

#include "QtPage.h"
#include "TextForms.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// An employee name as part of a file name: no folder separators or characters
// that other systems refuse, no leading dot.
QString fileNamePart(const QString& text) {
    QString part = text;
    for (QChar& c : part)
        if (c < u' ' || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    part = part.simplified();
    while (part.startsWith(u'.'))
        part.remove(0, 1);
    return part.isEmpty() ? QStringLiteral("Brenvik") : part;
}

QString documentsFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

} // namespace

PrintTarget PrintTargetFor(const QString& defaultPrinter, const QString& employeeName,
                           const QString& printoutName, QDate today) {
    if (!defaultPrinter.isEmpty())
        return PrintTarget{defaultPrinter, QString(), false};
    const QDir folder(documentsFolder());
    const QString base =
        QStringLiteral("%1 %2 %3").arg(fileNamePart(employeeName), printoutName, FormatDate(today));
    QString path = folder.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(n));
    return PrintTarget{QString(), path, true};
}

PrintTarget PdfPrintTarget(const QString& path) {
    return PrintTarget{QString(), path, false};
}
