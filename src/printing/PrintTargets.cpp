// Where a printout goes: the choice of printer or PDF file, which needs no
// printer library (the default printer's name is handed in).

#include "printing/Printout.h"
#include "records/FileIO.h"
#include "records/TextForms.h"

#include <QDir>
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

// A date text as the file names write it, "mm-dd-yyyy"; nothing when it is
// not a date.
QString datePart(const QString& text, QDate today) {
    const std::optional<QDate> date = RecognizeDate(text, today);
    return date ? FormatDate(*date) : QString();
}

} // namespace

QString PaystubPdfTitle(const QString& paycheckDate, QDate today) {
    QString date = datePart(paycheckDate, today);
    if (date.isEmpty())
        date = FormatDate(today);
    return QStringLiteral("paystub ") + date;
}

QString SummaryPdfTitle(bool allStubs, const QString& startDate, const QString& endDate,
                        QDate today) {
    if (allStubs)
        return QStringLiteral("summary all stubs");
    const QString start = datePart(startDate, today);
    const QString end = datePart(endDate, today);
    if (start.isEmpty() || end.isEmpty())
        return QStringLiteral("summary ") + FormatDate(today);
    return QStringLiteral("summary %1 to %2").arg(start, end);
}

PrintTarget PrintTargetFor(const QString& defaultPrinter, const QString& employeeName,
                           const QString& printoutTitle) {
    if (!defaultPrinter.isEmpty())
        return PrintTarget{defaultPrinter, QString(), false};
    const QDir folder(documentsFolder());
    const QString base =
        QStringLiteral("%1 %2").arg(fileNamePart(employeeName), fileNamePart(printoutTitle));
    const QString first = folder.filePath(base + QStringLiteral(".pdf"));
    // A link there, even one that leads nowhere, takes the name too.
    QString path = first;
    for (int n = 2; EntryExists(path); ++n)
        path = NumberedPath(first, n);
    return PrintTarget{QString(), path, true};
}

PrintTarget PrintTargetFor(const QString& defaultPrinter, const QString& employeeName,
                           const QString& printoutName, QDate today) {
    return PrintTargetFor(defaultPrinter, employeeName, printoutName + u' ' + FormatDate(today));
}

PrintTarget PdfPrintTarget(const QString& path) {
    return PrintTarget{QString(), path, false};
}
