#include "screens/ControlTable.h"

#include "records/RecordFile.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <optional>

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

// A label whose caption, laid out for another renderer's font metrics, does
// not quite fit: a one-line caption a little wider than its label has its
// line narrowed just enough to fit, rather than wrapping onto a second line
// that the label cannot show; a caption that wraps onto a few more lines than
// the label's height holds (at some scale factors the font's line spacing
// rounds up) has its lines set a little closer, so that none is cut off.
// Other captions wrap within the label as usual.
class CaptionLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        const Fit& fit = fitForNow();
        if (fit.scaled)
            paintScaled(fit);
        else
            QLabel::paintEvent(event);
    }

private:
    // How the caption is drawn: as QLabel draws it, or laid out in `layout`
    // (label coordinates, before scaling) with `flags` and scaled by `sx`
    // across and `sy` down from the layout's corner.
    struct Fit {
        bool scaled = false;
        QRectF layout;
        double sx = 1, sy = 1;
        Qt::Alignment flags;
    };

    // What a fit depends on. Two labels alike in all of it draw alike.
    struct FitKey {
        QString text;
        QFont font;
        QRect area;
        Qt::Alignment alignment;
        bool wraps = false;
        bool operator==(const FitKey&) const = default;
        friend size_t qHash(const FitKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.text, key.font, key.area, key.alignment.toInt(), key.wraps);
        }
    };

    // The fit is worked out once for each caption, font and size, and kept
    // for every label of the program: laying the caption out to measure it
    // costs more than drawing it, a label is painted again for every window
    // that opens over it, and a dialog is built anew each time it opens.
    const Fit& fitForNow() {
        FitKey key{text(), font(), contentsRect(), alignment(), wordWrap()};
        if (fit_ && key == fitKey_)
            return *fit_;
        static QHash<FitKey, Fit>& knownFits = fitsKnownTillTheApplicationEnds();
        // Captions come from the control tables, so the fits are few; a
        // program that set many texts of its own starts the memo again.
        if (knownFits.size() >= kMostKnownFits)
            knownFits.clear();
        auto known = knownFits.constFind(key);
        if (known == knownFits.cend())
            known = knownFits.insert(key, fitFor(key.area));
        fit_ = *known;
        fitKey_ = std::move(key);
        return *fit_;
    }

    // The fonts in the memo go with the application's font database.
    static QHash<FitKey, Fit>& fitsKnownTillTheApplicationEnds() {
        static QHash<FitKey, Fit> fits;
        qAddPostRoutine([] { fits.clear(); });
        return fits;
    }

    Fit fitFor(const QRectF& area) const {
        const QFontMetricsF metrics(font());
        const double width = metrics.horizontalAdvance(text());
        const double narrowing = area.width() / width;
        const bool oneLineOnly = area.height() < 2 * metrics.lineSpacing();
        if (narrowing < 1 && narrowing >= kNarrowestScale && oneLineOnly)
            return {true, QRectF(area.x(), area.y(), width + 1, area.height()), narrowing, 1,
                    alignment() & ~Qt::Alignment(Qt::TextWordWrap)};
        const Qt::Alignment wrapping = alignment() | Qt::Alignment(Qt::TextWordWrap);
        const double wrappedHeight = metrics.boundingRect(area, int(wrapping), text()).height();
        const double closing = area.height() / wrappedHeight;
        if (wordWrap() && closing < 1 && closing >= kClosestScale)
            return {true, QRectF(area.x(), area.y(), area.width(), wrappedHeight + 1), 1, closing,
                    wrapping};
        return {};
    }

    void paintScaled(const Fit& fit) {
        QPainter painter(this);
        painter.translate(fit.layout.topLeft());
        painter.scale(fit.sx, fit.sy);
        const QRect at(0, 0, qCeil(fit.layout.width()), qCeil(fit.layout.height()));
        style()->drawItemText(&painter, at, int(fit.flags), palette(), isEnabled(), text(),
                              foregroundRole());
    }

    static constexpr double kNarrowestScale = 0.9;
    static constexpr double kClosestScale = 0.8;

    static constexpr qsizetype kMostKnownFits = 512;

    std::optional<Fit> fit_;
    FitKey fitKey_;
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
        // Every box's text can become a line of a record. The bound comes
        // before the text, as setting it lays the text out again.
        auto* box = new QLineEdit(parent);
        box->setMaxLength(kLongestRecordLine);
        box->setText(caption);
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
        if (row.accessibleName)
            button->setAccessibleName(QString::fromUtf8(row.accessibleName));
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
                      const FontSpec& font, Qt::WindowType type) {
    window->setWindowTitle(caption);
    // The close button acts as the screen's own way out (its closeEvent).
    window->setWindowFlags(FixedWindowFlags(type));
    window->setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
    window->setFont(MakeFont(font, window->font()));
}

namespace {

const QScreen* screenOf(const QWidget* window) {
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// Room the window manager takes around a window's inner area: a title bar
// and thin borders. The window system tells the real figures only once the
// window is shown, so these are generous estimates.
constexpr int kTitleBarAllowance = 36;
constexpr int kBorderAllowance = 4;

} // namespace

void FitOnScreen(QWidget* window) {
    const QScreen* screen = screenOf(window);
    if (!screen)
        return;
    const QSize room = screen->availableGeometry().size() -
                       QSize(2 * kBorderAllowance, kTitleBarAllowance + kBorderAllowance);
    const QSize inner = window->size();
    if (inner.width() <= room.width() && inner.height() <= room.height())
        return;

    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("form"));
    form->setFixedSize(inner);
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->setParent(form);
        control->show();
    }
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // A scroll bar in one direction takes room from the other.
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize full = inner + QSize(bar, bar);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(full);
    window->resize(full.boundedTo(room));
}

void CenterOnScreen(QWidget* window) {
    const QScreen* screen = screenOf(window);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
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
