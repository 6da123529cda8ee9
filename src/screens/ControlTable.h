#pragma once
// Every window of Brenvik is a fixed layout of named controls. Each window
// writes its controls as one table of these rows and builds its widgets from
// it, so the code reads like the layout it came from, and a layout test can
// hold the widgets against the same values.

#include <QFont>
#include <QString>
#include <Qt>
#include <span>

class QWidget;

// Places and sizes are given in twips (1440 to the inch); at 96 dpi a pixel
// is 15 twips. Qt scales the pixels for screens of other densities.
constexpr int TwipsToPixels(int twips) {
    return (twips + 7) / 15;
}

struct FontSpec {
    const char* family = nullptr; // nullptr: the window's font
    double pointSize = 0;
    bool bold = false;
};

enum class ControlKind { Label, TextBox, Button, CheckBox, Frame, OptionButton };

struct ControlSpec {
    const char* name; // Qt object name, the control's own name ("TxtSalRate", "TxtEmployee(0)")
    ControlKind kind;
    const char* caption;          // label/button caption, or a text box's starting text
    int left, top, width, height; // twips, within the window's inner area (or the frame)
    FontSpec font = {};
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    const char* toolTip = nullptr;
    const char* parent = nullptr; // name of the frame holding the control, if any
    // A text box's label caption; a button's name where its caption is a sign.
    const char* accessibleName = nullptr;
};

// Creates the widgets of `controls` as children of `window` (or of the frame
// a row names) with their object names, geometry, fonts, alignment, captions
// and tool tips. Frames must come before the controls they hold.
void BuildControls(QWidget* window, std::span<const ControlSpec> controls);

// The window flags of a title bar with a close button alone: no system
// menu, no minimise or maximise. `type` is Qt::Dialog for a dialog of its
// parent window. A window given them when it is made is not made again
// when they are set.
constexpr Qt::WindowFlags FixedWindowFlags(Qt::WindowType type = Qt::Window) {
    return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

// Caption, fixed inner size, the font every control inherits, and the
// window flags above.
void SetUpFixedWindow(QWidget* window, const QString& caption, int widthTwips, int heightTwips,
                      const FontSpec& font, Qt::WindowType type = Qt::Window);

// For a window whose fixed size does not fit within the available area of
// its screen (a small laptop screen, a large scale factor): its controls move
// into a scroll area, and the window takes the room there is, so that every
// control stays reachable; it can then be resized up to its full size. A
// window that fits keeps its fixed layout as it is. Call after the controls
// are built and before the focus order is set.
void FitOnScreen(QWidget* window);

// Places the window in the centre of its screen's available area, its top
// left corner inside that area.
void CenterOnScreen(QWidget* window);

// Sets the Tab order to the widgets named, in order.
void SetFocusOrder(QWidget* window, std::span<const char* const> names);

QFont MakeFont(const FontSpec& wanted, const QFont& base);

// Once per program, before any window is built: fonts of these layouts that
// the system may lack are drawn with a font of the same metrics.
void RegisterFontSubstitutes();
