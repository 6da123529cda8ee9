/*
 * Turns a year's employee figures into W-2 statements and W-3 totals, collecting problems as text
 * instead of stopping at the first. The employer report is built over the whole calendar year,
 * each employee's figures become one statement with its own problem list, and the totals are
 * summed from the finished statements. Problems that concern the whole file, such as the employer
 * details, the rate settings or the year, are kept in a separate list. Folders that could not be
 * read are added afterwards, to statements already built.
 */
#include "calc/WageStatements.h"

#include "records/FileIO.h"
#include "records/TextForms.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// Figures are written as decimal text and read by the same reader as the settings, so none passes
// through a binary floating-point value.
Exact amount(const char* text) {
    return LenientNumber(QString::fromLatin1(text));
}

// The largest money figure an 11-digit field of the wage file holds.
const Exact& largestFigure() {
    // Worker threads may get here at the same time; the language initialises a local static once
    // even then.
    static const Exact largest = amount("999999999.99");
    return largest;
}

// The lengths of the wage file's employee fields (RW record).
constexpr int kFirstNameLength = 15;
constexpr int kMiddleNameLength = 15;
constexpr int kLastNameLength = 20;
constexpr int kAddressLength = 22;
constexpr int kCityLength = 22;

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

// The checks of the Social Security number the SSA makes: nine digits, not
// beginning with 666 or 9, not all zeros.
// The nine digits of "123-45-6789", "123 45 6789" or "123456789".
std::optional<QString> nineDigits(const QString& typed) {
    QString digits;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        // A separator counts only after the third or fifth digit, and the test below also wants a
        // digit right before it. So "123-45-6789" and "123-456789" pass, while "123--45-6789"
        // fails at the second hyphen and "1234-56789" at its only one.
        const bool separator =
            (c == u'-' || c == u' ') && (digits.size() == 3 || digits.size() == 5);
        // QChar::isDigit also accepts the digits of other scripts, so the range test keeps to 0 to
        // 9.
        if (c.isDigit() && c.unicode() < 0x80)
            digits += c;
        else if (!separator || (i > 0 && !typed[i - 1].isDigit()))
            return std::nullopt;
    }
    return digits.size() == 9 ? std::optional(digits) : std::nullopt;
}

// Returns the problem, or nothing when the number is fit to use. `digits` is filled as soon as
// nine digits are found, before the tests for zeros, 666 and 9, so a caller that gets a problem
// back may also find digits there and must not use them.
std::optional<QString> ssnProblem(const QString& typed, QString* digits) {
    const auto nine = nineDigits(typed.trimmed());
    if (!nine)
        return typed.trimmed().isEmpty()
                   ? QStringLiteral("the Social Security number is missing")
                   : QStringLiteral("the Social Security number %1 is not nine digits")
                         .arg(quoted(typed.trimmed()));
    *digits = *nine;
    if (*digits == u"000000000")
        return QStringLiteral("the Social Security number is 000-00-0000; the SSA needs the "
                              "number on the employee's card");
    if (digits->startsWith(u"666") || digits->startsWith(u'9'))
        return QStringLiteral("the Social Security number %1 begins with %2, which no number "
                              "the SSA issues does")
            .arg(typed.trimmed(),
                 digits->startsWith(u'9') ? QStringLiteral("9") : QStringLiteral("666"));
    return std::nullopt;
}

// Adds at most one problem for each text: the length is looked at only when the characters pass.
// The characters are tested on the text as WageFileText gives it, the length on the text as passed
// in. A text of exactly `length` characters fits.
void checkLength(QStringList& problems, const char* what, const QString& text, int length) {
    if (!HoldsOnlyKeyboardText(WageFileText(text)))
        problems << QStringLiteral("the %1 %2 holds a character the SSA's file cannot hold")
                        .arg(QString::fromLatin1(what), quoted(text));
    else if (text.size() > length)
        problems << QStringLiteral("the %1 %2 is longer than the %3 characters of the SSA's file")
                        .arg(QString::fromLatin1(what), quoted(text))
                        .arg(length);
}

