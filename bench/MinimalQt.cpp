// The Qt Widgets programs Brenvik's start-up is held against. Each shows one
// window of the main screen's size, reaches an idle event loop after its
// first frame and says so on standard output before it ends.
//
// With --form the window is the main screen as a plain Qt Widgets form: the
// same labels, text boxes and buttons in the same places, captions and fonts,
// holding the rate values the benchmark saves, built with stock widgets and
// nothing else. That is the least the same screen costs in Qt, and what a
// user would otherwise run. Without it the window is empty: the least any Qt
// window costs, which draws no text and so never loads a font.
#include "app/StartupBenchmarkHook.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <cstring>

namespace {

void BuildForm(QWidget& window) {
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop;
    const auto label = [&](const char* text, Qt::Alignment alignment, QRect place) {
        auto* l = new QLabel(QString::fromUtf8(text), &window);
        l->setAlignment(alignment);
        l->setGeometry(place);
        return l;
    };
    const auto box = [&](const char* text, Qt::Alignment alignment, QRect place) {
        auto* b = new QLineEdit(QString::fromUtf8(text), &window);
        b->setAlignment(alignment | Qt::AlignVCenter);
        b->setGeometry(place);
        return b;
    };
    const auto button = [&](const char* text, QRect place) {
        auto* b = new QPushButton(QString::fromUtf8(text), &window);
        b->setGeometry(place);
        return b;
    };

    label("WELCOME  TO BRENVIK", left, {80, 24, 361, 25});
    QPushButton* open = button("Load Record", {48, 72, 153, 33});
    open->setToolTip(QStringLiteral("Each record is one employee's stubs for one year"));
    button("Start New", {232, 72, 129, 33})
        ->setToolTip(QStringLiteral("Start only new employees here"));
    button("Exit", {440, 72, 129, 33});
    label("Employer/Company Name", left, {96, 144, 185, 25});
    box("Acme Farms", Qt::AlignLeft, {32, 168, 337, 33});
    label("Employee Social Security %", right, {16, 240, 225, 25});
    box("6.2", Qt::AlignRight, {256, 232, 113, 33});
    label("Social Security MaximumTaxed", right, {8, 288, 233, 25});
    box("168600.00", Qt::AlignRight, {256, 280, 113, 33});
    label("Employee Medicare %", right, {24, 336, 209, 25});
    box("1.45", Qt::AlignRight, {256, 328, 113, 33});
    QFont banner(QStringLiteral("Arial"));
    banner.setPointSizeF(9.75);
    label("Brenvik version 1.8", centre, {424, 336, 169, 41})->setFont(banner);
    label("Additional Medicare Tax  kicks in at", centre, {64, 384, 177, 33})->setWordWrap(true);
    box("200000.00", Qt::AlignRight, {256, 384, 113, 33});
    label("Additional Medicare Tax Rate", left, {32, 440, 209, 25});
    box("0.9", Qt::AlignRight, {256, 432, 113, 33});
    button("Save Current\nSS constants", {40, 536, 121, 41});
    open->setFocus();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool form = argc > 1 && std::strcmp(argv[1], "--form") == 0;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Payroll Processing"));
    window.setFixedSize(611, 616);
    if (form) {
        window.setFont(QFont(QStringLiteral("Arial"), 12));
        BuildForm(window);
        window.move(window.screen()->availableGeometry().center() - window.rect().center());
    }
    EndWhenIdleForBenchmark();
    window.show();
    return QApplication::exec();
}
