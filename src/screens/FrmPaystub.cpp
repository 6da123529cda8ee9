#include "screens/FrmPaystub.h"

#include "calc/Calculate.h"
#include "calc/FederalWithholding.h"
#include "calc/FigureChecks.h"
#include "calc/RecordSteps.h"
#include "calc/StubOperations.h"
#include "records/BackupVersions.h"
#include "records/RecordFile.h"
#include "records/StubFields.h"
#include "records/TextForms.h"
#include "screens/BoxEvents.h"
#include "screens/CommandChecks.h"
#include "screens/ControlTable.h"
#include "screens/FrmPrint.h"
#include "screens/FrmSummary.h"
#include "screens/FrmW4.h"
#include "screens/RecordNames.h"
#include "screens/SaveAskingFirst.h"
#include "screens/ScreenFlow.h"
#include "screens/UserGuide.h"
#include "screens/WrongMarks.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <optional>

namespace {

constexpr FontSpec kArial135{"Arial", 13.5};
constexpr FontSpec kArial1425{"Arial", 14.25};
constexpr FontSpec kArial24{"Arial", 24};
constexpr FontSpec kScreenFont{}; // the window's MS Sans Serif 13.5
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
// Captions stand at the top of their labels, level with the text of the box
// beside them.
constexpr Qt::Alignment kLabelLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kLabelRight = Qt::AlignRight | Qt::AlignTop;

ControlSpec TextBox(const char* name, int l, int t, int w, int h, FontSpec font,
                    const char* labelCaption, Qt::Alignment alignment = kLeft) {
    return {name,    ControlKind::TextBox, "", l, t, w, h, font, alignment, nullptr,
            nullptr, labelCaption};
}

ControlSpec Label(const char* name, const char* caption, int l, int t, int w, int h,
                  Qt::Alignment alignment = kLabelLeft, FontSpec font = kArial1425,
                  const char* toolTip = nullptr) {
    return {name, ControlKind::Label, caption, l, t, w, h, font, alignment, toolTip};
}

ControlSpec Button(const char* name, const char* caption, int l, int t, int w, int h, FontSpec font,
                   const char* toolTip = nullptr, const char* accessibleName = nullptr) {
    return {name,    ControlKind::Button, caption, l, t, w, h, font, kLeft, toolTip,
            nullptr, accessibleName};
}

ControlSpec Option(const char* name, const char* caption, int l, int t, int w, int h,
                   const char* toolTip) {
    return {name,    ControlKind::OptionButton, caption, l, t, w, h, kArial1425, kLeft, toolTip,
            "Frame1"};
}

// The four rows of other withholdings share the label above them; each box
// is named by that caption, its row and what it holds.
#define WITHHOLDING "Other witholdings - and amounts"

const ControlSpec kControls[] = {
    // Text boxes.
    TextBox("TxtName", 2160, 240, 2655, 495, kArial1425, "Name"),
    // The two boxes labelled "Social Security" are told apart by what they hold.
    TextBox("TxtSocSec", 2160, 720, 2655, 495, kArial1425, "Social Security number"),
    TextBox("TxtHireDate", 2160, 1200, 2655, 495, kArial1425, "Hire Date"),
    TextBox("TxtSalRate", 2160, 1680, 2655, 495, kArial1425, "Salary Rate"),
    TextBox("TxtHousing", 2160, 2160, 2655, 495, kArial1425, "Housing "),
    TextBox("TxtPaydate", 7320, 120, 2895, 495, kArial1425, "Paycheck Date"),
    TextBox("TxtRange", 5520, 1200, 4815, 495, kScreenFont, "Work Days Covered:"),
    TextBox("TxtHoursWorked", 7680, 1920, 2655, 480, kArial1425, "Hours Worked"),
    TextBox("TxtVacUsed", 7680, 2400, 2655, 480, kArial1425, "Leave used"),
    TextBox("TxtHoliday", 7680, 2880, 2655, 495, kArial1425, "Holiday used"),
    TextBox("TxtSalAmount", 7680, 3360, 2655, 495, kArial1425, "Salary"),
    TextBox("TxtHAllowed", 7680, 3840, 2655, 495, kArial1425, "Housing Allowed"),
    TextBox("TxtSSwithheld", 7680, 4320, 2655, 495, kArial1425, "Social Security withheld"),
    TextBox("TxtMedWithheld", 7680, 4800, 2655, 480, kArial1425, "Medicare"),
    TextBox("TxtFedTax", 7680, 5280, 2655, 495, kArial1425, "Federal Tax"),
    TextBox("TxtStateTax", 7680, 5760, 2655, 495, kArial1425, "State Tax"),
    TextBox("TxtHolder1", 5640, 7080, 2535, 495, kArial1425, WITHHOLDING ", row 1, for"),
    TextBox("TxtAmount1", 8400, 7080, 2535, 495, kArial1425, WITHHOLDING ", row 1, amount"),
    TextBox("TxtHolder2", 5640, 7560, 2535, 495, kArial1425, WITHHOLDING ", row 2, for"),
    TextBox("TxtAmount2", 8400, 7560, 2535, 495, kArial1425, WITHHOLDING ", row 2, amount"),
    TextBox("TxtHolder3", 5640, 8040, 2535, 495, kArial1425, WITHHOLDING ", row 3, for"),
    TextBox("TxtAmount3", 8400, 8040, 2535, 495, kArial1425, WITHHOLDING ", row 3, amount"),
    TextBox("TxtHolder4", 5640, 8520, 2535, 495, kArial1425, WITHHOLDING ", row 4, for"),
    TextBox("TxtAmount4", 8400, 8520, 2535, 495, kArial1425, WITHHOLDING ", row 4, amount"),
    TextBox("TxtOT", 3600, 5280, 1215, 615, kArial135, "Overtime  Hours"),
    TextBox("TxtAssignedHours", 3720, 6480, 975, 495, kArial135, "Assigned hours/week"),
    TextBox("TxtVacAllotted", 3720, 7200, 855, 495, kArial135, "Leave Allotted per pay period"),
    TextBox("TxtVacMax", 3720, 8040, 1095, 495, kArial135, "Maximum Leave Hours Allowed"),
    TextBox("TxtPrevHours", 13560, 600, 1575, 495, kArial1425, "Previous hours"),
    TextBox("TxtVacEarned", 13560, 1080, 1575, 495, kArial1425, "Hours Earned"),
    TextBox("TxtVacLeft", 13560, 1560, 1575, 450, kArial1425, "Hours Available"),
    TextBox("TxtNetCheck", 11160, 3360, 3255, 495, kArial1425, "Net Check:", kCentre),

    // Labels.
    Label("Label1", "Name", 480, 360, 1575, 375, kLabelRight),
    Label("Label2", "Social Security", 120, 840, 1935, 375, kLabelRight),
    Label("Label3", "Hire Date", 840, 1320, 1215, 375),
    Label("Label5", "Salary Rate", 120, 1800, 1935, 495, kLabelRight),
    Label("Label6", "Housing ", 240, 2280, 1935, 375, kLabelRight),
    Label("Label4", "Paycheck Date", 5280, 240, 2055, 375),
    Label("Label26", "Work Days Covered:", 5280, 720, 3735, 495, kLabelLeft, kScreenFont,
          "Required information in some states"),
    Label("Label10", "Hours Worked", 5520, 1920, 2055, 495, kLabelLeft, kArial1425,
          "Includes hours of overtime"),
    Label("Label18", "Leave used", 5520, 2400, 1935, 495, kLabelLeft, kArial1425, "in hours"),
    Label("Label19", "Holiday used", 5400, 2880, 2295, 495, kLabelLeft, kArial1425, "In hours"),
    Label("Label11", "Salary", 5520, 3360, 2055, 375),
    Label("Label12", "Housing Allowed", 5280, 3840, 2295, 495),
    Label("Label13", "Social Security", 5520, 4320, 2055, 495),
    Label("Label14", "Medicare", 5520, 4800, 1935, 375),
    Label("Label15", "Federal Tax", 5520, 5280, 2055, 375),
    Label("Label16", "State Tax", 5520, 5760, 1695, 495),
    Label("Label17", WITHHOLDING, 6000, 6600, 5055, 495),
    Label("Label20", "Leave calculation", 11400, 120, 2535, 375),
    Label("Label21", "Previous hours", 10800, 720, 2415, 495),
    Label("Label22", "Hours Earned", 10800, 1200, 2535, 375),
    Label("Label24", "Hours Available", 10800, 1680, 2295, 495),
    Label("Label25", "Net Check:", 12000, 3000, 1575, 375),
    Label("Label23", "Overtime  Hours", 3600, 4320, 1455, 735, kLabelLeft, kArial135,
          "These hours to be included above"),
    Label("Label7", "Assigned hours/week", 600, 6600, 2895, 375, kLabelLeft, kArial135),
    Label("Label8", "Leave Allotted per pay period", 720, 7080, 2655, 735, kLabelLeft, kArial135,
          "In hours"),
    Label("Label9", "Maximum Leave Hours Allowed", 840, 7920, 2535, 735, kLabelLeft, kArial135),
    Label("LblShowing", "Showing stub 0 of 0", 4920, 10200, 3135, 495),
    Label("LblDeductions", "", 9960, 10200, 5175, 495),

    // Buttons.
    Button("CmdNewStub", "Start New Stub", 240, 9240, 2415, 615, kArial135),
    Button("CmdCalculate", "Calculate", 3240, 9240, 1575, 615, kArial135,
           "You may click once, view salary, consult tables, click again"),
    Button("CmdPrintStub", "Print Stub", 5640, 9240, 2295, 615, kArial1425),
    Button("CmdPrintSummary", "Print Summary", 8640, 9240, 2415, 615, kArial1425, " "),
    // The move buttons' arrows say to a screen reader where they go.
    Button("CmdBackBack", "<<", 480, 10080, 735, 615, kArial135, nullptr, "First stub"),
    Button("CmdBack", "<", 1560, 10080, 735, 615, kArial135, nullptr, "Previous stub"),
    Button("CmdOnward", ">", 2520, 10080, 735, 615, kArial135, nullptr, "Next stub"),
    Button("Command2", ">>", 3480, 10080, 735, 615, kArial135, nullptr, "Last stub"),
    Button("CmdAddHoliday", "Add Holiday", 10680, 2280, 2055, 495, kArial1425,
           "Holiday hours = 1/5th weekly hours"),
    Button("CmdVacAdd", "Add Leave Day", 12720, 2280, 2535, 495, kArial1425),
    Button("CmdSaveExit", "SAVE AND EXIT", 12600, 4080, 2535, 1215, kArial24),
    Button("CmdSaveAs", "Save As . . .", 12600, 5280, 2535, 855, kArial135),
    Button("CmdJustExit", "JUST EXIT", 12600, 6120, 2535, 855, kArial135),
    Button("CmdNewYear", "Begin New Year", 12600, 6840, 2535, 735, kArial135),
    Button("CmdDeleteStub", "Delete Last Stub", 11400, 9000, 1935, 855, kArial1425),
    // Beside the Federal Tax box, in the room left of Save As . . .
    Button("CmdW4", "W-4 . . .", 10440, 5280, 1935, 495, kArial1425,
           "The employee's Form W-4: the federal tax figured from it"),

    // The salary basis group; the option buttons are placed within the frame.
    {"Frame1", ControlKind::Frame, "Salary Basis", 240, 4080, 3135, 2295, kArial1425},
    Option("Option1", "Hourly", 120, 360, 1335, 345, "SS calculation done"),
    Option("Option4", "Hourly Exempt", 120, 840, 2415, 375, "No automatic SS"),
    Option("Option2", "Salaried", 120, 1320, 1575, 360, "SS calculation done"),
    Option("Option3", "Salaried Exempt", 120, 1800, 2895, 375, "No automatic SS"),
};

#undef WITHHOLDING

const char* const kFocusOrder[] = {
    "TxtPaydate",
    "TxtRange",
    "TxtHoursWorked",
    "TxtVacUsed",
    "TxtHoliday",
    "TxtSSwithheld",
    "TxtMedWithheld",
    "TxtFedTax",
    "CmdW4",
    "TxtStateTax",
    "TxtHolder1",
    "TxtAmount1",
    "TxtHolder2",
    "TxtAmount2",
    "TxtHolder3",
    "TxtAmount3",
    "TxtHolder4",
    "TxtAmount4",
    "TxtVacEarned",
    "TxtName",
    "TxtSocSec",
    "TxtHireDate",
    "TxtSalRate",
    "TxtHousing",
    "TxtOT",
    "TxtAssignedHours",
    "TxtVacAllotted",
    "TxtVacMax",
    "CmdNewStub",
    "CmdCalculate",
    "CmdPrintStub",
    "CmdPrintSummary",
    "CmdDeleteStub",
    "CmdAddHoliday",
    "CmdSaveExit",
    "CmdJustExit",
    "CmdBackBack",
    "CmdBack",
    "CmdOnward",
    "Command2",
    // The option group, top to bottom.
    "Option1",
    "Option4",
    "Option2",
    "Option3",
    "TxtSalAmount",
    "TxtHAllowed",
    "TxtPrevHours",
    "TxtVacLeft",
    "TxtNetCheck",
    "CmdNewYear",
    "CmdVacAdd",
    "CmdSaveAs",
};

// The boxes whose rule runs when the focus leaves them. TxtHoliday and
// TxtVacUsed have none here: the entries apply their hours rule on every
// change, and to what was typed when the focus leaves. TxtVacEarned, TxtHireDate and TxtPaydate
// have handlers of their own. The amount boxes without an amount rule only
// lose the thousands separators of an amount typed with them, so that none
// reaches the stub.
struct FocusOutRule {
    int field;
    QString (*rule)(const QString&);
};
const FocusOutRule kFocusOutRules[] = {
    {HoursWorked, HoursRule},
    {OT, HoursRule},
    {AssignedHours, HoursRule},
    {VacAllotted, HoursRule},
    {VacMax, HoursRule},
    {PrevHours, HoursRule},
    {VacLeft, HoursRule},
    {FedTax, AmountRule},
    {StateTax, AmountRule},
    {Amount1, AmountRule},
    {Amount2, AmountRule},
    {Amount3, AmountRule},
    {Amount4, AmountRule},
    {MedWithheld, GuardedAmountRule},
    {Housing, GuardedAmountRule},
    {SalRate, PlainAmountRule},
    {SalAmount, WithoutThousandsSeparators},
    {HAllowed, WithoutThousandsSeparators},
    {SSwithheld, WithoutThousandsSeparators},
    {NetCheck, WithoutThousandsSeparators},
};

// The boxes that hold an amount or hours: a click into one selects its figure.
bool holdsAFigure(const StubFieldRow& row) {
    return row.box && (row.form == FieldForm::Amount || row.form == FieldForm::Hours);
}

// The Tab key treats the option group as one stop; it stops on the selected
// basis, as it does in every well-made desktop program, not on whichever
// button comes first.
class TabToSelectedOption : public QObject {
public:
    explicit TabToSelectedOption(QButtonGroup* group) : QObject(group), group_(group) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            QAbstractButton* selected = group_->checkedButton();
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && selected &&
                selected != watched)
                selected->setFocus(reason);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QButtonGroup* group_;
};

} // namespace

