/*
 * Edits the W-4 held in a stub's entries and shows the withholding it would give before anything
 * is stored. The constructor builds the controls, loads the stored W-4 and only then connects the
 * signals. After that a change in the window runs refreshWorksheet, which reads the boxes through
 * w4OfEntries and shows either the figures or the reason there are none. The chosen form decides
 * the list of statuses, which boxes can be edited and which are read. The stub's entries are
 * written in accept alone, so Cancel leaves them as they were.
 */
#include "screens/FrmW4.h"

#include "calc/FederalWithholding.h"
#include "records/StubFields.h"
#include "records/TextForms.h"
#include "screens/ControlTable.h"
#include "screens/ScreenContext.h"
#include "screens/UserGuide.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <span>

namespace {

constexpr FontSpec kArial10{"Arial", 10};
constexpr Qt::Alignment kLabel = Qt::AlignLeft | Qt::AlignVCenter;

// This helper and the three after it fill ControlSpec by position, so a change in the order of its
// fields must be followed in each of them.
ControlSpec Label(const char* name, const char* caption, int l, int t, int w, int h) {
    return {name, ControlKind::Label, caption, l, t, w, h, {}, kLabel};
}
// The visible caption is a separate Label in kControls, so the box is given its words again
// through labelCaption.
ControlSpec Box(const char* name, int l, int t, const char* labelCaption) {
    return {name,
            ControlKind::TextBox,
            "",
            l,
            t,
            1800,
            360,
            {},
            Qt::AlignRight | Qt::AlignVCenter,
            nullptr,
            nullptr,
            labelCaption};
}
ControlSpec Check(const char* name, const char* caption, int l, int t, int w) {
    return {name, ControlKind::CheckBox, caption, l, t, w, 360};
}
// The last value ties the button to FraForm. The three tops of 330, 630 and 930 with a height of
// 300 end at 1230, just inside the frame's height of 1260; a fourth choice needs a taller frame.
ControlSpec Option(const char* name, const char* caption, int t) {
    return {name,     ControlKind::OptionButton, caption, 120, t, 4800, 300, {}, kLabel, nullptr,
            "FraForm"};
}

// The captions of the amount boxes are those of the W-4's own steps.
const ControlSpec kControls[] = {
    {"FraForm", ControlKind::Frame, "Form W-4 on file", 240, 120, 5160, 1260},
    Option("OptNoW4", "None: the federal tax is typed", 330),
    Option("OptW4From2020", "2020 or later", 630),
    Option("OptW4Before2020", "2019 or earlier", 930),
    Label("LblStatus", "Filing status", 240, 1500, 1500, 360),
    Check("ChkStep2", "Step 2 box checked (multiple jobs, or spouse works)", 240, 1920, 5160),
    Label("LblStep3", "Step 3: credits", 240, 2340, 3240, 360),
    Box("TxtStep3", 3600, 2340, "Step 3: credits"),
    Label("LblStep4a", "Step 4(a): other income", 240, 2760, 3240, 360),
    Box("TxtStep4a", 3600, 2760, "Step 4(a): other income"),
    Label("LblStep4b", "Step 4(b): deductions", 240, 3180, 3240, 360),
    Box("TxtStep4b", 3600, 3180, "Step 4(b): deductions"),
    Label("LblAllowances", "Allowances claimed (line 5)", 240, 3600, 3240, 360),
    Box("TxtAllowances", 3600, 3600, "Allowances claimed (line 5)"),
    Label("LblExtra", "Step 4(c): extra withholding", 240, 4020, 3240, 360),
    Box("TxtExtra", 3600, 4020, "Extra withholding each pay period"),
    Check("ChkExempt", "Exempt: nothing is withheld", 240, 4440, 5160),
    Label("LblPeriods", "Pay frequency", 240, 4860, 1500, 360),
    Check("ChkFigure", "Figure the federal tax from this W-4", 240, 5340, 5160),
    {"LblProblem", ControlKind::Label, "", 240, 5820, 5160, 1680, {}, Qt::AlignLeft | Qt::AlignTop},
    {"LblWorksheet", ControlKind::Label, "", 5640, 120, 6720, 360, {}, kLabel},
    {"CmdOK", ControlKind::Button, "OK", 8400, 7800, 1800, 450},
    {"CmdCancel", ControlKind::Button, "Cancel", 10560, 7800, 1800, 450},
};

// Which window controls are built by hand: the two lists and the worksheet.
struct HandBuilt {
    // Becomes the widget's object name, by which updateEnabled and kFocusOrder refer to it, so the
    // spelling must match theirs.
    const char* name;
    int left, top, width, height;
};
constexpr HandBuilt kStatusList{"CboStatus", 1800, 1500, 3600, 360};
constexpr HandBuilt kPeriodsList{"CboPeriods", 1800, 4860, 3600, 360};
constexpr HandBuilt kWorksheet{"TblWorksheet", 5640, 540, 6720, 7080};

const char* const kFocusOrder[] = {
    "OptNoW4",   "OptW4From2020", "OptW4Before2020", "CboStatus", "ChkStep2",  "TxtStep3",
    "TxtStep4a", "TxtStep4b",     "TxtAllowances",   "TxtExtra",  "ChkExempt", "CboPeriods",
    "ChkFigure", "TblWorksheet",  "CmdOK",           "CmdCancel",
};

// The statuses of each form, in the form's own words.
struct StatusChoice {
    // Stored as the item's data, because the place in the list does not tell the status: index 2
    // is HeadOfHousehold on one form and MarriedSingleRate on the other.
    W4Status status;
    const char* caption;
};
constexpr StatusChoice kStatuses2020[] = {
    {W4Status::Single, "Single or Married filing separately"},
    {W4Status::Married, "Married filing jointly"},
    {W4Status::HeadOfHousehold, "Head of household"},
};
constexpr StatusChoice kStatuses2019[] = {
    {W4Status::Single, "Single"},
    {W4Status::Married, "Married"},
    {W4Status::MarriedSingleRate, "Married, but withhold at higher Single rate"},
};

void place(QWidget* w, const HandBuilt& at) {
    w->setObjectName(QString::fromLatin1(at.name));
    w->setGeometry(TwipsToPixels(at.left), TwipsToPixels(at.top), TwipsToPixels(at.width),
                   TwipsToPixels(at.height));
}

// A zero amount gives an empty box, so a step that is not used shows nothing instead of 0.00.
QString amountBoxText(const Exact& amount) {
    return amount.isZero() ? QString() : FormatAmount(amount);
}

} // namespace

