#include "ControlTable.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWidget>

namespace {

// A command button whose caption wraps onto further lines when it is wider
// than the button, as the captions of these windows were laid out to do
// ("Save Current SS constants" stands on two lines).
class CaptionButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                             palette(), isEnabled(), caption, QPalette::ButtonText);
    }
};

// A label whose caption, laid out for another renderer's font metrics, is a
// little wider than its one line: rather than wrapping it onto a second line
// that the label cannot show, its line is narrowed just enough to fit. Other
// captions wrap within the label as usual.
class CaptionLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        const QFontMetricsF metrics(font());
        const QRectF area = contentsRect();
        const double width = metrics.horizontalAdvance(text());
        const double scale = area.width() / width;
        const bool oneLineOnly = area.height() < 2 * metrics.lineSpacing();
        if (scale >= 1 || scale < kNarrowestScale || !oneLineOnly) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.scale(scale, 1);
        const QRect line(qRound(area.x() / scale), qRound(area.y()), qCeil(width) + 1,
                         qRound(area.height()));
        const Qt::Alignment flags = alignment() & ~Qt::Alignment(Qt::TextWordWrap);
        style()->drawItemText(&painter, line, int(flags), palette(), isEnabled(), text(),
                              foregroundRole());
    }

private:
    static constexpr double kNarrowestScale = 0.9;
};

QWidget* createWidget(const ControlSpec& row, QWidget* parent) {
    const QString caption = QString::fromUtf8(row.caption ? row.caption : "");
    switch (row.kind) {
    case ControlKind::Label: {
        auto* label = new CaptionLabel(caption, parent);
        label->setAlignment(row.alignment);
        label->setWordWrap(true);
        return label;
    }
    case ControlKind::TextBox: {
        auto* box = new QLineEdit(caption, parent);
        box->setAlignment(row.alignment);
        if (row.accessibleName)
            box->setAccessibleName(QString::fromUtf8(row.accessibleName));
        return box;
    }
    case ControlKind::Button: {
        // Enter presses the button that has the focus, as Space does, in
        // every window (Qt does so by itself only inside a QDialog).
        auto* button = new CaptionButton(caption, parent);
        button->setAutoDefault(true);
        return button;
    }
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

void RegisterFontSubstitutes() {
    // "MS Sans Serif" is a Windows font; elsewhere fontconfig would hand out
    // its default sans, which is much wider, and captions would be clipped.
    // Liberation Sans has Arial's metrics, which suit these layouts.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
}

QFont MakeFont(const FontSpec& wanted, const QFont& base) {
    QFont font = base;
    if (wanted.family)
        font.setFamily(QString::fromUtf8(wanted.family));
    if (wanted.pointSize > 0)
        font.setPointSizeF(wanted.pointSize);
    if (wanted.family || wanted.pointSize > 0)
        font.setBold(wanted.bold);
    return font;
}

namespace {

// A text box lays out its text once with the application's font before it
// takes its own. For the first box that means loading a whole font that no
// control of these windows draws with (a millisecond and a half at start-up),
// so while the controls are built the application's font is the window's.
// Only the font that new texts start from is swapped (QGuiApplication's); the
// fonts the desktop gives Qt's own dialogs and tool tips stay as they are.
class WindowFontWhileBuilding {
public:
    explicit WindowFontWhileBuilding(const QWidget* window) : previous_(QGuiApplication::font()) {
        QGuiApplication::setFont(window->font());
    }
    ~WindowFontWhileBuilding() { QGuiApplication::setFont(previous_); }
    WindowFontWhileBuilding(const WindowFontWhileBuilding&) = delete;
    WindowFontWhileBuilding& operator=(const WindowFontWhileBuilding&) = delete;

private:
    QFont previous_;
};

} // namespace

void BuildControls(QWidget* window, std::span<const ControlSpec> controls) {
    const WindowFontWhileBuilding font(window);
    for (const ControlSpec& row : controls) {
        QWidget* parent = window;
        if (row.parent)
            parent = window->findChild<QWidget*>(QString::fromUtf8(row.parent));
        Q_ASSERT(parent);
        QWidget* w = createWidget(row, parent);
        w->setObjectName(QString::fromUtf8(row.name));
        w->setGeometry(TwipsToPixels(row.left), TwipsToPixels(row.top), TwipsToPixels(row.width),
                       TwipsToPixels(row.height));
        if (row.font.family || row.font.pointSize > 0)
            w->setFont(MakeFont(row.font, window->font()));
        if (row.toolTip)
            w->setToolTip(QString::fromUtf8(row.toolTip));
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
