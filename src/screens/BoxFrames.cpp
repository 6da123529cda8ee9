/*
 * Speeds up the drawing of text box panels under the Fusion style by painting each distinct panel
 * once and copying the kept picture afterwards. InstallTextBoxPanelCache puts a proxy around the
 * style, and the proxy passes on everything but line edit panels.
 */
#include "screens/BoxFrames.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>

namespace {

class KeptPanelsStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element != PE_PanelLineEdit || !frame || option->rect.isEmpty()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        // The key must name whatever changes the panel's look, or a box would get another's
        // picture. The position is left out, so equal boxes share one.
        const QString key = QStringLiteral("brenvik-box-%1x%2-%3-%4-%5-%6-%7-%8")
                                .arg(option->rect.width())
                                .arg(option->rect.height())
                                .arg(ratio)
                                .arg(int(option->state))
                                .arg(option->palette.cacheKey())
                                .arg(frame->lineWidth)
                                .arg(int(frame->features))
                                .arg(int(option->direction));
        QPixmap panel;
        // QPixmapCache may drop pictures when it is full; a missing one is simply painted again.
        if (!QPixmapCache::find(key, &panel)) {
            // Sized in device pixels: a 120x24 box at ratio 1.5 needs 180x36.
            panel = QPixmap(option->rect.size() * ratio);
            panel.setDevicePixelRatio(ratio);
            // A new pixmap's contents are undefined.
            panel.fill(Qt::transparent);
            QStyleOptionFrame atOrigin = *frame;
            atOrigin.rect.moveTo(0, 0);
            QPainter onPanel(&panel);
            QProxyStyle::drawPrimitive(element, &atOrigin, &onPanel, widget);
            onPanel.end();
            QPixmapCache::insert(key, panel);
        }
        painter->drawPixmap(option->rect.topLeft(), panel);
    }
};

} // namespace

void InstallTextBoxPanelCache() {
    QStyle* current = QApplication::style();
    if (!current || current->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return;
    // The proxy takes a style of its own; the application's style goes when
    // it is replaced.
    QApplication::setStyle(new KeptPanelsStyle(QStyleFactory::create(current->name())));
}
