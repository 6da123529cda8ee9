// Every command a user gives on a 60-stub record, each timed per call: the
// calculation and the summary on the record state alone, and every paystub
// command through the real paystub screen (on X or offscreen), clicked by its
// button's object name: from the release of the mouse button to the screen
// having painted its answer. The printouts go to a recording page, never to
// a printer.

#include "BenchRecord.h"
#include "ScriptedSeams.h"
#include "calc/Calculate.h"
#include "printing/PrintSummary.h"
#include "printing/RecordingPage.h"
#include "records/RecordFile.h"
#include "records/StubFields.h"
#include "records/W4Form.h"
#include "screens/BoxFrames.h"
#include "screens/ControlTable.h"
#include "screens/FrmPaystub.h"
#include "screens/ScreenContext.h"
#include "screens/ScreenFlow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

RateValues BenchRates() {
    RateValues r;
    r.TxtSSpercent = QStringLiteral("6.2");
    r.TxtMedpercent = QStringLiteral("1.45");
    r.TxtSSmax = QStringLiteral("168600.00");
    r.TxtCompany = QStringLiteral("Acme Farms");
    r.TxtMedMax = QStringLiteral("200000.00");
    r.TxtMedMaxRate = QStringLiteral("0.9");
    return r;
}

// Counts every event the application delivers, so that the benchmark can
// tell when the events a command set off have all run.
class EventCount : public QObject {
public:
    static inline long delivered = 0;
    bool eventFilter(QObject*, QEvent*) override {
        ++delivered;
        return false;
    }
};

// Times one call of `command` as the iteration's time; whatever the
// benchmark does around it is not counted.
template <typename Command> void timeCall(benchmark::State& state, Command&& command) {
    const auto start = std::chrono::steady_clock::now();
    command();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
}

// Every printout on a recording page of its own.
class FreshPagePrinter final : public Printer {
public:
    PrintTarget defaultTarget(const QString&, const QString&) override { return {}; }
    std::expected<QString, QString> run(const PrintTarget&, const QString&,
                                        const Printout& printout) override {
        RecordingPage page;
        if (auto printed = printout(page); !printed)
            return std::unexpected(printed.error());
        return QString();
    }
    std::expected<void, QString> preview(const PreviewRequest&) override {
        return std::unexpected(QStringLiteral("The benchmarks show no preview."));
    }
};

// The paystub screen open on stub 60 of a 60-stub record saved in a folder
// of its own, with scripted dialogs and a recording page for the printouts.
class PaystubSession {
public:
    PaystubSession() {
        record = SixtyStubRecord();
        record.RecordPath = folder.filePath(QStringLiteral("bench.pch"));
        if (!SaveRecordFile(record))
            qFatal("cannot save the benchmark record");
        flow.loadAndShowPaystubScreen();
        screen()->activateWindow();
        QApplication::setActiveWindow(screen());
        // The screen opens with the focus in the paycheck date; its check
        // (with the notice that the adjustment date has come) runs once here.
        control("CmdCalculate")->setFocus(Qt::TabFocusReason);
        settle();
        messages.shown.clear();
    }
    ~PaystubSession() { flow.unloadPaystubScreen(); }

    FrmPaystub* screen() const { return flow.paystubScreen(); }
    template <typename W = QWidget> W* control(const char* name) const {
        return screen()->findChild<W*>(QString::fromLatin1(name));
    }
    template <typename W = QWidget> W* dialogControl(const char* name) const {
        return screen()->openDialog()->findChild<W*>(QString::fromLatin1(name));
    }