FrmW4::FrmW4(ScreenContext& context, PaystubEntries& entries, QWidget* paystubScreen)
    : QDialog(paystubScreen), context_(context), entries_(entries) {
    SetUpFixedWindow(this, QStringLiteral("Form W-4"), 12600, 8400, kArial10);
    // A dialog with a close button, which cancels like Escape does.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // The order from here on matters. buildChoices needs the radio buttons made by BuildControls,
    // and SetFocusOrder needs the widgets made by buildChoices. showStored comes before
    // connectEntries, so that filling the boxes sets off no refresh; updateEnabled and
    // refreshWorksheet then run once to bring the window in line with what was loaded.
    BuildControls(this, kControls);
    buildChoices();
    FitOnScreen(this);
    SetFocusOrder(this, kFocusOrder);
    showStored();
    connectEntries();
    updateEnabled();
    refreshWorksheet();
    connect(findChild<QPushButton*>(QStringLiteral("CmdOK")), &QPushButton::clicked, this,
            &FrmW4::accept);
    connect(findChild<QPushButton*>(QStringLiteral("CmdCancel")), &QPushButton::clicked, this,
            &FrmW4::reject);
    // Enter presses OK and so goes through the checks in accept.
    findChild<QPushButton*>(QStringLiteral("CmdOK"))->setDefault(true);
    OpenGuideOnF1(this, context_, "w4");
}

