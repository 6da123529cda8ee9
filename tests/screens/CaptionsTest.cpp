// Every caption of every window shows whole: no label's last line is cut off
// at its bottom edge. The test runs at the scale factor of the GUI tests (1)
// and again at 1.25, 1.5 and 2, where the fonts' line spacing rounds
// differently.

#include "ScreenFixture.h"
#include "screens/ControlTable.h"
#include "screens/FrmDeductions.h"
#include "screens/FrmReports.h"
#include "screens/FrmW2.h"
#include "screens/FrmW4.h"

#include <QLabel>

namespace {

// The rows of the label's picture that its caption inks.
QRect InkedArea(QWidget* control) {
    const QImage image = control->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    QRect inked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96)
                inked |= QRect(x, y, 1, 1);
    // In the label's own pixels.
    const qreal ratio = image.devicePixelRatio();
    return QRect(int(inked.x() / ratio), int(inked.y() / ratio), int(inked.width() / ratio),
                 int(inked.height() / ratio));
}

class Captions : public ScreenTest {
protected:
    // A caption cut off at the label's bottom edge inks its last row; one
    // drawn whole leaves it blank (the captions' last lines have no
    // descenders that reach that far).
    static void expectWhole(QWidget* window) {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->text().trimmed().isEmpty())
                continue;
            const QRect ink = InkedArea(label);
            EXPECT_FALSE(ink.isEmpty()) << label->objectName().toStdString();
            EXPECT_LT(ink.bottom(), label->height() - 1)
                << window->windowTitle().toStdString() << ": " << label->objectName().toStdString()
                << " \"" << label->text().toStdString() << "\" is cut off at the bottom";
        }
    }
};

TEST_F(Captions, ShowWholeInEveryWindow) {
    qInfo("scale factor %s", qgetenv("QT_SCALE_FACTOR").constData());
    start();
    expectWhole(mainScreen());
    // The caption that wraps onto two lines shows both.
    auto* twoLines = control<QLabel>(mainScreen(), "Label3");
    EXPECT_GT(InkedArea(twoLines).height(), QFontMetrics(twoLines->font()).height());
    click(mainScreen(), "CmdReports");
    auto* reports = mainScreen()->findChild<FrmReports*>();
    ASSERT_TRUE(reports);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(reports));
    expectWhole(reports);
    click(reports, "CmdDeductions");
    auto* deductions = reports->findChild<FrmDeductions*>();
    ASSERT_TRUE(deductions);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(deductions));
    expectWhole(deductions);
    click(deductions, "CmdCancel");
    QtReportDialogs reportDialogs(reports);
    FrmW2* w2 = OpenW2Window(context, reportDialogs, W2Sources{{}, {}, 2026, rates}, reports);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w2));
    expectWhole(w2);
    click(w2, "CmdClose");
    click(reports, "CmdClose");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    startNew();
    expectWhole(employeeScreen());
    dialog.answers.push_back(folder.file("new.pch"));
    click(employeeScreen(), "CmdNew");
    FrmPaystub* paystub = flow->paystubScreen();
    ASSERT_TRUE(paystub);
    activate(paystub);
    expectWhole(paystub);
    {
        FrmW4 w4(context, paystub->entries(), paystub);
        w4.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w4));
        expectWhole(&w4);
    }
    for (const char* command : {"CmdPrintStub", "CmdPrintSummary"}) {
        click(paystub, command);
        ASSERT_TRUE(paystub->openDialog());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(paystub->openDialog()));
        expectWhole(paystub->openDialog());
        click(paystub->openDialog(), "CmdExit");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A label keeps how its caption fits (narrowed, closer lines or as it is)
// between paints, and so do other labels alike in caption, font and size; a new caption or a new
// size is fitted again, so the label draws as one built with that caption at that size.
TEST(CaptionFit, ANewCaptionOrSizeIsFittedAgain) {
    const QString wide = QStringLiteral("Number of Copies to print");
    const QString narrow = QStringLiteral("Copies");
    const auto label = [](QWidget& window, const QString& caption) {
        static const ControlSpec rows[] = {{"Caption", ControlKind::Label, "", 0, 0, 300, 300}};
        window.setFont(MakeFont({"MS Sans Serif", 12, true}, window.font()));
        BuildControls(&window, rows);
        auto* built = window.findChild<QLabel*>(QStringLiteral("Caption"));
        built->setText(caption);
        return built;
    };
    QWidget window;
    QLabel* shown = label(window, wide);
    // A little narrower than the wide caption, which is then narrowed to fit.
    const QFontMetricsF metrics(shown->font());
    const QSize tight(int(metrics.horizontalAdvance(wide) * 0.95), int(metrics.height() * 1.2));
    const QSize roomy = tight + QSize(int(metrics.horizontalAdvance(wide)), 0);
    const auto picture = [](QLabel* l, QSize size) {
        l->resize(size);
        return l->grab().toImage();
    };
    const auto fresh = [&](const QString& caption, QSize size) {
        QWidget other;
        return picture(label(other, caption), size);
    };
    const QImage narrowed = picture(shown, tight);
    ASSERT_NE(narrowed, fresh(narrow, tight)) << "the two captions draw alike";
    shown->setText(narrow);
    EXPECT_EQ(picture(shown, tight), fresh(narrow, tight));
    shown->setText(wide);
    EXPECT_EQ(picture(shown, tight), narrowed);
    const QImage unnarrowed = fresh(wide, roomy);
    EXPECT_EQ(picture(shown, roomy), unnarrowed);
    EXPECT_NE(unnarrowed.copy(QRect(QPoint(), tight)), narrowed) << "the wide caption was narrowed";

    // The fits are shared by every label; one in a smaller font, where the
    // wide caption has room, draws it as a plain label does.
    QWidget small;
    QLabel* smallFont = label(small, wide);
    smallFont->setFont(MakeFont({"MS Sans Serif", 8, true}, small.font()));
    QWidget plainWindow;
    plainWindow.setFont(small.font());
    auto* plain = new QLabel(wide, &plainWindow);
    plain->setFont(smallFont->font());
    plain->setAlignment(smallFont->alignment());
    plain->setWordWrap(true);
    EXPECT_EQ(picture(smallFont, tight), picture(plain, tight));
}

} // namespace
