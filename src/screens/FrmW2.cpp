/*
 * Turns a list of records into wage statements, shows them, and writes them out as printed copies,
 * a PDF or the SSA's text file. makeStatements fills statements_ from the records and the employer
 * file, and showStatements then redraws the table, labels and problem list from it. Printing,
 * preview and both saves use statements_ as it last stood, so it must be made before they run and
 * made again when the employer file changes. Both saves pass their path through refused before
 * writing, and closing by any route ends in unload.
 */
#include "screens/FrmW2.h"

#include "calc/Efw2File.h"
#include "printing/PrintW2Copies.h"
#include "records/EmployerFile.h"
#include "records/FileIO.h"
#include "records/OutputFile.h"
#include "records/TextForms.h"
#include "screens/ControlTable.h"
#include "screens/DelayedProgress.h"
#include "screens/FrmEmployer.h"
#include "screens/FrmReports.h"
#include "screens/PrintDialog.h"
#include "screens/RecordFolder.h"
#include "screens/ScreenContext.h"
#include "screens/UserGuide.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableWidget>

namespace {

using enum ControlKind;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr FontSpec kWindowFont = {"Arial", 12, false};
// Measured in twips, like the positions below. The table and the problem list are 13920 wide from
// a left of 240, which leaves the same 240 free at the right of a 14400 window.
constexpr int kWidth = 14400;
constexpr int kHeight = 8055;

// clang-format off
constexpr ControlSpec kControls[] = {
    {"Label1",          Label,  "",                      240,  120, 13920, 375, {}, kLeft},
    {"Label2",          Label,  "",                      240, 5160, 13920, 375, {}, kLeft},
    {"CmdPrintCopies",  Button, "Print copies",          240, 7200, 1935, 615, {}, kLeft, "Copies B, C and 2 of each employee, Copy D and the W-3 figures on the default printer"},
    {"CmdPreview",      Button, "Preview . . .",        2295, 7200, 1935, 615},
    {"CmdSavePdf",      Button, "Save PDF . . .",       4350, 7200, 1935, 615},
    {"CmdSaveEfw2",     Button, "Save EFW2 file . . .", 6405, 7200, 2415, 615, {}, kLeft, "The SSA's electronic wage file, for upload through Business Services Online"},
    {"CmdEmployer",     Button, "Employer . . .",       8940, 7200, 1935, 615, {}, kLeft, "The employer's EIN, address and contact for the W-2s and the SSA's wage file"},
    {"CmdClose",        Button, "Close",               12225, 7200, 1935, 615},
};
// clang-format on

constexpr const char* kFocusOrder[] = {"LstW2",      "LstProblems", "CmdPrintCopies", "CmdPreview",
                                       "CmdSavePdf", "CmdSaveEfw2", "CmdEmployer",    "CmdClose"};

// The list's columns: what each shows of a statement, and of the W-3 totals.
struct Column {
    const char* heading;
    const char* toolTip;
};
constexpr Column kColumns[] = {
    {"Employee", "The name as the record's header holds it"},
    {"SSN", "Box a, the employee's Social Security number"},
    {"1\nWages", "Box 1, wages, tips, other compensation"},
    {"2 Federal\ntax", "Box 2, federal income tax withheld"},
    {"3 SS\nwages", "Box 3, Social Security wages"},
    {"4 SS\ntax", "Box 4, Social Security tax withheld"},
    {"5 Medicare\nwages", "Box 5, Medicare wages and tips"},
    {"6 Medicare\ntax", "Box 6, Medicare tax withheld"},
    {"12\nCodes", "Box 12, each code with its amount: D and E, elective deferrals to a 401(k) "
                  "and a 403(b) plan; TT, qualified overtime compensation; W, HSA contributions "
                  "through a cafeteria plan"},
    {"14a\nHousing", "Box 14a, the housing allowance"},
    {"16 State\nwages", "Box 16, state wages, tips, etc."},
    {"17 State\ntax", "Box 17, state income tax"},
    {"Problems", "What the SSA would reject the W-2 for, to be mended on the employee screen"},
};
// With 13 columns this is 12. The name and SSN take columns 0 and 1 and the ten figures columns 2
// to 11, so a figure column added to kColumns needs its text at the same place in both figuresOf
// and totalsOf.
constexpr int kProblemsColumn = static_cast<int>(std::size(kColumns)) - 1;

// Box 12's entries in one cell, as "D 650.00  TT 40.00"; empty when none.
QString box12Cell(const std::vector<Box12Entry>& entries) {
    QStringList parts;
    for (const Box12Entry& entry : entries)
        parts << entry.code + u' ' + FormatAmount(entry.amount);
    return parts.join(QStringLiteral("  "));
}

// A row's figures, in the order of the columns from box 1 on; an empty
// text leaves the cell empty.
QStringList figuresOf(const W2Statement& w) {
    const auto money = [](const Exact& v) { return FormatAmount(v); };
    const auto ifNotZero = [&](const Exact& v) { return v.isZero() ? QString() : money(v); };
    // An employee without Social Security and Medicare gets empty cells for boxes 3 to 6, not
    // zeros, so a box that does not apply reads differently from one that came to nothing. The
    // state boxes follow hasStateLine in the same way.
    const bool ss = w.hasSocialSecurityAndMedicare;
    return {money(w.box1),
            money(w.box2),
            ss ? money(w.box3) : QString(),
            ss ? money(w.box4) : QString(),
            ss ? money(w.box5) : QString(),
            ss ? money(w.box6) : QString(),
            box12Cell(Box12Entries(w)),
            ifNotZero(w.box14Housing),
            w.hasStateLine ? money(w.box16) : QString(),
            w.hasStateLine ? money(w.box17) : QString()};
}

QStringList totalsOf(const WageStatements& s) {
    const W3Totals& t = s.totals;
    // Housing is added up from the statements, while the other totals come ready from s.totals.
    // Apart from box 12, which is empty without entries, the totals row shows an amount for each
    // figure, zeros too.
    Exact housing;
    for (const W2Statement& w : s.employees)
        housing += w.box14Housing;
    return {FormatAmount(t.box1),       FormatAmount(t.box2),  FormatAmount(t.box3),
            FormatAmount(t.box4),       FormatAmount(t.box5),  FormatAmount(t.box6),
            box12Cell(Box12Entries(t)), FormatAmount(housing), FormatAmount(t.box16),
            FormatAmount(t.box17)};
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    // These flags replace the item's defaults, and leaving out ItemIsEditable makes the cell
    // read-only while its row can still be selected.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Puts a new item in each cell. setItem deletes the one that stood there, so an icon, tooltip or
// bold font from an earlier round goes with it. The row must already exist, and figures must hold
// ten texts, or showStatements would later meet a cell with no item.
void fillRow(QTableWidget* table, int row, const QString& name, const QString& ssn,
             const QStringList& figures, const QString& problems) {
    table->setItem(row, 0, cell(name));
    table->setItem(row, 1, cell(ssn));
    for (int i = 0; i < figures.size(); ++i)
        table->setItem(row, 2 + i, cell(figures[i], Qt::AlignRight));
    table->setItem(row, kProblemsColumn, cell(problems));
}

// Suggests a path for the save dialog; filePath joins folder and name without looking whether such
// a file exists.
QString documents(const QString& name) {
    return QDir(RecordFolder::documentsFolder()).filePath(name);
}

} // namespace

// Leaves the lists empty: OpenW2Window calls makeStatements once the window is up. The parameter
// is moved into sources_ first, so the body reads the year from the member.
FrmW2::FrmW2(ScreenContext& context, ReportDialogs& dialogs, W2Sources sources, QWidget* over)
    : QWidget(over), context_(context), dialogs_(dialogs), sources_(std::move(sources)) {
    SetUpFixedWindow(this, QStringLiteral("W-2 %1").arg(sources_.year), kWidth, kHeight,
                     kWindowFont);
    // CustomizeWindowHint drops the default title bar buttons, so only the hints named here apply.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    BuildControls(this, kControls);

    table_ = new QTableWidget(0, static_cast<int>(std::size(kColumns)), this);
    // kFocusOrder refers to this table and the problem list by these names, so both are made and
    // named before SetFocusOrder runs.
    table_->setObjectName(QStringLiteral("LstW2"));
    table_->setAccessibleName(QStringLiteral("W-2 figures"));
    // The table ends at 480 + 4560 = 5040, above Label2 at 5160. The problem list ends at 6900,
    // the progress bar runs from 6990 to 7170 and the buttons start at 7200, so a taller table
    // means moving what stands below it.
    table_->setGeometry(TwipsToPixels(240), TwipsToPixels(480), TwipsToPixels(13920),
                        TwipsToPixels(4560));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control instead of going from cell to cell.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    // Smaller than the window's type, so that every box's column shows.
    QFont figures = table_->font();
    figures.setPointSizeF(10);
    table_->setFont(figures);
    table_->horizontalHeader()->setFont(figures);
    // Set before any row exists, so the rows added later take this height from the smaller type.
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(figures).height() + 6);
    for (int c = 0; c < table_->columnCount(); ++c) {
        auto* heading = new QTableWidgetItem(QString::fromLatin1(kColumns[c].heading));
        heading->setToolTip(QString::fromLatin1(kColumns[c].toolTip));
        table_->setHorizontalHeaderItem(c, heading);
    }