    // A click as the user makes it: the press takes the focus (so the box
    // that had it runs its rule first) and shows the button down; the
    // release clicks, the events the command posted run and the screen
    // paints what changed. With `state`, the answer to the release is timed:
    // the press and its frame come while the user's finger is still down.
    void click(QWidget* button, benchmark::State* state = nullptr) {
        QTest::mousePress(button, Qt::LeftButton);
        settle();
        const auto release = [button] {
            QTest::mouseRelease(button, Qt::LeftButton);
            settle();
        };
        if (state)
            timeCall(*state, release);
        else
            release();
    }
    void click(const char* name, benchmark::State* state = nullptr) { click(control(name), state); }
    void clickInDialog(const char* name, benchmark::State* state = nullptr) {
        click(dialogControl(name), state);
    }

    // Runs what the command left to do until nothing is left: the posted
    // events, the repaints and, on a real window system, its answers (the
    // first expose of a new window, which paints it again). Each round
    // begins with a round trip to the window system, so that it has taken
    // every frame sent so far and handed over the events it has for the
    // program; a round that delivers no event ends it.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int round = 0; round < kMostSettleRounds; ++round) {
            const long before = EventCount::delivered;
            QGuiApplication::sync();
            QCoreApplication::processEvents();
            if (EventCount::delivered == before)
                return;
        }
    }
    static constexpr int kMostSettleRounds = 50;

    void stubTo(int n) {
        record.CurrentStub = static_cast<std::int16_t>(n);
        StubInfill(record, screen()->entries());
        settle();
    }

    Module1 record;
    RateValues rates = BenchRates();
    ScriptedFileDialog files;
    ScriptedMessages messages;
    FreshPagePrinter printer;
    ScreenContext context{record,   rates,   files,
                          messages, printer, [] { return QDate(2026, 6, 1); }};
    ScreenFlow flow{context};
    QTemporaryDir folder;
};