// The group gets its buttons before fillStatuses runs, because that asks formChoice which list to
// show. No button is checked yet, so the newer form's statuses are listed first.
void FrmW4::buildChoices() {
    forms_ = new QButtonGroup(this);
    forms_->addButton(findChild<QRadioButton*>(QStringLiteral("OptNoW4")), NoW4);
    forms_->addButton(findChild<QRadioButton*>(QStringLiteral("OptW4From2020")), From2020);
    forms_->addButton(findChild<QRadioButton*>(QStringLiteral("OptW4Before2020")), Before2020);

    status_ = new QComboBox(this);
    place(status_, kStatusList);
    status_->setAccessibleName(QStringLiteral("Filing status"));
    fillStatuses();

    periods_ = new QComboBox(this);
    place(periods_, kPeriodsList);
    periods_->setAccessibleName(QStringLiteral("Pay frequency"));
    for (const PayFrequency& f : kPayFrequencies)
        periods_->addItem(QString::fromLatin1(f.caption), f.periods);
    // Looked up by its number of periods and not by its place, so the order of kPayFrequencies
    // does not matter here. showStored replaces this choice when a W-4 is on file.
    periods_->setCurrentIndex(periods_->findData(26));

    worksheet_ = new QTableWidget(0, 3, this);
    place(worksheet_, kWorksheet);
    worksheet_->setAccessibleName(QStringLiteral("Worksheet 1A"));
    worksheet_->setHorizontalHeaderLabels(
        {QStringLiteral("Line"), QStringLiteral("Worksheet 1A"), QStringLiteral("Amount")});
    worksheet_->verticalHeader()->hide();
    worksheet_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    worksheet_->setSelectionBehavior(QAbstractItemView::SelectRows);
    worksheet_->setWordWrap(false);
    QHeaderView* columns = worksheet_->horizontalHeader();
    // The line and amount columns take the width of their contents, and the text between them gets
    // the rest.
    columns->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    columns->setSectionResizeMode(1, QHeaderView::Stretch);
    columns->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // One line of text plus 4 pixels is enough because word wrap is off.
    worksheet_->verticalHeader()->setDefaultSectionSize(worksheet_->fontMetrics().height() + 4);
}

void FrmW4::fillStatuses() {
    const bool older = formChoice() == Before2020;
    listed_ = older ? W4Version::Before2020 : W4Version::From2020;
    // Read before clear, which resets it. Married at index 1 stays at 1. Index 2, which differs
    // between the forms, goes back to 0, and so does the -1 of a list that was still empty.
    const int keep = status_->currentIndex();
    // Clearing and adding items would emit currentIndexChanged and refresh the worksheet from a
    // half-filled list. Signals stay blocked until the function returns, so a caller that needs a
    // new worksheet must refresh it afterwards.
    const QSignalBlocker quiet(status_);
    status_->clear();
    using Choices = std::span<const StatusChoice>;
    for (const StatusChoice& s : older ? Choices(kStatuses2019) : Choices(kStatuses2020))
        status_->addItem(QString::fromLatin1(s.caption), static_cast<int>(s.status));
    // Single and Married stand first on both forms, so they stay chosen.
    status_->setCurrentIndex(keep < 2 && keep >= 0 ? keep : 0);
}

FrmW4::FormChoice FrmW4::formChoice() const {
    // checkedId is -1 while no button is checked, as during buildChoices, and that counts as no
    // W-4.
    const int id = forms_->checkedId();
    return id < 0 ? NoW4 : static_cast<FormChoice>(id);
}

