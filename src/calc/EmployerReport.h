#pragma once
// The employer's reports across many pay-year records: per employee and in
// total, the quarter's or the year's wages and withholdings, the worksheet
// for Form 941 (IRS Form 941 and its instructions), for a calendar quarter
// its monthly and daily tax liabilities (line 16 and Schedule B (Form 941))
// and, for a whole calendar year, the W-2 figures. Records are only read,
// each into a record state of its own.

#include "calc/PreTaxDeductions.h"
#include "records/EmployerFile.h"
#include "records/Exact.h"
#include "records/RateSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <vector>

// A figure as its "0.00" text (FormatAmount) shows it: rounded once, half
// away from zero, to whole cents, exactly; no figure stops at a limit.
Exact RoundedToCents(const Exact& figure);

// The same as a count of cents, for a file of fixed-width fields (the SSA's
// wage file), whose fields hold far less than 64 bits: a figure beyond them
// is held at the limit.
std::int64_t FigureCents(const Exact& figure);

// One employee's record over the range: the stubs whose paycheck date lies
// in it. Social Security wages and the wages above the Additional Medicare
// threshold are counted from the record's first stub on, so stubs before the
// range use up the maximum first and the quarters of a year add up to it.
struct EmployeeFigures {
    QString name;
    QString socialSecurityNumber;
    QString address;      // the header's street address
    QString cityStateZip; // and its "City, State zip"
    QString file;
    int stubs = 0;
    int countedStubs = 0; // of a basis that computes Social Security and Medicare
    Exact gross;          // field 12
    Exact housingAllowed; // field 11
    Exact incomeTaxWages; // gross less every deduction taken before tax
    PreTaxAmounts preTax; // the other withholdings taken before tax, by kind
    // The stubs whose deductions taken before tax are more than their gross.
    std::vector<int> deductedBeyondGross;
    // The Social Security and Medicare wages are the gross of the stubs that
    // compute those taxes less their cafeteria-plan and HSA deductions.
    Exact ssWages;           // those wages within the Social Security maximum
    Exact ssWithheld;        // field 10
    Exact medicareWages;     // those wages
    Exact medicareWithheld;  // field 9
    Exact additionalWages;   // gross above the Additional Medicare threshold
    Exact federalTax;        // field 8
    Exact stateTax;          // field 7
    Exact otherWithholdings; // fields 1, 3, 5 and 31
    Exact netCheck;          // field 30
    // The overtime premium of the Hourly and Hourly Exempt stubs, half the
    // rate times the overtime hours, rounded to cents stub by stub: the
    // qualified overtime compensation of the W-2's box 12 code TT.
    Exact qualifiedOvertime;
    // Social Security and Medicare withheld on the stubs whose wages count.
    Exact countedWithheld;
    QDate lastPaid; // the latest paycheck date in the range
};

// The quarter's tax lines, each as the "0.00" text on the form would hold it.
struct Form941Lines {
    Exact wages;                          // 2: the gross less what is not income-tax wages
    Exact federalTax;                     // 3
    Exact ssWages, ssTax;                 // 5a: times twice the Social Security percent
    Exact medicareWages, medicareTax;     // 5c: times twice the Medicare percent
    Exact additionalWages, additionalTax; // 5d: times the Additional Medicare percent
    Exact ssAndMedicareTax;               // 5e: 5a + 5c + 5d
    Exact totalTaxes;                     // 6: 3 + 5e
    // 7: what was withheld from the employees less their share of 5a to 5d
    // (half of 5a and 5c, all of 5d).
    Exact fractionsOfCents;
    Exact totalAfterAdjustments; // 10: 6 + 7
};

// The tax liability of one paycheck date: the federal tax and the Social
// Security and Medicare withheld on its stubs (the Additional Medicare tax
// among them) and the employer's share of its Social Security and Medicare
// wages, as Schedule B (Form 941) lists it by the day wages were paid.
struct DayLiability {
    QDate date;
    Exact liability;
};

// The lines of a report whose dates are one whole calendar quarter.
struct QuarterLines {
    int quarter = 0; // 1 to 4
    // 1: the employees with a stub paid in the quarter's third month; two
    // records of one Social Security number are one employee.
    int employeesPaid = 0;
    // 16: each month's liability, the sum of its days'; the three add up to
    // line 10.
    std::array<Exact, 3> months;
    // Each paycheck date's liability, in date order. The days are taken as a
    // running total rounded to cents, so that no day is off by more than a
    // cent and the rounding never piles up; the running total of the last
    // day is line 10 itself, which takes the cent by which line 5's rounding
    // of the quarter's totals (and line 7's) leaves the days' figures. The
    // fractions of cents of line 7 stand in the days whose withholding made
    // them: each day counts what its stubs withheld.
    std::vector<DayLiability> days;
};

