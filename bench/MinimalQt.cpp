// The smallest Qt Widgets program that does what Brenvik's start-up does:
// show one window of the main screen's size and reach an idle event loop.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Payroll Processing"));
    window.setFixedSize(611, 616);
    window.show();
    if (qEnvironmentVariableIsSet("BRENVIK_EXIT_WHEN_IDLE"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
