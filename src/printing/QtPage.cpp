#include "printing/QtPage.h"

#include "records/FileIO.h"
#include "records/OutputFile.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRawFont>
#include <vector>

namespace {

// A printer's paper and margins are what the printer says.
QPageLayout::Orientation qtOrientation(TextPage::Orientation orientation) {
    return orientation == TextPage::Orientation::Landscape ? QPageLayout::Landscape
                                                           : QPageLayout::Portrait;
}

QPageLayout pdfLayout(TextPage::Orientation orientation) {
    const double m = kPdfMarginInches;
    return QPageLayout(QPageSize(QPageSize::Letter), qtOrientation(orientation),
                       QMarginsF(m, m, m, m), QPageLayout::Inch);
}

QFont qtFont(const PageFont& font) {
    QFont f(font.name);
    // Should the font be missing, the character lines keep a fixed pitch and a
    // form's captions a plain face.
    f.setStyleHint(font.name == u"Courier New" ? QFont::TypeWriter : QFont::SansSerif);
    f.setPointSizeF(font.points > 0 ? font.points : 10);
    f.setBold(font.bold);
    return f;
}

} // namespace

struct QtPage::Devices {
    std::unique_ptr<QPrinter> printer; // the job of the current document
    QPrinter* preview = nullptr;       // the preview's printer, all documents
    QBuffer pdfBytes;
    std::unique_ptr<QPdfWriter> pdf;
    QPainter painter;
    int documents = 0;

    QPaintDevice* device() const {
        if (preview)
            return preview;
        return printer ? static_cast<QPaintDevice*>(printer.get()) : pdf.get();
    }

    // A font of the printouts on the current device. Looking the font up
    // again for every character cost more than drawing the character.
    struct DeviceFont {
        PageFont page;
        QFont font;
        double ascent = 0;
        double lineSpacing = 0;
        QRawFont glyphs; // the font at its size on the device
    };
    std::vector<DeviceFont> fonts; // of the current device

    const DeviceFont& fontFor(const PageFont& page) {
        for (const DeviceFont& f : fonts)
            if (f.page == page)
                return f;
        const QFont font = qtFont(page);
        const QFontMetricsF metrics(font, device());
        QRawFont glyphs = QRawFont::fromFont(font);
        glyphs.setPixelSize(font.pointSizeF() * device()->logicalDpiY() / 72.0);
        fonts.push_back({page, font, metrics.ascent(), metrics.lineSpacing(), glyphs});
        return fonts.back();
    }

    // Points on the page as device pixels.
    QPointF devicePoint(const QPointF& points) const {
        return QPointF(points.x() * device()->logicalDpiX() / 72.0,
                       points.y() * device()->logicalDpiY() / 72.0);
    }
    QRectF deviceRect(const QRectF& points) const {
        return QRectF(devicePoint(points.topLeft()), devicePoint(points.bottomRight()));
    }
    // A black pen `points` wide, with square ends so that the lines of a box
    // meet at its corners.
    void setRulePen(double points) {
        QPen pen(Qt::black);
        pen.setWidthF(points * device()->logicalDpiX() / 72.0);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
    }

    // Draws the characters of `text` at `left` + k column widths, one run of
    // glyphs for the whole text instead of a text object per character.
    // Gives false, having drawn nothing, where that does not serve: a
    // character the font lacks (the per-character drawing then lets the
    // painter find a font that has it) or a character of two code units.
    bool drawAsOneRun(const DeviceFont& f, const QString& text, double left, double baseline,
                      double columnWidth) {
        if (!f.glyphs.isValid())
            return false;
        const QList<quint32> indexes = f.glyphs.glyphIndexesForString(text);
        if (indexes.size() != text.size())
            return false;
        QList<quint32> shown;
        QList<QPointF> places;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isSurrogate() || (!text[i].isSpace() && indexes[i] == 0))
                return false;
            if (text[i].isSpace())
                continue;
            shown.append(indexes[i]);
            places.append(QPointF(left + i * columnWidth, baseline));
        }
        QGlyphRun run;
        run.setRawFont(f.glyphs);
        run.setGlyphIndexes(shown);
        run.setPositions(places);
        painter.drawGlyphRun(QPointF(0, 0), run);
        return true;
    }
};

QtPage::QtPage(PrintTarget target, QString jobName)
    : target_(std::move(target)), jobName_(std::move(jobName)),
      devices_(std::make_unique<Devices>()) {}

QtPage::QtPage(QPrinter& preview) : devices_(std::make_unique<Devices>()) {
    devices_->preview = &preview;
}

QtPage::~QtPage() {
    if (devices_->painter.isActive())
        devices_->painter.end();
}

// The first document begins the preview's pages in the orientation of the
// printout; every later one is its next page.
std::expected<void, QString> QtPage::beginPreviewPage() {
    Devices& d = *devices_;
    if (d.documents++ > 0) {
        if (!d.preview->newPage())
            return std::unexpected(QStringLiteral("The preview could not take another page."));
        return {};
    }
    d.preview->setPageOrientation(qtOrientation(orientation()));
    if (!d.painter.begin(d.preview))
        return std::unexpected(QStringLiteral("The preview could not be drawn."));
    return {};
}