struct EmployerReport {
    QDate from, to;
    QString company;
    RateValues rates;                       // as the report used them
    std::vector<EmployeeFigures> employees; // in the order of the files
    EmployeeFigures totals;
    Form941Lines worksheet;
    std::optional<QuarterLines> quarter; // when the range is one calendar quarter
    bool wholeYear = false;              // the range is one calendar year: W-2 blocks are due
    // Schedule B (Form 941) is asked for, as a semiweekly schedule depositor
    // files it: the days of `quarter` on a page and in CSV rows of their own.
    bool scheduleB = false;
    // The employer as Schedule B names it, from the employer file; empty
    // when there is none.
    QString employerIdentificationNumber, employerName;
    QStringList notes;
    // The exempt stubs in the range with Social Security or Medicare typed:
    // withheld from the checks, but their wages are not in lines 5a to 5d
    // and what was withheld is not in line 7. Each is also a note.
    int exemptStubsWithTaxes = 0;
    Exact exemptTaxesTyped;
};

// The records a list of names stands for: a folder stands for its entries
// named *.pch (any letter case, by name), whatever each is, so that one that
// cannot be read (a link that leads nowhere, a named pipe) becomes a note of
// the report; a file stands for itself; each file counts once.
// A folder that cannot be listed is given back in `unreadable` with the reason,
// and so is a backup folder ("Brenvik backups"), whose versions are not listed.
QStringList RecordFilesFor(const QStringList& names, QStringList* unreadable = nullptr);

// The saved rate settings a report is made with, or the message that says
// why there are none: a settings file that cannot be read, or none saved (no
// file, or a Social Security percent of 0), where the report would count no
// Social Security tax, every wage above a threshold of 0, and the whole
// withholding as an adjustment for fractions of cents; or a saved rate that
// is no figure ("6,2"), which would be read as another number.
std::expected<RateValues, QString> SavedRatesForReport(const QString& path = RateSettingsPath());

// The [Deductions] group a report is made with and what the report notes
// of it: the employer file's group, or, when the file cannot be read, no
// label taken before tax and a note that says so; a group that lists what
// it cannot use is noted too.
struct ReportDeductions {
    DeductionKinds kinds;
    QStringList notes;
};
ReportDeductions DeductionsForReport(const QString& employerFile = EmployerFilePath());

// The note on the stubs of a row whose deductions taken before tax are more
// than their gross; empty when there are none.
QString DeductedBeyondGrossNote(const EmployeeFigures& row);

// The Social Security wage maximum published for a year, when known.
std::optional<Exact> PublishedSocialSecurityMaximum(int year);

// The quarter, 1 to 4, that `from` to `to` is exactly (its first day to its
// last); nothing for any other range.
std::optional<int> CalendarQuarterOf(QDate from, QDate to);

// Asks for Schedule B on the report and takes the EIN and name it shows from
// the employer file; a file that cannot be read is a note, the page then
// names the employer as the rate settings do.
void AskForScheduleB(EmployerReport& report, const QString& employerFile = EmployerFilePath());

// The employer's name on Schedule B: the employer file's, or the company of
// the rate settings where the file gives none.
QString ScheduleBEmployerName(const EmployerReport& report);

// The name of month 1, 2 or 3 of the report's quarter ("July").
QString QuarterMonthName(const QuarterLines& quarter, int month);

// Reads every record and builds the report over the paycheck dates `from`
// to `to` (both included) with the rate values and the deduction kinds
// given (the deductions' notes come first). A record that cannot be read is
// one line of the notes; the others still count. A record another
// program is writing is read once it has been quiet for a moment
// (ReadQuietFile), and one that keeps changing is a note, never counted with
// part of its stubs; so is a stub with a number past the 40-digit bound,
// named by its field. `today` supplies
// the year of a paycheck date written without one, as the summary reads it.
// `progress` (may be empty) is called on the calling thread as records are
// done, with the count done and the count of all.
using ReportProgress = std::function<void(int done, int total)>;
EmployerReport BuildEmployerReport(const QStringList& files, QDate from, QDate to,
                                   const RateValues& rates, const ReportDeductions& deductions,
                                   QDate today, const ReportProgress& progress = {});

// The worksheet lines in the form's order, each with its label, e.g.
// "5a  Taxable social security wages x 12.4 %", and what the worksheet says
// under it.
struct WorksheetLine {
    QString label;
    Exact value;
    bool count = false; // line 1: a number of employees, not an amount
    QStringList remarks = {};
};
std::vector<WorksheetLine> WorksheetLines(const EmployerReport& report);
// The figure of a line as the worksheet shows it: "4" or "1234.56".
QString WorksheetFigure(const WorksheetLine& line);
// What the worksheet says under its lines: that lines 5 to 7 leave out the
// Social Security and Medicare typed on exempt stubs; empty when there are none.
QString WorksheetRemark(const EmployerReport& report);

// The columns of an employee row, in the order the CSV and the printout
// give them, with the figure each shows.
struct ReportColumn {
    const char* heading;
    Exact EmployeeFigures::*figure;
};
extern const std::array<ReportColumn, 11> kReportAmountColumns;