// When the name does not split, the reason is recorded and w.name keeps its empty parts; the
// length checks are skipped because there are no parts to measure.
void splitName(W2Statement& w, const EmployeeFigures& e) {
    const auto name = SplitPersonName(e.name);
    if (!name) {
        w.problems << name.error();
        return;
    }
    w.name = *name;
    checkLength(w.problems, "first name", name->first, kFirstNameLength);
    checkLength(w.problems, "middle name", name->middle, kMiddleNameLength);
    checkLength(w.problems, "last name", name->last, kLastNameLength);
}

// Street and city line are stored with runs of white space collapsed before the split is tried, so
// both are there to show even when the line does not split. An empty street is recorded without
// ending the checks, so the employee's other address problems appear in the same pass.
void splitAddress(W2Statement& w, const EmployeeFigures& e) {
    w.street = e.address.simplified();
    w.cityStateZip = e.cityStateZip.simplified();
    if (w.street.isEmpty())
        w.problems << QStringLiteral("the street address is empty");
    checkLength(w.problems, "street address", w.street, kAddressLength);
    const auto place = SplitCityStateZip(e.cityStateZip);
    if (!place) {
        w.problems << place.error();
        return;
    }
    w.place = *place;
    checkLength(w.problems, "city", place->city, kCityLength);
}

QString money(const Exact& v) {
    return FormatAmount(v);
}

// The SSA's edits on the figures (Publication 42-007, the RW record and the
// validation edits), and what no field of the file can hold.
void checkFigures(W2Statement& w, const std::optional<WageStatementRules>& rules) {
    // Box 16 is not listed because it is either unset or a copy of box 1, so a bad figure there is
    // already reported once under box 1.
    const std::pair<const char*, const Exact*> boxes[] = {
        {"1", &w.box1},      {"2", &w.box2},        {"3", &w.box3},      {"4", &w.box4},
        {"5", &w.box5},      {"6", &w.box6},        {"12 D", &w.box12D}, {"12 E", &w.box12E},
        {"12 W", &w.box12W}, {"12 TT", &w.box12TT}, {"17", &w.box17},
    };
    for (const auto& [box, value] : boxes) {
        if (value->sign() < 0)
            w.problems << QStringLiteral("box %1 is negative, %2; the SSA's file has no negative "
                                         "figures")
                              .arg(QString::fromLatin1(box), money(*value));
        else if (*value > largestFigure())
            w.problems << QStringLiteral("box %1, %2, is larger than the SSA's file can hold")
                              .arg(QString::fromLatin1(box), money(*value));
    }
    // Social Security wages stop at the wage base and Medicare wages do not, so box 5 may be the
    // larger: wages of 200000.00 in 2026 give 184500.00 in box 3 and 200000.00 in box 5. Equal
    // figures pass.
    if (w.box5 < w.box3)
        w.problems << QStringLiteral("the Medicare wages, %1, are less than the Social Security "
                                     "wages, %2")
                          .arg(money(w.box5), money(w.box3));
    // Tax needs wages to be taken from; this test and the next catch a tax figure whose wage box
    // is zero or negative.
    if (w.box4.sign() > 0 && w.box3.sign() <= 0)
        w.problems << QStringLiteral("Social Security tax of %1 was withheld without Social "
                                     "Security wages")
                          .arg(money(w.box4));
    if (w.box6.sign() > 0 && w.box5.sign() <= 0)
        w.problems << QStringLiteral("Medicare tax of %1 was withheld without Medicare wages")
                          .arg(money(w.box6));
    // The remaining limits belong to one tax year. Without rules they are skipped here, and
    // BuildWageStatements reports the year itself as a problem of the whole file.
    if (!rules)
        return;
    // Only a figure above the limit is a problem: for 2026, 184500.00 passes and 184500.01 does
    // not.
    if (w.box3 > rules->wageBase)
        w.problems << QStringLiteral("the Social Security wages, %1, are above the wage base of "
                                     "%2, %3")
                          .arg(money(w.box3))
                          .arg(rules->year)
                          .arg(money(rules->wageBase));
    if (w.box4 > rules->maximumSocialSecurityTax)
        w.problems << QStringLiteral("the Social Security tax, %1, is above the most that %2 "
                                     "allows, %3")
                          .arg(money(w.box4))
                          .arg(rules->year)
                          .arg(money(rules->maximumSocialSecurityTax));
}

