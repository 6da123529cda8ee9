/*
 * Edits the employer's details in a window-modal dialog whose rows, checks and reading back all
 * run over kEmployerKeys, with kRows giving the control name and tool tip at the same index. The
 * kind of employer is the exception: it is a combo box, so the searches for a QLineEdit return
 * null at its row and kind_ is handled apart. The constructor builds the controls and then loads
 * the file into them. Leaving a text box tidies and checks it, and save checks the values again
 * before it writes the file.
 */
#include "screens/FrmEmployer.h"

#include "screens/BoxEvents.h"
#include "screens/ControlTable.h"
#include "screens/ScreenContext.h"
#include "screens/UserGuide.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace {

using enum ControlKind;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr FontSpec kWindowFont = {"Arial", 12, false};
constexpr int kRowTop = 240;
constexpr int kRowStep = 570;
constexpr int kLabelLeft = 240, kLabelWidth = 2655;
// Positions are in twips, which TwipsToPixels converts. A step of 570 less a box height of 450
// leaves a gap of 120 between rows.
constexpr int kBoxLeft = 3000, kBoxWidth = 5055, kBoxHeight = 450;

// Rows in the order of kEmployerKeys: each key's box, its tool tip.
struct BoxRow {
    const char* name;
    const char* toolTip;
};
constexpr BoxRow kRows[] = {
    {"TxtEIN", "The employer identification number, nine digits, as 12-3456789"},
    {"TxtName", "The employer's name as the IRS has it"},
    {"TxtAddress", "The street address or PO box"},
    {"TxtCity", ""},
    {"TxtState", "The two-letter postal code, as IL"},
    {"TxtZIP", "Five digits, or five and four with a hyphen"},
    {"TxtStateID", "The state's employer number for box 15 of the W-2 (may be empty)"},
    {"CboKindOfEmployer", "The kind of employer the SSA's file names; a church is T"},
    {"TxtContactName", "The person the SSA writes to about the wage file"},
    {"TxtContactPhone", "Digits only"},
    {"TxtContactEmail", "As name@example.org"},
    {"TxtBSOUserID", "The eight-character user ID of the person who uploads the file to the "
                     "SSA's Business Services Online"},
};
// This compares only the counts: a row out of order still compiles and would put its name and tool
// tip on another key's box.
static_assert(std::size(kRows) == std::tuple_size_v<decltype(kEmployerKeys)>);

// Twelve rows give 240 + 12 * 570 + 120 = 7200. The 12 is written out, so it has to change
// together with kRows.
constexpr int kButtonsTop = kRowTop + 12 * kRowStep + 120;

// clang-format off
constexpr ControlSpec kButtons[] = {
    {"CmdSave",   Button, "Save",   4560, kButtonsTop, 1695, 555},
    {"CmdCancel", Button, "Cancel", 6360, kButtonsTop, 1695, 555},
};
// clang-format on

constexpr int kWidth = 8295;
constexpr int kHeight = kButtonsTop + 555 + 240;

bool isKind(const EmployerKey& key) {
    return key.member == &EmployerDetails::KindOfEmployer;
}

// The label and the box of each key, from the table of keys.
void buildRows(QWidget* window) {
    for (std::size_t i = 0; i < kEmployerKeys.size(); ++i) {
        const EmployerKey& key = kEmployerKeys[i];
        const int top = kRowTop + static_cast<int>(i) * kRowStep;
        // The spec below points into this byte array, so the array must stay alive until
        // BuildControls returns.
        const QByteArray label = QByteArray("Label") + QByteArray::number(int(i) + 1);
        const ControlSpec row[] = {
            {label.constData(),
             Label,
             key.caption,
             kLabelLeft,
             top,
             kLabelWidth,
             kBoxHeight,
             {},
             kLeft},
            {kRows[i].name,
             TextBox,
             "",
             kBoxLeft,
             top,
             kBoxWidth,
             kBoxHeight,
             {},
             kLeft,
             kRows[i].toolTip,
             nullptr,
             key.caption},
        };
        // For the kind of employer only the first spec, the label, is built; buildKindChoice puts
        // the combo box in the free place.
        BuildControls(window, isKind(key) ? std::span(row, 1) : std::span(row));
    }
}

QComboBox* buildKindChoice(QWidget* window) {
    // The kind key must be in the table, as find_if would otherwise yield an index past the end of
    // kRows. At index 7 the box's top is 240 + 7 * 570 = 4230.
    const int row = static_cast<int>(
        std::find_if(kEmployerKeys.begin(), kEmployerKeys.end(), isKind) - kEmployerKeys.begin());
    auto* kind = new QComboBox(window);
    kind->setObjectName(QString::fromLatin1(kRows[row].name));
    kind->setAccessibleName(QStringLiteral("Kind of employer"));
    kind->setToolTip(QString::fromLatin1(kRows[row].toolTip));
    kind->setGeometry(TwipsToPixels(kBoxLeft), TwipsToPixels(kRowTop + row * kRowStep),
                      TwipsToPixels(kBoxWidth), TwipsToPixels(kBoxHeight));
    kind->addItem(QString(), QString());
    for (const EmployerKind& k : kEmployerKinds)
        kind->addItem(QStringLiteral("%1  %2").arg(QLatin1String(k.code), QLatin1String(k.meaning)),
                      QString::fromLatin1(k.code));
    return kind;
}

} // namespace

