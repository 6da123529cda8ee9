#include "screens/FrmPayroll.h"

#include "calc/FigureChecks.h"
#include "calc/RecordSteps.h"
#include "records/EmployerFile.h"
#include "records/RateSettings.h"
#include "records/RecordFile.h"
#include "records/TextForms.h"
#include "screens/BoxEvents.h"
#include "screens/CommandChecks.h"
#include "screens/ControlTable.h"
#include "screens/FrmEmployee.h"
#include "screens/FrmReports.h"
#include "screens/RecordFolder.h"
#include "screens/RecordNames.h"
#include "screens/ScreenFlow.h"
#include "screens/UserGuide.h"
#include "screens/WrongMarks.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>

namespace {

using enum ControlKind;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kBoxLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kBoxRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr FontSpec kWindowFont = {"Arial", 12, false};
constexpr FontSpec kBannerFont = {"Arial", 9.75, false};

// clang-format off
constexpr ControlSpec kControls[] = {
    {"Label1",        Label,   "WELCOME  TO BRENVIK",                  1200,  360, 5415, 375, {}, kLeft},
    {"CmdOpen",       Button,  "Load Record",                           720, 1080, 2295, 495, {}, kLeft,
     "Each record is one employee's stubs for one year"},
    {"CmdCreate",     Button,  "Start New",                            3480, 1080, 1935, 495, {}, kLeft,
     "Start only new employees here"},
    {"CmdExit",       Button,  "Exit",                                 6600, 1080, 1935, 495},
    {"Label7",        Label,   "Employer/Company Name",                1440, 2160, 2775, 375, {}, kLeft},
    {"TxtCompany",    TextBox, "",                                      480, 2520, 5055, 495, {}, kBoxLeft,
     nullptr, nullptr, "Employer/Company Name"},
    {"Label4",        Label,   "Employee Social Security %",            240, 3600, 3375, 375, {}, kRight},
    {"TxtSSpercent",  TextBox, "",                                     3840, 3480, 1695, 495, {}, kBoxRight,
     nullptr, nullptr, "Employee Social Security %"},
    {"Label5",        Label,   "Social Security MaximumTaxed",          120, 4320, 3495, 375, {}, kRight},
    {"TxtSSmax",      TextBox, "",                                     3840, 4200, 1695, 495, {}, kBoxRight,
     nullptr, nullptr, "Social Security MaximumTaxed"},
    {"Label6",        Label,   "Employee Medicare %",                   360, 5040, 3135, 375, {}, kRight},
    {"TxtMedpercent", TextBox, "",                                     3840, 4920, 1695, 495, {}, kBoxRight,
     nullptr, nullptr, "Employee Medicare %"},
    {"Label2",        Label,   "Brenvik version 1.8",                  6360, 5040, 2535, 615, kBannerFont, kCentre},
    {"Label3",        Label,   "Additional Medicare Tax  kicks in at",  960, 5760, 2655, 495, {}, kCentre},
    {"TxtMedMax",     TextBox, " ",                                    3840, 5760, 1695, 495, {}, kBoxRight,
     nullptr, nullptr, "Additional Medicare Tax  kicks in at"},
    {"Label8",        Label,   "Additional Medicare Tax Rate",          480, 6600, 3135, 375, {}, kLeft},
    {"TxtMedMaxRate", TextBox, "",                                     3840, 6480, 1695, 495, {}, kBoxRight,
     nullptr, nullptr, "Additional Medicare Tax Rate"},
    {"CmdSaveSS",     Button,  "Save Current SS constants",             600, 8040, 1815, 615},
    {"CmdReports",    Button,  "Employer Reports",                     6600, 8040, 1935, 600},
};
// clang-format on

constexpr const char* kFocusOrder[] = {"CmdOpen",       "TxtCompany", "TxtSSpercent",  "TxtSSmax",
                                       "TxtMedpercent", "TxtMedMax",  "TxtMedMaxRate", "CmdSaveSS",
                                       "CmdCreate",     "CmdExit",    "CmdReports"};

// Each rate box edits the rate value of its name.
struct RateBox {
    const char* name;
    QString RateValues::*value;
};
constexpr std::array<RateBox, 6> kRateBoxes = {{
    {"TxtSSpercent", &RateValues::TxtSSpercent},
    {"TxtMedpercent", &RateValues::TxtMedpercent},
    {"TxtSSmax", &RateValues::TxtSSmax},
    {"TxtCompany", &RateValues::TxtCompany},
    {"TxtMedMax", &RateValues::TxtMedMax},
    {"TxtMedMaxRate", &RateValues::TxtMedMaxRate},
}};

// A rate box that holds no figure is marked when the focus leaves it or the
// program fills it; one being typed into only loses its mark once mended.
void markIfWrong(QLineEdit* box, bool mayMark) {
    const std::optional<FigureKind> kind = RateBoxFigure(box->objectName());
    if (!kind)
        return;
    if (TypedAmount(box->text()))
        MarkAsWrong(box, QString());
    else if (mayMark)
        MarkAsWrong(box,
                    *kind == FigureKind::Percentage ? ExpectsAPercentage() : ExpectsAnAmount());
}

} // namespace

