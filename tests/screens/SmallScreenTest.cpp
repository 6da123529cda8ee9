// Every window on screens of every size: placed inside the screen's
// available area, with its fixed layout where it fits, and otherwise within a
// scroll area in which every control can be reached. The test runs on the
// desktop screen of the GUI tests and again on small screens of its own (a
// 1366 x 768 laptop less its task bar; 1280 x 1024 at a scale factor of 1.5).

#include "ScreenFixture.h"
#include "screens/ControlTable.h"
#include "screens/FrmPrint.h"
#include "screens/FrmReports.h"
#include "screens/FrmSummary.h"
#include "screens/FrmW2.h"
#include "screens/FrmW4.h"

#include <QAbstractButton>
#include <QScreen>
#include <QScrollArea>

namespace {

class SmallScreen : public ScreenTest {
protected:
    // The window as the user meets it: inside the available area, and every
    // button and text box reachable.
    static void expectReachable(QWidget* window, int widthTwips, int heightTwips) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QRect area = window->screen()->availableGeometry();
        EXPECT_TRUE(area.contains(window->frameGeometry()))
            << "window " << window->frameGeometry().width() << "x"
            << window->frameGeometry().height() << " at " << window->x() << "," << window->y();
        const QSize layout(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
        // The room left once a title bar and borders are taken off.
        const QSize room = area.size() - QSize(8, 40);
        auto* scroll = window->findChild<QScrollArea*>();
        if (layout.width() <= room.width() && layout.height() <= room.height()) {
            EXPECT_EQ(scroll, nullptr) << "a window that fits keeps its layout";
            EXPECT_EQ(window->size(), layout);
            return;
        }
        ASSERT_NE(scroll, nullptr) << "a window too large for the screen scrolls";
        EXPECT_EQ(scroll->widget()->size(), layout) << "the form keeps its layout";
        EXPECT_LE(window->width(), room.width());
        EXPECT_LE(window->height(), room.height());
        QList<QWidget*> controls;
        for (auto* b : window->findChildren<QAbstractButton*>())
            controls << b;
        for (auto* b : window->findChildren<QLineEdit*>())
            controls << b;
        for (QWidget* c : controls) {
            // Scrolled as far as the user needs to see the whole control.
            const QPoint centre = c->mapTo(scroll->widget(), c->rect().center());
            scroll->ensureVisible(centre.x(), centre.y(), c->width() / 2 + 1, c->height() / 2 + 1);
            const QRect placed(c->mapTo(scroll->viewport(), QPoint(0, 0)), c->size());
            EXPECT_TRUE(scroll->viewport()->rect().contains(placed))
                << c->objectName().toStdString() << " cannot be scrolled into view";
        }
    }
};

TEST_F(SmallScreen, EveryWindowIsPlacedOnTheScreenWithEveryControlReachable) {
    qInfo("screen %dx%d available, scale factor %s",
          QGuiApplication::primaryScreen()->availableGeometry().width(),
          QGuiApplication::primaryScreen()->availableGeometry().height(),
          qgetenv("QT_SCALE_FACTOR").constData());
    start();
    expectReachable(mainScreen(), 9165, 9240);
    click(mainScreen(), "CmdReports");
    auto* reports = mainScreen()->findChild<FrmReports*>();
    ASSERT_TRUE(reports);
    expectReachable(reports, 7815, 6540);
    QtReportDialogs reportDialogs(reports);
    FrmW2* w2 = OpenW2Window(context, reportDialogs, W2Sources{{}, {}, 2026, rates}, reports);
    expectReachable(w2, 14400, 8055);
    click(w2, "CmdClose");
    click(reports, "CmdClose");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    startNew();
    expectReachable(employeeScreen(), 9990, 3900);
    dialog.answers.push_back(folder.file("new.pch"));
    click(employeeScreen(), "CmdNew");
    FrmPaystub* paystub = flow->paystubScreen();
    ASSERT_TRUE(paystub);
    activate(paystub);
    expectReachable(paystub, 15300, 11115);
    {
        FrmW4 w4(context, paystub->entries(), paystub);
        w4.show();
        expectReachable(&w4, 12600, 8400);
    }

    // The paystub screen's commands work from their scrolled places.
    click(paystub, "CmdPrintStub");
    ASSERT_TRUE(paystub->openDialog());
    expectReachable(paystub->openDialog(), 6420, 3780);
    click(paystub->openDialog(), "CmdExit");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    click(paystub, "CmdPrintSummary");
    ASSERT_TRUE(paystub->openDialog());
    expectReachable(paystub->openDialog(), 4140, 5970);
    click(paystub->openDialog(), "CmdExit");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    click(paystub, "CmdSaveExit");
    EXPECT_TRUE(mainScreen()->isVisible());
}

} // namespace
