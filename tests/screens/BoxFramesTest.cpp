// The text boxes' kept panels show the pixels the Fusion style draws itself,
// in every state a box is shown in, and they follow a change of palette.

#include "screens/FrmPaystub.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Largest difference of any channel of any pixel; -1 when the sizes differ.
int LargestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q),
                          qAlpha(p) - qAlpha(q)})
                largest = std::max(largest, std::abs(d));
        }
    return largest;
}

TEST(BoxFrames, KeptPanelsShowWhatFusionDrawsInEveryState) {
    if (!dynamic_cast<QProxyStyle*>(QApplication::style()))
        GTEST_SKIP() << "the application's style is not Fusion, so no panels are kept";
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    QWidget window;
    window.resize(400, 300);
    auto* kept = new QLineEdit(QStringLiteral("1080.00"), &window);
    auto* drawn = new QLineEdit(QStringLiteral("1080.00"), &window);
    drawn->setStyle(fusion.get());
    kept->setGeometry(10, 10, 177, 33);
    drawn->setGeometry(10, 60, 177, 33);
    // Holds the focus while neither box should have it.
    auto* elsewhere = new QLineEdit(&window);
    elsewhere->setGeometry(10, 110, 177, 33);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);

    struct Case {
        const char* what;
        std::function<void(QLineEdit*)> set;
    };
    const Case cases[] = {
        {"plain", [](QLineEdit*) {}},
        {"empty", [](QLineEdit* b) { b->clear(); }},
        {"with the focus", [](QLineEdit* b) { b->setFocus(); }},
        {"read-only", [](QLineEdit* b) { b->setReadOnly(true); }},
        {"disabled", [](QLineEdit* b) { b->setEnabled(false); }},
        {"another size", [](QLineEdit* b) { b->resize(113, 41); }},
        {"right to left", [](QLineEdit* b) { b->setLayoutDirection(Qt::RightToLeft); }},
        {"another palette",
         [](QLineEdit* b) {
             QPalette p = b->palette();
             p.setColor(QPalette::Base, QColor(0xff, 0xff, 0xe0));
             p.setColor(QPalette::Window, QColor(0x30, 0x60, 0x90));
             b->setPalette(p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        elsewhere->setFocus();
        c.set(kept);
        const QImage keptImage = kept->grab().toImage();
        c.set(drawn);
        const QImage drawnImage = drawn->grab().toImage();
        // Drawing onto a clear picture and then onto the box rounds the
        // edge pixels once more: one step of 255 at most.
        EXPECT_LE(LargestDifference(keptImage, drawnImage), 1);
        EXPECT_NE(LargestDifference(keptImage, drawnImage), -1);
    }
}

} // namespace
