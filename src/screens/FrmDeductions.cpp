/*
 * Builds a window-modal dialog of label and kind rows, merged from the employer file and the
 * labels found in records, and writes them back to that file. The constructor lays out the fixed
 * controls, fills the grid through addRow and gathers what went wrong while loading into one
 * message. Row widgets are found again by numbered object names, so labels() reads the grid itself
 * and no second list has to be kept in step. Saving checks, writes, refreshes the shared context,
 * signals and closes, in that order, and stops at the first failure.
 */
#include "screens/FrmDeductions.h"

#include "calc/EmployerReport.h"
#include "calc/PreTaxDeductions.h"
#include "records/FileIO.h"
#include "screens/ControlTable.h"
#include "screens/ScreenContext.h"
#include "screens/UserGuide.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>

namespace {

using enum ControlKind;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr FontSpec kWindowFont = {"Arial", 12, false};
constexpr int kWidth = 9015;
constexpr int kListTop = 1140, kListHeight = 3600;
// The buttons hang off the list's height: 1140 + 3600 + 240 puts them at 4980, and the window ends
// at 4980 + 555 + 240 = 5775 twips, or 385 pixels.
constexpr int kButtonsTop = kListTop + kListHeight + 240;
constexpr int kHeight = kButtonsTop + 555 + 240;
constexpr int kLabelWidth = 2895;

// clang-format off
constexpr ControlSpec kControls[] = {
    {"Label1",      Label,  "Which withholdings are taken before tax, for every employee, by the label typed beside them on the stubs.", 240, 120, 8535, 660, {}, kLeft},
    {"Label2",      Label,  "Label on the stubs", 240, 840, kLabelWidth, 300, {}, kLeft},
    {"Label3",      Label,  "Taken",             3255, 840, 2000, 300, {}, kLeft},
    {"CmdAddLabel", Button, "Add Label",          240, kButtonsTop, 1695, 555, {}, kLeft, "A label that no stub of the records holds yet, such as a plan that starts next month"},
    {"CmdSave",     Button, "Save",              5280, kButtonsTop, 1695, 555},
    {"CmdCancel",   Button, "Cancel",            7080, kButtonsTop, 1695, 555},
};
// clang-format on

QString rowName(const char* prefix, int row) {
    // Row 2 of "CboKind" is named "CboKind(2)"; addRow, addLabel and labels() must all build names
    // here to find the same widgets.
    return QStringLiteral("%1(%2)").arg(QLatin1String(prefix)).arg(row);
}

// The labels the records hold and those the file names, each once; the
// file's spelling is the one shown. Sorted without regard to letter case.
std::vector<DeductionLabel> listedLabels(const QStringList& found, const DeductionKinds& kinds) {
    // The file's rows go in first, so a found label that matches one is dropped and the file's
    // kind stands. The search covers rows added by the loop too, so a label found twice is listed
    // once, as AfterTax.
    std::vector<DeductionLabel> rows = kinds.labels;
    for (const QString& label : found)
        if (std::none_of(rows.begin(), rows.end(), [&](const DeductionLabel& r) {
                return SameDeductionLabel(r.label, label);
            }))
            rows.push_back({label, DeductionKind::AfterTax});
    // Stable, so labels equal but for case keep their order, the file's before the records'.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const DeductionLabel& a, const DeductionLabel& b) {
                         return a.label.compare(b.label, Qt::CaseInsensitive) < 0;
                     });
    return rows;
}

} // namespace

FrmDeductions::FrmDeductions(ScreenContext& context, QWidget* over, const QStringList& records,
                             QString path)
    : QWidget(over), context_(context), path_(std::move(path)) {
    SetUpFixedWindow(this, QStringLiteral("Deductions"), kWidth, kHeight, kWindowFont);
    // Replaces the Qt::Window type that SetUpFixedWindow sets by default, keeping its hints.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    // Closing deletes the dialog, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildControls(this, kControls);
    findChild<QLabel*>(QStringLiteral("Label1"))->setWordWrap(true);

    auto* scroll = scroll_ = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrLabels"));
    scroll->setGeometry(TwipsToPixels(240), TwipsToPixels(kListTop), TwipsToPixels(8535),
                        TwipsToPixels(kListHeight));
    // The rows widget follows the width of the view, which matters as there is no horizontal
    // scroll bar to reach anything beyond it.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("PicLabels"));
    auto* grid = new QGridLayout(rows);
    grid->setColumnStretch(1, 1);
    // Keeps a few rows together at the top instead of spread over the list's height.
    grid->setAlignment(Qt::AlignTop);
    scroll->setWidget(rows);
    rows_ = rows;

    const auto button = [this](const char* name) {
        return findChild<QPushButton*>(QString::fromLatin1(name));
    };
    connect(button("CmdAddLabel"), &QPushButton::clicked, this, &FrmDeductions::addLabel);
    connect(button("CmdSave"), &QPushButton::clicked, this, &FrmDeductions::save);
    connect(button("CmdCancel"), &QPushButton::clicked, this, &FrmDeductions::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &FrmDeductions::close);
    OpenGuideOnF1(this, context_, "deductions");

    QStringList problems;
    // A failed load does not stop the dialog: the error is told and the found labels are listed
    // against empty kinds, each as AfterTax.
    const auto kinds = LoadDeductionKinds(path_);
    if (!kinds)
        problems << kinds.error();
    else if (!kinds->problems.isEmpty())
        problems << QStringLiteral("%1: %2 Choose each kind here and Save.")
                        .arg(DisplayName(path_), kinds->problems.join(u' '));
    QStringList unreadable;
    // Both calls add to the same list, so it names records that failed at either step.
    const QStringList found =
        DeductionLabelsOfRecords(RecordFilesFor(records, &unreadable), &unreadable);
    if (!unreadable.isEmpty())
        problems << QStringLiteral("The labels of these records are not listed: %1")
                        .arg(unreadable.join(u' '));
    for (const DeductionLabel& row : listedLabels(found, kinds ? *kinds : DeductionKinds()))
        addRow(row.label, row.kind);
    // With nothing to list, a blank row is opened for typing. Otherwise at least one row was
    // added, so row 0 exists to take the focus.
    if (found.isEmpty() && (!kinds || kinds->labels.empty()))
        addLabel();
    else
        rows_->findChild<QComboBox*>(rowName("CboKind", 0))->setFocus();

    // Fitting comes after the rows are built and may change the window's size, so centring has to
    // follow it.
    FitOnScreen(this);
    CenterOnScreen(this);
    if (!problems.isEmpty())
        context_.messages.inform(problems.join(QStringLiteral("\n\n")));
}

