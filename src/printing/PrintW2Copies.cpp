/*
 * Draws a year's Forms W-2 as one document: a page of four copies for each employee, then the
 * employer's Copy D two to a page, then a page of W-3 totals with the problems that still stand.
 * W2CopiesPrintJob refuses a year without rules or a year without employees, and otherwise wraps
 * PrintW2Copies in a job that runs later. Each copy is drawn from one table of cells: a cell's row
 * and fractions of the width become a rectangle, which gets its frame and caption first and its
 * figure after. While problems stand, the pages carry a draft band above the copies. A page
 * failure ends the drawing after the page at hand.
 */
#include "printing/PrintW2Copies.h"

#include "records/TextForms.h"

#include <QStringList>
#include <array>

namespace {

const QString kSans = QStringLiteral("Arial");

PageFont sans(double points, bool bold = false) {
    return {kSans, points, bold};
}

// Font sizes and lengths are in the same unit, points. kCaptionPoints is both: it sets the
// caption's font and, in figureArea, how far down a figure may begin, so a larger caption takes
// room from the figures.
constexpr double kCaptionPoints = 5.5;
constexpr double kFigurePoints = 8;
constexpr double kAddressPoints = 7.5;
constexpr double kAddressLineHeight = 8.5;
constexpr double kCopyInset = 3; // the gutter around each copy, for the scissors

// The boxes of the 2026 Form W-2 with their numbers and captions (SSA
// Publication 42-007, the W-2 box cross-reference of Appendix E; the IRS
// General Instructions for Forms W-2 and W-3), each given its place in a
// copy: its row and its left edge and width as parts of the copy's width.
enum class Box {
    A,
    B,
    C,
    D,
    EFirst,
    ELast,
    ESuffix,
    F,
    W1,
    W2,
    W3,
    W4,
    W5,
    W6,
    W7,
    W8,
    W9,
    W10,
    W11,
    W12a,
    W12b,
    W12c,
    W12d,
    W13,
    W14a,
    W14b,
    W15State,
    W15StateID,
    W16,
    W17,
    W18,
    W19,
    W20,
};

// `row` is an index into kRowHeights; `left` and `width` are fractions of the copy's width. The
// cells of a row must meet and add up to 1 to leave no gap: row 13 has 0.12 + 0.30 + 0.29 + 0.29.
// A cell with an empty number continues the box before it, as the last name does box e.
struct Cell {
    Box box;
    const char* number;
    const char* caption;
    int row;
    double left, width;
};

// The heights of the rows of a copy, in points, from the top.
constexpr std::array<double, 15> kRowHeights = {20, 40, 22, 30, 18, 18, 18, 18,
                                                18, 18, 26, 18, 18, 17, 17};
constexpr double kThird = 1.0 / 3;

// clang-format off
constexpr Cell kCells[] = {
    {Box::A,          "a",   "Employee's SSN",                      0, 0,      kThird},
    {Box::B,          "b",   "Employer EIN",                        0, kThird, kThird},
    {Box::D,          "d",   "Control number",                      0, 2 * kThird, kThird},
    {Box::C,          "c",   "Employer name, address, ZIP",         1, 0,    1},
    {Box::EFirst,     "e",   "Employee first name and initial",     2, 0,    0.5},
    {Box::ELast,      "",    "Last name",                           2, 0.5,  0.38},
    {Box::ESuffix,    "",    "Suff.",                               2, 0.88, 0.12},
    {Box::F,          "f",   "Employee address and ZIP",            3, 0,    1},
    {Box::W1,         "1",   "Wages, tips, other compensation",     4, 0,    0.5},
    {Box::W2,         "2",   "Federal income tax withheld",         4, 0.5,  0.5},
    {Box::W3,         "3",   "Social security wages",               5, 0,    0.5},
    {Box::W4,         "4",   "Social security tax withheld",        5, 0.5,  0.5},
    {Box::W5,         "5",   "Medicare wages and tips",             6, 0,    0.5},
    {Box::W6,         "6",   "Medicare tax withheld",               6, 0.5,  0.5},
    {Box::W7,         "7",   "Social security tips",                7, 0,    0.5},
    {Box::W8,         "8",   "Allocated tips",                      7, 0.5,  0.5},
    {Box::W9,         "9",   "",                                    8, 0,    0.5},
    {Box::W10,        "10",  "Dependent care benefits",             8, 0.5,  0.5},
    {Box::W11,        "11",  "Nonqualified plans",                  9, 0,    0.5},
    {Box::W12a,       "12a", "Code",                                9, 0.5,  0.5},
    {Box::W13,        "13",  "",                                   10, 0,    0.5},
    {Box::W12b,       "12b", "Code",                               10, 0.5,  0.5},
    {Box::W14a,       "14a", "Other",                              11, 0,    0.5},
    {Box::W12c,       "12c", "Code",                               11, 0.5,  0.5},
    {Box::W14b,       "14b", "Treasury Tipped Occupation Code(s)", 12, 0,    0.5},
    {Box::W12d,       "12d", "Code",                               12, 0.5,  0.5},
    {Box::W15State,   "15",  "State",                              13, 0,    0.12},
    {Box::W15StateID, "",    "Employer's state ID number",         13, 0.12, 0.30},
    {Box::W16,        "16",  "State wages, tips, etc.",            13, 0.42, 0.29},
    {Box::W17,        "17",  "State income tax",                   13, 0.71, 0.29},
    {Box::W18,        "18",  "Local wages, tips, etc.",            14, 0,      kThird},
    {Box::W19,        "19",  "Local income tax",                   14, kThird, kThird},
    {Box::W20,        "20",  "Locality name",                      14, 2 * kThird, kThird},
};
// clang-format on

// Box 13's check boxes, each label in two lines.
constexpr std::array<std::array<const char*, 2>, 3> kBox13Labels = {{
    {"Statutory", "employee"},
    {"Retirement", "plan"},
    {"Third-party", "sick pay"},
}};

// Adds the heights of the rows above: row 4, with box 1, starts at 20 + 40 + 22 + 30 = 112 points.
// `row` must not go past the number of heights.
double rowTop(int row) {
    double top = 0;
    for (int r = 0; r < row; ++r)
        top += kRowHeights[r];
    return top;
}

// The rows add up to 316 points. The footer hangs below this sum, so a taller row moves the footer
// down and needs that much more room in the copy's place.
constexpr double boxesHeight() {
    double height = 0;
    for (double h : kRowHeights)
        height += h;
    return height;
}

// Neighbouring cells share their edges, so their outlines fall on one another.
QRectF cellRect(const Cell& cell, const QRectF& copy) {
    return QRectF(copy.left() + cell.left * copy.width(), copy.top() + rowTop(cell.row),
                  cell.width * copy.width(), kRowHeights[cell.row]);
}

// A box's outline, its number in bold and its caption at its top left.
void boxFrame(TextPage& page, const QRectF& box, const QString& number, const QString& caption) {
    page.draw(FormBox{box, kThinRulePoints});
    // The band for number and caption, 2 points in from the sides and slightly taller than the
    // caption's font.
    const QRectF top(box.left() + 2, box.top() + 1.5, box.width() - 4, kCaptionPoints + 1.5);
    if (!number.isEmpty())
        page.place({number, top, sans(kCaptionPoints, true), Qt::AlignLeft | Qt::AlignTop});
    // The caption after the number: a bold digit or letter of the caption's
    // size is at most 3.4 points wide.
    const double after = number.isEmpty() ? 0 : number.size() * 3.4 + 2.5;
    // A box without a number has its caption at the left of the band; "12a" moves it 3 * 3.4 + 2.5
    // = 12.7 points to the right.
    if (!caption.isEmpty())
        page.place({caption, top.adjusted(after, 0, 0, 0), sans(kCaptionPoints),
                    Qt::AlignLeft | Qt::AlignTop});
}

// The area of a box that holds its figure, below the caption.
QRectF figureArea(const QRectF& box) {
    // Takes 8 points off the top and 1.5 off the bottom. An 18-point row is left with 8.5 points,
    // just enough for a figure of 8, so neither can change without the other.
    return box.adjusted(3, 1.5 + kCaptionPoints + 1, -3, -1.5);
}

void figure(TextPage& page, const QRectF& box, const QString& text,
            Qt::Alignment horizontal = Qt::AlignRight) {
    // Empty text places nothing, which is how callers leave a box blank. A box may be given two
    // figures, one at each side, as box 14a is.
    if (!text.isEmpty())
        page.place({text, figureArea(box), sans(kFigurePoints), horizontal | Qt::AlignBottom});
}

// Lines of an address from under the caption down.
void addressLines(TextPage& page, const QRectF& box, const QStringList& lines) {
    // The lines are not counted against the box. Box c, 40 points high, has 30.5 points below its
    // caption and so takes three lines of 8.5; box f, 30 points high, takes two.
    const QRectF area = figureArea(box);
    for (int i = 0; i < lines.size(); ++i)
        page.place({lines[i],
                    QRectF(area.left(), area.top() + i * kAddressLineHeight, area.width(),
                           kAddressLineHeight),
                    sans(kAddressPoints), Qt::AlignLeft | Qt::AlignTop});
}

QString money(const Exact& amount) {
    return FormatAmount(amount);
}

// QChar::isDigit accepts the decimal digits of other scripts as well as 0 to 9, and keeps them as
// they are.
QString digitsOf(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

// Nine digits are grouped 3-2-4, so 123456789 prints as 123-45-6789. With any other count the text
// is printed as typed, less the spaces around it, so that a mistake stays visible on the copy.
QString formattedSsn(const W2Statement& w) {
    const QString& d = w.ssnDigits;
    if (d.size() != 9)
        return w.socialSecurityNumber.trimmed();
    return d.left(3) + u'-' + d.mid(3, 2) + u'-' + d.mid(5);
}

// Nine digits are grouped 2-7, so 123456789 prints as 12-3456789, whatever dashes or spaces were
// typed. Anything else is printed as typed, trimmed.
QString formattedEin(const QString& typed) {
    const QString d = digitsOf(typed);
    return d.size() == 9 ? d.left(2) + u'-' + d.mid(2) : typed.trimmed();
}

// What the employer's boxes b and c hold.
struct EmployerBoxes {
    QString ein;
    QStringList nameAndAddress;
};

// Without an employer both boxes stay blank. A blank name adds no line, so the address moves up to
// the top of box c.
EmployerBoxes employerBoxes(const WageStatements& s) {
    if (!s.employer)
        return {};
    QStringList lines;
    if (!s.employer->Name.trimmed().isEmpty())
        lines << s.employer->Name.trimmed();
    lines << EmployerAddressLines(*s.employer);
    return {formattedEin(s.employer->EIN), lines};
}

// The initial is the first letter of the middle name, without a period; without a middle name no
// trailing space is left.
QString firstAndInitial(const PersonName& name) {
    return name.middle.isEmpty() ? name.first : name.first + u' ' + name.middle.left(1);
}

// Gives at most two lines. An empty city marks a city, state and ZIP text that could not be split.
QStringList employeeAddress(const W2Statement& w) {
    QStringList lines;
    if (!w.street.isEmpty())
        lines << w.street;
    if (w.place.city.isEmpty()) {
        if (!w.cityStateZip.isEmpty())
            lines << w.cityStateZip; // as typed, when it does not split
    } else {
        // The extension is joined by a dash only when there is one: 12345 and 6789 give
        // 12345-6789.
        const QString zip = w.place.zipExtension.isEmpty()
                                ? w.place.zip
                                : w.place.zip + u'-' + w.place.zipExtension;
        // The three values go in through a single arg call, which fills the markers in one pass,
        // so a percent sign in the city is not taken for a marker.
        lines << QStringLiteral("%1, %2 %3").arg(w.place.city, w.place.state, zip);
    }
    return lines;
}

// `index` 0 to 3 stands for boxes 12a to 12d. The dividing line is drawn before the index is
// checked, so a box without an entry still shows its empty code column.
void box12(TextPage& page, const QRectF& box, const std::vector<Box12Entry>& entries, int index) {
    const QRectF area = figureArea(box);
    // The code stands in a narrow column of its own, as on the form.
    page.draw(FormLine{QPointF(box.left() + 24, area.top()), QPointF(box.left() + 24, box.bottom()),
                       kThinRulePoints});
    if (index >= static_cast<int>(entries.size()))
        return;
    const Box12Entry& entry = entries[index];
    // The area begins 3 points inside the box and the dividing line stands at 24, so a width of 19
    // ends the code 2 points short of the line.
    page.place({entry.code, QRectF(area.left(), area.top(), 24 - 3 - 2, area.height()),
                sans(kFigurePoints, true), Qt::AlignHCenter | Qt::AlignBottom});
    figure(page, box, money(entry.amount));
}

// The order of `checked` must be that of kBox13Labels, since one index reads both. The 14 points
// at the left are kept free for the box number.
void box13(TextPage& page, const QRectF& box, const W2Statement& w) {
    const bool checked[3] = {w.statutoryEmployee, w.retirementPlan, w.thirdPartySickPay};
    const double width = (box.width() - 14) / 3;
    for (int i = 0; i < 3; ++i) {
        const double left = box.left() + 14 + i * width;
        for (int line = 0; line < 2; ++line)
            page.place({QString::fromLatin1(kBox13Labels[i][line]),
                        QRectF(left, box.top() + 2 + line * 5.5, width, 5.5), sans(4.5),
                        Qt::AlignHCenter | Qt::AlignTop});
        // Two label lines of 5.5 points from 2 down end at 13; the square runs from 15 to 22 in a
        // row of 26. A change to one of these numbers has to keep them apart.
        const QRectF square(left + width / 2 - 3.5, box.top() + 15, 7, 7);
        page.draw(FormBox{square, kThinRulePoints});
        if (checked[i])
            page.place({QStringLiteral("X"), square, sans(7, true), Qt::AlignCenter});
    }
}

// The figures of one box of the statement.
void fillBox(TextPage& page, const Cell& cell, const QRectF& box, const W2Statement& w,
             const EmployerBoxes& employer) {
    const bool ssAndMedicare = w.hasSocialSecurityAndMedicare;
    // An empty last name means the name was not split. The whole name as recorded then goes into
    // the first-name box, so that no part of it is lost.
    const bool split = !w.name.last.isEmpty();
    switch (cell.box) {
    case Box::A:
        return figure(page, box, formattedSsn(w), Qt::AlignLeft);
    case Box::B:
        return figure(page, box, employer.ein, Qt::AlignLeft);
    case Box::C:
        return addressLines(page, box, employer.nameAndAddress);
    case Box::EFirst:
        return figure(page, box, split ? firstAndInitial(w.name) : w.employee.simplified(),
                      Qt::AlignLeft);
    case Box::ELast:
        return figure(page, box, w.name.last, Qt::AlignLeft);
    case Box::ESuffix:
        return figure(page, box, w.name.suffix, Qt::AlignLeft);
    case Box::F:
        return addressLines(page, box, employeeAddress(w));
    case Box::W1:
        return figure(page, box, money(w.box1));
    case Box::W2:
        return figure(page, box, money(w.box2));
    // Empty, not 0.00, for pay none of whose stubs computes them (a minister's).
    case Box::W3:
        return figure(page, box, ssAndMedicare ? money(w.box3) : QString());
    case Box::W4:
        return figure(page, box, ssAndMedicare ? money(w.box4) : QString());
    case Box::W5:
        return figure(page, box, ssAndMedicare ? money(w.box5) : QString());
    case Box::W6:
        return figure(page, box, ssAndMedicare ? money(w.box6) : QString());
    case Box::W12a:
        return box12(page, box, Box12Entries(w), 0);
    case Box::W12b:
        return box12(page, box, Box12Entries(w), 1);
    case Box::W12c:
        return box12(page, box, Box12Entries(w), 2);
    case Box::W12d:
        return box12(page, box, Box12Entries(w), 3);
    case Box::W13:
        return box13(page, box, w);
    case Box::W14a:
        // Without a housing amount the box stays blank rather than showing 0.00. Otherwise the
        // word stands at the left and the amount at the right of the same line.
        if (!w.box14Housing.isZero()) {
            figure(page, box, QStringLiteral("Housing"), Qt::AlignLeft);
            figure(page, box, money(w.box14Housing));
        }
        return;
    // Boxes 15 to 17 are filled or left blank together, so a state never stands without its
    // amounts, nor the amounts without it.
    case Box::W15State:
        return figure(page, box, w.hasStateLine ? w.box15State : QString(), Qt::AlignLeft);
    case Box::W15StateID:
        return figure(page, box, w.hasStateLine ? w.box15StateID : QString(), Qt::AlignLeft);
    case Box::W16:
        return figure(page, box, w.hasStateLine ? money(w.box16) : QString());
    case Box::W17:
        return figure(page, box, w.hasStateLine ? money(w.box17) : QString());
    // A box added to the enum without a case of its own lands here and prints as an empty frame,
    // and because of this default the compiler does not warn of it.
    default:
        return; // the boxes Brenvik's records hold nothing for
    }
}

// The form's name, the tax year and the copy's caption under the boxes.
void copyFooter(TextPage& page, const QRectF& copy, int year, W2Copy which) {
    // With boxes of 316 points the footer starts at 318 and its last line ends at 318 + 21 + 8 =
    // 347 points below the copy's top. The form's name and the year share one rectangle, aligned
    // to its two sides.
    const double top = copy.top() + boxesHeight() + 2;
    const QRectF title(copy.left(), top, copy.width(), 12);
    page.place({QStringLiteral("Form W-2 Wage and Tax Statement"), title, sans(8.5, true),
                Qt::AlignLeft | Qt::AlignBottom});
    page.place({QString::number(year), title, sans(13, true), Qt::AlignRight | Qt::AlignBottom});
    page.place({QStringLiteral("Department of the Treasury\u2014Internal Revenue Service"),
                QRectF(copy.left(), top + 13, copy.width(), 7), sans(kCaptionPoints),
                Qt::AlignLeft | Qt::AlignTop});
    page.place({W2CopyCaption(which), QRectF(copy.left(), top + 21, copy.width(), 8), sans(6, true),
                Qt::AlignLeft | Qt::AlignTop});
}

// The copies of one employee differ only in the caption that `which` selects; the figures come
// from the same statement each time.
void drawCopy(TextPage& page, const QRectF& copy, const WageStatements& s, const W2Statement& w,
              const EmployerBoxes& employer, W2Copy which) {
    for (const Cell& cell : kCells) {
        const QRectF box = cellRect(cell, copy);
        boxFrame(page, box, QString::fromLatin1(cell.number), QString::fromLatin1(cell.caption));
        fillBox(page, cell, box, w, employer);
    }
    copyFooter(page, copy, s.year, which);
}

// Draws in the strip at the top of the page that W2CopyPlace keeps free of copies, and draws
// nothing once no problem stands.
void draftBand(TextPage& page, const WageStatements& s) {
    if (!s.hasProblems())
        return;
    page.place({QStringLiteral("Draft"), QRectF(0, 0, 40, kW2DraftBand), sans(10, true),
                Qt::AlignLeft | Qt::AlignVCenter});
    page.place({QStringLiteral("Not to be handed out or filed: mend the problems listed on the "
                               "last page first."),
                QRectF(40, 0, kW2PageWidth - 40, kW2DraftBand), sans(7),
                Qt::AlignLeft | Qt::AlignVCenter});
}

// The words of `text` in lines of at most `width` characters.
QStringList wrapped(const QString& text, int width) {
    // Fills each line as far as it goes. At width 10, "aaaa bbbb cc" gives "aaaa bbbb" and "cc",
    // since 9 + 1 + 2 is over 10. Runs of spaces shrink to one, and blank text gives no line.
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The check for an empty line lets a word longer than `width` stand on a line of its own,
        // uncut, without an empty line before it.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// The W-3's names of the kinds of employer (SSA Publication 42-007,
// Appendix E, W-3 box b).
QString kindOfEmployerName(const QString& code) {
    static const std::array<std::pair<const char*, const char*>, 5> kinds = {{
        {"T", "501c non-govt"},
        {"N", "None apply"},
        {"S", "State/local non-501c"},
        {"Y", "State/local 501c"},
        {"F", "Federal govt"},
    }};
    // The code is compared trimmed and in capitals, so " t" is read as T. A code not in the table
    // leaves the box blank.
    for (const auto& [letter, name] : kinds)
        if (code.trimmed().toUpper() == QLatin1String(letter))
            return QString::fromLatin1(name);
    return {};
}

// w3Boxes fills the first four fields by position, so their order matters. The place at the end is
// set by its `pair` and `whole` helpers.
struct W3Box {
    const char* number;
    const char* caption;
    QStringList lines;   // a figure, or lines of an address
    bool amount = false; // a figure of money, right-aligned
    double left = 0, width = 0, top = 0, height = 0;
};

std::vector<W3Box> w3Boxes(const WageStatements& s) {
    const W3Totals& t = s.totals;
    // With no employer the blank details stand in, so the fields below can be read without a check
    // and the boxes still appear.
    const EmployerDetails e = s.employer.value_or(EmployerDetails{});
    const EmployerBoxes employer = employerBoxes(s);
    const QString state =
        QStringList{e.State.trimmed().toUpper(), e.StateID.trimmed()}.join(QStringLiteral("  "));
    const double half = kW2PageWidth / 2, row = 26;
    // `y` runs down the page as boxes are added, so the order of the calls is the order on paper.
    // It starts at 70, below the headings of w3Page, which end at 61.
    double y = 70;
    std::vector<W3Box> boxes;
    const auto pair = [&](W3Box a, W3Box b) {
        a.left = 0, a.width = half, a.top = y, a.height = row;
        b.left = half, b.width = half, b.top = y, b.height = row;
        boxes.push_back(std::move(a));
        boxes.push_back(std::move(b));
        y += row;
    };
    const auto whole = [&](W3Box a, double height) {
        a.left = 0, a.width = kW2PageWidth, a.top = y, a.height = height;
        boxes.push_back(std::move(a));
        y += height;
    };
    pair({"b", "Kind of Payer", {QStringLiteral("941")}},
         {"b", "Kind of Employer", {kindOfEmployerName(e.KindOfEmployer)}});
    pair({"c", "Total number of Forms W-2", {QString::number(t.forms)}},
         {"e", "Employer EIN", {employer.ein}});
    whole({"f", "Employer name", {e.Name.trimmed()}}, row);
    // At 36 points this box has 26.5 below its caption, which is room for three address lines of
    // 8.5.
    whole({"g", "Employer address and ZIP", EmployerAddressLines(e)}, 36);
    pair({"1", "Wages, tips, other compensation", {money(t.box1)}, true},
         {"2", "Federal income tax withheld", {money(t.box2)}, true});
    pair({"3", "Social security wages", {money(t.box3)}, true},
         {"4", "Social security tax withheld", {money(t.box4)}, true});
    pair({"5", "Medicare wages and tips", {money(t.box5)}, true},
         {"6", "Medicare tax withheld", {money(t.box6)}, true});
    pair({"7", "Social security tips", {money(t.box7)}, true},
         {"15", "State / Employer's state ID number", {state}});
    pair({"16", "State wages, tips, etc.", {money(t.box16)}, true},
         {"17", "State income tax", {money(t.box17)}, true});
    pair({"", "Employer contact name", {e.ContactName.trimmed()}},
         {"", "Employer contact phone", {e.ContactPhone.trimmed()}});
    whole({"", "Employer contact e-mail", {e.ContactEmail.trimmed()}}, row);
    return boxes;
}

constexpr double kW3LinePoints = 7;
constexpr double kW3LineHeight = 9;
// Lines are broken by a count of characters, not by measured width, so a change to the font size
// above calls for a new count here.
constexpr int kW3LineCharacters = 130;

// What stands against the figures, for the employer to mend, in the room
// left under the boxes.
void w3Problems(TextPage& page, const WageStatements& s, double top) {
    // The first line says whether problems stand and is the one printed in bold. The problems
    // follow and the notes come last, so a shortage of room cuts the notes first.
    QStringList lines;
    const QStringList problems = s.problemLines();
    lines << (problems.isEmpty()
                  ? QStringLiteral("No problem stands: these are the figures of the SSA's wage "
                                   "file.")
                  : QStringLiteral("Problems that stand (the copies are a draft until they are "
                                   "mended):"));
    for (const QString& p : problems)
        lines << wrapped(p, kW3LineCharacters);
    for (const QString& n : s.notes)
        lines << wrapped(QStringLiteral("Note: ") + n, kW3LineCharacters);
    // The number of whole lines that fit between `top` and the foot of the page.
    const int room = static_cast<int>((kW2PageHeight - top) / kW3LineHeight);
    if (lines.size() > room) {
        // One line is given up for the closing remark. With room for 40 and 50 lines to print, 39
        // are kept and the remark counts 50 - 39 = 11. It counts wrapped lines, not problems.
        const qsizetype left = lines.size() - (room - 1);
        lines = lines.mid(0, room - 1);
        lines << QStringLiteral("... and %1 more lines: the W-2 window lists them all.").arg(left);
    }
    for (int i = 0; i < lines.size(); ++i)
        page.place({lines[i], QRectF(0, top + i * kW3LineHeight, kW2PageWidth, kW3LineHeight),
                    sans(kW3LinePoints, i == 0), Qt::AlignLeft | Qt::AlignTop});
}

void w3Page(TextPage& page, const WageStatements& s) {
    draftBand(page, s);
    page.place({QStringLiteral("File the W-2s electronically (EFW2) or on the official red-ink "
                               "forms: this page is not for mailing."),
                QRectF(0, 16, kW2PageWidth, 12), sans(9, true), Qt::AlignHCenter | Qt::AlignTop});
    page.place({QStringLiteral("Form W-3 figures, tax year %1").arg(s.year),
                QRectF(0, 32, kW2PageWidth, 18), sans(13, true), Qt::AlignHCenter | Qt::AlignTop});
    page.place({QStringLiteral("The totals of the year's %1 Forms W-2, for the employer's "
                               "records. Copy A and Form W-3 are not printed here: the SSA "
                               "has them in the EFW2 file.")
                    .arg(s.totals.forms),
                QRectF(0, 52, kW2PageWidth, 9), sans(kW3LinePoints),
                Qt::AlignHCenter | Qt::AlignTop});
    // Follows the lowest edge of the boxes, so the problem list moves along when boxes are added.
    // As the boxes stand they end at 366, and the list starts 14 points below, at 380.
    double bottom = 0;
    for (const W3Box& b : w3Boxes(s)) {
        const QRectF box(b.left, b.top, b.width, b.height);
        boxFrame(page, box, QString::fromLatin1(b.number), QString::fromLatin1(b.caption));
        // Only a text of several lines is set as an address from the top down. A single line goes
        // to the foot of the box, and value(0) gives an empty text when there is no line at all.
        if (b.lines.size() > 1)
            addressLines(page, box, b.lines);
        else
            figure(page, box, b.lines.value(0), b.amount ? Qt::AlignRight : Qt::AlignLeft);
        bottom = std::max(bottom, box.bottom());
    }
    w3Problems(page, s, bottom + 14);
}

// Must agree with the loops of PrintW2Copies, or the progress would not end at its total. Three
// employees make 3 pages of employee copies, 2 of Copy D, the second half empty, and 1 of totals:
// 6.
int pageCount(const WageStatements& s) {
    const int n = static_cast<int>(s.employees.size());
    return n + (n + 1) / 2 + 1;
}

} // namespace

QString W2CopyCaption(W2Copy copy) {
    switch (copy) {
    case W2Copy::B:
        return QStringLiteral("Copy B\u2014To Be Filed With Employee's FEDERAL Tax Return");
    case W2Copy::C:
        return QStringLiteral("Copy C\u2014For EMPLOYEE'S RECORDS");
    case W2Copy::Two:
        return QStringLiteral("Copy 2\u2014To Be Filed With Employee's State, City, or Local "
                              "Income Tax Return");
    case W2Copy::D:
        return QStringLiteral("Copy D\u2014For Employer");
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new copy lacks its caption.
    return {};
}

// On an employee's page, places 0 to 3 run left to right and then down, so place 3 is the lower
// right quarter. With `copyD` the places are 0 and 1, the upper and lower half at full width.
QRectF W2CopyPlace(bool copyD, int place) {
    const double height = (kW2PageHeight - kW2DraftBand) / 2;
    const double width = copyD ? kW2PageWidth : kW2PageWidth / 2;
    const double left = copyD ? 0 : (place % 2) * width;
    const double top = kW2DraftBand + (copyD ? place : place / 2) * height;
    // The inset applies to all four sides, so two neighbouring copies stand 6 points apart with
    // the cut between them.
    return QRectF(left, top, width, height)
        .adjusted(kCopyInset, kCopyInset, -kCopyInset, -kCopyInset);
}

// Draws the whole document and returns the page's failure, if there is one. An empty `progress` is
// allowed; otherwise it is called after each page, the last one attempted included, with the pages
// done and the total.
std::expected<void, QString> PrintW2Copies(const WageStatements& s, TextPage& page,
                                           const ReportProgress& progress) {
    const EmployerBoxes employer = employerBoxes(s);
    const int total = pageCount(s);
    int done = 0;
    const auto pageDone = [&] {
        ++done;
        if (progress)
            progress(done, total);
        // The result tells the loops whether to go on, so nothing more is drawn on a page that has
        // failed.
        return page.failure().isEmpty();
    };
    const auto nextPage = [&] {
        // The document opens with its first page ready; asking for a new one then would put a
        // blank sheet in front.
        if (done > 0)
            page.newPage();
        draftBand(page, s);
    };
    // Indexed by the place on the page, so Copies B and C stand in the upper half and the two
    // Copies 2 in the lower.
    static constexpr W2Copy kEmployeeCopies[] = {W2Copy::B, W2Copy::C, W2Copy::Two, W2Copy::Two};
    bool going = true;
    for (std::size_t i = 0; going && i < s.employees.size(); ++i) {
        nextPage();
        for (int place = 0; place < 4; ++place)
            drawCopy(page, W2CopyPlace(false, place), s, s.employees[i], employer,
                     kEmployeeCopies[place]);
        going = pageDone();
    }
    // Takes the employees in pairs. `k - i` is the half of the page, and the min stops an odd last
    // employee from reading past the end.
    for (std::size_t i = 0; going && i < s.employees.size(); i += 2) {
        nextPage();
        for (std::size_t k = i; k < std::min(i + 2, s.employees.size()); ++k)
            drawCopy(page, W2CopyPlace(true, static_cast<int>(k - i)), s, s.employees[k], employer,
                     W2Copy::D);
        going = pageDone();
    }
    if (going) {
        nextPage();
        w3Page(page, s);
        pageDone();
    }
    // Called after a failure too, and before the check below, so that a failure in ending the
    // document is also reported.
    page.endDocument();
    if (!page.failure().isEmpty())
        return std::unexpected(page.failure());
    return {};
}

std::expected<PrintJob, QString> W2CopiesPrintJob(const WageStatements& s,
                                                  const ReportProgress& progress) {
    // Both refusals come before a job exists, so the caller has a message to show and nothing has
    // been drawn. The year is checked first, as its rules decide whether its forms can be printed
    // at all.
    if (!WageStatementRulesFor(s.year))
        return std::unexpected(QStringLiteral("Brenvik holds the Form W-2 of tax year 2026 only, "
                                              "not that of %1.")
                                   .arg(s.year));
    if (s.employees.empty())
        return std::unexpected(
            QStringLiteral("There is no W-2 to print: no stub of the records is paid in %1.")
                .arg(s.year));
    const QString owner = s.employer && !s.employer->Name.trimmed().isEmpty()
                              ? s.employer->Name.trimmed()
                              : QStringLiteral("Employer");
    // Gives "W-2 copies 2026 draft" while problems stand. The title is settled here, whereas the
    // draft band is decided when the job runs.
    const QString title = QStringLiteral("W-2 copies %1%2")
                              .arg(s.year)
                              .arg(s.hasProblems() ? QStringLiteral(" draft") : QString());
    // The job holds `s` by reference and its own copy of `progress`, so the statements must
    // outlive the job, and a change made to them before it runs shows in the pages.
    return PrintJob{owner, title,
                    [&s, progress](TextPage& page) { return PrintW2Copies(s, page, progress); }};
}
