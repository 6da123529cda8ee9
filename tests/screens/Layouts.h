/*
 * Holds the expected look of five windows as constant tables and compares live widgets with them.
 * expectControls takes a window and its table, finds each widget by object name and checks it
 * field by field; twips() turns the row's measurements into pixels, while captionOf and
 * alignmentOf reduce the different widget classes to one comparable value. expectWindow checks the
 * window itself: title, size and title-bar buttons. The checks are gtest expectations, so they
 * must run inside a test, on a window already shown. Row order matters where a text box takes its
 * accessible name from the label listed before it.
 */
#pragma once
// The five windows' layouts, each control's row written out as the layout
// gives it (in twips), and the one checker that holds a window against its
// rows.

#include "screens/ControlTable.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRect>
#include <QWidget>
#include <gtest/gtest.h>
#include <span>

namespace layouts {

// Rows are filled by position, so a field added or moved here shifts the meaning of the values in
// all five tables. A null pointer does not mean the same in each field: for the caption it skips
// the check, for the tool tip it demands an empty one, and for the font family it falls back on
// the window's.
struct Row {
    // The exact object name, by which the widget is looked up; a renamed widget counts as missing.
    const char* name;
    // Compared through inherits(), so a widget of a derived class passes as well.
    const char* kind;             // the Qt class the control is built as
    // For a text box this is the text it holds at the start. An empty string demands an empty
    // text, whereas nullptr leaves the text unchecked.
    const char* caption;          // nullptr: set by the window's load step
    // Measured from the parent widget's corner, not the window's. Option1 at 120, 360 inside
    // Frame1 at 240, 4080 therefore stands at 360, 4440 in the window.
    int left, top, width, height; // twips
    const char* family;           // nullptr: the window's font
    double points;                // 0: the window's size
    // Also filled in for kinds whose alignment is not read from the widget: push buttons must say
    // C, and radio buttons, check boxes and group boxes L, to match what alignmentOf returns for
    // them.
    char align;                   // 'L', 'R' or 'C': the horizontal alignment of the text
    const char* toolTip;          // nullptr: none
    // A text box's label caption, a move button's name; nullptr for a text
    // box: the caption of the label before it in the table.
    const char* accessible;
    // Null means the control sits directly on the window. The default lets rows leave the field
    // out; the four radio buttons in Frame1 are the ones that give it.
    const char* parent = nullptr;
};

constexpr const char* A = "Arial";
constexpr const char* MS = "MS Sans Serif";
// These are class names as Qt's meta-object system knows them, since they are handed to
// inherits(). A misspelt one compiles and then fails at run time.
constexpr const char* Box = "QLineEdit";
constexpr const char* Lbl = "QLabel";
constexpr const char* Btn = "QPushButton";
constexpr const char* Opt = "QRadioButton";
// A macro rather than a constant, because the rows join it to a following literal, which the
// compiler does only for literals: with ", row 1, for" after it, one accessible name results. It
// is undefined after the table so that it does not leak into the files that include this header.
#define OW "Other witholdings - and amounts"

// The text boxes are listed before any label, so the fallback to the preceding label's caption
// would find nothing; each box here therefore spells out its accessible name. As an example of the
// measurements, TxtName at 2160, 240 with size 2655 by 495 comes to 144, 16 and 177 by 33 pixels.
const Row kPaystub[] = {
    {"TxtName", Box, "", 2160, 240, 2655, 495, A, 14.25, 'L', nullptr, "Name"},
    {"TxtSocSec", Box, "", 2160, 720, 2655, 495, A, 14.25, 'L', nullptr, "Social Security number"},
    {"TxtHireDate", Box, "", 2160, 1200, 2655, 495, A, 14.25, 'L', nullptr, "Hire Date"},
    {"TxtSalRate", Box, "", 2160, 1680, 2655, 495, A, 14.25, 'L', nullptr, "Salary Rate"},
    {"TxtHousing", Box, "", 2160, 2160, 2655, 495, A, 14.25, 'L', nullptr, "Housing "},
    {"TxtPaydate", Box, "", 7320, 120, 2895, 495, A, 14.25, 'L', nullptr, "Paycheck Date"},
    {"TxtRange", Box, "", 5520, 1200, 4815, 495, MS, 13.5, 'L', nullptr, "Work Days Covered:"},
    {"TxtHoursWorked", Box, "", 7680, 1920, 2655, 480, A, 14.25, 'L', nullptr, "Hours Worked"},
    {"TxtVacUsed", Box, "", 7680, 2400, 2655, 480, A, 14.25, 'L', nullptr, "Leave used"},
    {"TxtHoliday", Box, "", 7680, 2880, 2655, 495, A, 14.25, 'L', nullptr, "Holiday used"},
    {"TxtSalAmount", Box, "", 7680, 3360, 2655, 495, A, 14.25, 'L', nullptr, "Salary"},
    {"TxtHAllowed", Box, "", 7680, 3840, 2655, 495, A, 14.25, 'L', nullptr, "Housing Allowed"},
    {"TxtSSwithheld", Box, "", 7680, 4320, 2655, 495, A, 14.25, 'L', nullptr,
     "Social Security withheld"},
    {"TxtMedWithheld", Box, "", 7680, 4800, 2655, 480, A, 14.25, 'L', nullptr, "Medicare"},
    {"TxtFedTax", Box, "", 7680, 5280, 2655, 495, A, 14.25, 'L', nullptr, "Federal Tax"},
    {"TxtStateTax", Box, "", 7680, 5760, 2655, 495, A, 14.25, 'L', nullptr, "State Tax"},
    {"TxtHolder1", Box, "", 5640, 7080, 2535, 495, A, 14.25, 'L', nullptr, OW ", row 1, for"},
    {"TxtAmount1", Box, "", 8400, 7080, 2535, 495, A, 14.25, 'L', nullptr, OW ", row 1, amount"},
    {"TxtHolder2", Box, "", 5640, 7560, 2535, 495, A, 14.25, 'L', nullptr, OW ", row 2, for"},
    {"TxtAmount2", Box, "", 8400, 7560, 2535, 495, A, 14.25, 'L', nullptr, OW ", row 2, amount"},
    {"TxtHolder3", Box, "", 5640, 8040, 2535, 495, A, 14.25, 'L', nullptr, OW ", row 3, for"},
    {"TxtAmount3", Box, "", 8400, 8040, 2535, 495, A, 14.25, 'L', nullptr, OW ", row 3, amount"},
    {"TxtHolder4", Box, "", 5640, 8520, 2535, 495, A, 14.25, 'L', nullptr, OW ", row 4, for"},
    {"TxtAmount4", Box, "", 8400, 8520, 2535, 495, A, 14.25, 'L', nullptr, OW ", row 4, amount"},
    {"TxtOT", Box, "", 3600, 5280, 1215, 615, A, 13.5, 'L', nullptr, "Overtime  Hours"},
    {"TxtAssignedHours", Box, "", 3720, 6480, 975, 495, A, 13.5, 'L', nullptr,
     "Assigned hours/week"},
    {"TxtVacAllotted", Box, "", 3720, 7200, 855, 495, A, 13.5, 'L', nullptr,
     "Leave Allotted per pay period"},
    {"TxtVacMax", Box, "", 3720, 8040, 1095, 495, A, 13.5, 'L', nullptr,
     "Maximum Leave Hours Allowed"},
    {"TxtPrevHours", Box, "", 13560, 600, 1575, 495, A, 14.25, 'L', nullptr, "Previous hours"},
    {"TxtVacEarned", Box, "", 13560, 1080, 1575, 495, A, 14.25, 'L', nullptr, "Hours Earned"},
    {"TxtVacLeft", Box, "", 13560, 1560, 1575, 450, A, 14.25, 'L', nullptr, "Hours Available"},
    {"TxtNetCheck", Box, "", 11160, 3360, 3255, 495, A, 14.25, 'C', nullptr, "Net Check:"},

    {"Label1", Lbl, "Name", 480, 360, 1575, 375, A, 14.25, 'R', nullptr, nullptr},
    {"Label2", Lbl, "Social Security", 120, 840, 1935, 375, A, 14.25, 'R', nullptr, nullptr},
    {"Label3", Lbl, "Hire Date", 840, 1320, 1215, 375, A, 14.25, 'L', nullptr, nullptr},
    {"Label5", Lbl, "Salary Rate", 120, 1800, 1935, 495, A, 14.25, 'R', nullptr, nullptr},
    {"Label6", Lbl, "Housing ", 240, 2280, 1935, 375, A, 14.25, 'R', nullptr, nullptr},
    {"Label4", Lbl, "Paycheck Date", 5280, 240, 2055, 375, A, 14.25, 'L', nullptr, nullptr},
    {"Label26", Lbl, "Work Days Covered:", 5280, 720, 3735, 495, MS, 13.5, 'L',
     "Required information in some states", nullptr},
    {"Label10", Lbl, "Hours Worked", 5520, 1920, 2055, 495, A, 14.25, 'L',
     "Includes hours of overtime", nullptr},
    {"Label18", Lbl, "Leave used", 5520, 2400, 1935, 495, A, 14.25, 'L', "in hours", nullptr},
    {"Label19", Lbl, "Holiday used", 5400, 2880, 2295, 495, A, 14.25, 'L', "In hours", nullptr},
    {"Label11", Lbl, "Salary", 5520, 3360, 2055, 375, A, 14.25, 'L', nullptr, nullptr},
    {"Label12", Lbl, "Housing Allowed", 5280, 3840, 2295, 495, A, 14.25, 'L', nullptr, nullptr},
    {"Label13", Lbl, "Social Security", 5520, 4320, 2055, 495, A, 14.25, 'L', nullptr, nullptr},
    {"Label14", Lbl, "Medicare", 5520, 4800, 1935, 375, A, 14.25, 'L', nullptr, nullptr},
    {"Label15", Lbl, "Federal Tax", 5520, 5280, 2055, 375, A, 14.25, 'L', nullptr, nullptr},
    {"Label16", Lbl, "State Tax", 5520, 5760, 1695, 495, A, 14.25, 'L', nullptr, nullptr},
    {"Label17", Lbl, OW, 6000, 6600, 5055, 495, A, 14.25, 'L', nullptr, nullptr},
    {"Label20", Lbl, "Leave calculation", 11400, 120, 2535, 375, A, 14.25, 'L', nullptr, nullptr},
    {"Label21", Lbl, "Previous hours", 10800, 720, 2415, 495, A, 14.25, 'L', nullptr, nullptr},
    {"Label22", Lbl, "Hours Earned", 10800, 1200, 2535, 375, A, 14.25, 'L', nullptr, nullptr},
    {"Label24", Lbl, "Hours Available", 10800, 1680, 2295, 495, A, 14.25, 'L', nullptr, nullptr},
    {"Label25", Lbl, "Net Check:", 12000, 3000, 1575, 375, A, 14.25, 'L', nullptr, nullptr},
    {"Label23", Lbl, "Overtime  Hours", 3600, 4320, 1455, 735, A, 13.5, 'L',
     "These hours to be included above", nullptr},
    {"Label7", Lbl, "Assigned hours/week", 600, 6600, 2895, 375, A, 13.5, 'L', nullptr, nullptr},
    {"Label8", Lbl, "Leave Allotted per pay period", 720, 7080, 2655, 735, A, 13.5, 'L', "In hours",
     nullptr},
    {"Label9", Lbl, "Maximum Leave Hours Allowed", 840, 7920, 2535, 735, A, 13.5, 'L', nullptr,
     nullptr},
    // The load step sets the two captions at once (checked below).
    {"LblShowing", Lbl, nullptr, 4920, 10200, 3135, 495, A, 14.25, 'L', nullptr, nullptr},
    {"LblDeductions", Lbl, nullptr, 9960, 10200, 5175, 495, A, 14.25, 'L', nullptr, nullptr},

    {"CmdNewStub", Btn, "Start New Stub", 240, 9240, 2415, 615, A, 13.5, 'C', nullptr, nullptr},
    {"CmdCalculate", Btn, "Calculate", 3240, 9240, 1575, 615, A, 13.5, 'C',
     "You may click once, view salary, consult tables, click again", nullptr},
    {"CmdPrintStub", Btn, "Print Stub", 5640, 9240, 2295, 615, A, 14.25, 'C', nullptr, nullptr},
    {"CmdPrintSummary", Btn, "Print Summary", 8640, 9240, 2415, 615, A, 14.25, 'C', " ", nullptr},
    {"CmdBackBack", Btn, "<<", 480, 10080, 735, 615, A, 13.5, 'C', nullptr, "First stub"},
    {"CmdBack", Btn, "<", 1560, 10080, 735, 615, A, 13.5, 'C', nullptr, "Previous stub"},
    {"CmdOnward", Btn, ">", 2520, 10080, 735, 615, A, 13.5, 'C', nullptr, "Next stub"},
    {"Command2", Btn, ">>", 3480, 10080, 735, 615, A, 13.5, 'C', nullptr, "Last stub"},
    {"CmdAddHoliday", Btn, "Add Holiday", 10680, 2280, 2055, 495, A, 14.25, 'C',
     "Holiday hours = 1/5th weekly hours", nullptr},
    {"CmdVacAdd", Btn, "Add Leave Day", 12720, 2280, 2535, 495, A, 14.25, 'C', nullptr, nullptr},
    {"CmdSaveExit", Btn, "SAVE AND EXIT", 12600, 4080, 2535, 1215, A, 24, 'C', nullptr, nullptr},
    {"CmdSaveAs", Btn, "Save As . . .", 12600, 5280, 2535, 855, A, 13.5, 'C', nullptr, nullptr},
    {"CmdJustExit", Btn, "JUST EXIT", 12600, 6120, 2535, 855, A, 13.5, 'C', nullptr, nullptr},
    {"CmdNewYear", Btn, "Begin New Year", 12600, 6840, 2535, 735, A, 13.5, 'C', nullptr, nullptr},
    {"CmdDeleteStub", Btn, "Delete Last Stub", 11400, 9000, 1935, 855, A, 14.25, 'C', nullptr,
     nullptr},
    {"CmdW4", Btn, "W-4 . . .", 10440, 5280, 1935, 495, A, 14.25, 'C',
     "The employee's Form W-4: the federal tax figured from it", nullptr},
    {"Frame1", "QGroupBox", "Salary Basis", 240, 4080, 3135, 2295, A, 14.25, 'L', nullptr, nullptr},
    {"Option1", Opt, "Hourly", 120, 360, 1335, 345, A, 14.25, 'L', "SS calculation done", nullptr,
     "Frame1"},
    {"Option4", Opt, "Hourly Exempt", 120, 840, 2415, 375, A, 14.25, 'L', "No automatic SS",
     nullptr, "Frame1"},
    {"Option2", Opt, "Salaried", 120, 1320, 1575, 360, A, 14.25, 'L', "SS calculation done",
     nullptr, "Frame1"},
    {"Option3", Opt, "Salaried Exempt", 120, 1800, 2895, 375, A, 14.25, 'L', "No automatic SS",
     nullptr, "Frame1"},
};
#undef OW

// The caption "2" of TxtNum is the number of copies the box must offer when the dialog opens. Its
// label comes after it in the table, so the name is written out; the fallback would take the long
// printer notice from Label2. Runs of blanks in captions are compared as they stand.
const Row kPrint[] = {
    {"Label2", Lbl,
     "Prints stub to default printer.   Change windows default to print to alternate printer.", 360,
     120, 5775, 855, MS, 12, 'L', nullptr, nullptr},
    {"TxtNum", Box, "2", 720, 1320, 735, 420, MS, 12, 'C', nullptr, "Number of Copies to print"},
    {"Label1", Lbl, "Number of Copies to print", 1560, 1320, 3375, 375, MS, 12, 'L', nullptr,
     nullptr},
    {"CmdPaper", Btn, "Print", 720, 2040, 1575, 855, MS, 12, 'C', nullptr, nullptr},
    {"CmdPreview", Btn, "Preview . . .", 2400, 2040, 1575, 855, MS, 12, 'C', nullptr, nullptr},
    {"CmdExit", Btn, "Exit", 4080, 2040, 1935, 855, MS, 12, 'C', nullptr, nullptr},
};

// The date boxes stand before their own labels, so both need a written name. Left to the fallback,
// TxtStartDate would be expected to be called "Or set range of dates" and TxtEndDate "Start Date".
const Row kSummary[] = {
    {"Label3", Lbl, "Be sure default printer is ready", 600, 240, 2775, 615, MS, 12, 'L', nullptr,
     nullptr},
    {"ChkAll", "QCheckBox", "Select All Stubs", 600, 1080, 2415, 375, MS, 12, 'L', nullptr,
     nullptr},
    {"Label4", Lbl, "Or set range of dates", 480, 1680, 2655, 375, MS, 12, 'L', nullptr, nullptr},
    {"TxtStartDate", Box, "", 240, 2280, 1815, 495, MS, 12, 'L', nullptr, "Start Date"},
    {"Label1", Lbl, "Start Date", 2280, 2400, 1575, 255, MS, 12, 'L', nullptr, nullptr},
    {"TxtEndDate", Box, "", 240, 2880, 1815, 495, MS, 12, 'L', nullptr, "End Date"},
    {"Label2", Lbl, "End Date", 2280, 3000, 1575, 495, MS, 12, 'L', nullptr, nullptr},
    {"cmdprint", Btn, "Print Summary", 360, 3720, 2175, 495, MS, 12, 'C', nullptr, nullptr},
    {"CmdPreview", Btn, "Preview . . .", 360, 4320, 2175, 495, MS, 12, 'C', nullptr, nullptr},
    {"CmdExit", Btn, "Exit", 360, 5040, 2175, 615, MS, 12, 'C', nullptr, nullptr},
};

// clang-format off
const Row kMainScreen[] = {
    {"Label1",        Lbl, "WELCOME  TO BRENVIK",                  1200,  360, 5415, 375, nullptr, 0, 'L', nullptr, nullptr},
    {"CmdOpen",       Btn, "Load Record",                           720, 1080, 2295, 495, nullptr, 0, 'C',
     "Each record is one employee's stubs for one year", nullptr},
    {"CmdCreate",     Btn, "Start New",                            3480, 1080, 1935, 495, nullptr, 0, 'C',
     "Start only new employees here", nullptr},
    {"CmdExit",       Btn, "Exit",                                 6600, 1080, 1935, 495, nullptr, 0, 'C', nullptr, nullptr},
    {"Label7",        Lbl, "Employer/Company Name",                1440, 2160, 2775, 375, nullptr, 0, 'L', nullptr, nullptr},
    {"TxtCompany",    Box, "",                                      480, 2520, 5055, 495, nullptr, 0, 'L', nullptr, nullptr},
    {"Label4",        Lbl, "Employee Social Security %",            240, 3600, 3375, 375, nullptr, 0, 'R', nullptr, nullptr},
    {"TxtSSpercent",  Box, "",                                     3840, 3480, 1695, 495, nullptr, 0, 'R', nullptr, nullptr},
    {"Label5",        Lbl, "Social Security MaximumTaxed",          120, 4320, 3495, 375, nullptr, 0, 'R', nullptr, nullptr},
    {"TxtSSmax",      Box, "",                                     3840, 4200, 1695, 495, nullptr, 0, 'R', nullptr, nullptr},
    {"Label6",        Lbl, "Employee Medicare %",                   360, 5040, 3135, 375, nullptr, 0, 'R', nullptr, nullptr},
    {"TxtMedpercent", Box, "",                                     3840, 4920, 1695, 495, nullptr, 0, 'R', nullptr, nullptr},
    // The banner's text is checked on its own.
    {"Label2",        Lbl, nullptr,                                6360, 5040, 2535, 615, A, 9.75, 'C', nullptr, nullptr},
    {"Label3",        Lbl, "Additional Medicare Tax  kicks in at",  960, 5760, 2655, 495, nullptr, 0, 'C', nullptr, nullptr},
    {"TxtMedMax",     Box, " ",                                    3840, 5760, 1695, 495, nullptr, 0, 'R', nullptr, nullptr},
    {"Label8",        Lbl, "Additional Medicare Tax Rate",          480, 6600, 3135, 375, nullptr, 0, 'L', nullptr, nullptr},
    {"TxtMedMaxRate", Box, "",                                     3840, 6480, 1695, 495, nullptr, 0, 'R', nullptr, nullptr},
    {"CmdSaveSS",     Btn, "Save Current SS constants",             600, 8040, 1815, 615, nullptr, 0, 'C', nullptr, nullptr},
    {"CmdReports",    Btn, "Employer Reports",                     6600, 8040, 1935, 600, nullptr, 0, 'C', nullptr, nullptr},
};

// Each label comes directly before its box, and the boxes leave the accessible name null, so
// TxtEmployee(0) must be called "Name" and TxtEmployee(1) "Address". Moving a row away from its
// label changes what is expected. The number in brackets is part of the object name, and the null
// family and zero size take the font from the WindowFont passed in.
const Row kEmployeeScreen[] = {
    {"Label1",         Lbl, "Name",                  960,  360, 1695, 255, nullptr, 0, 'R', nullptr, nullptr},
    {"TxtEmployee(0)", Box, "",                     3000,  360, 3615, 375, nullptr, 0, 'L', nullptr, nullptr},
    {"Label2",         Lbl, "Address",               960,  720, 1695, 255, nullptr, 0, 'R', nullptr, nullptr},
    {"TxtEmployee(1)", Box, "",                     3000,  720, 3615, 375, nullptr, 0, 'L', nullptr, nullptr},
    {"Label3",         Lbl, "City, State, zip",      960, 1080, 1695, 255, nullptr, 0, 'R', nullptr, nullptr},
    {"TxtEmployee(2)", Box, "",                     3000, 1080, 3615, 375, nullptr, 0, 'L', nullptr, nullptr},
    {"Label4",         Lbl, "Soc Sec #",             960, 1440, 1695, 255, nullptr, 0, 'R', nullptr, nullptr},
    {"TxtEmployee(3)", Box, "",                     3000, 1440, 3615, 375, nullptr, 0, 'L', nullptr, nullptr},
    {"Label5",         Lbl, "Date Hired",            960, 1800, 1695, 255, nullptr, 0, 'R', nullptr, nullptr},
    {"TxtEmployee(4)", Box, "",                     3000, 1800, 3615, 375, nullptr, 0, 'L', nullptr, nullptr},
    {"Label6",         Lbl, "Next adjustment date",  120, 2160, 2535, 375, nullptr, 0, 'R', nullptr, nullptr},
    {"TxtEmployee(5)", Box, "",                     3000, 2160, 3615, 375, nullptr, 0, 'L', nullptr, nullptr},
    {"CmdNew",         Btn, "New Stub start",        240, 3000, 1815, 480, nullptr, 0, 'C', nullptr, nullptr},
    {"CmdProceed",     Btn, "View PayStubs",        2520, 3000, 2055, 495, nullptr, 0, 'C', nullptr, nullptr},
    {"CmdSave",        Btn, "Save Edits",           4800, 3000, 1815, 495, nullptr, 0, 'C', nullptr, nullptr},
    {"CmdRevert",      Btn, "Revert to Start",      7080, 3000, 2175, 495, nullptr, 0, 'C', nullptr, nullptr},
};
// clang-format on

struct WindowFont {
    // Used for rows whose family is null; a row that names its own family overrides it.
    const char* family;
    // Used for rows whose size is 0.
    double points;
    // Rows have no weight of their own, so this one value is demanded of every control in the
    // table.
    bool bold;
};

// A whole number of pixels at 96 dpi.
inline QRect twips(int left, int top, int width, int height) {
    // An inch is 1440 twips and 96 pixels, so a pixel is 15 twips: 2655 gives exactly 177, while
    // 2656 would leave 1 over and be reported. The expectation does not stop the function, so a
    // rectangle is still returned and the comparison goes on.
    for (int v : {left, top, width, height})
        EXPECT_EQ(v % 15, 0) << v << " twips is no whole number of pixels";
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

// Reads the visible text whatever the widget's class, since Qt has no common accessor for it:
// text() for boxes, labels and buttons, title() for group boxes.
inline QString captionOf(const QWidget* w) {
    if (auto* l = qobject_cast<const QLineEdit*>(w))
        return l->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    // The common base class covers push buttons, radio buttons and check boxes in one test.
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    // A null string compares equal to an empty one, so a control of another kind passes only if
    // its row's caption is empty or null.
    return QString();
}

// Reduces a widget's horizontal alignment to the letter used in the rows. Text boxes and labels
// are asked for theirs; the other kinds get a fixed answer, so for them the check compares the row
// with this function and not with the widget.
inline char alignmentOf(const QWidget* w) {
    Qt::Alignment a = Qt::AlignCenter; // buttons centre their captions
    if (auto* l = qobject_cast<const QLineEdit*>(w))
        a = l->alignment();
    else if (auto* l = qobject_cast<const QLabel*>(w))
        a = l->alignment();
    else if (qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w) ||
             qobject_cast<const QGroupBox*>(w))
        a = Qt::AlignLeft;
    // Single bits are tested because the value usually carries a vertical part too: right and
    // vertically centred gives R, and AlignCenter contains AlignHCenter and gives C. The vertical
    // part is not checked.
    if (a & Qt::AlignRight)
        return 'R';
    if (a & Qt::AlignHCenter)
        return 'C';
    // Whatever has neither bit counts as left, including justified text and a value with no
    // horizontal part.
    return 'L';
}

// Every control of the window against its row, and no named control beyond
// them: kind, parent, caption, place and size, font, alignment, tool tip,
// the labels out of the Tab order, and the accessible name of every box and
// of every control whose row names one.
inline void expectControls(const QWidget* window, std::span<const Row> rows,
                           const WindowFont& windowFont) {
    // Counts the named widgets at any depth, leaving out unnamed helpers and the ones Qt creates
    // for itself under a qt_ name. This is what catches a control that no row describes, since the
    // loop below looks only for those that have one.
    int children = 0;
    for (const QObject* o : window->findChildren<QWidget*>())
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(u"qt_"))
            ++children;
    // Not fatal, so that after a wrong count the loop still runs and can name the control that is
    // missing.
    EXPECT_EQ(children, static_cast<int>(rows.size()));
    // Carried from row to row: the text of the last label passed, which names a following text box
    // that has no name of its own.
    QString lastLabel;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The search goes through all levels, so the radio buttons inside Frame1 are found from
        // the window as well.
        const auto* w = window->findChild<QWidget*>(QString::fromLatin1(r.name));
        // A missing widget ends this function, because the checks below would use the null
        // pointer. The rows after it are then not checked, but the calling test carries on.
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->inherits(r.kind)) << w->metaObject()->className();
        // True only if the window and all parents in between are shown too, so the window must be
        // shown before this is called.
        EXPECT_TRUE(w->isVisible());
        // Captions set while the window loads have a null here and are left to the test of that
        // window.
        if (r.caption) {
            EXPECT_EQ(captionOf(w), QString::fromUtf8(r.caption));
        }
        EXPECT_EQ(w->geometry(), twips(r.left, r.top, r.width, r.height));
        // A direct child of the window is compared as an empty name, whatever the window itself is
        // called, to match a row without a parent. Option1 must answer "Frame1".
        const QString parentName = w->parentWidget()->objectName();
        EXPECT_EQ(w->parentWidget() == window ? QString() : parentName,
                  QString::fromLatin1(r.parent ? r.parent : ""));
        // QFont reports the family that was asked for, not the one the system put in its place, so
        // this holds on a machine without Arial too.
        EXPECT_EQ(w->font().family(), QString::fromLatin1(r.family ? r.family : windowFont.family));
        // A font set in pixels reports -1 here and fails, so the controls must have their size set
        // in points.
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), r.points ? r.points : windowFont.points);
        EXPECT_EQ(w->font().bold(), windowFont.bold);
        EXPECT_EQ(alignmentOf(w), r.align);
        // A row without a tool tip demands an empty one, so a tip added to a control without its
        // row fails. The single blank in the row of CmdPrintSummary is different from none and
        // must be there.
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(r.toolTip ? r.toolTip : ""));
        const bool isBox = qobject_cast<const QLineEdit*>(w);
        if (qobject_cast<const QLabel*>(w)) {
            EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
            // Taken from the widget and not from the row, so a label whose row has a null caption
            // still supplies its real text.
            lastLabel = captionOf(w);
        }
        // A written name is checked on any kind of control, such as "First stub" for the <<
        // button. Without one, a text box must bear the last label's caption: TxtCompany follows
        // Label7 and so must be called "Employer/Company Name". Other controls without a written
        // name are not checked.
        if (r.accessible) {
            EXPECT_EQ(w->accessibleName(), QString::fromUtf8(r.accessible));
        } else if (isBox) {
            EXPECT_EQ(w->accessibleName(), lastLabel);
        }
    }
}

// The window's caption and fixed size, and of a control box the close
// button alone (the window manager's close is the window's own way out; Qt
// adds the system menu hint to a close button).
inline void expectWindow(const QWidget* window, const char* caption, int widthTwips,
                         int heightTwips) {
    EXPECT_EQ(window->windowTitle(), caption);
    const QSize inner(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
    // size() leaves out the title bar and frame, so the measurements given are those of the inner
    // area.
    EXPECT_EQ(window->size(), inner);
    // Equal limits are what keep the user from resizing the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // With CustomizeWindowHint Qt shows just the title-bar parts that are asked for instead of the
    // platform's usual set, so it has to be there for the missing minimize and maximize hints to
    // count.
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    for (Qt::WindowType none : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        EXPECT_FALSE(flags & none) << none;
}

} // namespace layouts