QString FrmW4::boxText(const char* name) const {
    return findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

// The W-4 of the stub on screen into the window; a damaged one is said, and
// the window starts from no W-4.
void FrmW4::showStored() {
    const StubW4 stored = W4OfEntries(entries_);
    auto* problem = findChild<QLabel*>(QStringLiteral("LblProblem"));
    problem->setWordWrap(true);
    // A damaged W-4 does not count as on file, so the form is set to NoW4 below. If OK is pressed
    // with that choice, accept empties the stored fields.
    if (stored.kind == StubW4::Kind::Damaged)
        problem->setText(QStringLiteral("The W-4 stored on this stub is damaged: %1. OK puts "
                                        "what this window shows in its place; Cancel keeps it "
                                        "as it is.")
                             .arg(stored.problem));
    const bool onFile = stored.kind == StubW4::Kind::OnFile;
    const W4& w4 = stored.w4;
    forms_->button(!onFile                               ? NoW4
                   : w4.version == W4Version::Before2020 ? Before2020
                                                         : From2020)
        ->setChecked(true);
    // Called by hand because the buttons are not connected yet. It must come after the form is
    // checked and before the status is looked up, since findData sees only the list on show:
    // MarriedSingleRate is in the 2019 list alone.
    fillStatuses();
    // The box is the opposite of typed. With no W-4 on file it starts checked, so a newly entered
    // one figures the tax unless the user clears it.
    findChild<QCheckBox*>(QStringLiteral("ChkFigure"))->setChecked(!onFile || !w4.typed);
    if (!onFile)
        return;
    status_->setCurrentIndex(status_->findData(static_cast<int>(w4.status)));
    periods_->setCurrentIndex(periods_->findData(w4.periods));
    findChild<QCheckBox*>(QStringLiteral("ChkStep2"))->setChecked(w4.step2);
    findChild<QCheckBox*>(QStringLiteral("ChkExempt"))->setChecked(w4.exempt);
    findChild<QLineEdit*>(QStringLiteral("TxtStep3"))->setText(amountBoxText(w4.credits));
    findChild<QLineEdit*>(QStringLiteral("TxtStep4a"))->setText(amountBoxText(w4.otherIncome));
    findChild<QLineEdit*>(QStringLiteral("TxtStep4b"))->setText(amountBoxText(w4.deductions));
    // An older form shows its allowances even when they are 0; on a newer one the box stays empty.
    findChild<QLineEdit*>(QStringLiteral("TxtAllowances"))
        ->setText(w4.version == W4Version::Before2020 ? QString::number(w4.allowances) : QString());
    findChild<QLineEdit*>(QStringLiteral("TxtExtra"))->setText(amountBoxText(w4.extra));
}

void FrmW4::connectEntries() {
    // Choosing another form toggles two buttons, one off and one on. Acting only on the one turned
    // on does the work once.
    connect(forms_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (!on)
            return;
        // The statuses come first and the worksheet last, because it is figured from the status
        // that fillStatuses has just selected.
        fillStatuses();
        updateEnabled();
        refreshWorksheet();
    });
    const auto refresh = [this] { refreshWorksheet(); };
    connect(status_, &QComboBox::currentIndexChanged, this, refresh);
    connect(periods_, &QComboBox::currentIndexChanged, this, refresh);
    // Found by type, so a check box or line edit added to kControls is connected without a change
    // here. Check boxes also run updateEnabled, since ChkExempt opens and closes other boxes; a
    // line edit changes figures only.
    for (QCheckBox* check : findChildren<QCheckBox*>())
        connect(check, &QCheckBox::toggled, this, [this] {
            updateEnabled();
            refreshWorksheet();
        });
    for (QLineEdit* box : findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textChanged, this, refresh);
}

// Only the entries of the chosen form can be edited; exempt needs no more.
void FrmW4::updateEnabled() {
    const FormChoice form = formChoice();
    const bool any = form != NoW4;
    const bool newer = form == From2020;
    // Exempt closes the amount boxes but leaves their text. w4OfEntries passes over them, and the
    // text is there again when the mark is taken off.
    const bool exempt = findChild<QCheckBox*>(QStringLiteral("ChkExempt"))->isChecked();
    const auto enable = [this](const char* name, bool on) {
        findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(on);
    };
    // The labels stay as they are: a caption reads whole whatever the box.
    for (const char* name : {"CboStatus", "ChkExempt", "CboPeriods", "ChkFigure"})
        enable(name, any);
    for (const char* name : {"ChkStep2", "TxtStep3", "TxtStep4a", "TxtStep4b"})
        enable(name, newer && !exempt);
    enable("TxtAllowances", form == Before2020 && !exempt);
    enable("TxtExtra", any && !exempt);
    // One box serves both forms, so its label has to change with the form.
    findChild<QLabel*>(QStringLiteral("LblExtra"))
        ->setText(form == Before2020 ? QStringLiteral("Line 6: additional amount")
                                     : QStringLiteral("Step 4(c): extra withholding"));
}