    problems_ = new QListWidget(this);
    problems_->setObjectName(QStringLiteral("LstProblems"));
    problems_->setAccessibleName(QStringLiteral("Problems"));
    problems_->setWordWrap(true);
    problems_->setGeometry(TwipsToPixels(240), TwipsToPixels(5520), TwipsToPixels(13920),
                           TwipsToPixels(1380));

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("PrgW2"));
    progress_->setGeometry(TwipsToPixels(240), TwipsToPixels(6990), TwipsToPixels(13920),
                           TwipsToPixels(180));
    progress_->setTextVisible(false);
    progress_->hide();
    FitOnScreen(this);
    SetFocusOrder(this, kFocusOrder);

    const auto button = [this](const char* name) {
        return findChild<QPushButton*>(QString::fromLatin1(name));
    };
    connect(button("CmdPrintCopies"), &QPushButton::clicked, this, &FrmW2::printCopies);
    connect(button("CmdPreview"), &QPushButton::clicked, this, &FrmW2::preview);
    connect(button("CmdSavePdf"), &QPushButton::clicked, this, &FrmW2::savePdf);
    connect(button("CmdSaveEfw2"), &QPushButton::clicked, this, &FrmW2::saveWageFile);
    connect(button("CmdEmployer"), &QPushButton::clicked, this, [this] {
        // What the employer file holds is in boxes b, c and 15 and among the
        // problems: the statements are made again once it is saved.
        connect(OpenEmployerDialog(context_, this), &FrmEmployer::saved, this,
                &FrmW2::makeStatements);
    });
    connect(button("CmdClose"), &QPushButton::clicked, this, &FrmW2::unload);
    // A plain QWidget does not close on Escape as a QDialog does, so the key gets a shortcut of
    // its own.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &FrmW2::unload);
    OpenGuideOnF1(this, context_, "w2");
    CenterOnScreen(this);
    table_->setFocus();
}