// The calculation of the last stub alone: the year to date over 59 stubs.
void BM_CalculateStub60(benchmark::State& state) {
    Module1 record = SixtyStubRecord();
    const RateValues rates = BenchRates();
    ScriptedMessages messages;
    PaystubEntries entries;
    record.CurrentStub = kMaxStubs;
    StubInfill(record, entries);
    WithholdingTableStore tables;
    for (auto _ : state)
        timeCall(state, [&] {
            CalculateStub(record, rates, {}, entries, messages, {tables, QDate(2026, 6, 1)});
        });
}
BENCHMARK(BM_CalculateStub60)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same with a W-4 on the stub: the federal tax figured from the 2026
// tables, which are read at the first call and kept.
void BM_CalculateStub60W4(benchmark::State& state) {
    Module1 record = SixtyStubRecord();
    const RateValues rates = BenchRates();
    ScriptedMessages messages;
    PaystubEntries entries;
    record.CurrentStub = kMaxStubs;
    const W4Texts w4 = {"W4-2020 M", "step2", "52", "2000", "1200", "500", "15"};
    for (std::size_t i = 0; i < w4.size(); ++i)
        record.stub(kW4Fields[i], kMaxStubs) = w4[i];
    // Sixty weekly stubs from January 2026 reach into 2027; this one is paid
    // in 2026, whose tables ship.
    record.stub(Paydate, kMaxStubs) = QStringLiteral("12-25-2026");
    StubInfill(record, entries);
    WithholdingTableStore tables({QStringLiteral(BRENVIK_SHIPPED_TABLES)});
    for (auto _ : state)
        timeCall(state, [&] {
            if (!CalculateStub(record, rates, {}, entries, messages, {tables, QDate(2026, 6, 1)}))
                state.SkipWithError("Calculate refused the stub");
        });
}
BENCHMARK(BM_CalculateStub60W4)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The summary over all 60 stubs: the wage-base split and the page.
void BM_Summary60(benchmark::State& state) {
    Module1 record = SixtyStubRecord();
    const RateValues rates = BenchRates();
    TakeSummaryHeader(record, record.EmployeeInfo);
    const QDate today(2026, 12, 31);
    for (auto _ : state) {
        RecordingPage page;
        timeCall(state, [&] {
            const auto job = SummaryPrintJob(record, rates, {true, QString(), QString()}, today);
            if (!job || !job->printout(page))
                state.SkipWithError("summary failed");
        });
    }
}
BENCHMARK(BM_Summary60)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CmdCalculate(benchmark::State& state) {
    PaystubSession s;
    for (auto _ : state)
        s.click("CmdCalculate", &state);
    if (s.record.CalcCount == 0)
        state.SkipWithError("Calculate did not run");
}
BENCHMARK(BM_CmdCalculate)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A move that ends where it starts would only refill the boxes with the
// texts they hold; each move is timed from a stub where it changes them.
void BenchMove(benchmark::State& state, const char* button, int from, int to) {
    PaystubSession s;
    for (auto _ : state) {
        s.stubTo(from);
        s.click(button, &state);
        if (s.record.CurrentStub != to)
            state.SkipWithError("the move went elsewhere");
    }
}
void BM_CmdBackBack(benchmark::State& state) {
    BenchMove(state, "CmdBackBack", 60, 1);
}
void BM_CmdBack(benchmark::State& state) {
    BenchMove(state, "CmdBack", 60, 59);
}
void BM_CmdOnward(benchmark::State& state) {
    BenchMove(state, "CmdOnward", 59, 60);
}
void BM_Command2(benchmark::State& state) {
    BenchMove(state, "Command2", 1, 60);
}
BENCHMARK(BM_CmdBackBack)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CmdBack)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CmdOnward)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Command2)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Start New Stub on 59 stubs; the stub it appended goes again untimed.
void BM_CmdNewStub(benchmark::State& state) {
    PaystubSession s;
    s.record.StubCount = kMaxStubs - 1;
    s.stubTo(kMaxStubs - 1);
    for (auto _ : state) {
        s.click("CmdNewStub", &state);
        if (s.record.StubCount != kMaxStubs)
            state.SkipWithError("no stub appended");
        s.record.StubCount = kMaxStubs - 1;
        s.stubTo(kMaxStubs - 1);
    }
}
BENCHMARK(BM_CmdNewStub)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Delete Last Stub on 60 stubs, which saves the record durably; the stub
// comes back untimed.
void BM_CmdDeleteStub(benchmark::State& state) {
    PaystubSession s;
    for (auto _ : state) {
        s.messages.answers.push_back(true); // Yes to the question before the deletion
        s.click("CmdDeleteStub", &state);
        if (s.record.StubCount != kMaxStubs - 1 || !s.messages.shown.empty())
            state.SkipWithError("the stub was not deleted and saved");
        s.click("CmdNewStub");
    }
}
BENCHMARK(BM_CmdDeleteStub)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The Add commands, each from the entry it adds to as the stub holds it.
void BenchAdd(benchmark::State& state, const char* button, int field) {
    PaystubSession s;
    for (auto _ : state) {
        s.screen()->entries().setText(field, QStringLiteral("8:00"));
        PaystubSession::settle();
        s.click(button, &state);
        if (s.screen()->entries().text(field) != QStringLiteral("16:00"))
            state.SkipWithError("nothing added");
    }
}
void BM_CmdAddHoliday(benchmark::State& state) {
    BenchAdd(state, "CmdAddHoliday", Holiday);
}
void BM_CmdVacAdd(benchmark::State& state) {
    BenchAdd(state, "CmdVacAdd", VacUsed);
}
BENCHMARK(BM_CmdAddHoliday)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CmdVacAdd)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor under the commands that open or close a dialog: a stock Qt
// dialog with the print dialog's size and controls, built and shown over the
// paystub screen, or built once and shown again, and one closed (hidden and
// deleted) as the print dialogs close. On a window system every new window
// pays for its native window, its mapping and its first expose.
QWidget* StockDialog(QWidget* parent) {
    auto* dialog = new QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(QStringLiteral("Printing Pay Stub"));
    dialog->setFixedSize(428, 252);
    QFont font(QStringLiteral("Arial"), 12);
    font.setBold(true);
    dialog->setFont(font);
    auto* note = new QLabel(QStringLiteral("Prints stub to default printer.   Change windows "
                                           "default to print to alternate printer."),
                            dialog);
    note->setWordWrap(true);
    note->setGeometry(24, 8, 385, 57);
    (new QLineEdit(QStringLiteral("2"), dialog))->setGeometry(48, 88, 49, 28);
    (new QLabel(QStringLiteral("Number of Copies to print"), dialog))
        ->setGeometry(104, 88, 225, 25);
    (new QPushButton(QStringLiteral("Print"), dialog))->setGeometry(48, 136, 185, 57);
    (new QPushButton(QStringLiteral("Exit"), dialog))->setGeometry(272, 136, 129, 57);
    return dialog;
}
enum class DialogStep { OpenNew, OpenKept, CloseAndDelete };
void BenchStockDialog(benchmark::State& state, DialogStep step) {
    PaystubSession s;
    QWidget* kept = step == DialogStep::OpenKept ? StockDialog(s.screen()) : nullptr;
    for (auto _ : state) {
        QWidget* dialog = kept;
        const auto open = [&] {
            if (!kept)
                dialog = StockDialog(s.screen());
            dialog->show();
            PaystubSession::settle();
        };
        const auto close = [&] {
            dialog->hide();
            s.screen()->activateWindow();
            if (!kept)
                delete dialog;
            PaystubSession::settle();
        };
        if (step == DialogStep::CloseAndDelete) {
            open();
            timeCall(state, close);
        } else {
            timeCall(state, open);
            close();
        }
    }
    delete kept;
}
void BM_StockDialogNew(benchmark::State& state) {
    BenchStockDialog(state, DialogStep::OpenNew);
}
void BM_StockDialogKept(benchmark::State& state) {
    BenchStockDialog(state, DialogStep::OpenKept);
}
void BM_StockDialogClose(benchmark::State& state) {
    BenchStockDialog(state, DialogStep::CloseAndDelete);
}
BENCHMARK(BM_StockDialogNew)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockDialogKept)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockDialogClose)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor of Print Stub and Print Summary: the same button of the same
// paystub screen, clicked the same way, opening a stock Qt dialog built of
// QLabel, QLineEdit, QCheckBox and QPushButton alone, with the print
// dialog's caption, size, font, controls, captions, places, focus and place
// on the screen, and nothing else; its Exit closes it as the print dialog
// closes (the paystub screen active again). Only the dialogs differ between
// the command and its floor.
struct StockControl {
    enum Kind { Label, Box, Check, Button } kind;
    const char* caption;
    int left, top, width, height; // twips, as in the dialog's control table
};

