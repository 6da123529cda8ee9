#include "screens/FrmReports.h"

#include "calc/EmployerReport.h"
#include "calc/EmployerReportCsv.h"
#include "printing/PrintEmployerReport.h"
#include "records/FileIO.h"
#include "records/RateSettings.h"
#include "records/TextForms.h"
#include "screens/ControlTable.h"
#include "screens/FrmEmployer.h"
#include "screens/PrintDialog.h"
#include "screens/ScreenContext.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace {

using enum ControlKind;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kBox = Qt::AlignLeft | Qt::AlignVCenter;
constexpr FontSpec kWindowFont = {"Arial", 12, false};

// clang-format off
constexpr ControlSpec kControls[] = {
    {"Label1",       Label,   "Records (a folder stands for all its .pch files)", 240, 120, 7335, 375, {}, kLeft},
    {"CmdAddFolder", Button,  "Add Folder . . .",  5880,  480, 1695, 495},
    {"CmdAddFiles",  Button,  "Add Files . . .",   5880, 1080, 1695, 495},
    {"CmdRemove",    Button,  "Remove",            5880, 1680, 1695, 495},
    {"CmdEmployer",  Button,  "Employer . . .",    5880, 2280, 1695, 495, {}, kLeft, "The employer's EIN, address and contact for the W-2s, the SSA's wage file and the paystub"},
    {"Label2",       Label,   "Paycheck dates",     240, 2880, 2415, 375, {}, kLeft},
    {"Label3",       Label,   "From",               240, 3420,  615, 375, {}, kLeft},
    {"TxtFrom",      TextBox, "",                   960, 3360, 1695, 495, {}, kBox, nullptr, nullptr, "From"},
    {"Label4",       Label,   "To",                2880, 3420,  375, 375, {}, kLeft},
    {"TxtTo",        TextBox, "",                  3360, 3360, 1695, 495, {}, kBox, nullptr, nullptr, "To"},
    {"Label5",       Label,   "Year",               240, 4140,  615, 375, {}, kLeft},
    {"TxtYear",      TextBox, "",                   960, 4080, 1095, 495, {}, kBox, nullptr, nullptr, "Year"},
    {"CmdQ1",        Button,  "Q1",                2280, 4080,  735, 495, {}, kLeft, "January to March of the year"},
    {"CmdQ2",        Button,  "Q2",                3120, 4080,  735, 495, {}, kLeft, "April to June of the year"},
    {"CmdQ3",        Button,  "Q3",                3960, 4080,  735, 495, {}, kLeft, "July to September of the year"},
    {"CmdQ4",        Button,  "Q4",                4800, 4080,  735, 495, {}, kLeft, "October to December of the year"},
    {"CmdWholeYear", Button,  "Whole Year",        5640, 4080, 1935, 495, {}, kLeft, "January to December, with the W-2 figures"},
    {"CmdPrint",     Button,  "Print",              240, 5640, 1695, 615},
    {"CmdSavePdf",   Button,  "Save PDF . . .",    2100, 5640, 1815, 615},
    {"CmdSaveCsv",   Button,  "Save CSV . . .",    4080, 5640, 1815, 615},
    {"CmdClose",     Button,  "Close",             6060, 5640, 1515, 615},
};
// clang-format on

constexpr const char* kFocusOrder[] = {
    "LstRecords",   "CmdAddFolder", "CmdAddFiles", "CmdRemove",  "CmdEmployer", "TxtFrom",
    "TxtTo",        "TxtYear",      "CmdQ1",       "CmdQ2",      "CmdQ3",       "CmdQ4",
    "CmdWholeYear", "CmdPrint",     "CmdSavePdf",  "CmdSaveCsv", "CmdClose"};

QLineEdit* boxOf(const QWidget* window, const char* name) {
    return window->findChild<QLineEdit*>(QString::fromLatin1(name));
}

// What the report holds, for the names of its files.
QString ReportTitle(const EmployerReport& report) {
    return QStringLiteral("employer report %1 to %2")
        .arg(FormatDate(report.from), FormatDate(report.to));
}

// The name of the PDF or CSV offered in the save dialog.
QString suggestedName(const EmployerReport& report, const char* suffix) {
    return QStringLiteral("Employer report %1 to %2.%3")
        .arg(FormatDate(report.from), FormatDate(report.to), QString::fromLatin1(suffix));
}

} // namespace