void FrmW2::closeEvent(QCloseEvent* event) {
    // The event is refused because unload does the closing itself, by hiding the window and
    // scheduling its deletion.
    event->ignore();
    unload();
}

// Loads the employer file anew each time, so the figures follow what the Employer dialog has just
// saved. The unreadable folders are added before showStatements, which draws what statements_
// holds at that moment.
void FrmW2::makeStatements() {
    DelayedProgress shown(progress_, progressDelay_);
    statements_ =
        BuildWageStatements(sources_.files, sources_.year, sources_.rates, LoadEmployerFile(),
                            EmployerFilePath(), context_.today(), shown.callback());
    AddUnreadableFolders(statements_, sources_.unreadable);
    showStatements();
}

void FrmW2::showStatements() {
    const WageStatements& s = statements_;
    const int rows = static_cast<int>(s.employees.size());
    // One row more than there are employees: with 3 of them the rows are 0 to 2 and the totals
    // stand in row 3. With none, the totals are row 0 and stand alone.
    table_->setRowCount(rows + 1);
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (int r = 0; r < rows; ++r) {
        const W2Statement& w = s.employees[r];
        fillRow(table_, r, w.employee.simplified(), w.socialSecurityNumber.trimmed(), figuresOf(w),
                w.problems.join(QStringLiteral("; ")));
        if (!w.problems.isEmpty()) {
            // The name carries the icon, and each cell of the row shows the problems as a tooltip,
            // one to a line, because the Problems cell runs them together and may be too narrow.
            table_->item(r, 0)->setIcon(warning);
            for (int c = 0; c < table_->columnCount(); ++c)
                table_->item(r, c)->setToolTip(w.problems.join(u'\n'));
        }
    }
    fillRow(table_, rows, QStringLiteral("Totals, %1 W-2%2").arg(rows).arg(rows == 1 ? "" : "s"),
            QString(), totalsOf(s), QString());
    QFont bold = table_->font();
    bold.setBold(true);
    for (int c = 0; c < table_->columnCount(); ++c)
        table_->item(rows, c)->setFont(bold);
    // The columns are fitted to their texts, and the Problems column is then stretched over the
    // width that is left.
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setSectionResizeMode(kProblemsColumn, QHeaderView::Stretch);

    findChild<QLabel*>(QStringLiteral("Label1"))
        ->setText(QStringLiteral("Tax year %1: the W-2 of each employee of the records, and the "
                                 "W-3 totals")
                      .arg(s.year));
    // saveWageFile asks for the same list, so the label and the button agree for as long as
    // statements_ is unchanged.
    const QStringList lines = s.problemLines();
    findChild<QLabel*>(QStringLiteral("Label2"))
        ->setText(lines.isEmpty()
                      ? QStringLiteral("No problem stands: the wage file can be saved and the "
                                       "copies are final.")
                      : QStringLiteral("%1 problem%2: no wage file is saved, and the copies are "
                                       "marked Draft, until they are mended.")
                            .arg(lines.size())
                            .arg(lines.size() == 1 ? "" : "s"));
    // Cleared first, since this runs again after each remake. Problems get the warning icon and
    // are counted in Label2; the notes follow without an icon and outside that count.
    problems_->clear();
    for (const QString& line : lines)
        new QListWidgetItem(warning, line, problems_);
    for (const QString& note : s.notes)
        problems_->addItem(QStringLiteral("Note: ") + note);
}