// A stub whose deductions taken before tax are more than its gross would
// count wages below zero.
void checkDeductions(W2Statement& w, const EmployeeFigures& e) {
    // One problem for each stub number in the list. BuildWageStatements leaves the report's
    // matching note out, so the same fact is not told twice.
    for (int n : e.deductedBeyondGross)
        w.problems << QStringLiteral("the deductions taken before tax on stub %1 are more than its "
                                     "gross salary")
                          .arg(n);
}

// A figure as the form holds it, in whole cents.
Exact cents(const Exact& v) {
    return RoundedToCents(v);
}

// Builds one statement from one employee's figures. It runs on several threads at once, so it may
// only read its arguments and write to its own `w`. The figures have to be filled in before
// checkFigures, which reads them from the statement.
W2Statement statementOf(const EmployeeFigures& e, const std::optional<EmployerDetails>& employer,
                        const std::optional<WageStatementRules>& rules) {
    W2Statement w;
    w.employee = e.name;
    w.file = e.file;
    w.socialSecurityNumber = e.socialSecurityNumber;
    if (auto problem = ssnProblem(e.socialSecurityNumber, &w.ssnDigits)) {
        w.problems << *problem;
        // ssnProblem may have left nine digits here for a number it turned down, such as one
        // beginning with 666; clearing them keeps ssnDigits empty whenever there is a problem.
        w.ssnDigits.clear();
    }
    splitName(w, e);
    splitAddress(w, e);
    checkDeductions(w, e);
    // Rounding comes before the checks and the totals, so both work on the amounts the form shows.
    w.box1 = cents(e.incomeTaxWages);
    w.box2 = cents(e.federalTax);
    w.hasSocialSecurityAndMedicare = e.countedStubs > 0;
    w.box3 = cents(e.ssWages);
    w.box4 = cents(e.ssWithheld);
    w.box5 = cents(e.medicareWages);
    w.box6 = cents(e.medicareWithheld);
    w.box12TT = e.qualifiedOvertime;
    w.box12D = cents(e.preTax.deferral401k);
    w.box12E = cents(e.preTax.deferral403b);
    w.box12W = cents(e.preTax.hsa);
    // Tested on the rounded boxes, so the check mark agrees with the entries shown: a deferral of
    // 0.004 rounds to zero and leaves the box unchecked.
    w.retirementPlan = !w.box12D.isZero() || !w.box12E.isZero();
    w.box14Housing = cents(e.housingAllowed);
    w.box17 = cents(e.stateTax);
    const QString stateId = employer ? employer->StateID.trimmed() : QString();
    // Either a state tax or a state employer number is enough. With a number and no tax, box 16
    // still repeats the box 1 wages beside a zero box 17; with a tax but no employer details, the
    // state and its number stay empty.
    w.hasStateLine = !w.box17.isZero() || !stateId.isEmpty();
    if (w.hasStateLine) {
        w.box15State = employer ? employer->State.trimmed().toUpper() : QString();
        w.box15StateID = stateId;
        w.box16 = w.box1;
    }
    checkFigures(w, rules);
    return w;
}

