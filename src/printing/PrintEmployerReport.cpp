#include "printing/PrintEmployerReport.h"

#include "records/TextForms.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

constexpr int kCell = 12;        // an amount, right-justified, with a space before it
constexpr int kFirstAmount = 31; // column of the first amount cell of a row
constexpr int kNameWidth = 24;
constexpr int kRuleWidth = kFirstAmount - 1 + 7 * kCell;
constexpr double kTop = 0.25;

QString cell(const QString& text, int width = kCell) {
    return text.size() >= width ? text : QString(width - text.size(), u' ') + text;
}

// Whether each figure fits a cell of `width` with a space before it; one
// that does not (a figure of billions) is given a line of its own, so that
// no figure is cut at the page's edge or runs into the next one.
bool fitCells(const QStringList& figures, int width) {
    return std::ranges::all_of(figures, [width](const QString& f) { return f.size() < width; });
}

// Lays out lines down the pages: a page that cannot take the next block of
// lines is ended, the next one begins with the page heading (and, within the
// table, the table's heading).
class ReportPages {
public:
    ReportPages(const EmployerReport& report, TextPage& page) : report_(report), page_(page) {
        page_.setUnit(TextPage::Unit::Inches);
        page_.setOrientation(TextPage::Orientation::Landscape);
        page_.setFontName(QStringLiteral("Courier New"));
        page_.setFontSize(10);
        page_.setVerticalPosition(kTop);
        heading();
    }

    void line(std::initializer_list<PrintItem> items) {
        keep(1);
        page_.print(items, LineEnd::End);
        ++used_;
    }
    void blank() {
        if (used_ > 0 && used_ < kReportLinesPerPage)
            line({});
    }
    // The next `lines` lines stand together on one page.
    void keep(int lines) {
        if (used_ + lines <= kReportLinesPerPage)
            return;
        page_.newPage();
        page_.setVerticalPosition(kTop);
        used_ = 0;
        ++number_;
        heading();
        if (repeat_)
            repeat_();
    }
    // The next line begins a page of its own.
    void newPage() {
        if (used_ > 3)
            keep(kReportLinesPerPage + 1);
    }
    // What every further page of the current section starts with.
    void repeatOnNewPages(std::function<void()> lines) { repeat_ = std::move(lines); }

private:
    void heading() {
        const QString title = QStringLiteral("Employer Report  %1").arg(report_.company.trimmed());
        const QString pageNumber = QStringLiteral("Page %1").arg(number_);
        page_.print({title, RightAlignedTab(pageNumber, kRuleWidth + 1), pageNumber}, LineEnd::End);
        page_.print({QStringLiteral("Paycheck dates %1 to %2")
                         .arg(FormatDate(report_.from), FormatDate(report_.to))},
                    LineEnd::End);
        page_.print({}, LineEnd::End);
        used_ = 3;
    }

    const EmployerReport& report_;
    TextPage& page_;
    int used_ = 0;
    int number_ = 1;
    std::function<void()> repeat_;
};

void tableHeading(ReportPages& pages) {
    const auto headings = [](std::initializer_list<const char*> texts) {
        QString row;
        for (const char* t : texts)
            row += cell(QString::fromLatin1(t));
        return row;
    };
    pages.line({"Employee", Tab{26}, "Stubs", Tab{kFirstAmount},
                headings({"Gross", "Housing", "Soc. Sec.", "Soc. Sec.", "Medicare", "Medicare",
                          "Add'l Med."})});
    pages.line({Tab{kFirstAmount}, headings({"Salary", "Allowed", "Wages", "Withheld", "Wages",
                                             "Withheld", "Wages"})});
    pages.line({Tab{3}, "Soc. Sec. Number", Tab{kFirstAmount},
                headings({"Federal Tax", "State Tax", "Other W/H", "Net Check"})});
    pages.line({QString(kRuleWidth, u'-')});
}

// An employee's row takes two lines: the wages and the two payroll taxes,
// then under them the Social Security number and the other withholdings.
// A row with a figure too wide for its column gives each figure a line of
// its own after its column's name.
QStringList figuresOf(const EmployeeFigures& e) {
    QStringList figures;
    for (const ReportColumn& column : kReportAmountColumns)
        figures << FormatAmount(e.*column.figure);
    return figures;
}

int rowLines(const EmployeeFigures& e) {
    const QStringList figures = figuresOf(e);
    return fitCells(figures, kCell) ? 2 : 2 + static_cast<int>(figures.size());
}