FrmEmployer::FrmEmployer(ScreenContext& context, QWidget* over, QString path)
    : QWidget(over), context_(context), path_(std::move(path)) {
    SetUpFixedWindow(this, QStringLiteral("Employer"), kWidth, kHeight, kWindowFont);
    // Qt::Dialog makes this a window of its own although it has a parent; CustomizeWindowHint
    // drops the default decorations, leaving the title and close button named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    buildRows(this);
    kind_ = buildKindChoice(this);
    BuildControls(this, kButtons);
    FitOnScreen(this);
    QList<const char*> order;
    for (const BoxRow& r : kRows)
        order << r.name;
    order << "CmdSave"
          << "CmdCancel";
    SetFocusOrder(this, std::span(order.constData(), order.size()));

    for (std::size_t i = 0; i < kEmployerKeys.size(); ++i) {
        auto* box = findChild<QLineEdit*>(QString::fromLatin1(kRows[i].name));
        if (!box)
            continue;
        const EmployerKey& key = kEmployerKeys[i];
        SelectAllOnClickIn(box);
        // The captured reference is to the element of kEmployerKeys, not to the loop's local name,
        // so it stays valid after the loop.
        OnFocusOut(box, [this, &key, box] { checkBox(key, box); });
    }
    connect(findChild<QPushButton*>(QStringLiteral("CmdSave")), &QPushButton::clicked, this,
            &FrmEmployer::save);
    connect(findChild<QPushButton*>(QStringLiteral("CmdCancel")), &QPushButton::clicked, this,
            &FrmEmployer::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &FrmEmployer::close);
    OpenGuideOnF1(this, context_, "employer");

    // Three results are possible: an error is shown, details fill the boxes, and an empty value
    // without an error leaves them as built.
    const auto loaded = LoadEmployerFile(path_);
    if (!loaded)
        context_.messages.inform(loaded.error());
    else if (*loaded)
        fill(**loaded);
    CenterOnScreen(this);
}

void FrmEmployer::fill(const EmployerDetails& details) {
    for (std::size_t i = 0; i < kEmployerKeys.size(); ++i)
        if (auto* box = findChild<QLineEdit*>(QString::fromLatin1(kRows[i].name)))
            box->setText(details.*kEmployerKeys[i].member);
    // The stored code is trimmed and upper-cased first, so " t " is looked up as T. findData gives
    // -1 for a code not in the list, which max turns into 0, the blank entry.
    const int kind = kind_->findData(details.KindOfEmployer.trimmed().toUpper());
    kind_->setCurrentIndex(std::max(kind, 0));
}

EmployerDetails FrmEmployer::details() const {
    EmployerDetails d;
    // Values are tidied here too, so the result does not depend on a box having lost the focus.
    for (std::size_t i = 0; i < kEmployerKeys.size(); ++i)
        if (auto* box = findChild<QLineEdit*>(QString::fromLatin1(kRows[i].name)))
            d.*kEmployerKeys[i].member = TidyEmployerValue(kEmployerKeys[i], box->text());
    d.KindOfEmployer = kind_->currentData().toString();
    return d;
}

void FrmEmployer::checkBox(const EmployerKey& key, QLineEdit* box) {
    const QString tidy = TidyEmployerValue(key, box->text());
    // setText moves the cursor and clears the undo history, so it is skipped when tidying changed
    // nothing.
    if (tidy != box->text())
        box->setText(tidy);
    const auto problem = EmployerValueProblem(key, tidy);
    if (!problem)
        return;
    shownProblem_ = box;
    {
        const ClickAfterMessage click;
        context_.messages.inform(*problem);
    }
    // The click the message interrupted runs first (its timer is older).
    QTimer::singleShot(0, this, [this] { shownProblem_ = nullptr; });
}

void FrmEmployer::save() {
    const EmployerDetails d = details();
    for (std::size_t i = 0; i < kEmployerKeys.size(); ++i) {
        const auto problem = EmployerValueProblem(kEmployerKeys[i], d.*kEmployerKeys[i].member);
        if (!problem)
            continue;
        auto* box = findChild<QLineEdit*>(QString::fromLatin1(kRows[i].name));
        // The loss of focus that came with this click has just said it.
        if (box != shownProblem_)
            context_.messages.inform(*problem);
        shownProblem_ = nullptr;
        if (box)
            box->setFocus();
        return;
    }
    if (const auto written = SaveEmployerFile(d, path_); !written) {
        context_.messages.inform(written.error());
        return;
    }
    // Emitted before close, because WA_DeleteOnClose has the dialog deleted once it is closed.
    emit saved();
    close();
}

// Hides QWidget::close, which is not virtual, so Save, Cancel and Escape first activate the window
// underneath.
void FrmEmployer::close() {
    if (QWidget* under = parentWidget())
        under->activateWindow();
    QWidget::close();
}

// The dialog deletes itself on closing, so the returned pointer is good only until then.
FrmEmployer* OpenEmployerDialog(ScreenContext& context, QWidget* over) {
    auto* dialog = new FrmEmployer(context, over);
    dialog->show();
    dialog->activateWindow();
    return dialog;
}
