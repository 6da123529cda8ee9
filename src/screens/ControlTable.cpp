#include "ControlTable.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

namespace {

QWidget* createWidget(const ControlSpec& spec, QWidget* parent) {
    const QString caption = QString::fromUtf8(spec.caption ? spec.caption : "");
    switch (spec.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(caption, parent);
        label->setAlignment(spec.alignment);
        label->setWordWrap(true);
        return label;
    }
    case ControlKind::TextBox: {
        auto* box = new QLineEdit(caption, parent);
        box->setAlignment(spec.alignment);
        if (spec.accessibleName)
            box->setAccessibleName(QString::fromUtf8(spec.accessibleName));
        return box;
    }
    case ControlKind::Button:
        return new QPushButton(caption, parent);
    case ControlKind::CheckBox:
        return new QCheckBox(caption, parent);
    case ControlKind::Frame:
        return new QGroupBox(caption, parent);
    case ControlKind::OptionButton:
        return new QRadioButton(caption, parent);
    }
    return nullptr;
}

} // namespace

QFont MakeFont(const FontSpec& spec, const QFont& base) {
    QFont font = base;
    if (spec.family)
        font.setFamily(QString::fromUtf8(spec.family));
    if (spec.pointSize > 0)
        font.setPointSizeF(spec.pointSize);
    if (spec.family || spec.pointSize > 0)
        font.setBold(spec.bold);
    return font;
}

void BuildControls(QWidget* window, std::span<const ControlSpec> controls) {
    for (const ControlSpec& spec : controls) {
        QWidget* parent = window;
        if (spec.parent)
            parent = window->findChild<QWidget*>(QString::fromUtf8(spec.parent));
        Q_ASSERT(parent);
        QWidget* w = createWidget(spec, parent);
        w->setObjectName(QString::fromUtf8(spec.name));
        w->setGeometry(TwipsToPixels(spec.left), TwipsToPixels(spec.top), TwipsToPixels(spec.width),
                       TwipsToPixels(spec.height));
        if (spec.font.family || spec.font.pointSize > 0)
            w->setFont(MakeFont(spec.font, window->font()));
        if (spec.toolTip)
            w->setToolTip(QString::fromUtf8(spec.toolTip));
    }
}

void SetUpFixedWindow(QWidget* window, const QString& caption, int widthTwips, int heightTwips,
                      const FontSpec& font) {
    window->setWindowTitle(caption);
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
    window->setFont(MakeFont(font, window->font()));
}

void CenterOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void SetFocusOrder(QWidget* window, std::span<const char* const> names) {
    QWidget* previous = nullptr;
    for (const char* name : names) {
        auto* w = window->findChild<QWidget*>(QString::fromUtf8(name));
        Q_ASSERT(w);
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}