FrmPayroll::FrmPayroll(ScreenContext& context, ScreenFlow& flow) : context_(context), flow_(flow) {
    SetUpFixedWindow(this, QStringLiteral("Payroll Processing"), 9165, 9240, kWindowFont);
    BuildControls(this, kControls);
    FitOnScreen(this);
    SetFocusOrder(this, kFocusOrder);
    CenterOnScreen(this);

    const auto button = [this](const char* name) {
        return findChild<QPushButton*>(QString::fromUtf8(name));
    };
    connect(button("CmdOpen"), &QPushButton::clicked, this, &FrmPayroll::loadRecord);
    connect(button("CmdCreate"), &QPushButton::clicked, this, &FrmPayroll::startNew);
    connect(button("CmdSaveSS"), &QPushButton::clicked, this, &FrmPayroll::saveRateConstants);
    connect(button("CmdExit"), &QPushButton::clicked, this, &FrmPayroll::exit);
    connect(button("CmdReports"), &QPushButton::clicked, this,
            [this] { OpenEmployerReports(context_, this); });
    OpenGuideOnF1(this, context_, "main-screen");

    loadRateSettings();
    loadDeductionKinds();
    for (const char* name : {"TxtSSmax", "TxtMedMax"}) {
        auto* box = findChild<QLineEdit*>(QString::fromUtf8(name));
        OnFocusOut(box, [this, box] { tidyWageThreshold(box); });
    }
    for (const char* name : {"TxtSSpercent", "TxtMedpercent", "TxtMedMaxRate"}) {
        auto* box = findChild<QLineEdit*>(QString::fromUtf8(name));
        OnFocusOut(box, [box] {
            box->setText(WithoutThousandsSeparators(box->text()));
            markIfWrong(box, true);
        });
    }
    // The boxes of percentages and amounts: a click into one selects its
    // figure; one that holds no figure is marked (a rate settings file may
    // hold one too), and loses its mark as soon as it is mended.
    for (const RateBox& rate : kRateBoxes) {
        auto* box = findChild<QLineEdit*>(QString::fromUtf8(rate.name));
        if (!RateBoxFigure(box->objectName()))
            continue;
        SelectAllOnClickIn(box);
        markIfWrong(box, true);
        connect(box, &QLineEdit::textChanged, this, [box] { markIfWrong(box, false); });
    }
    button("CmdOpen")->setFocus();
}

