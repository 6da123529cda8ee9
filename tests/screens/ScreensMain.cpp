// GUI tests run the real windows on Qt's offscreen platform, on a desktop
// screen of 1920 x 1080 pixels (the platform's own is 800 x 800, too small
// for the paystub screen's layout), unless the test run names a screen of its
// own (the small-screen runs do).
#include "screens/BoxFrames.h"
#include "screens/ControlTable.h"

#include <QApplication>
#include <QTemporaryFile>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QTemporaryFile screens;
    if (!qgetenv("QT_QPA_PLATFORM").contains("configfile=")) {
        if (!screens.open())
            return 1;
        screens.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0,
                          "width": 1920, "height": 1080, "logicalDpi": 96}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brenvik"));
    RegisterFontSubstitutes();
    InstallTextBoxPanelCache();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