// Problems do not stop the printing. A job that cannot be built comes back as an error text, which
// is shown, and nothing is sent to the printer.
void FrmW2::printCopies() {
    DelayedProgress shown(progress_, progressDelay_);
    const auto job = W2CopiesPrintJob(statements_, shown.callback());
    if (!job) {
        context_.messages.inform(job.error());
        return;
    }
    PrintAndTell(context_, *job);
}

// The copies' pages in the print preview; its Save PDF . . . (when no
// printer is set up) is the window's own. The window stays open.
void FrmW2::preview() {
    DelayedProgress shown(progress_, progressDelay_);
    const auto job = W2CopiesPrintJob(statements_, shown.callback());
    if (!job) {
        context_.messages.inform(job.error());
        return;
    }
    // The argument is ignored because savePdfOf asks for the path itself; its result goes back to
    // the preview.
    PreviewAndTell(context_, *job, this, [this, &job](const QString&) { return savePdfOf(*job); });
}

void FrmW2::savePdf() {
    DelayedProgress shown(progress_, progressDelay_);
    const auto job = W2CopiesPrintJob(statements_, shown.callback());
    if (!job) {
        context_.messages.inform(job.error());
        return;
    }
    savePdfOf(*job);
}

// Serves both the button and the preview. An empty path means no file was chosen and a refused one
// has already been explained, so both return false without a further message. A failed run shows
// its own error and returns false too.
bool FrmW2::savePdfOf(const PrintJob& job) {
    const QString path = dialogs_.chooseSaveFile(QStringLiteral("Save the W-2 copies as PDF -"),
                                                 QStringLiteral("PDF files (*.pdf)"),
                                                 documents(job.title + QStringLiteral(".pdf")));
    if (path.isEmpty() || refused(path, QStringLiteral("PDF")))
        return false;
    const auto printed = context_.printer.run(PdfPrintTarget(path), job.jobName(), job.printout);
    context_.messages.inform(
        printed ? QStringLiteral("The copies were saved as %1.").arg(DisplayName(path))
                : printed.error());
    return printed.has_value();
}