QString QtReportDialogs::chooseFolder(const QString& title) {
    return QFileDialog::getExistingDirectory(parent_, title);
}

QStringList QtReportDialogs::chooseRecords(const QString& title) {
    return QFileDialog::getOpenFileNames(parent_, title, QString(),
                                         QStringLiteral("Pay-year records (*.pch *.PCH)"));
}

QString QtReportDialogs::chooseSaveFile(const QString& title, const QString& filter,
                                        const QString& initialName) {
    return QFileDialog::getSaveFileName(parent_, title, initialName, filter);
}

FrmReports::FrmReports(ScreenContext& context, ReportDialogs& dialogs, QWidget* mainScreen)
    : QWidget(mainScreen), context_(context), dialogs_(dialogs) {
    SetUpFixedWindow(this, QStringLiteral("Employer Reports"), 7815, 6540, kWindowFont);
    // A window of the main screen that blocks it while open, closed by Close.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    records_ = new QListWidget(this);
    records_->setObjectName(QStringLiteral("LstRecords"));
    records_->setAccessibleName(QStringLiteral("Records"));
    records_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    records_->setGeometry(TwipsToPixels(240), TwipsToPixels(480), TwipsToPixels(5400),
                          TwipsToPixels(2160));
    BuildControls(this, kControls);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("PrgReport"));
    progress_->setGeometry(TwipsToPixels(240), TwipsToPixels(4920), TwipsToPixels(7335),
                           TwipsToPixels(375));
    progress_->hide();
    SetFocusOrder(this, kFocusOrder);

    const auto button = [this](const char* name) {
        return findChild<QPushButton*>(QString::fromLatin1(name));
    };
    connect(button("CmdAddFolder"), &QPushButton::clicked, this, &FrmReports::addFolder);
    connect(button("CmdAddFiles"), &QPushButton::clicked, this, &FrmReports::addFiles);
    connect(button("CmdRemove"), &QPushButton::clicked, this, &FrmReports::removeSelected);
    connect(button("CmdEmployer"), &QPushButton::clicked, this,
            [this] { OpenEmployerDialog(context_, this); });
    const int quarters[4][2] = {{1, 3}, {4, 6}, {7, 9}, {10, 12}};
    for (int q = 0; q < 4; ++q)
        connect(button(qPrintable(QStringLiteral("CmdQ%1").arg(q + 1))), &QPushButton::clicked,
                this,
                [this, first = quarters[q][0], last = quarters[q][1]] { fillRange(first, last); });
    connect(button("CmdWholeYear"), &QPushButton::clicked, this, [this] { fillRange(1, 12); });
    connect(button("CmdPrint"), &QPushButton::clicked, this, &FrmReports::print);
    connect(button("CmdSavePdf"), &QPushButton::clicked, this, &FrmReports::savePdf);
    connect(button("CmdSaveCsv"), &QPushButton::clicked, this, &FrmReports::saveCsv);
    connect(button("CmdClose"), &QPushButton::clicked, this, &FrmReports::unload);

    boxOf(this, "TxtYear")->setText(QString::number(context_.today().year()));
    CenterOnScreen(this);
    records_->setFocus();
}

FrmReports::~FrmReports() = default;

void FrmReports::closeEvent(QCloseEvent* event) {
    event->ignore();
    unload();
}

void FrmReports::addFolder() {
    const QString folder = dialogs_.chooseFolder(QStringLiteral("Folder of records -"));
    if (!folder.isEmpty() && records_->findItems(folder, Qt::MatchExactly).isEmpty())
        records_->addItem(folder);
}

void FrmReports::addFiles() {
    for (const QString& file : dialogs_.chooseRecords(QStringLiteral("Records to add -")))
        if (records_->findItems(file, Qt::MatchExactly).isEmpty())
            records_->addItem(file);
}

void FrmReports::removeSelected() {
    qDeleteAll(records_->selectedItems());
}

// One click gives the quarter's or the year's dates for the year in its box.
void FrmReports::fillRange(int firstMonth, int lastMonth) {
    bool whole = false;
    const int year = boxOf(this, "TxtYear")->text().trimmed().toInt(&whole);
    if (!whole || year < 1900 || year > 9999) {
        context_.messages.inform(QStringLiteral("Type a year, such as %1, in the Year box.")
                                     .arg(context_.today().year()));
        return;
    }
    const QDate first(year, firstMonth, 1);
    const QDate last = QDate(year, lastMonth, 1).addMonths(1).addDays(-1);
    boxOf(this, "TxtFrom")->setText(FormatDate(first));
    boxOf(this, "TxtTo")->setText(FormatDate(last));
}

