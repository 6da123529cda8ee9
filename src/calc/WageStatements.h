#pragma once
// The year's wage statements: each employee's Form W-2 figures from the
// employer report's whole-year figures, the employee's name and address in
// the SSA's parts, the employer's details, the W-3 totals, and every
// problem the SSA would reject the wage file for (SSA Publication 42-007,
// EFW2 for tax year 2026; IRS General Instructions for Forms W-2 and W-3).
// Records are only read.

#include "calc/EmployerReport.h"
#include "records/EmployerFile.h"
#include "records/NameAndAddress.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <expected>
#include <optional>
#include <vector>

// The figures of a tax year whose wage-statement rules Brenvik holds.
struct WageStatementRules {
    int year;
    Exact wageBase;                 // Social Security wages at most (box 3)
    Exact maximumSocialSecurityTax; // box 4 at most
};
std::optional<WageStatementRules> WageStatementRulesFor(int year);

struct W2Statement {
    QString employee; // the header's name, as typed
    QString file;
    QString socialSecurityNumber; // as typed
    QString ssnDigits;            // its nine digits, when it has them
    PersonName name;              // box e, when the name splits
    QString street;               // box f
    QString cityStateZip;         // box f, the header's line as typed
    PlaceParts place;             // box f, when the line splits
    // Wages: the gross salary less every deduction taken before tax; housing
    // allowed is not in it.
    Exact box1;
    Exact box2; // federal income tax withheld
    // Boxes 3 to 6 are empty, not 0.00, for an employee none of whose
    // stubs computes Social Security and Medicare (a minister's exempt pay).
    bool hasSocialSecurityAndMedicare = false;
    Exact box3, box4, box5, box6;
    Exact box12TT; // qualified overtime compensation; shown when not zero
    // The elective deferrals and HSA contributions taken before tax (IRS
    // General Instructions for Forms W-2 and W-3, box 12 codes D, E and W),
    // each shown when not zero.
    Exact box12D, box12E, box12W;
    // Box 13's check boxes. "Retirement plan" is checked when code D or E is
    // not zero; no stub marks a statutory employee or third-party sick pay.
    bool statutoryEmployee = false, retirementPlan = false, thirdPartySickPay = false;
    Exact box14Housing; // "Housing", shown when not zero
    // Boxes 15 and 16 are filled when there is a state tax or a state
    // employer number; box 16 is then the box 1 wages.
    bool hasStateLine = false;
    QString box15State, box15StateID;
    Exact box16, box17;
    QStringList problems; // each a sentence of its own, empty when it is fit to file
};

// One entry of box 12: its code and amount.
struct Box12Entry {
    QString code;
    Exact amount;
    bool operator==(const Box12Entry&) const = default;
};
// The statement's box 12 entries that are not zero, in the order they go
// into 12a to 12d. The form has room for four; the codes Brenvik fills are
// fewer.
std::vector<Box12Entry> Box12Entries(const W2Statement& statement);

struct W3Totals;
// The same for the W-3 totals: each code's total over the statements.
std::vector<Box12Entry> Box12Entries(const W3Totals& totals);

// The W-3 totals of the statements (what the RT record of the wage file
// holds): the count of W-2s and boxes 1 to 7, 16 and 17.
struct W3Totals {
    int forms = 0;
    Exact box1, box2, box3, box4, box5, box6, box7, box16, box17;
    Exact box12TT, box12D, box12E, box12W;
};

struct WageStatements {
    int year = 0;
    QString employerFile;
    std::optional<EmployerDetails> employer;
    std::vector<W2Statement> employees; // in the order of the files
    W3Totals totals;
    // Problems of the whole file: the employer's details, the rate settings,
    // the year, records that could not be read.
    QStringList fileProblems;
    QStringList notes; // the employer report's notes that are no problem

    bool hasProblems() const;
    // Every problem at once: the file's, then each employee's, the employee
    // and the record named on each line.
    QStringList problemLines() const;
};

// The employer file as LoadEmployerFile gave it.
using EmployerFileContents = std::expected<std::optional<EmployerDetails>, QString>;

// Builds the statements of `year` over the records, with the rate values
// (for the Social Security maximum) and the employer file read from
// `employerFile` (its [Deductions] group among it).
WageStatements BuildWageStatements(const QStringList& files, int year, const RateValues& rates,
                                   const EmployerFileContents& employer,
                                   const QString& employerFile, QDate today,
                                   const ReportProgress& progress = {});

// The folders among the names of the records that could not be listed, as
// RecordFilesFor gives them back, each a problem of the whole file: the W-2s
// of the records in it would be missing.
void AddUnreadableFolders(WageStatements& statements, const QStringList& unreadable);
