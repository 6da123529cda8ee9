// GUI tests run the real windows on Qt's offscreen platform.
#include "BoxFrames.h"
#include "ControlTable.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brenvik"));
    RegisterFontSubstitutes();
    KeepTextBoxPanels();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