void FrmW2::saveWageFile() {
    // Tested before the file dialog, so that nobody picks a name for a file that will not be
    // written. It judges the statements as last made: a record mended since then counts only after
    // makeStatements has run again.
    if (const QStringList lines = statements_.problemLines(); !lines.isEmpty()) {
        context_.messages.inform(
            QStringLiteral("The SSA would reject the wage file, so it is not saved: mend the %1 "
                           "problem%2 the window lists (on the employee screen, or with "
                           "Employer . . .).")
                .arg(lines.size())
                .arg(lines.size() == 1 ? "" : "s"));
        return;
    }
    const QString path = dialogs_.chooseSaveFile(
        QStringLiteral("Save the SSA's wage file -"), QStringLiteral("Text files (*.txt)"),
        documents(QStringLiteral("EFW2 %1.txt").arg(statements_.year)));
    if (path.isEmpty() || refused(path, QStringLiteral("wage file")))
        return;
    // A failure brings a list of lines, joined here into one message.
    const auto written = WriteEfw2File(statements_, path);
    context_.messages.inform(written ? QStringLiteral("The wage file was saved as %1. Test it "
                                                      "with AccuWage in Business Services "
                                                      "Online before you upload it.")
                                           .arg(DisplayName(path))
                                     : written.error().join(u'\n'));
}

// Checks the path against each record and then the employer file. Once why is set the remaining
// checks are skipped, so the user gets one message at most. The text in what names the output
// within it, such as PDF or wage file.
bool FrmW2::refused(const QString& path, const QString& what) {
    std::optional<QString> why;
    for (const QString& record : sources_.files)
        if (!why)
            why = OutputOverRecord(record, path, what);
    if (!why && IsSameFileOnDisk(path, EmployerFilePath()))
        why = QStringLiteral("%1 is the employer file; name another file for the %2.")
                  .arg(DisplayName(path), what);
    if (why)
        context_.messages.inform(*why);
    return why.has_value();
}

// The window underneath is activated before this one hides, so that it takes over the focus.
// deleteLater waits for the event loop, because unload runs inside a signal or close event of the
// object being deleted.
void FrmW2::unload() {
    if (QWidget* under = parentWidget())
        under->activateWindow();
    hide();
    deleteLater();
}

FrmW2* OpenW2Window(ScreenContext& context, ReportDialogs& dialogs, W2Sources sources,
                    QWidget* over) {
    // Shown before makeStatements, since the progress bar inside it could not be seen otherwise.
    // The window has over as its parent and deletes itself on closing, so the returned pointer
    // must not be used after that.
    auto* window = new FrmW2(context, dialogs, std::move(sources), over);
    window->show();
    window->activateWindow();
    window->makeStatements();
    return window;
}