// Tells typing from pasting in the boxes it watches. A key press other than
// Paste is typing; a paste by keys, by the context menu, by the middle mouse
// button or by dropping text gives a whole text. Whatever the box does next
// with its text counts as the kind of input that came last.
class TypingWatch : public QObject {
public:
    using QObject::QObject;

    bool isTypingInto(const QObject* box) const { return typingInto_ == box; }
    void stopTyping() { typingInto_ = nullptr; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            typingInto_ =
                static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) ? nullptr : watched;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::ContextMenu:
        case QEvent::Drop:
            typingInto_ = nullptr;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QObject* typingInto_ = nullptr;
};

namespace {} // namespace

FrmPaystub::FrmPaystub(ScreenContext& context, ScreenFlow& flow) : context_(context), flow_(flow) {
    SetUpFixedWindow(this, QStringLiteral("Paystub information"), 15300, 11115,
                     {"MS Sans Serif", 13.5, false});
    BuildControls(this, kControls);
    FitOnScreen(this);
    SetFocusOrder(this, kFocusOrder);

    auto* newStub = findChild<QPushButton*>(QStringLiteral("CmdNewStub"));
    // Its caption stays black on its green in every palette (a dark desktop
    // palette's white text on this green is hardly readable); every other
    // colour comes from the palette.
    QPalette green = newStub->palette();
    green.setColor(QPalette::Button, QColor(0x00, 0xFF, 0x00));
    green.setColor(QPalette::ButtonText, Qt::black);
    newStub->setPalette(green);

    basisGroup_ = new QButtonGroup(this);
    for (Basis b : {Basis::Hourly, Basis::Salaried, Basis::SalariedExempt, Basis::HourlyExempt}) {
        const int code = static_cast<int>(b);
        basisGroup_->addButton(findChild<QRadioButton*>(QStringLiteral("Option%1").arg(code)),
                               code);
    }
    auto* tabToSelected = new TabToSelectedOption(basisGroup_);
    for (QAbstractButton* option : basisGroup_->buttons())
        option->installEventFilter(tabToSelected);

    mirrorEntries();
    attachBoxRules();
    connectCommands();
    OpenGuideOnF1(this, context_, "paystub-screen");
    showFederalTaxSource();
    CenterOnScreen(this);
    box(Paydate)->setFocus();

    // The load step: the last stub of the record (or a new one after it),
    // no Calculate yet.
    OpenPaystubScreen(context_.record, entries_, context_.messages);
    // The paycheck date shown is selected, so a date typed replaces it.
    box(Paydate)->selectAll();
}