void employeeRow(ReportPages& pages, const EmployeeFigures& e) {
    const QStringList figures = figuresOf(e);
    const QString stubs = QString::number(e.stubs);
    const QString number = e.socialSecurityNumber.left(kNameWidth - 2);
    if (!fitCells(figures, kCell)) {
        pages.keep(rowLines(e));
        pages.line({e.name.left(kNameWidth), RightAlignedTab(stubs, kFirstAmount), stubs});
        pages.line({Tab{3}, number});
        for (qsizetype c = 0; c < figures.size(); ++c)
            pages.line({Tab{5}, kReportAmountColumns[c].heading, Tab{kFirstAmount}, figures[c]});
        return;
    }
    QString first, second;
    for (qsizetype c = 0; c < figures.size(); ++c)
        (c < 7 ? first : second) += cell(figures[c]);
    pages.keep(2);
    pages.line({e.name.left(kNameWidth), RightAlignedTab(stubs, kFirstAmount), stubs,
                Tab{kFirstAmount}, first});
    pages.line({Tab{3}, number, Tab{kFirstAmount}, second});
}

void employeeTable(ReportPages& pages, const EmployerReport& report) {
    tableHeading(pages);
    pages.repeatOnNewPages([&pages] { tableHeading(pages); });
    for (const EmployeeFigures& e : report.employees)
        employeeRow(pages, e);
    pages.keep(1 + rowLines(report.totals));
    pages.line({QString(kRuleWidth, u'-')});
    employeeRow(pages, report.totals);
    pages.repeatOnNewPages({});
}

// A note wider than the page goes on over further lines, broken at spaces.
QStringList wrapped(const QString& text, int width) {
    QStringList lines;
    QString current;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!current.isEmpty() && current.size() + 1 + word.size() > width) {
            lines << current;
            current.clear();
        }
        current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!current.isEmpty())
        lines << current;
    return lines;
}

// A text of lines broken to the page, its first line at column 3, the
// others under it indented.
void paragraph(ReportPages& pages, const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        pages.line({Tab{i == 0 ? 3 : 5}, lines[i]});
}

void worksheet(ReportPages& pages, const EmployerReport& report) {
    const std::vector<WorksheetLine> lines = WorksheetLines(report);
    // Each line's remarks, each a paragraph broken to the page.
    std::vector<std::vector<QStringList>> remarks;
    int height = 2;
    for (const WorksheetLine& l : lines) {
        std::vector<QStringList>& paragraphs = remarks.emplace_back();
        for (const QString& remark : l.remarks)
            paragraphs.push_back(wrapped(remark, kRuleWidth - 4));
        height += 1;
        for (const QStringList& p : paragraphs)
            height += static_cast<int>(p.size());
    }
    // Each remark stays with the line it speaks of, the whole on one page.
    pages.blank();
    pages.keep(height);
    pages.line({QStringLiteral("Worksheet for Form 941, paycheck dates %1 to %2")
                    .arg(FormatDate(report.from), FormatDate(report.to))});
    pages.line({});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        pages.line({Tab{3}, lines[i].label, Tab{64}, cell(WorksheetFigure(lines[i]), 16)});
        for (const QStringList& p : remarks[i])
            paragraph(pages, p);
    }
}

constexpr int kDaysPerRow = 7;
// The day's number in 3 columns, its amount in 11, and 2 before the next day.
constexpr int kDayCell = 16;
constexpr int kGridEnd = 3 + kDaysPerRow * kDayCell - 2; // the column after the last amount

// A month of Schedule B as the form sets it out: its days numbered 1 to the
// last, each with the liability of wages paid that day, blank on the others.
void scheduleBMonth(ReportPages& pages, const QuarterLines& q, int month, int year) {
    const int calendarMonth = 3 * q.quarter - 3 + month;
    std::map<int, Exact> byDay;
    for (const DayLiability& d : q.days)
        if (d.date.month() == calendarMonth)
            byDay[d.date.day()] = d.liability;
    const int days = QDate(year, calendarMonth, 1).daysInMonth();
    const int rows = (days + kDaysPerRow - 1) / kDaysPerRow;
    pages.blank();
    pages.keep(rows + 2);
    pages.line(
        {Tab{3},
         QStringLiteral("Month %1: %2 %3").arg(month).arg(QuarterMonthName(q, month)).arg(year)});
    for (int row = 0; row < rows; ++row) {
        QString text;
        for (int day = row * kDaysPerRow + 1; day <= std::min(days, (row + 1) * kDaysPerRow);
             ++day) {
            const auto paid = byDay.find(day);
            text += cell(QString::number(day), 3) +
                    cell(paid == byDay.end() ? QString() : FormatAmount(paid->second), 11) +
                    QStringLiteral("  ");
        }
        while (text.endsWith(u' '))
            text.chop(1);
        pages.line({Tab{3}, text});
    }
    const QString total = FormatAmount(q.months[static_cast<std::size_t>(month - 1)]);
    pages.line({Tab{5}, QStringLiteral("Tax liability for Month %1").arg(month),
                RightAlignedTab(total, kGridEnd), total});
}