// The W-4 the window shows, or the first box that holds no good figure.
std::expected<W4, FrmW4::BadEntry> FrmW4::w4OfEntries() const {
    // Both refreshWorksheet and accept read the window through here, so the worksheet and the
    // stored W-4 rest on the same checks. Callers must rule out NoW4 first, because it would pass
    // for a 2020 form here.
    W4 w4;
    w4.version = formChoice() == Before2020 ? W4Version::Before2020 : W4Version::From2020;
    w4.status = static_cast<W4Status>(status_->currentData().toInt());
    w4.periods = periods_->currentData().toInt();
    w4.exempt = findChild<QCheckBox*>(QStringLiteral("ChkExempt"))->isChecked();
    w4.typed = !findChild<QCheckBox*>(QStringLiteral("ChkFigure"))->isChecked();
    const bool newer = w4.version == W4Version::From2020;
    w4.step2 = newer && findChild<QCheckBox*>(QStringLiteral("ChkStep2"))->isChecked();
    struct Amount {
        const char* box;
        const char* what;
        // Points into the local w4, so a good value goes straight to its field.
        Exact* into;
        // False when the chosen form has no such line.
        bool used;
    };
    const Amount amounts[] = {
        {"TxtStep3", "Step 3", &w4.credits, newer},
        {"TxtStep4a", "Step 4(a)", &w4.otherIncome, newer},
        {"TxtStep4b", "Step 4(b)", &w4.deductions, newer},
        {"TxtExtra", newer ? "Step 4(c)" : "The additional amount (line 6)", &w4.extra, true},
    };
    for (const Amount& a : amounts) {
        // A box that does not apply is not read, so text left in it cannot hold up OK or reach the
        // stub. On an exempt W-4 this goes for all four amounts, and the field keeps the value it
        // has in a new W4.
        if (!a.used || w4.exempt)
            continue;
        const std::optional<Exact> value = ReadPlainAmount(boxText(a.box));
        if (!value)
            return std::unexpected(BadEntry{
                a.box, QStringLiteral("%1 must be an amount of 0 or more; \"%2\" is not one.")
                           .arg(QLatin1String(a.what), boxText(a.box))});
        *a.into = *value;
    }
    if (!newer && !w4.exempt) {
        const QString text = boxText("TxtAllowances").trimmed();
        bool whole = false;
        // toInt is not called for an empty text, so whole stays false there and the test below has
        // to ask for both. An empty box gives 0 and "12" gives 12, while "1.5", "-1" and "100" are
        // refused.
        const int allowances = text.isEmpty() ? 0 : text.toInt(&whole);
        if ((!text.isEmpty() && !whole) || allowances < 0 || allowances > 99)
            return std::unexpected(BadEntry{
                "TxtAllowances",
                QStringLiteral("The allowances must be a whole number from 0 to 99; \"%1\" is "
                               "not one.")
                    .arg(boxText("TxtAllowances"))});
        w4.allowances = allowances;
    }
    return w4;
}

// Puts one row in place of the figures, with the note in the wide middle column. An empty note
// leaves no rows, only the caption.
void FrmW4::showWorksheetNote(const QString& caption, const QString& note) {
    findChild<QLabel*>(QStringLiteral("LblWorksheet"))->setText(caption);
    worksheet_->setRowCount(note.isEmpty() ? 0 : 1);
    if (note.isEmpty())
        return;
    worksheet_->setItem(0, 0, new QTableWidgetItem());
    worksheet_->setItem(0, 1, new QTableWidgetItem(note));
    worksheet_->setItem(0, 2, new QTableWidgetItem());
}

