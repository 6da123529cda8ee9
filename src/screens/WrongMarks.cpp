#include "screens/WrongMarks.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QVariant>

namespace {

// The box's mark: what it expects, as its tool tip says.
const char* const kExpects = "wrongMarkExpects";
const char* const kToolTipBefore = "toolTipBeforeWrongMark";

// Draws the frame of every marked box over the frame its style draws, right
// after the box has painted itself. It watches the whole program, once, so
// that marking a box installs nothing on the box: a filter installed on a box
// while one of its own events is being handled (the focus leaving it) would
// be handed that event too.
class WrongFramePainter : public QObject {
public:
    using QObject::QObject;

    static void installOnce() {
        static QPointer<WrongFramePainter> painter;
        if (!painter) {
            painter = new WrongFramePainter(qApp);
            qApp->installEventFilter(painter);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || painting_)
            return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box || !IsMarkedAsWrong(box))
            return false;
        painting_ = true;
        QCoreApplication::sendEvent(box, event);
        painting_ = false;
        QPainter painter(box);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal width = 2;
        painter.setPen(QPen(ErrorColour(box->palette()), width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(
            QRectF(box->rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), 2, 2);
        return true;
    }

private:
    bool painting_ = false;
};

} // namespace

void MarkAsWrong(QLineEdit* box, const QString& expects) {
    const bool marked = IsMarkedAsWrong(box);
    if (expects.isEmpty()) {
        if (!marked)
            return;
        box->setProperty(kExpects, QVariant());
        box->setToolTip(box->property(kToolTipBefore).toString());
        box->setAccessibleDescription(QString());
        box->update();
        return;
    }
    WrongFramePainter::installOnce();
    if (!marked)
        box->setProperty(kToolTipBefore, box->toolTip());
    box->setProperty(kExpects, expects);
    box->setToolTip(expects);
    // A screen reader says it too.
    box->setAccessibleDescription(expects);
    box->update();
}

bool IsMarkedAsWrong(const QLineEdit* box) {
    return !box->property(kExpects).toString().isEmpty();
}

QColor ErrorColour(const QPalette& palette) {
    return palette.color(QPalette::Base).lightness() >= 128 ? QColor(0xC6, 0x28, 0x28)
                                                            : QColor(0xFF, 0x8A, 0x80);
}

QString ExpectsAnAmount() {
    return QStringLiteral("An amount such as 1,250.00");
}

QString ExpectsAPercentage() {
    return QStringLiteral("A percentage such as 6.2");
}

QString ExpectsADate() {
    return QStringLiteral("A date such as 03-13-2026");
}