std::expected<void, QString> QtPage::beginDocument() {
    Devices& d = *devices_;
    if (d.preview)
        return beginPreviewPage();
    if (!target_.printerName.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(target_.printerName);
        if (info.isNull())
            return std::unexpected(
                QStringLiteral("The printer %1 is not set up.").arg(target_.printerName));
        d.printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        d.fonts.clear();
        d.printer->setDocName(jobName_);
        d.printer->setCreator(QStringLiteral("Brenvik"));
        d.printer->setPageOrientation(qtOrientation(orientation()));
        if (!d.painter.begin(d.printer.get())) {
            d.printer.reset();
            return std::unexpected(
                QStringLiteral("The print job could not be started on printer %1.")
                    .arg(target_.printerName));
        }
    } else if (d.documents == 0) {
        d.pdfBytes.open(QIODevice::WriteOnly);
        d.pdf = std::make_unique<QPdfWriter>(&d.pdfBytes);
        d.pdf->setPageLayout(pdfLayout(orientation()));
        d.pdf->setTitle(jobName_);
        d.pdf->setCreator(QStringLiteral("Brenvik"));
        if (!d.painter.begin(d.pdf.get()))
            return std::unexpected(QStringLiteral("The PDF file %1 could not be started.")
                                       .arg(DisplayName(target_.pdfPath)));
    } else if (!d.pdf->newPage()) {
        return std::unexpected(QStringLiteral("The PDF file %1 could not take another page.")
                                   .arg(DisplayName(target_.pdfPath)));
    }
    ++d.documents;
    return {};
}

void QtPage::drawText(const QString& text, qsizetype column, double top, const PageFont& font) {
    Devices& d = *devices_;
    const Devices::DeviceFont& f = d.fontFor(font);
    const double dpiX = d.device()->logicalDpiX();
    const double baseline = top * d.device()->logicalDpiY() + f.ascent;
    // Every character is put on its own column, 0.6 of the point size wide, so
    // the columns hold exactly whatever the font's own advance is at this size.
    const double columnWidth = 0.6 * f.font.pointSizeF() / 72.0 * dpiX;
    d.painter.setFont(f.font);
    if (d.drawAsOneRun(f, text, (column - 1) * columnWidth, baseline, columnWidth))
        return;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (!text[i].isSpace())
            d.painter.drawText(QPointF((column - 1 + i) * columnWidth, baseline),
                               text.mid(i, units));
        i += units - 1;
    }
}

void QtPage::drawFormText(const FormText& text) {
    Devices& d = *devices_;
    d.painter.setPen(QPen(Qt::black));
    d.painter.setFont(d.fontFor(text.font).font);
    d.painter.drawText(d.deviceRect(text.box),
                       static_cast<int>(text.alignment) | Qt::TextDontClip | Qt::TextSingleLine,
                       text.text);
}

void QtPage::drawFormLine(const FormLine& line) {
    Devices& d = *devices_;
    d.setRulePen(line.width);
    d.painter.drawLine(d.devicePoint(line.from), d.devicePoint(line.to));
}

void QtPage::drawFormBox(const FormBox& box) {
    Devices& d = *devices_;
    d.setRulePen(box.width);
    d.painter.drawRect(d.deviceRect(box.box));
}

std::expected<void, QString> QtPage::beginNextPage() {
    Devices& d = *devices_;
    if (d.preview) {
        if (d.preview->newPage())
            return {};
        return std::unexpected(QStringLiteral("The preview could not take another page."));
    }
    if (d.printer ? d.printer->newPage() : d.pdf->newPage())
        return {};
    if (d.printer)
        return std::unexpected(
            QStringLiteral("The printer %1 could not take another page.").arg(target_.printerName));
    return std::unexpected(QStringLiteral("The PDF file %1 could not take another page.")
                               .arg(DisplayName(target_.pdfPath)));
}

double QtPage::lineHeight(const PageFont& font) {
    return devices_->fontFor(font).lineSpacing / devices_->device()->logicalDpiY();
}

std::expected<void, QString> QtPage::finishDocument() {
    Devices& d = *devices_;
    if (!d.printer)
        return {}; // the PDF's or the preview's pages are finished together
    const bool ended = d.painter.end();
    d.printer.reset();
    if (!ended)
        return std::unexpected(QStringLiteral("The print job on printer %1 could not be finished.")
                                   .arg(target_.printerName));
    return {};
}

std::expected<QString, QString> QtPage::finish() {
    endDocument();
    if (!failure().isEmpty())
        return std::unexpected(failure());
    Devices& d = *devices_;
    if (d.preview) {
        if (d.painter.isActive() && !d.painter.end())
            return std::unexpected(QStringLiteral("The preview could not be drawn."));
        return QString();
    }
    if (!d.pdf)
        return QString();
    if (d.painter.isActive() && !d.painter.end())
        return std::unexpected(QStringLiteral("The PDF file %1 could not be finished.")
                                   .arg(DisplayName(target_.pdfPath)));
    d.pdf.reset();
    const QByteArray bytes = d.pdfBytes.data();
    d.pdfBytes.close();
    d.pdfBytes.setData(QByteArray());
    if (!target_.insteadOfPrinter) {
        // A file the user named is written where it was named, and nowhere else.
        if (const auto saved = WriteOutputFile(target_.pdfPath, bytes); !saved)
            return std::unexpected(saved.error());
        return QString();
    }
    // A new file in the documents folder (which a fresh account may not have
    // yet), never one that is there and never through a link: a name that
    // has been taken meanwhile gives way to the next " (2)".
    const auto saved = SaveNewFile(target_.pdfPath, bytes, true);
    if (!saved)
        return std::unexpected(saved.error());
    return QStringLiteral("No default printer is set up; the page was saved as %1.")
        .arg(DisplayName(*saved));
}

std::expected<std::unique_ptr<QPrinter>, QString> PreviewPrinterFor(const PrintTarget& target) {
    if (!target.printerName.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(target.printerName);
        if (info.isNull())
            return std::unexpected(
                QStringLiteral("The printer %1 is not set up.").arg(target.printerName));
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageLayout(pdfLayout(TextPage::Orientation::Portrait));
    return printer;
}
