#include "screens/FrmReports.h"

#include "calc/EmployerReport.h"
#include "calc/EmployerReportCsv.h"
#include "printing/PrintEmployerReport.h"
#include "records/FileIO.h"
#include "records/OutputFile.h"
#include "records/SettingsFile.h"
#include "records/TextForms.h"
#include "screens/ControlTable.h"
#include "screens/DelayedProgress.h"
#include "screens/FrmDeductions.h"
#include "screens/FrmEmployer.h"
#include "screens/FrmW2.h"
#include "screens/PrintDialog.h"
#include "screens/RecordFolder.h"
#include "screens/ScreenContext.h"
#include "screens/UserGuide.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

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
    {"CmdDeductions", Button, "Deductions . . .",  5880, 2880, 1695, 495, {}, kLeft, "Which withholdings typed on the stubs are taken before tax: a 403(b) or 401(k) deferral, a cafeteria plan, an HSA"},
    {"Label2",       Label,   "Paycheck dates",     240, 2880, 2415, 375, {}, kLeft},
    {"Label3",       Label,   "From",               240, 3420,  615, 375, {}, kLeft},
    {"TxtFrom",      TextBox, "",                   960, 3360, 1695, 495, {}, kBox, nullptr, nullptr, "From"},
    {"Label4",       Label,   "To",                2880, 3420,  375, 375, {}, kLeft},
    {"TxtTo",        TextBox, "",                  3360, 3360, 1695, 495, {}, kBox, nullptr, nullptr, "To"},
    {"CmdW2",        Button,  "W-2 . . .",         5880, 3360, 1695, 495, {}, kLeft, "The W-2 of each employee of the records for the year in the Year box: the copies, the W-3 figures and the SSA's wage file"},
    {"Label5",       Label,   "Year",               240, 4140,  615, 375, {}, kLeft},
    {"TxtYear",      TextBox, "",                   960, 4080, 1095, 495, {}, kBox, nullptr, nullptr, "Year"},
    {"CmdQ1",        Button,  "Q1",                2280, 4080,  735, 495, {}, kLeft, "January to March of the year"},
    {"CmdQ2",        Button,  "Q2",                3120, 4080,  735, 495, {}, kLeft, "April to June of the year"},
    {"CmdQ3",        Button,  "Q3",                3960, 4080,  735, 495, {}, kLeft, "July to September of the year"},
    {"CmdQ4",        Button,  "Q4",                4800, 4080,  735, 495, {}, kLeft, "October to December of the year"},
    {"CmdWholeYear", Button,  "Whole Year",        5640, 4080, 1935, 495, {}, kLeft, "January to December, with the W-2 figures"},
    {"ChkScheduleB", CheckBox, "Semiweekly depositor (Schedule B)", 240, 4680, 5295, 375, {}, kLeft, "With a quarter's report, the tax liability of each paycheck date on Schedule B (Form 941)"},
    {"CmdPreview",   Button,  "Preview . . .",     5880, 4680, 1695, 495},
    {"CmdPrint",     Button,  "Print",              240, 5640, 1695, 615},
    {"CmdSavePdf",   Button,  "Save PDF . . .",    2100, 5640, 1815, 615},
    {"CmdSaveCsv",   Button,  "Save CSV . . .",    4080, 5640, 1815, 615},
    {"CmdClose",     Button,  "Close",             6060, 5640, 1515, 615},
};
// clang-format on

constexpr const char* kFocusOrder[] = {
    "LstRecords", "CmdAddFolder", "CmdAddFiles",  "CmdRemove",    "CmdEmployer", "CmdDeductions",
    "TxtFrom",    "TxtTo",        "CmdW2",        "TxtYear",      "CmdQ1",       "CmdQ2",
    "CmdQ3",      "CmdQ4",        "CmdWholeYear", "ChkScheduleB", "CmdPreview",  "CmdPrint",
    "CmdSavePdf", "CmdSaveCsv",   "CmdClose"};

QLineEdit* boxOf(const QWidget* window, const char* name) {
    return window->findChild<QLineEdit*>(QString::fromLatin1(name));
}

// The folders and files of the list, kept in Brenvik's settings file beside
// the record folder so that the next quarter's report starts from them. A
// settings file that cannot be written only costs the next opening its list,
// so that is not reported.
const QString kGroup = QStringLiteral("EmployerReport");
const QString kRecordsKey = QStringLiteral("Records");
// Whether the employer deposits semiweekly, and so files Schedule B with
// each quarter's Form 941: a standing fact of the employer's year, kept too.
const QString kScheduleBKey = QStringLiteral("ScheduleB");

QStringList rememberedRecords() {
    const auto settings = SettingsFile::Load(RecordFolder::settingsPath());
    return settings ? settings->items(kGroup, kRecordsKey).value_or(QStringList()) : QStringList();
}

void rememberRecords(const QStringList& paths) {
    (void)UpdateSettingsFile(RecordFolder::settingsPath(), [&paths](SettingsFile& settings) {
        settings.setItems(kGroup, kRecordsKey, paths);
    });
}