enum class Place { Centered, AsQtPlacesIt };

QWidget* StockPrintDialog(QWidget* screen, const QString& caption, int width, int height,
                          Place place, std::initializer_list<StockControl> controls) {
    auto* dialog = new QWidget(screen, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                           Qt::WindowCloseButtonHint);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(caption);
    dialog->setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
    QFont font(QStringLiteral("MS Sans Serif"), 12);
    font.setBold(true);
    dialog->setFont(font);
    QWidget* first = nullptr;
    for (const StockControl& c : controls) {
        QWidget* w = nullptr;
        switch (c.kind) {
        case StockControl::Label: {
            auto* label = new QLabel(QString::fromLatin1(c.caption), dialog);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            w = label;
            break;
        }
        case StockControl::Box:
            w = new QLineEdit(QString::fromLatin1(c.caption), dialog);
            break;
        case StockControl::Check:
            w = new QCheckBox(QString::fromLatin1(c.caption), dialog);
            break;
        case StockControl::Button: {
            auto* button = new QPushButton(QString::fromLatin1(c.caption), dialog);
            // Exit gives the paystub screen back its activation, as the
            // print dialogs' Exit does, so that each opening takes it away.
            if (QLatin1String(c.caption) == QLatin1String("Exit"))
                QObject::connect(button, &QPushButton::clicked, dialog, [screen, dialog] {
                    screen->activateWindow();
                    dialog->hide();
                    dialog->deleteLater();
                });
            w = button;
            break;
        }
        }
        w->setGeometry(TwipsToPixels(c.left), TwipsToPixels(c.top), TwipsToPixels(c.width),
                       TwipsToPixels(c.height));
        if (!first && c.kind != StockControl::Label)
            first = w;
    }
    // The print-stub dialog stands in the middle of the screen, its copies
    // box opened with the copies selected (a number typed replaces them); the
    // summary dialog stands where Qt puts a new window. Both cost the window
    // system more than a dialog in its corner with nothing selected.
    first->setFocus();
    if (place == Place::Centered) {
        QRect frame = dialog->frameGeometry();
        frame.moveCenter(screen->screen()->availableGeometry().center());
        dialog->move(frame.topLeft());
        if (auto* box = qobject_cast<QLineEdit*>(first))
            box->selectAll();
    }
    return dialog;
}