// The window manager's close is JUST EXIT, its question included. A print
// dialog open over the screen is finished or left first: it comes to the
// front, as a dialog that blocks its window does.
void FrmPaystub::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (QWidget* dialog = dialog_.data()) {
        dialog->raise();
        dialog->activateWindow();
        return;
    }
    justExit();
}

// A figured federal tax is read-only and looks so in the palette of the
// moment: the window's own colours in place of a box's.
void FrmPaystub::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        showFederalTaxSource();
    QWidget::changeEvent(event);
}

// The Federal Tax box says where its figure comes from: figured from the
// W-4 (read-only), typed, or typed because the stored W-4 is damaged.
void FrmPaystub::showFederalTaxSource() {
    QLineEdit* fedTax = box(FedTax);
    const StubW4 w4 = W4OfEntries(entries_);
    QString note;
    if (w4.figured()) {
        const auto year = TaxYearOf(entries_, context_.today());
        note = year ? FiguredFromW4Note(*year)
                    : QStringLiteral("Figured from the W-4 (the tables of the paycheck date's "
                                     "year)");
    } else if (w4.kind == StubW4::Kind::Damaged) {
        note = QStringLiteral("The W-4 stored on this stub is damaged (%1), so the federal tax "
                              "is typed; W-4 . . . puts a good one in its place.")
                   .arg(w4.problem);
    }
    fedTax->setReadOnly(w4.figured());
    fedTax->setToolTip(note);
    fedTax->setAccessibleDescription(note);
    QPalette look;
    if (w4.figured()) {
        const QPalette& window = palette();
        look.setColor(QPalette::Base, window.color(QPalette::Window));
        look.setColor(QPalette::Text, window.color(QPalette::WindowText));
    }
    fedTax->setPalette(look);
}