// Worksheet 1A for the stub's gross as the window's W-4 stands.
void FrmW4::refreshWorksheet() {
    // Each stage needs the one before it: a chosen form, good boxes, a tax year for the stub and
    // tables for that year. The first to fail shows its reason in the table and ends the refresh,
    // so no figures from an earlier state are left standing.
    if (formChoice() == NoW4) {
        showWorksheetNote(QStringLiteral("Worksheet 1A"),
                          QStringLiteral("No W-4 on file: the federal tax is typed."));
        return;
    }
    const auto w4 = w4OfEntries();
    if (!w4) {
        showWorksheetNote(QStringLiteral("Worksheet 1A"), w4.error().message);
        return;
    }
    const auto year = TaxYearOf(entries_, context_.today());
    if (!year) {
        showWorksheetNote(QStringLiteral("Worksheet 1A"), year.error());
        return;
    }
    const auto tables = context_.tables.forYear(*year);
    if (!tables) {
        showWorksheetNote(QStringLiteral("Worksheet 1A, %1").arg(*year), tables.error());
        return;
    }
    const WithholdingWorksheet sheet =
        FigureStubWithholding(*w4, entries_, **tables, context_.deductions);
    const Exact gross = LenientNumber(entries_.text(SalAmount));
    const Exact taxable = StubTaxableWages(entries_, context_.deductions);
    // With a gross of 500.00 and 50.00 taken before tax, this reads "wages of 450.00 (the gross of
    // 500.00 less what is taken before tax)". With nothing taken it is just "gross of 500.00".
    const QString wages =
        taxable == gross
            ? QStringLiteral("gross of %1").arg(FormatAmount(gross))
            : QStringLiteral("wages of %1 (the gross of %2 less what is taken before tax)")
                  .arg(FormatAmount(taxable), FormatAmount(gross));
    // The worksheet is figured even when the tax is typed, and the heading then says that it is
    // not used.
    findChild<QLabel*>(QStringLiteral("LblWorksheet"))
        ->setText(QStringLiteral("Worksheet 1A, %1 tables, for this stub's %2%3")
                      .arg(*year)
                      .arg(wages, w4->typed ? QStringLiteral(" (not used: the tax is typed)")
                                            : QString()));
    worksheet_->setRowCount(static_cast<int>(sheet.lines.size()));
    for (int r = 0; r < worksheet_->rowCount(); ++r) {
        const WithholdingLine& line = sheet.lines[static_cast<std::size_t>(r)];
        worksheet_->setItem(r, 0, new QTableWidgetItem(line.line));
        worksheet_->setItem(r, 1, new QTableWidgetItem(line.label));
        auto* figure = new QTableWidgetItem(line.figure);
        figure->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        worksheet_->setItem(r, 2, figure);
    }
}

// Checks the entries as the other windows do, with a message that names the
// box; a good W-4 goes into the stub on screen.
void FrmW4::accept() {
    // None is accepted without reading the boxes. The stored fields are emptied when they hold a
    // W-4, whether good or damaged.
    if (formChoice() == NoW4) {
        // Texts that were no W-4 to begin with are kept as they are.
        if (W4OfEntries(entries_).kind != StubW4::Kind::None)
            for (int field : kW4Fields)
                entries_.setText(field, QString());
        QDialog::accept();
        return;
    }
    // Only the boxes are checked, not the tax year or its tables, so a W-4 can be stored even when
    // the worksheet cannot be figured.
    const auto w4 = w4OfEntries();
    if (!w4) {
        context_.messages.inform(w4.error().message);
        auto* box = findChild<QLineEdit*>(QString::fromLatin1(w4.error().box));
        // w4OfEntries names a line edit in each error it returns, so the lookup finds one.
        // Returning without QDialog::accept keeps the window open, with the bad text selected to
        // be typed over.
        box->setFocus();
        box->selectAll();
        return;
    }
    SetW4OfEntries(entries_, *w4);
    QDialog::accept();
}