// The report over the records and dates of the window, with the saved rate
// settings; nothing when the window's entries do not make one (the message
// has been shown). A report that takes longer than a moment shows its
// progress in the bar.
std::unique_ptr<EmployerReport> FrmReports::buildReport() {
    QStringList names;
    for (int i = 0; i < records_->count(); ++i)
        names << records_->item(i)->text();
    const QDate today = context_.today();
    const auto from = RecognizeDate(boxOf(this, "TxtFrom")->text(), today);
    const auto to = RecognizeDate(boxOf(this, "TxtTo")->text(), today);
    if (!from || !to) {
        context_.messages.inform(QStringLiteral("That wasn't a valid date entry!"));
        return nullptr;
    }
    if (*from > *to) {
        context_.messages.inform(QStringLiteral("The From date, %1, comes after the To date, %2.")
                                     .arg(FormatDate(*from), FormatDate(*to)));
        return nullptr;
    }
    QStringList unreadable;
    const QStringList files = RecordFilesFor(names, &unreadable);
    if (files.isEmpty()) {
        context_.messages.inform(names.isEmpty()
                                     ? QStringLiteral("Add a folder or records to report on.")
                                     : QStringLiteral("No pay-year records were found in %1.")
                                           .arg(names.join(QStringLiteral(", "))));
        return nullptr;
    }
    RateValues saved;
    // A settings file that cannot be read is said, and the report goes on
    // without its values, as the main screen does.
    if (const QString problem = LoadRateSettings(saved); !problem.isEmpty())
        context_.messages.inform(problem);
    QElapsedTimer clock;
    clock.start();
    const auto shown = [this, &clock](int done, int total) {
        if (clock.elapsed() < progressDelay_)
            return;
        progress_->show();
        progress_->setRange(0, total);
        progress_->setValue(done);
        progress_->repaint();
    };
    auto report = std::make_unique<EmployerReport>(
        BuildEmployerReport(files, *from, *to, saved, today, shown));
    report->notes = unreadable + report->notes;
    progress_->hide();
    return report;
}

void FrmReports::print() {
    const auto report = buildReport();
    if (!report)
        return;
    PrintAndTell(context_, report->company, ReportTitle(*report),
                 [&](TextPage& page) { return PrintEmployerReport(*report, page); });
}

void FrmReports::savePdf() {
    const auto report = buildReport();
    if (!report)
        return;
    const QString path =
        dialogs_.chooseSaveFile(QStringLiteral("Save the report as PDF -"),
                                QStringLiteral("PDF files (*.pdf)"), suggestedName(*report, "pdf"));
    if (path.isEmpty())
        return;
    const auto printed =
        context_.printer.run(PdfPrintTarget(path), QStringLiteral("Employer report"),
                             [&](TextPage& page) { return PrintEmployerReport(*report, page); });
    if (!printed)
        context_.messages.inform(printed.error());
}

void FrmReports::saveCsv() {
    const auto report = buildReport();
    if (!report)
        return;
    const QString path =
        dialogs_.chooseSaveFile(QStringLiteral("Save the report as CSV -"),
                                QStringLiteral("CSV files (*.csv)"), suggestedName(*report, "csv"));
    if (path.isEmpty())
        return;
    // The records are only read here; a report saved over one would erase it.
    for (const EmployeeFigures& e : report->employees)
        if (SameFile(path, e.file)) {
            context_.messages.inform(
                QStringLiteral("%1 is one of the records; name another file for the report.")
                    .arg(DisplayName(path)));
            return;
        }
    if (const auto saved = SaveFileSafely(path, EmployerReportCsv(*report)); !saved)
        context_.messages.inform(saved.error());
}

void FrmReports::unload() {
    if (QWidget* main = parentWidget())
        main->activateWindow();
    hide();
    deleteLater();
}

void OpenEmployerReports(ScreenContext& context, QWidget* mainScreen) {
    auto* dialogs = new QtReportDialogs(mainScreen);
    auto* window = new FrmReports(context, *dialogs, mainScreen);
    QObject::connect(window, &QObject::destroyed, [dialogs] { delete dialogs; });
    window->show();
    window->activateWindow();
}