// The W-4 window over this screen; OK leaves the W-4 in the entries.
void FrmPaystub::openW4() {
    FrmW4 w4(context_, entries_, this);
    w4.exec();
}

// The box of a field; none for the W-4's fields (an empty name would find
// any box).
QLineEdit* FrmPaystub::box(int field) const {
    const QString name = PaystubEntries::boxName(field);
    return name.isEmpty() ? nullptr : findChild<QLineEdit*>(name);
}

// Typing writes the entry; an entry that changes shows in its box. TxtHoliday
// and TxtVacUsed keep what is typed into them key by key as it stands until
// the focus leaves them (then their hours rule runs); a whole text, pasted or
// set by the program, gets the rule at once and goes back into the box.
void FrmPaystub::mirrorEntries() {
    typing_ = new TypingWatch(this);
    for (int field : {Holiday, VacUsed})
        box(field)->installEventFilter(typing_);
    for (int field : PaystubEntries::fields()) {
        connect(box(field), &QLineEdit::textChanged, this, [this, field](const QString& text) {
            if (showingEntry_)
                return;
            typedIntoBox_ = true;
            if (typing_->isTypingInto(box(field)))
                entries_.setTypedText(field, text);
            else
                entries_.setText(field, text);
            typedIntoBox_ = false;
            // The rule may give back the entry's old text, which the entries
            // do not report as a change.
            showEntry(field);
            markIfWrong(field, false);
        });
    }
    connect(&entries_, &PaystubEntries::textChanged, this, [this](int field) {
        showEntry(field);
        if (field == Paydate || StubFieldOf(field).form == FieldForm::W4)
            showFederalTaxSource();
        if (!typedIntoBox_ && box(field))
            markIfWrong(field, true);
    });
    connect(&entries_, &PaystubEntries::basisChanged, this, &FrmPaystub::showBasis);
    connect(&entries_, &PaystubEntries::captionsChanged, this, [this] {
        findChild<QLabel*>(QStringLiteral("LblShowing"))->setText(entries_.showingCaption());
        findChild<QLabel*>(QStringLiteral("LblDeductions"))->setText(entries_.deductionsCaption());
    });
    connect(basisGroup_, &QButtonGroup::idClicked, this, &FrmPaystub::clickBasis);
}