// The statements of a firm's employees, worked out side by side on a few
// threads (each statement stands on its own), as the records were read.
std::vector<W2Statement> statementsOf(const std::vector<EmployeeFigures>& employees,
                                      const std::optional<EmployerDetails>& employer,
                                      const std::optional<WageStatementRules>& rules) {
    const int total = static_cast<int>(employees.size());
    // Sized in full before any thread starts, so no element moves while others are written, and
    // each result lands at its employee's index whichever thread finishes first.
    std::vector<W2Statement> statements(employees.size());
    std::atomic<int> next{0};
    const auto work = [&] {
        // fetch_add hands each index to exactly one thread, so no two threads write the same
        // element. A thread stops when the index it draws reaches `total`.
        for (int i; (i = next.fetch_add(1)) < total;)
            statements[i] = statementOf(employees[i], employer, rules);
    };
    // None for a handful of employees, where starting a thread costs more.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // hardware_concurrency may return 0, which counts as one core and gives no helpers. 100
    // employees on 8 cores give min(7, 3) = 3 helpers, and fewer than 32 employees give none.
    const int helpers = std::min(cores - 1, total / 32);
    std::vector<std::thread> threads;
    for (int t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    // The calling thread takes its share too, so the work gets done even with no helpers.
    work();
    // The threads hold references to this function's locals, so they must all end before it
    // returns.
    for (std::thread& t : threads)
        t.join();
    return statements;
}

// Adds the boxes as the statements hold them, so the totals agree with the forms. A new box that
// belongs in the W-3 needs a line here as well as its field in W3Totals. BuildWageStatements calls
// this after the worker threads have ended, so it needs no lock.
void addToTotals(W3Totals& t, const W2Statement& w) {
    ++t.forms;
    t.box1 += w.box1;
    t.box2 += w.box2;
    t.box3 += w.box3;
    t.box4 += w.box4;
    t.box5 += w.box5;
    t.box6 += w.box6;
    t.box16 += w.box16;
    t.box17 += w.box17;
    t.box12TT += w.box12TT;
    t.box12D += w.box12D;
    t.box12E += w.box12E;
    t.box12W += w.box12W;
}

QStringList employerProblems(const EmployerFileContents& employer, const QString& path) {
    const QString where = QStringLiteral("Employer file %1: ").arg(DisplayName(path));
    // `employer` has three states: an error from reading the file, no file at all, and details.
    // The first two each give a single line and end the check, since there are no details to look
    // at.
    if (!employer)
        return {employer.error()};
    if (!*employer)
        return {QStringLiteral("There is no employer file %1: fill in Employer . . . in the "
                               "Employer Reports window.")
                    .arg(DisplayName(path))};
    QStringList problems;
    for (const QString& p : EmployerDetailsProblems(**employer))
        problems << where + p;
    return problems;
}

QStringList rateProblems(const RateValues& rates, int year) {
    const auto published = PublishedSocialSecurityMaximum(year);
    // Compared as numbers and not as text, so a setting that differs only in trailing zeros still
    // matches. A year with no published maximum gives no problem here.
    const Exact inSettings = LenientNumber(rates.TxtSSmax);
    if (!published || inSettings == *published)
        return {};
    return {QStringLiteral("The Social Security maximum in the rate settings, %1, is not the "
                           "published maximum for %2, %3.")
                .arg(FormatAmount(inSettings))
                .arg(year)
                .arg(FormatAmount(*published))};
}

} // namespace

std::optional<WageStatementRules> WageStatementRulesFor(int year) {
    // Tax year 2026: the Social Security wage base and the most an employee
    // pays on it, 6.2 % of it (IRS Publication 15 (2026); SSA Publication
    // 42-007, RW positions 210-231).
    if (year == 2026)
        return WageStatementRules{2026, amount("184500.00"), amount("11439.00")};
    return std::nullopt;
}

namespace {

// In the codes' alphabetical order, as the W-2 instructions list them.
std::vector<Box12Entry> box12EntriesOf(const Exact& d, const Exact& e, const Exact& tt,
                                       const Exact& w) {
    // The order of this table is the order of the entries, so a new code goes in at its
    // alphabetical place. The four parameters share one type: arguments passed in the wrong order
    // would still compile and put amounts under the wrong codes.
    const std::pair<const char*, const Exact*> codes[] = {
        {"D", &d}, {"E", &e}, {"TT", &tt}, {"W", &w}};
    std::vector<Box12Entry> entries;
    // Inside the loop `amount` is the table's pointer and hides the function of that name. Only
    // zero is left out; a negative amount still gets an entry, and checkFigures reports it.
    for (const auto& [code, amount] : codes)
        if (!amount->isZero())
            entries.push_back({QString::fromLatin1(code), *amount});
    return entries;
}

} // namespace

std::vector<Box12Entry> Box12Entries(const W2Statement& statement) {
    return box12EntriesOf(statement.box12D, statement.box12E, statement.box12TT, statement.box12W);
}

std::vector<Box12Entry> Box12Entries(const W3Totals& totals) {
    return box12EntriesOf(totals.box12D, totals.box12E, totals.box12TT, totals.box12W);
}

// Agrees with problemLines being non-empty, but stops at the first problem and builds no text.
bool WageStatements::hasProblems() const {
    if (!fileProblems.isEmpty())
        return true;
    for (const W2Statement& w : employees)
        if (!w.problems.isEmpty())
            return true;
    return false;
}

