// The green Start New Stub button keeps black text on its green in a dark
// desktop palette, as in a light one; the other controls take the palette's
// colours.

#include "PaystubScreenFixture.h"

#include <QPalette>
#include <QPushButton>
#include <cmath>

namespace {

// Relative luminance and contrast ratio as the accessibility guidelines
// define them.
double Luminance(QColor c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double ContrastRatio(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    dark.setColor(QPalette::ButtonText, Qt::white);
    return dark;
}

class Contrast : public PaystubScreenTest {};

TEST_F(Contrast, StartNewStubIsBlackOnGreenInEveryPalette) {
    const QPalette saved = QApplication::palette();
    for (const QPalette& palette : {saved, DarkPalette()}) {
        QApplication::setPalette(palette);
        makeRecord(1);
        open();
        auto* button = control<QPushButton>("CmdNewStub");
        // The caption's pixels on the button as drawn: the one farthest
        // from the green against the green itself.
        const QImage image = button->grab().toImage();
        const QColor green(0x00, 0xFF, 0x00);
        QColor ink = green;
        for (int y = 6; y < image.height() - 6; ++y)
            for (int x = 6; x < image.width() - 6; ++x)
                if (ContrastRatio(image.pixelColor(x, y), green) > ContrastRatio(ink, green))
                    ink = image.pixelColor(x, y);
        EXPECT_GE(ContrastRatio(ink, green), 4.5) << "caption " << ink.name().toStdString();
        // Everything else comes from the palette.
        EXPECT_EQ(control<QPushButton>("CmdCalculate")->palette().color(QPalette::ButtonText),
                  palette.color(QPalette::ButtonText));
        EXPECT_EQ(box("TxtName")->palette().color(QPalette::Text), palette.color(QPalette::Text));
        flow.unloadPaystubScreen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QApplication::setPalette(saved);
}

} // namespace