void FrmPaystub::showEntry(int field) {
    QLineEdit* b = box(field);
    if (!b)
        return; // the W-4's fields have no box
    const QString& text = entries_.text(field);
    if (b->text() == text)
        return;
    showingEntry_ = true;
    b->setText(text);
    showingEntry_ = false;
}

void FrmPaystub::showBasis() {
    const Basis basis = entries_.basis();
    if (basis == Basis::None) {
        // An exclusive group keeps one button checked; lift that for a moment
        // so the group can show no basis at all.
        basisGroup_->setExclusive(false);
        for (QAbstractButton* b : basisGroup_->buttons())
            b->setChecked(false);
        basisGroup_->setExclusive(true);
        return;
    }
    basisGroup_->button(static_cast<int>(basis))->setChecked(true);
}

void FrmPaystub::clickBasis(int code) {
    ChooseBasis(context_.record, entries_, static_cast<Basis>(code));
}

void FrmPaystub::tidyOnFocusOut(int field, QString (*rule)(const QString&)) {
    OnFocusOut(box(field), [this, field, rule] {
        entries_.setText(field, rule(entries_.text(field)));
        markIfWrong(field, true);
    });
}

// What a box that holds a text it cannot take expects; empty while it holds
// a figure it takes (every box but the amounts and the paycheck date takes
// any text).
QString FrmPaystub::expectedIn(int field) const {
    const QString& text = entries_.text(field);
    if (IsAmountField(field))
        return TypedAmount(text) ? QString() : ExpectsAnAmount();
    if (field == Paydate && !text.trimmed().isEmpty() && !RecognizeDate(text, context_.today()))
        return ExpectsADate();
    return QString();
}