// Schedule B (Form 941), Report of Tax Liability for Semiweekly Schedule
// Depositors, on a page of its own: the employer, the quarter, the three
// months' grids of days and the quarter's total.
void scheduleB(ReportPages& pages, const EmployerReport& report, const QuarterLines& q) {
    const int year = report.from.year();
    pages.newPage();
    pages.line({QStringLiteral("Schedule B (Form 941): Report of Tax Liability for Semiweekly "
                               "Schedule Depositors")});
    pages.line({Tab{3}, "Employer identification number (EIN)", Tab{42},
                report.employerIdentificationNumber});
    pages.line({Tab{3}, "Name (not your trade name)", Tab{42}, ScheduleBEmployerName(report)});
    pages.line({Tab{3}, "Calendar year", Tab{42}, QString::number(year)});
    pages.line({Tab{3}, "Quarter", Tab{42},
                QStringLiteral("%1 (%2, %3, %4)")
                    .arg(q.quarter)
                    .arg(QuarterMonthName(q, 1), QuarterMonthName(q, 2), QuarterMonthName(q, 3))});
    for (int month = 1; month <= 3; ++month)
        scheduleBMonth(pages, q, month, year);
    const QString total = FormatAmount(report.worksheet.totalAfterAdjustments);
    const QStringList remark =
        wrapped(QStringLiteral("The total is line 10 of the worksheet. Form 941 asks it to equal "
                               "line 12, which is line 10 when there are no credits on line 11."),
                kRuleWidth - 4);
    pages.blank();
    pages.keep(1 + static_cast<int>(remark.size()));
    pages.line(
        {Tab{3}, "Total liability for the quarter", RightAlignedTab(total, kGridEnd), total});
    paragraph(pages, remark);
}

void wageStatements(ReportPages& pages, const EmployerReport& report) {
    pages.blank();
    pages.keep(2 + 6); // the heading stays with the first block
    pages.line({QStringLiteral("Wage statements (W-2) for %1").arg(report.from.year())});
    pages.line({Tab{3}, "Box 1 is the gross salary: Brenvik keeps no pre-tax deductions, so "
                        "take any out of box 1 by hand."});
    const auto box = [](const char* label, const Exact& v) {
        return std::pair{QString::fromLatin1(label), FormatAmount(v)};
    };
    for (const EmployeeFigures& e : report.employees) {
        const bool housing = !e.housingAllowed.isZero();
        const std::pair<QString, QString> rows[4][2] = {
            {box("1  Wages, tips, other compensation", e.gross),
             box("2  Federal income tax withheld", e.federalTax)},
            {box("3  Social security wages", e.ssWages),
             box("4  Social security tax withheld", e.ssWithheld)},
            {box("5  Medicare wages and tips", e.medicareWages),
             box("6  Medicare tax withheld", e.medicareWithheld)},
            {housing ? box("14 Housing allowance", e.housingAllowed)
                     : std::pair<QString, QString>{},
             box("17 State income tax", e.stateTax)},
        };
        // Two boxes to a line, or, where a figure is too wide for its box,
        // one.
        const auto fits = [](const auto& row) {
            return fitCells({row[0].second, row[1].second}, 14);
        };
        pages.keep(2 + static_cast<int>(std::ranges::count_if(rows, fits)) +
                   2 * static_cast<int>(std::ranges::count_if(rows, std::not_fn(fits))));
        pages.line({});
        pages.line({e.name, Tab{40}, e.socialSecurityNumber});
        for (const auto& row : rows) {
            if (fits(row)) {
                pages.line({Tab{3}, row[0].first, Tab{40}, cell(row[0].second, 14), Tab{60},
                            row[1].first, Tab{97}, cell(row[1].second, 14)});
                continue;
            }
            for (const auto& [label, figure] : row)
                if (!label.isEmpty())
                    pages.line({Tab{3}, label, Tab{40}, figure});
        }
    }
}

void notes(ReportPages& pages, const EmployerReport& report) {
    if (report.notes.isEmpty())
        return;
    pages.blank();
    // The heading stays with the first note.
    pages.keep(1 + static_cast<int>(wrapped(report.notes.first(), kRuleWidth - 4).size()));
    pages.line({"Notes"});
    for (const QString& note : report.notes) {
        const QStringList lines = wrapped(note, kRuleWidth - 4);
        pages.keep(static_cast<int>(lines.size()));
        paragraph(pages, lines);
    }
}

} // namespace

std::expected<void, QString> PrintEmployerReport(const EmployerReport& report, TextPage& page) {
    ReportPages pages(report, page);
    employeeTable(pages, report);
    worksheet(pages, report);
    // The notes stand by the figures they qualify, before the statements.
    notes(pages, report);
    if (report.scheduleB && report.quarter)
        scheduleB(pages, report, *report.quarter);
    if (report.wholeYear)
        wageStatements(pages, report);
    page.endDocument();
    if (!page.failure().isEmpty())
        return std::unexpected(page.failure());
    return {};
}

PrintJob EmployerReportPrintJob(const EmployerReport& report) {
    return PrintJob{report.company,
                    QStringLiteral("employer report %1 to %2")
                        .arg(FormatDate(report.from), FormatDate(report.to)),
                    [&report](TextPage& page) { return PrintEmployerReport(report, page); }};
}
