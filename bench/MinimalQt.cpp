// The smallest Qt Widgets program that does what Brenvik's start-up does:
// show one window of the main screen's size and reach an idle event loop,
// which it reports on standard output before it ends.
//
// With BENCH_MINIMAL_TEXT set the window also shows one line of text in the
// main screen's font: the least any window with text costs, since the first
// text makes Qt load fontconfig's configuration, the font list and a font.
#include "IdleReport.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Payroll Processing"));
    window.setFixedSize(611, 616);
    if (qEnvironmentVariableIsSet("BENCH_MINIMAL_TEXT")) {
        auto* label = new QLabel(QStringLiteral("WELCOME  TO BRENVIK"), &window);
        label->setFont(QFont(QStringLiteral("Arial"), 12));
        label->setGeometry(80, 24, 361, 25);
    }
    EndWhenIdleForBenchmark();
    window.show();
    return QApplication::exec();
}