QWidget* StockPrintStubDialog(QWidget* screen) {
    return StockPrintDialog(
        screen, QStringLiteral("Printing Pay Stub"), 6420, 3780, Place::Centered,
        {{StockControl::Label,
          "Prints stub to default printer.   Change windows default to print to alternate "
          "printer.",
          360, 120, 5775, 855},
         {StockControl::Box, "2", 720, 1320, 735, 420},
         {StockControl::Label, "Number of Copies to print", 1560, 1320, 3375, 375},
         {StockControl::Button, "Print", 720, 2040, 1575, 855},
         {StockControl::Button, "Preview . . .", 2400, 2040, 1575, 855},
         {StockControl::Button, "Exit", 4080, 2040, 1935, 855}});
}

QWidget* StockSummaryDialog(QWidget* screen) {
    return StockPrintDialog(
        screen, QStringLiteral("Summaries"), 4140, 5970, Place::AsQtPlacesIt,
        {{StockControl::Label, "Be sure default printer is ready", 600, 240, 2775, 615},
         {StockControl::Check, "Select All Stubs", 600, 1080, 2415, 375},
         {StockControl::Label, "Or set range of dates", 480, 1680, 2655, 375},
         {StockControl::Box, "", 240, 2280, 1815, 495},
         {StockControl::Label, "Start Date", 2280, 2400, 1575, 255},
         {StockControl::Box, "", 240, 2880, 1815, 495},
         {StockControl::Label, "End Date", 2280, 3000, 1575, 495},
         {StockControl::Button, "Print Summary", 360, 3720, 2175, 495},
         {StockControl::Button, "Preview . . .", 360, 4320, 2175, 495},
         {StockControl::Button, "Exit", 360, 5040, 2175, 615}});
}