bool rememberedScheduleB() {
    const auto settings = SettingsFile::Load(RecordFolder::settingsPath());
    return settings && settings->flag(kGroup, kScheduleBKey, false);
}

void rememberScheduleB(bool asked) {
    (void)UpdateSettingsFile(RecordFolder::settingsPath(), [asked](SettingsFile& settings) {
        settings.setFlag(kGroup, kScheduleBKey, asked);
    });
}

// The paths of the list, in its order; each item shows its file or folder
// name and holds the full path.
QStringList pathsOf(const QListWidget* list) {
    QStringList paths;
    for (int i = 0; i < list->count(); ++i)
        paths << list->item(i)->data(Qt::UserRole).toString();
    return paths;
}

// Where a saved report went, as a printout that went to a PDF says it.
QString savedAs(const QString& path) {
    return QStringLiteral("The report was saved as %1.").arg(DisplayName(path));
}

// The name of the PDF or CSV offered in the save dialog.
// It is offered in the documents folder, not wherever the program started.
QString suggestedName(const EmployerReport& report, const char* suffix) {
    return QDir(RecordFolder::documentsFolder())
        .filePath(
            QStringLiteral("Employer report %1 to %2.%3")
                .arg(FormatDate(report.from), FormatDate(report.to), QString::fromLatin1(suffix)));
}

} // namespace

// The records are looked for where the record dialogs open: the folder of the
// record last opened or saved, never the folder the program was started in.
QString QtReportDialogs::chooseFolder(const QString& title) {
    return QFileDialog::getExistingDirectory(parent_, title, RecordFolder().startFolder());
}

