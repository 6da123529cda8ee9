#pragma once
// The paystub screen opened through the screen flow on a record of our own,
// with scripted dialogs and messages, driven through its real widgets.

#include "ScriptedPrinter.h"
#include "ScriptedSeams.h"
#include "TempFolder.h"
#include "printing/RecordingPage.h"
#include "records/RecordFile.h"
#include "screens/FrmPaystub.h"
#include "screens/QtSeams.h"
#include "screens/ScreenContext.h"
#include "screens/ScreenFlow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Runs `act` on the message box as soon as one is up: a box does not come up
// before the events already waiting have been handled, so a test cannot
// count on a timer to find it.
inline void WhenAMessageBoxIsUp(std::function<void(QMessageBox*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(box);
        }
    });
    poll->start();
}

// Texts read as texts in the failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class PaystubScreenTest : public ::testing::Test {
protected:
    Module1 record;
    RateValues rates;
    ScriptedFileDialog files;
    ScriptedMessages messages;
    ScriptedPrinter printer;
    ScreenContext context{record,   rates,   files,
                          messages, printer, [] { return QDate(2013, 6, 1); }};
    ScreenFlow flow{context};
    TempFolder folder;

    // A record of `count` stubs, each with a name and a paycheck date a week
    // apart, saved to a file of its own in the test's folder.
    void makeRecord(int count) {
        record.EmployeeInfo = {"Pat Doe",     "1 Main St",  "Springfield, IL 62701",
                               "123-45-6789", "03-15-2010", ""};
        record.StubCount = static_cast<std::int16_t>(count);
        for (int s = 1; s <= count; ++s) {
            record.stub(EmployeeName, s) = QStringLiteral("Pat Doe");
            record.stub(Paydate, s) = QDate(2013, 1, 4).addDays(7 * (s - 1)).toString("MM-dd-yyyy");
            record.stub(SalAmount, s) = QStringLiteral("1000.00");
        }
        record.RecordPath = folder.file("pat.pch");
        ASSERT_TRUE(SaveRecordFile(record).has_value());
    }

    // Printouts go to a recording page instead of the default printer.
    RecordingPage page;
    void printOnRecordingPage() { printer.printOn(page); }

    FrmPaystub* open() {
        flow.loadAndShowPaystubScreen();
        FrmPaystub* screen = flow.paystubScreen();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen));
        QApplication::setActiveWindow(screen);
        return screen;
    }

    // The same record through the real Qt message boxes, for the tests of
    // how they take the user's keys and clicks.
    QtMessageBoxes realMessages;
    ScreenContext modal{record,       rates,   files,
                        realMessages, printer, [] { return QDate(2013, 6, 1); }};
    ScreenFlow modalFlow{modal};

    // The screen opened with the real message boxes, with `date` typed over
    // its paycheck date.
    FrmPaystub* openTypingDate(const QString& date) {
        modalFlow.loadAndShowPaystubScreen();
        FrmPaystub* s = modalFlow.paystubScreen();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(s));
        QApplication::setActiveWindow(s);
        auto* box = s->findChild<QLineEdit*>(QStringLiteral("TxtPaydate"));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, date);
        return s;
    }

    FrmPaystub* screen() const { return flow.paystubScreen(); }
    QWidget* dialog() const { return screen()->openDialog(); }
    template <typename W = QWidget> W* dialogControl(const char* name) const {
        W* w = dialog()->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    template <typename W = QWidget> W* control(const char* name) const {
        W* w = screen()->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* box(const char* name) const { return control<QLineEdit>(name); }
    QString text(const char* name) const { return box(name)->text(); }
    QString caption(const char* name) const { return control<QLabel>(name)->text(); }

    // The user clicks into the box, selects what it holds and types.
    void type(const char* name, const QString& keys) {
        QLineEdit* b = box(name);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, keys);
    }
    // The user clicks a button (or an option button) with the mouse; the
    // press takes the focus from the box that had it.
    void click(const char* name) {
        QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton);
    }
    // The user tabs out of the box that has the focus.
    void tabOut() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

    QByteArray fileBytes() const {
        QFile f(record.RecordPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