// A box whose text is wrong is marked when the focus leaves it or when the
// program sets its text (a stub filled in, a stored text that is no figure);
// one being typed into is not marked half-typed, but loses its mark as soon
// as it holds a figure again.
void FrmPaystub::markIfWrong(int field, bool mayMark) {
    const QString expects = expectedIn(field);
    if (expects.isEmpty() || mayMark)
        MarkAsWrong(box(field), expects);
}

// Before a command takes the entries: the separators of typed amounts taken
// out, and every amount box (for Calculate the main screen's rates too)
// holding a figure, or the user told which to mend.
bool FrmPaystub::figuresMended(bool withRates) {
    TakeOutThousandsSeparators(entries_);
    QStringList wrong = WrongAmounts(entries_);
    if (withRates)
        wrong += WrongRates(context_.rates);
    return FiguresMendedOrTold(context_.messages, wrong);
}

// Before a save of stubs 1 to `lastStub`: the question about paycheck dates
// that are not dates; with `withEntries` the stub on screen counts as its
// boxes hold it.
bool FrmPaystub::saveDespiteUndatedStubs(int lastStub, bool withEntries) {
    return SaveDespiteUndatedStubs(context_.messages,
                                   UndatedStubs(context_.record, lastStub, context_.today(),
                                                withEntries ? &entries_ : nullptr));
}