// The paystub screen's `button` opens the stock dialog instead of its own.
void BenchStockPrintDialog(benchmark::State& state, const char* button,
                           QWidget* (*makeDialog)(QWidget*)) {
    PaystubSession s;
    QWidget* opener = s.control(button);
    QObject::disconnect(opener, nullptr, nullptr, nullptr);
    QPointer<QWidget> dialog;
    QObject::connect(static_cast<QAbstractButton*>(opener), &QAbstractButton::clicked, [&] {
        dialog = makeDialog(s.screen());
        dialog->show();
    });
    for (auto _ : state) {
        s.click(button, &state);
        s.click(dialog->findChildren<QPushButton*>().last());
    }
}
void BM_StockPrintStub(benchmark::State& state) {
    BenchStockPrintDialog(state, "CmdPrintStub", StockPrintStubDialog);
}
void BM_StockPrintSummary(benchmark::State& state) {
    BenchStockPrintDialog(state, "CmdPrintSummary", StockSummaryDialog);
}
BENCHMARK(BM_StockPrintStub)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockPrintSummary)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Print Stub opens its dialog; Print there prints the two copies it offers
// onto the recording page and closes the dialog.
void BM_CmdPrintStub(benchmark::State& state) {
    PaystubSession s;
    for (auto _ : state) {
        s.click("CmdPrintStub", &state);
        s.clickInDialog("CmdExit");
    }
}
void BM_PrintStubPrint(benchmark::State& state) {
    PaystubSession s;
    for (auto _ : state) {
        s.click("CmdPrintStub");
        s.clickInDialog("CmdPaper", &state);
        if (s.screen()->openDialog() || !s.messages.shown.empty())
            state.SkipWithError("the paystub was not printed");
    }
}
BENCHMARK(BM_CmdPrintStub)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrintStubPrint)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Print Summary opens its dialog; its Print Summary with Select All Stubs
// prints the summary over all 60 stubs and closes the dialog.
void BM_CmdPrintSummary(benchmark::State& state) {
    PaystubSession s;
    for (auto _ : state) {
        s.click("CmdPrintSummary", &state);
        s.clickInDialog("CmdExit");
    }
}
void BM_PrintSummaryPrint(benchmark::State& state) {
    PaystubSession s;
    for (auto _ : state) {
        s.click("CmdPrintSummary");
        s.dialogControl<QCheckBox>("ChkAll")->setChecked(true);
        s.clickInDialog("cmdprint", &state);
        if (s.screen()->openDialog() || !s.messages.shown.empty())
            state.SkipWithError("the summary was not printed");
    }
}
BENCHMARK(BM_CmdPrintSummary)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrintSummaryPrint)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A box rule on loss of focus: the box holds what a user typed, and the
// focus leaves it for the next box as a Tab would take it.
void BenchFocusOut(benchmark::State& state, const char* name, const char* typed,
                   const char* tidied) {
    PaystubSession s;
    auto* box = s.control<QLineEdit>(name);
    for (auto _ : state) {
        box->setFocus(Qt::TabFocusReason);
        box->setText(QString::fromLatin1(typed));
        PaystubSession::settle();
        timeCall(state, [&] {
            box->nextInFocusChain()->setFocus(Qt::TabFocusReason);
            PaystubSession::settle();
        });
        if (box->text() != QLatin1String(tidied))
            state.SkipWithError("the rule did not run");
        s.messages.shown.clear(); // the adjustment-date notice, for instance
    }
}
void BM_FocusOutHours(benchmark::State& state) {
    BenchFocusOut(state, "TxtHoursWorked", "44", "44:00");
}
void BM_FocusOutAmount(benchmark::State& state) {
    BenchFocusOut(state, "TxtFedTax", "100", "100.00");
}
void BM_FocusOutGuardedAmount(benchmark::State& state) {
    BenchFocusOut(state, "TxtMedWithheld", "15.5", "15.50");
}
void BM_FocusOutPlainAmount(benchmark::State& state) {
    BenchFocusOut(state, "TxtSalRate", "20", "20.00");
}
void BM_FocusOutLeaveEarned(benchmark::State& state) {
    BenchFocusOut(state, "TxtVacEarned", "4", "4:00");
}
void BM_FocusOutHireDate(benchmark::State& state) {
    BenchFocusOut(state, "TxtHireDate", "1/2/2010", "01-02-2010");
}
void BM_FocusOutPaydate(benchmark::State& state) {
    BenchFocusOut(state, "TxtPaydate", "2/20/2027", "02-20-2027");
}
BENCHMARK(BM_FocusOutHours)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusOutAmount)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusOutGuardedAmount)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusOutPlainAmount)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusOutLeaveEarned)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusOutHireDate)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FocusOutPaydate)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The platform the benchmark script names (offscreen, or xcb on an X
    // server); offscreen when run by hand without one.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brenvik"));
    RegisterFontSubstitutes();
    InstallTextBoxPanelCache();
    EventCount events;
    app.installEventFilter(&events);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
