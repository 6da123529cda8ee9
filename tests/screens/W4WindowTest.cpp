// The W-4 window and the federal tax it figures, through the real widgets of
// the paystub screen: the window's entries, checks, live worksheet, OK and
// Cancel; Calculate with a W-4; the next stub; the saved and loaded record;
// and a record of the time before W-4s, which stays byte for byte as it was.

#include "PaystubScreenFixture.h"
#include "records/StubFields.h"
#include "screens/FrmW4.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class W4Window : public PaystubScreenTest {
protected:
    W4Window() { context.tables = WithholdingTableStore({QStringLiteral(BRENVIK_SHIPPED_TABLES)}); }

    // A record of `count` stubs paid in 2026, Hourly, stub `count` on screen.
    FrmPaystub* openOn2026(int count) {
        makeRecord(count);
        for (int s = 1; s <= count; ++s) {
            record.stub(Paydate, s) = QDate(2026, 1, 2).addDays(7 * (s - 1)).toString("MM-dd-yyyy");
            record.stub(SalaryBasis, s) = QStringLiteral("1");
        }
        return open();
    }

    void setW4(int stub, const W4Texts& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            record.stub(kW4Fields[i], stub) = texts[i];
    }

    W4Texts entriesW4() const {
        W4Texts texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = screen()->entries().text(kW4Fields[i]);
        return texts;
    }

    // Opens W-4 . . . and runs `steps` in the modal window it opens; a
    // window the steps leave open is cancelled afterwards.
    void inW4Window(const std::function<void(FrmW4&)>& steps) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<FrmW4*>(QApplication::activeModalWidget());
            EXPECT_NE(w, nullptr) << "no W-4 window";
            if (!w)
                return;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            QApplication::setActiveWindow(w);
            steps(*w);
            ran = true;
            if (w->isVisible())
                w->reject();
        });
        // By the keyboard: the mouse press that opened the window would still
        // hold the mouse while its modal loop runs inside the release.
        auto* button = control<QPushButton>("CmdW4");
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_TRUE(ran);
    }

    template <typename W> static W* in(FrmW4& w, const char* name) {
        W* c = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // A click on an option button's or a check box's caption (a click beside
    // the caption is no click on the button).
    static void clickCaption(FrmW4& w, const char* name) {
        auto* b = in<QAbstractButton>(w, name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    static void typeInto(FrmW4& w, const char* name, const QString& keys) {
        QLineEdit* b = in<QLineEdit>(w, name);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, keys);
    }
    // The worksheet's last line, "4b" and its figure; or its one note.
    static QString lastLine(FrmW4& w) {
        auto* sheet = in<QTableWidget>(w, "TblWorksheet");
        const int last = sheet->rowCount() - 1;
        if (last < 0)
            return QString();
        return (sheet->item(last, 0)->text() + u' ' + sheet->item(last, 1)->text() + u' ' +
                sheet->item(last, 2)->text())
            .trimmed();
    }
};

// 1000.00 every two weeks, single: 26,000 - 8,600 = 17,400; 10% of 9,900 is
// 990; / 26 = 38.08.
TEST_F(W4Window, EntriesChecksLiveWorksheetAndOk) {
    openOn2026(1);
    type("TxtSalAmount", QStringLiteral("1000.00"));
    EXPECT_FALSE(box("TxtFedTax")->isReadOnly());
    inW4Window([&](FrmW4& w) {
        EXPECT_TRUE(in<QRadioButton>(w, "OptNoW4")->isChecked());
        EXPECT_FALSE(in<QLineEdit>(w, "TxtStep3")->isEnabled());
        EXPECT_EQ(lastLine(w), u"No W-4 on file: the federal tax is typed.");

        clickCaption(w, "OptW4From2020");
        auto* status = in<QComboBox>(w, "CboStatus");
        EXPECT_EQ(status->currentText(), u"Single or Married filing separately");
        EXPECT_EQ(in<QComboBox>(w, "CboPeriods")->currentText(), u"Every two weeks (26)");
        EXPECT_EQ(lastLine(w), u"4b Amount to withhold this pay period 38.08");
        EXPECT_EQ(in<QLabel>(w, "LblWorksheet")->text(),
                  u"Worksheet 1A, 2026 tables, for this stub's gross of 1000.00");

        // A letter O for a zero: said in the worksheet, and OK refuses it.
        typeInto(w, "TxtStep3", QStringLiteral("2,0O0"));
        EXPECT_EQ(lastLine(w), u"Step 3 must be an amount of 0 or more; \"2,0O0\" is not one.");
        QTest::mouseClick(in<QPushButton>(w, "CmdOK"), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(messages.shown,
                  std::vector<QString>{"Step 3 must be an amount of 0 or more; \"2,0O0\" is not "
                                       "one."});
        EXPECT_EQ(QApplication::focusWidget(), in<QLineEdit>(w, "TxtStep3"));

        // Credits of 2,000 / 26 = 76.92 are more than the 38.08: nothing.
        typeInto(w, "TxtStep3", QStringLiteral("2,000"));
        EXPECT_EQ(lastLine(w), u"4b Amount to withhold this pay period 0.00");
        // Married filing jointly, Step 2 checked, weekly, 50 extra:
        // 1000 x 52 = 52,000, line 1g 0; Step 2 married jointly 28,500-66,500:
        // 1,240 + 12% x 23,500 = 4,060; / 52 = 78.08; credits 2,000 / 52 =
        // 38.46; 78.0769 - 38.4615 = 39.6154; + 50 = 89.62.
        status->setCurrentIndex(1);
        clickCaption(w, "ChkStep2");
        in<QComboBox>(w, "CboPeriods")->setCurrentIndex(0);
        typeInto(w, "TxtExtra", QStringLiteral("50"));
        EXPECT_EQ(lastLine(w), u"4b Amount to withhold this pay period 89.62");
        QTest::mouseClick(in<QPushButton>(w, "CmdOK"), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(entriesW4(), (W4Texts{"W4-2020 M", "step2", "52", "2000.00", "", "", "50.00"}));
    // The W-4's fields have no box: no other box shows them.
    for (QLineEdit* b : screen()->findChildren<QLineEdit*>()) {
        for (const QString& w4Text : entriesW4()) {
            if (!w4Text.isEmpty()) {
                EXPECT_NE(b->text(), w4Text) << b->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(text("TxtName"), u"Pat Doe");
    // Only the entries have it until the next copy into the stub.
    EXPECT_TRUE(record.stub(W4Form, 1).isEmpty());
    EXPECT_TRUE(box("TxtFedTax")->isReadOnly());
    EXPECT_EQ(box("TxtFedTax")->toolTip(), u"Figured from the W-4 (2026 tables)");
    EXPECT_EQ(box("TxtFedTax")->accessibleDescription(), u"Figured from the W-4 (2026 tables)");
    // Read-only looks so: the window's colours, not a box's.
    EXPECT_EQ(box("TxtFedTax")->palette().color(QPalette::Base),
              screen()->palette().color(QPalette::Window));
}

TEST_F(W4Window, TheOlderFormsAllowancesAreChecked) {
    openOn2026(1);
    inW4Window([&](FrmW4& w) {
        clickCaption(w, "OptW4Before2020");
        EXPECT_EQ(in<QComboBox>(w, "CboStatus")->itemText(2),
                  u"Married, but withhold at higher Single rate");
        EXPECT_FALSE(in<QLineEdit>(w, "TxtStep3")->isEnabled());
        EXPECT_FALSE(in<QCheckBox>(w, "ChkStep2")->isEnabled());
        EXPECT_EQ(in<QLabel>(w, "LblExtra")->text(), u"Line 6: additional amount");
        for (const char* bad : {"100", "2.5", "-1", "two"}) {
            messages.shown.clear();
            typeInto(w, "TxtAllowances", QString::fromLatin1(bad));
            QTest::mouseClick(in<QPushButton>(w, "CmdOK"), Qt::LeftButton);
            EXPECT_TRUE(w.isVisible()) << bad;
            EXPECT_EQ(messages.shown,
                      std::vector<QString>{QStringLiteral("The allowances must be a whole number "
                                                          "from 0 to 99; \"%1\" is not one.")
                                               .arg(QLatin1String(bad))});
        }
        typeInto(w, "TxtAllowances", QStringLiteral("3"));
        in<QComboBox>(w, "CboStatus")->setCurrentIndex(2);
        clickCaption(w, "ChkFigure");
        QTest::mouseClick(in<QPushButton>(w, "CmdOK"), Qt::LeftButton);
    });
    EXPECT_EQ(entriesW4(), (W4Texts{"W4-2019 MS", "typed", "26", "3", "", "", ""}));
    // Typed: the box stays the user's.
    EXPECT_FALSE(box("TxtFedTax")->isReadOnly());
}

// Cancel and Escape change nothing, whatever was edited; the window shows
// the stored W-4 each time it opens.
TEST_F(W4Window, CancelAndEscapeChangeNothing) {
    makeRecord(1);
    record.stub(Paydate, 1) = QStringLiteral("01-09-2026");
    setW4(1, {"W4-2019 M", "", "12", "3", "", "", "15.00"});
    open();
    const W4Texts stored = entriesW4();
    for (const bool escape : {true, false}) {
        inW4Window([&](FrmW4& w) {
            EXPECT_TRUE(in<QRadioButton>(w, "OptW4Before2020")->isChecked());
            EXPECT_EQ(in<QComboBox>(w, "CboStatus")->currentText(), u"Married");
            EXPECT_EQ(in<QComboBox>(w, "CboPeriods")->currentText(), u"Monthly (12)");
            EXPECT_EQ(in<QLineEdit>(w, "TxtAllowances")->text(), u"3");
            EXPECT_EQ(in<QLineEdit>(w, "TxtExtra")->text(), u"15.00");
            clickCaption(w, "OptNoW4");
            if (escape)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                QTest::mouseClick(in<QPushButton>(w, "CmdCancel"), Qt::LeftButton);
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_EQ(entriesW4(), stored);
    }
}

// A damaged W-4 is shown as such: the Federal Tax box stays typed and says
// why, the window tells what is wrong, and saving keeps the texts.
TEST_F(W4Window, ADamagedW4IsShownAndKept) {
    makeRecord(1);
    record.stub(Paydate, 1) = QStringLiteral("01-09-2026");
    setW4(1, {"W4-2020 X", "", "26", "", "", "", ""});
    open();
    EXPECT_FALSE(box("TxtFedTax")->isReadOnly());
    EXPECT_TRUE(box("TxtFedTax")
                    ->toolTip()
                    .startsWith(u"The W-4 stored on this stub is damaged (the form and filing "
                                u"status \"W4-2020 X\""))
        << box("TxtFedTax")->toolTip().toStdString();
    inW4Window([&](FrmW4& w) {
        EXPECT_TRUE(in<QLabel>(w, "LblProblem")
                        ->text()
                        .startsWith(u"The W-4 stored on this stub "
                                    u"is damaged"));
        EXPECT_TRUE(in<QRadioButton>(w, "OptNoW4")->isChecked());
    });
    const QString path = record.RecordPath;
    click("CmdSaveExit");
    EXPECT_TRUE(bytesOf(path).contains("\r\nW4-2020 X\r\n\r\n26\r\n"));
}

// Calculate on a stub with a W-4 fills the read-only Federal Tax box and the
// net check; Start New Stub carries the W-4; SAVE AND EXIT writes fields 34
// to 40 and a load reads them back.
//   Stub 2: 40 hours at 25.00 = 1000.00, after stub 1's 1000.00 (Social
//   Security 62.00, Medicare 14.50): 62.00 and 14.50 again. Weekly, single:
//   52,000 - 8,600 = 43,400; 1,240 + 12% x 23,500 = 4,060; / 52 = 78.08.
//   Net check: 1000 - 14.50 - 62.00 - 78.08 = 845.42.
TEST_F(W4Window, CalculateSaveAndLoad) {
    rates.TxtSSpercent = QStringLiteral("6.2");
    rates.TxtMedpercent = QStringLiteral("1.45");
    rates.TxtSSmax = QStringLiteral("184500");
    rates.TxtMedMax = QStringLiteral("200000");
    rates.TxtMedMaxRate = QStringLiteral("0.9");
    makeRecord(2);
    for (int s = 1; s <= 2; ++s) {
        record.stub(Paydate, s) = QDate(2026, 1, 2).addDays(7 * (s - 1)).toString("MM-dd-yyyy");
        record.stub(SalaryBasis, s) = QStringLiteral("1");
    }
    record.stub(SSwithheld, 1) = QStringLiteral("62.00");
    record.stub(MedWithheld, 1) = QStringLiteral("14.50");
    setW4(2, {"W4-2020 S", "", "52", "", "", "", ""});
    open();
    type("TxtSalRate", QStringLiteral("25.00"));
    type("TxtHoursWorked", QStringLiteral("40"));
    type("TxtFedTax", QStringLiteral("5"));
    EXPECT_EQ(text("TxtFedTax"), u"") << "a read-only box takes no keys";
    click("CmdCalculate");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(text("TxtSalAmount"), u"1000.00");
    EXPECT_EQ(text("TxtFedTax"), u"78.08");
    EXPECT_EQ(text("TxtNetCheck"), u"845.42");
    EXPECT_EQ(record.stub(FedTax, 2), u"78.08");

    click("CmdNewStub");
    EXPECT_EQ(record.CurrentStub, 3);
    EXPECT_EQ(record.stub(W4Form, 3), u"W4-2020 S");
    EXPECT_EQ(record.stub(W4Periods, 3), u"52");
    EXPECT_TRUE(box("TxtFedTax")->isReadOnly());

    EXPECT_EQ(text("TxtName"), u"Pat Doe");
    click("CmdSaveExit");
    Module1 loaded;
    loaded.RecordPath = folder.file("pat.pch");
    ASSERT_TRUE(LoadRecordFile(loaded).has_value());
    ASSERT_EQ(loaded.StubCount, 3);
    for (int s : {2, 3}) {
        EXPECT_EQ(loaded.stub(W4Form, s), u"W4-2020 S") << s;
        EXPECT_EQ(loaded.stub(W4Periods, s), u"52") << s;
    }
    EXPECT_TRUE(loaded.stub(W4Form, 1).isEmpty());
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(loaded.stub(EmployeeName, s), u"Pat Doe") << s;
    EXPECT_EQ(loaded.stub(FedTax, 2), u"78.08");
}

// A year without tables is said, and Calculate changes nothing on screen.
TEST_F(W4Window, AYearWithoutTablesIsSaidAndNothingChanges) {
    openOn2026(1);
    setW4(1, {"W4-2020 S", "", "52", "", "", "", ""});
    StubInfill(record, screen()->entries());
    rates.TxtSSpercent = QStringLiteral("6.2");
    type("TxtPaydate", QStringLiteral("01-08-2031"));
    type("TxtFedTax", QStringLiteral("1")); // read-only: the click moves the focus only
    const QString fedTaxBefore = text("TxtFedTax");
    click("CmdCalculate");
    EXPECT_EQ(messages.shown.back(), u"Brenvik has no federal withholding tables for 2031; type "
                                     u"the federal tax, or add that year's tables.");
    EXPECT_EQ(text("TxtFedTax"), fedTaxBefore);
    EXPECT_EQ(text("TxtSalAmount"), u"1000.00");
    EXPECT_EQ(record.CalcCount, 0);
    EXPECT_EQ(box("TxtFedTax")->toolTip(), u"Figured from the W-4 (2031 tables)");
}

// A record written before the W-4 fields had a use loads, calculates and
// saves byte for byte as before: only the four figures Calculate works out
// change, to what it has always given them, and the text an older version
// kept in field 34 of stub 3 ("kept by an older version", no W-4) is written
// back as it was, with the federal tax typed (112.40).
//   Stub 3: 80:00 at 15.00 with 4:15 overtime: 1200 + 0.5 x 15 x 4.25 =
//   1231.875 -> 1231.88. Year to date 1256.25 + 1200.00 + 1231.88 = 3688.13:
//   Social Security 3688.13 x 6.2% = 228.66 - 148.80 = 79.86; Medicare
//   3688.13 x 1.45% = 53.48 - 34.80 = 18.68. Net check 1231.88 - 18.68 -
//   79.86 - 112.40 - 38.12 - 45.00 - 25.00 = 912.82.
TEST_F(W4Window, ARecordWithoutW4StaysByteForByte) {
    const QString path = folder.file("garcia-2024.pch");
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRENVIK_TEST_DATA "/garcia-2024.pch"), path));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    QList<QByteArray> lines = bytesOf(path).split('\n');
    ASSERT_EQ(lines[86 + W4Form], "kept by an older version\r");
    // Line 87 + f (index 86 + f) holds field f of stub 3.
    for (const auto& [field, figure] : {std::pair{MedWithheld, "18.68\r"},
                                        {SSwithheld, "79.86\r"},
                                        {SalAmount, "1231.88\r"},
                                        {NetCheck, "912.82\r"}})
        lines[86 + field] = figure;
    const QByteArray expected = lines.join('\n');

    record.RecordPath = path;
    ASSERT_TRUE(LoadRecordFile(record).has_value());
    rates.TxtSSpercent = QStringLiteral("6.2");
    rates.TxtMedpercent = QStringLiteral("1.45");
    rates.TxtSSmax = QStringLiteral("168600");
    rates.TxtMedMax = QStringLiteral("200000");
    rates.TxtMedMaxRate = QStringLiteral("0.9");
    open();
    click("CmdCalculate");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(box("TxtFedTax")->isReadOnly());
    EXPECT_EQ(text("TxtFedTax"), u"112.40");
    click("CmdSaveExit");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(bytesOf(path), expected);
}

} // namespace