void FrmPaystub::attachBoxRules() {
    for (const FocusOutRule& r : kFocusOutRules)
        tidyOnFocusOut(r.field, r.rule);
    for (const StubFieldRow& row : kStubFields)
        if (holdsAFigure(row))
            SelectAllOnClickIn(box(row.field));
    for (int field : {Holiday, VacUsed})
        OnFocusOut(box(field), [this, field] {
            typing_->stopTyping();
            entries_.setText(field, entries_.text(field));
        });
    OnFocusOut(box(VacEarned), [this] { StoreLeaveEarned(context_.record, entries_); });
    OnFocusOut(box(HireDate), [this] {
        entries_.setText(HireDate, DateRule(entries_.text(HireDate), context_.today()));
    });
    OnFocusOut(box(Paydate), [this] { checkPaycheckDate(); });
}

// The paycheck-date check: an invalid date is only reported; a valid one is
// written "mm-dd-yyyy" and compared with the next adjustment date and with
// the paycheck date of the stub before. The click that moved the focus
// still runs after the messages.
void FrmPaystub::checkPaycheckDate() {
    const QString text = entries_.text(Paydate);
    // Blanks alone count as an empty box: nothing to check or rewrite.
    if (text.trimmed().isEmpty())
        return;
    std::optional<ClickAfterMessage> pendingClick;
    const auto inform = [&](const QString& message) {
        if (!pendingClick)
            pendingClick.emplace();
        context_.messages.inform(message);
    };
    const QDate today = context_.today();
    const std::optional<QDate> date = RecognizeDate(text, today);
    if (!date) {
        inform(QStringLiteral("That wasn't a valid date entry!"));
        markIfWrong(Paydate, true);
        return;
    }
    entries_.setText(Paydate, FormatDate(*date));

    const Module1& record = context_.record;
    const std::optional<QDate> adjustment =
        RecognizeDate(record.EmployeeInfo[HeaderNextAdjustment], today);
    // The reminder comes once for the record: on every stub after the date
    // it would interrupt each paycheck date the user types.
    if (adjustment && *adjustment <= *date && !adjustmentReminded_) {
        adjustmentReminded_ = true;
        inform(QStringLiteral("Adjustment date previously set has come"));
    }
    if (record.CurrentStub < 2)
        return;
    if (entries_.text(Paydate) == record.stub(Paydate, record.CurrentStub - 1))
        inform(QStringLiteral("Duplicate date entered - possible error?"));
}

// A move copies the entries into the stub it leaves, so a box that holds no
// figure keeps the screen on its stub until it is mended.
void FrmPaystub::moveTo(int stub) {
    if (figuresMended(false))
        MoveToStub(context_.record, entries_, stub);
}

void FrmPaystub::connectCommands() {
    const auto onClick = [this](const char* name, auto handler) {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                handler);
    };
    Module1& record = context_.record;
    onClick("CmdBackBack", [this] { moveTo(1); });
    onClick("CmdBack", [this, &record] { moveTo(record.CurrentStub - 1); });
    onClick("CmdOnward", [this, &record] { moveTo(record.CurrentStub + 1); });
    onClick("Command2", [this, &record] { moveTo(record.StubCount); });
    onClick("CmdCalculate", [this] {
        if (figuresMended(true))
            CalculateStub(context_.record, context_.rates, context_.deductions, entries_,
                          context_.messages, {context_.tables, context_.today()});
    });
    onClick("CmdNewStub", [this] { AppendStub(context_.record, entries_, context_.messages); });
    onClick("CmdDeleteStub", [this] { deleteLastStub(); });
    onClick("CmdAddHoliday", [this] { AddHoliday(entries_); });
    onClick("CmdVacAdd", [this] { AddLeaveDay(entries_); });
    onClick("CmdNewYear", [this] { beginNewYear(); });
    onClick("CmdSaveExit", [this] { saveAndExit(); });
    onClick("CmdSaveAs", [this] { saveAs(); });
    onClick("CmdJustExit", [this] { justExit(); });
    onClick("CmdW4", [this] { openW4(); });
    onClick("CmdPrintStub", [this] {
        if (figuresMended(false))
            openDialogOver(new FrmPrint(context_, entries_, this));
    });
    onClick("CmdPrintSummary", [this] { openDialogOver(new FrmSummary(context_, this)); });
}