QStringList QtReportDialogs::chooseRecords(const QString& title) {
    return QFileDialog::getOpenFileNames(parent_, title, RecordFolder().startFolder(),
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
    progress_->setGeometry(TwipsToPixels(240), TwipsToPixels(5160), TwipsToPixels(7335),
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
    connect(button("CmdDeductions"), &QPushButton::clicked, this,
            [this] { OpenDeductionsDialog(context_, this, pathsOf(records_)); });
    const int quarters[4][2] = {{1, 3}, {4, 6}, {7, 9}, {10, 12}};
    for (int q = 0; q < 4; ++q)
        connect(button(qPrintable(QStringLiteral("CmdQ%1").arg(q + 1))), &QPushButton::clicked,
                this,
                [this, first = quarters[q][0], last = quarters[q][1]] { fillRange(first, last); });
    connect(button("CmdWholeYear"), &QPushButton::clicked, this, [this] { fillRange(1, 12); });
    connect(button("CmdW2"), &QPushButton::clicked, this, &FrmReports::openW2);
    connect(button("CmdPreview"), &QPushButton::clicked, this, &FrmReports::preview);
    connect(button("CmdPrint"), &QPushButton::clicked, this, &FrmReports::print);
    connect(button("CmdSavePdf"), &QPushButton::clicked, this, &FrmReports::savePdf);
    connect(button("CmdSaveCsv"), &QPushButton::clicked, this, &FrmReports::saveCsv);
    connect(button("CmdClose"), &QPushButton::clicked, this, &FrmReports::unload);
    OpenGuideOnF1(this, context_, "employer-reports");

    auto* scheduleB = findChild<QCheckBox*>(QStringLiteral("ChkScheduleB"));
    scheduleB->setChecked(rememberedScheduleB());
    connect(scheduleB, &QCheckBox::toggled, this, [](bool on) { rememberScheduleB(on); });

    boxOf(this, "TxtYear")->setText(QString::number(context_.today().year()));
    for (const QString& path : rememberedRecords())
        addRecord(path);
    CenterOnScreen(this);
    records_->setFocus();
}

FrmReports::~FrmReports() = default;

void FrmReports::closeEvent(QCloseEvent* event) {
    event->ignore();
    unload();
}

// A folder or file joins the list once, by its name, with the full path as
// its tool tip (a path is too wide for the list, and its end is what tells
// one record from another).
void FrmReports::addRecord(const QString& path) {
    if (path.isEmpty() || pathsOf(records_).contains(path))
        return;
    const QFileInfo info(path);
    const bool folder = info.isDir();
    auto* item = new QListWidgetItem(
        style()->standardIcon(folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon),
        info.fileName().isEmpty() ? DisplayName(path) : info.fileName(), records_);
    item->setData(Qt::UserRole, path);
    item->setToolTip(DisplayName(path));
}

void FrmReports::addFolder() {
    addRecord(dialogs_.chooseFolder(QStringLiteral("Folder of records -")));
    rememberRecords(pathsOf(records_));
}

void FrmReports::addFiles() {
    for (const QString& file : dialogs_.chooseRecords(QStringLiteral("Records to add -")))
        addRecord(file);
    rememberRecords(pathsOf(records_));
}

void FrmReports::removeSelected() {
    qDeleteAll(records_->selectedItems());
    rememberRecords(pathsOf(records_));
}

// The year of the year box; nothing when it holds none (the message has
// been shown).
std::optional<int> FrmReports::yearInBox() {
    bool whole = false;
    const int year = boxOf(this, "TxtYear")->text().trimmed().toInt(&whole);
    if (!whole || year < 1900 || year > 9999) {
        context_.messages.inform(QStringLiteral("Type a year, such as %1, in the Year box.")
                                     .arg(context_.today().year()));
        return std::nullopt;
    }
    return year;
}

// One click gives the quarter's or the year's dates for the year in its box.
void FrmReports::fillRange(int firstMonth, int lastMonth) {
    const auto year = yearInBox();
    if (!year)
        return;
    const QDate first(*year, firstMonth, 1);
    const QDate last = QDate(*year, lastMonth, 1).addMonths(1).addDays(-1);
    boxOf(this, "TxtFrom")->setText(FormatDate(first));
    boxOf(this, "TxtTo")->setText(FormatDate(last));
}

// The report over the records and dates of the window, with the saved rate
// settings; nothing when the window's entries do not make one (the message
// has been shown). A report that takes longer than a moment shows its
// progress in the bar.
std::unique_ptr<EmployerReport> FrmReports::buildReport() {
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
    const auto sources = recordsAndRates();
    if (!sources)
        return nullptr;
    DelayedProgress shown(progress_, progressDelay_);
    auto report = std::make_unique<EmployerReport>(
        BuildEmployerReport(sources->files, *from, *to, sources->rates, DeductionsForReport(),
                            today, shown.callback()));
    report->notes = sources->unreadable + report->notes;
    if (findChild<QCheckBox*>(QStringLiteral("ChkScheduleB"))->isChecked())
        AskForScheduleB(*report);
    return report;
}

// The records of the list and the saved rate settings; nothing when there
// are none (the message has been shown).
std::optional<W2Sources> FrmReports::recordsAndRates() {
    const QStringList names = pathsOf(records_);
    W2Sources sources;
    sources.files = RecordFilesFor(names, &sources.unreadable);
    if (sources.files.isEmpty()) {
        context_.messages.inform(names.isEmpty()
                                     ? QStringLiteral("Add a folder or records to report on.")
                                     : QStringLiteral("No pay-year records were found in %1.")
                                           .arg(names.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    const auto saved = SavedRatesForReport();
    if (!saved) {
        context_.messages.inform(saved.error());
        return std::nullopt;
    }
    sources.rates = *saved;
    return sources;
}

// The W-2 window over this one, for the records of the list and the year of
// the year box.
void FrmReports::openW2() {
    const auto year = yearInBox();
    if (!year)
        return;
    auto sources = recordsAndRates();
    if (!sources)
        return;
    sources->year = *year;
    OpenW2Window(context_, dialogs_, std::move(*sources), this);
}

void FrmReports::print() {
    const auto report = buildReport();
    if (!report)
        return;
    PrintAndTell(context_, EmployerReportPrintJob(*report));
}

// The records are only read here; a report saved over one of them, over
// any other record or over a record's backup would erase it.
bool FrmReports::refusedAsARecord(const QString& path, const EmployerReport& report) {
    std::optional<QString> refused;
    for (const EmployeeFigures& e : report.employees)
        if (!refused && IsSameFileOnDisk(path, e.file))
            refused = QStringLiteral("%1 is one of the records; name another file for the report.")
                          .arg(DisplayName(path));
    if (!refused)
        refused = RecordNameRefusal(path, QStringLiteral("the report"));
    if (refused)
        context_.messages.inform(*refused);
    return refused.has_value();
}

// The report's pages in the print preview; its Save PDF . . . (when no
// printer is set up) is the window's own. The window stays open.
void FrmReports::preview() {
    const auto report = buildReport();
    if (!report)
        return;
    PreviewAndTell(context_, EmployerReportPrintJob(*report), this,
                   [this, &report](const QString&) { return savePdfOf(*report); });
}

void FrmReports::savePdf() {
    if (const auto report = buildReport())
        savePdfOf(*report);
}

bool FrmReports::savePdfOf(const EmployerReport& report) {
    const QString path =
        dialogs_.chooseSaveFile(QStringLiteral("Save the report as PDF -"),
                                QStringLiteral("PDF files (*.pdf)"), suggestedName(report, "pdf"));
    if (path.isEmpty() || refusedAsARecord(path, report))
        return false;
    const PrintJob job = EmployerReportPrintJob(report);
    const auto printed = context_.printer.run(PdfPrintTarget(path), job.jobName(), job.printout);
    context_.messages.inform(printed ? savedAs(path) : printed.error());
    return printed.has_value();
}

void FrmReports::saveCsv() {
    const auto report = buildReport();
    if (!report)
        return;
    const QString path =
        dialogs_.chooseSaveFile(QStringLiteral("Save the report as CSV -"),
                                QStringLiteral("CSV files (*.csv)"), suggestedName(*report, "csv"));
    if (path.isEmpty() || refusedAsARecord(path, *report))
        return;
    const auto saved = SaveFileSafely(path, EmployerReportCsv(*report));
    context_.messages.inform(saved ? savedAs(path) : saved.error());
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