// One row: the label (typed only on an added row) and its kind.
void FrmDeductions::addRow(const QString& label, DeductionKind kind) {
    auto* grid = static_cast<QGridLayout*>(rows_->layout());
    // The number serves as both grid row and name suffix; rows are never removed, so it stays
    // unique.
    const int row = rowCount_++;
    auto* text = new QLineEdit(label, rows_);
    text->setObjectName(rowName("TxtLabel", row));
    text->setAccessibleName(QStringLiteral("Label"));
    // A label of the stubs reads as text; an added one is a box to type in.
    text->setReadOnly(!label.isEmpty());
    text->setFrame(label.isEmpty());
    if (!label.isEmpty())
        text->setFocusPolicy(Qt::NoFocus); // Tab goes from choice to choice

    text->setMinimumWidth(TwipsToPixels(kLabelWidth - 150));
    text->setToolTip(label.isEmpty() ? QStringLiteral("The label as the stubs will hold it")
                                     : QStringLiteral("As the stubs hold it"));
    auto* choice = new QComboBox(rows_);
    choice->setObjectName(rowName("CboKind", row));
    choice->setAccessibleName(label.isEmpty() ? QStringLiteral("Taken")
                                              : QStringLiteral("%1 taken").arg(label));
    // The width comes from the 20 characters set below, not from the longest caption.
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice->setMinimumContentsLength(20);
    for (const DeductionKindName& k : kDeductionKinds)
        choice->addItem(QString::fromLatin1(k.caption), static_cast<int>(k.kind));
    // The kind travels as item data, so the order of the captions does not matter to labels().
    choice->setCurrentIndex(choice->findData(static_cast<int>(kind)));
    grid->addWidget(text, row, 0);
    grid->addWidget(choice, row, 1);
    // Shown now, not when the layout gets to it, so that it can take the focus.
    text->show();
    choice->show();
}

void FrmDeductions::addLabel() {
    addRow(QString(), DeductionKind::AfterTax);
    // addRow has already raised rowCount_: after a fourth row it is 4 and the new box is row 3.
    auto* text = rows_->findChild<QLineEdit*>(rowName("TxtLabel", rowCount_ - 1));
    text->setFocus();
    scroll_->ensureWidgetVisible(text);
}

std::vector<DeductionLabel> FrmDeductions::labels() const {
    std::vector<DeductionLabel> labels;
    for (int row = 0; row < rowCount_; ++row) {
        const auto* text = rows_->findChild<QLineEdit*>(rowName("TxtLabel", row));
        const auto* choice = rows_->findChild<QComboBox*>(rowName("CboKind", row));
        if (!text || !choice)
            continue;
        // A row left blank is returned with an empty label, not skipped; judging it is left to
        // DeductionLabelsProblem.
        labels.push_back(
            {text->text().trimmed(), static_cast<DeductionKind>(choice->currentData().toInt())});
    }
    return labels;
}

void FrmDeductions::save() {
    const std::vector<DeductionLabel> rows = labels();
    // Either failure returns with the dialog still open and the typed rows intact, so the user can
    // mend them and save again.
    if (const auto problem = DeductionLabelsProblem(rows)) {
        context_.messages.inform(*problem);
        return;
    }
    if (const auto written = SaveDeductionKinds(rows, path_); !written) {
        context_.messages.inform(written.error());
        return;
    }
    // Calculate takes the new kinds from now on, as the file now holds them.
    context_.deductions = ReadDeductionKinds(SerializeDeductionKinds(rows));
    // By now the file and context_.deductions both hold the new kinds, so a connected slot can
    // read either.
    emit saved();
    close();
}

// Hides QWidget::close, which is not virtual: Cancel, Escape and save() come through here and hand
// activation back to the window underneath first.
void FrmDeductions::close() {
    if (QWidget* under = parentWidget())
        under->activateWindow();
    QWidget::close();
}

FrmDeductions* OpenDeductionsDialog(ScreenContext& context, QWidget* over,
                                    const QStringList& recordNames) {
    // show() does not wait for an answer, so the caller gets the dialog while it is open and can
    // connect to saved().
    auto* dialog = new FrmDeductions(context, over, recordNames);
    dialog->show();
    dialog->activateWindow();
    return dialog;
}