// The [Deductions] group of the employer file, read once for every
// Calculate of this run. A file that cannot be read, or a group that cannot
// be used, is said; every withholding it leaves in doubt is taken after tax.
void FrmPayroll::loadDeductionKinds() {
    const QString path = EmployerFilePath();
    const auto kinds = LoadDeductionKinds(path);
    if (!kinds) {
        context_.deductions = {};
        context_.messages.inform(kinds.error() +
                                 QStringLiteral(" Calculate takes every other withholding as "
                                                "taken after tax."));
        return;
    }
    context_.deductions = *kinds;
    if (!kinds->problems.isEmpty())
        context_.messages.inform(QStringLiteral("%1: %2 Deductions . . . in the Employer Reports "
                                                "window sets them.")
                                     .arg(DisplayName(path), kinds->problems.join(u' ')));
}

// The load step: the rate settings file read into the live rate values and
// shown in the six boxes, which from then on write every change straight
// into them.
void FrmPayroll::loadRateSettings() {
    if (const QString problem = LoadRateSettings(context_.rates); !problem.isEmpty())
        context_.messages.inform(problem);
    if (const auto problem = RecordFolder::settingsProblem())
        context_.messages.inform(*problem);
    stored_ = context_.rates;
    for (const RateBox& rate : kRateBoxes) {
        auto* box = findChild<QLineEdit*>(QString::fromUtf8(rate.name));
        box->setText(context_.rates.*rate.value);
        connect(box, &QLineEdit::textChanged, this,
                [this, value = rate.value](const QString& text) { context_.rates.*value = text; });
    }
}

// Runs on every loss of focus, changed or not, so a low value is pointed
// out each time the user leaves it; a text that is no amount is marked.
void FrmPayroll::tidyWageThreshold(QLineEdit* box) {
    box->setText(PlainAmountRule(box->text()));
    markIfWrong(box, true);
    if (AmountSeemsLow(box->text())) {
        ClickAfterMessage pendingClick;
        context_.messages.inform(QStringLiteral("Amount seems low!"));
    }
}

void FrmPayroll::loadRecord() {
    if (!ratesMended())
        return;
    openRecordNamed(
        ChooseRecordName(context_, {.title = QStringLiteral("Select stub file to open -")}));
}

void FrmPayroll::openRecord(const QString& name) {
    openRecordNamed(CheckRecordName(name, context_.messages, NameChecks::Standard));
}

// The record of the name the checks accepted (nothing when they refused it).
void FrmPayroll::openRecordNamed(const std::optional<QString>& name) {
    if (!OpenRecordNamed(context_.record, name, context_.messages))
        return;
    // The next record dialog opens where this record is, also when it was
    // named on the command line.
    RecordFolder().remember(context_.record.RecordPath);
    flow_.loadEmployeeScreen()->showHeader(context_.record.EmployeeInfo);
    flow_.hideMainScreen();
    flow_.showEmployeeScreen();
}

void FrmPayroll::startNew() {
    if (!ratesMended())
        return;
    StartNewRecord(context_.record);
    flow_.hideMainScreen();
    flow_.showEmployeeScreen();
}

bool FrmPayroll::saveRateConstants() {
    if (!ratesMended())
        return false;
    if (!DoneOrTold(context_.messages, SaveRateSettings(context_.rates)))
        return false;
    stored_ = context_.rates;
    return true;
}

// Rates typed and not saved would be lost with the program, so Exit asks
// about them; a failed save (already reported) or Cancel keeps the screen.
void FrmPayroll::exit() {
    const bool changed = std::ranges::any_of(kRateBoxes, [this](const RateBox& rate) {
        return context_.rates.*rate.value != stored_.*rate.value;
    });
    if (changed) {
        const Answer answer = context_.messages.askYesNoCancel(
            QStringLiteral("The rate settings have changed. Save them before closing?"));
        if (answer == Answer::Cancel || (answer == Answer::Yes && !saveRateConstants()))
            return;
    }
    flow_.exitProgram();
}

// The rates are read by every calculation of the records about to be opened
// and are saved as they stand: each must be a figure first.
bool FrmPayroll::ratesMended() {
    return FiguresMendedOrTold(context_.messages, WrongRates(context_.rates));
}

void FrmPayroll::closeEvent(QCloseEvent* event) {
    event->ignore();
    exit();
}