// Deleting the last stub saves the record at once and cannot be undone
// (the backup keeps only the newest replaced version), so it asks first;
// No, the default, changes nothing.
void FrmPaystub::deleteLastStub() {
    const QString question =
        QStringLiteral("Delete stub %1, the last of this record? The record file is saved "
                       "without it.")
            .arg(context_.record.StubCount);
    if (!context_.messages.askYesNo(question) ||
        !saveDespiteUndatedStubs(std::max(context_.record.StubCount - 1, 1), false))
        return;
    SaveAskingFirst(
        context_.messages, context_.record.RecordPath, [this](IfChangedElsewhere ifChanged) {
            return DeleteLastStub(context_.record, entries_, context_.messages, ifChanged);
        });
}

// The main screen comes back and this screen goes; no record is on screen.
void FrmPaystub::leaveRecord(LeaveFile file) {
    flow_.showMainScreen();
    flow_.unloadPaystubScreen();
    LeaveRecord(context_.record, file);
}

// A failed save says so and leaves the screen and the record state as they
// are, so nothing typed is lost.
void FrmPaystub::saveAndExit() {
    if (!figuresMended(false) || !saveDespiteUndatedStubs(context_.record.StubCount, true))
        return;
    const auto saved = [this](IfChangedElsewhere ifChanged) {
        return SaveRecordOnScreen(context_.record, entries_, context_.messages, ifChanged);
    };
    if (SaveAskingFirst(context_.messages, context_.record.RecordPath, saved) == SaveOutcome::Saved)
        leaveRecord(LeaveFile::ForgetName);
}

void FrmPaystub::saveAs() {
    if (!figuresMended(false) || !saveDespiteUndatedStubs(context_.record.StubCount, true))
        return;
    // Asked before it replaces an existing file, so that Save As cannot
    // silently overwrite another record. A version opened from the backup
    // folder starts from the record it was kept of, to put it back.
    const std::optional<QString> path = ChooseRecordName(
        context_, {.title = QStringLiteral("Save file as -"),
                   .mode = FileDialogMode::Save,
                   .proposal = RecordOfVersion(context_.record.RecordPath).value_or(QString())});
    if (!path)
        return;
    const auto saved = [&](IfChangedElsewhere ifChanged) {
        return SaveRecordAs(context_.record, entries_, *path, context_.messages, ifChanged);
    };
    if (SaveAskingFirst(context_.messages, *path, saved) == SaveOutcome::Saved)
        leaveRecord(LeaveFile::ForgetName);
}

void FrmPaystub::justExit() {
    if (context_.record.CalcCount != 0 && !context_.messages.askYesNo(QStringLiteral(
                                              "Calculations made will be lost. Procede anyway?")))
        return;
    leaveRecord(LeaveFile::KeepName);
}

// The roll-over has already left no record on screen when it is done; a
// rejected name or a failed save leaves the screen as it was.
void FrmPaystub::beginNewYear() {
    // The old year is saved as its stubs stand, without the entries on screen.
    if (!figuresMended(false) || !saveDespiteUndatedStubs(context_.record.StubCount, false))
        return;
    const std::optional<QString> path = ChooseRecordName(
        context_, {.title = QStringLiteral("Name of this file will be -"),
                   .mode = FileDialogMode::Save,
                   .checks = NameChecks::NewYear,
                   .proposal = ProposedNewYearName(context_.record, context_.today())});
    if (!path)
        return;
    const auto begun = [&](IfChangedElsewhere ifChanged) {
        return BeginNewYear(context_.record, *path, context_.messages, ifChanged);
    };
    // What may have changed elsewhere is the old year's file, saved first.
    if (SaveAskingFirst(context_.messages, context_.record.RecordPath, begun) ==
        NewYearOutcome::Done)
        leaveRecord(LeaveFile::KeepName);
}

// The dialogs block this screen while they are open, so at most one is.
void FrmPaystub::openDialogOver(QWidget* dialog) {
    delete dialog_.data();
    dialog_ = dialog;
    dialog->show();
}
