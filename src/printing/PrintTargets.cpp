// Where a printout goes: the choice of printer or PDF file, which needs no
// printer library (the default printer's name is handed in).

#include "printing/Printout.h"
#include "records/FileIO.h"
#include "records/TextForms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextBoundaryFinder>

namespace {

// An employee name as part of a file name: no control characters (a line
// break, an escape, DEL, the C1 controls), no folder separators or
// characters that other systems refuse, no leading dot.
QString fileNamePart(const QString& text) {
    QString part;
    part.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            continue;
        part += QStringLiteral("/\\:*?\"<>|").contains(c) ? u'_' : c;
    }
    part = part.simplified();
    while (part.startsWith(u'.'))
        part.remove(0, 1);
    return part.isEmpty() ? QStringLiteral("Brenvik") : part;
}

QString documentsFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

qsizetype bytesInFileName(const QString& text) {
    return QFile::encodeName(text).size();
}

// The start of `part` that takes at most `bytes` bytes in a file name, cut
// between two characters as a reader sees them (a letter keeps its accent).
QString cutToFit(const QString& part, qsizetype bytes) {
    if (bytesInFileName(part) <= bytes)
        return part;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, part);
    qsizetype fits = 0, used = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        used += bytesInFileName(part.mid(fits, end - fits));
        if (used > bytes)
            break;
        fits = end;
    }
    return part.left(fits).trimmed();
}

// "<employee> <title>.pdf", or with " (n)" before ".pdf" from the second on;
// the employee's part is cut so that the whole name fits in `longest` bytes.
QString pdfName(const QString& employee, const QString& title, int n, qsizetype longest) {
    const QString tail = u' ' + title + (n > 1 ? QStringLiteral(" (%1)").arg(n) : QString()) +
                         QStringLiteral(".pdf");
    const QString start = cutToFit(employee, longest - bytesInFileName(tail));
    return start.isEmpty() ? tail.mid(1) : start + tail;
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
    const QString employee = fileNamePart(employeeName);
    const QString title = fileNamePart(printoutTitle);
    const qsizetype longest = LongestNameToSave(folder.path());
    // A name is taken by any file, a link that leads nowhere among them.
    const auto taken = [](const QString& path) {
        const QFileInfo info(path);
        return info.exists() || info.isSymLink();
    };
    QString path = folder.filePath(pdfName(employee, title, 1, longest));
    for (int n = 2; taken(path); ++n)
        path = folder.filePath(pdfName(employee, title, n, longest));
    return PrintTarget{QString(), path, true};
}

PrintTarget PrintTargetFor(const QString& defaultPrinter, const QString& employeeName,
                           const QString& printoutName, QDate today) {
    return PrintTargetFor(defaultPrinter, employeeName, printoutName + u' ' + FormatDate(today));
}

PrintTarget PdfPrintTarget(const QString& path) {
    return PrintTarget{QString(), path, false};
}