QStringList WageStatements::problemLines() const {
    QStringList lines = fileProblems;
    // The closing full stop is added here, which is why the statement problems worded above end
    // without one, while the file problems carry their own. The three texts go to a single arg
    // call, so a "%1" typed in a name is not taken for a place to fill.
    for (const W2Statement& w : employees)
        for (const QString& p : w.problems)
            lines << QStringLiteral("%1 (%2): %3.")
                         .arg(w.employee.trimmed().isEmpty() ? QStringLiteral("No name")
                                                             : w.employee.trimmed(),
                              DisplayName(w.file), p);
    return lines;
}

WageStatements BuildWageStatements(const QStringList& files, int year, const RateValues& rates,
                                   const EmployerFileContents& employer,
                                   const QString& employerFile, QDate today,
                                   const ReportProgress& progress) {
    WageStatements s;
    s.year = year;
    s.employerFile = employerFile;
    // The first test asks whether the file could be read, the second whether it was there;
    // s.employer stays empty otherwise, and employerProblems below says why.
    if (employer && *employer)
        s.employer = **employer;
    const auto rules = WageStatementRulesFor(year);
    // A year without rules is recorded but does not end the work: the statements are still built,
    // without the year's limits.
    if (!rules)
        s.fileProblems << QStringLiteral("Brenvik holds the wage-statement rules of tax year 2026 "
                                         "only, not those of %1.")
                              .arg(year);
    s.fileProblems << employerProblems(employer, employerFile) << rateProblems(rates, year);
    // The employer file's [Deductions] group; its problems are the file's
    // own (the employer's problems above).
    const ReportDeductions deductions{s.employer ? s.employer->Deductions : DeductionKinds(), {}};
    const EmployerReport report = BuildEmployerReport(files, QDate(year, 1, 1), QDate(year, 12, 31),
                                                      rates, deductions, today, progress);
    // Each stub whose deductions exceed its gross is a problem of its W-2.
    QSet<QString> problemNotes;
    // The notes are matched by their whole text, so DeductedBeyondGrossNote must give the very
    // wording the report puts in its notes.
    for (const EmployeeFigures& e : report.employees)
        problemNotes.insert(DeductedBeyondGrossNote(e));
    // A record that cannot be read would leave its employee without a W-2.
    for (const QString& note : report.notes) {
        // checkDeductions already records this for the employee concerned.
        if (problemNotes.contains(note))
            continue;
        // The prefix is 13 characters long, which mid(13) cuts off; the two must change together.
        // If the report worded it differently, an unreadable record would end up among the
        // harmless notes and no longer count as a problem. The note about the Social Security
        // maximum is dropped because rateProblems makes that comparison for this list.
        if (note.startsWith(u"Not counted: "))
            s.fileProblems << note.mid(13) +
                                  QStringLiteral(" Its W-2 would be missing from the file.");
        else if (!note.startsWith(u"The Social Security maximum in the rate settings"))
            s.notes << note;
    }
    s.employees = statementsOf(report.employees, s.employer, rules);
    for (const W2Statement& w : s.employees)
        addToTotals(s.totals, w);
    // Without this, a year in which nobody was paid could pass as a file with no problems and no
    // W-2s.
    if (s.employees.empty())
        s.fileProblems << QStringLiteral("No stub of the records is paid in %1.").arg(year);
    return s;
}

// Call this after BuildWageStatements, which starts a new problem list. Only fileProblems changes;
// the statements and totals stay as they are.
void AddUnreadableFolders(WageStatements& statements, const QStringList& unreadable) {
    static const QString notCounted = QStringLiteral("Not counted: ");
    // Going backwards while prepending keeps the given order: for folders A and B, B is put in
    // front first and then A, so the list begins A, B, followed by the earlier problems.
    for (auto folder = unreadable.crbegin(); folder != unreadable.crend(); ++folder) {
        QString problem = folder->startsWith(notCounted) ? folder->mid(notCounted.size()) : *folder;
        // Once the prefix is gone the rest begins the sentence, so it gets a capital; the test
        // keeps an empty text from being indexed.
        if (!problem.isEmpty())
            problem[0] = problem[0].toUpper();
        statements.fileProblems.prepend(problem +
                                        QStringLiteral(" Its records' W-2s would be missing."));
    }
}
