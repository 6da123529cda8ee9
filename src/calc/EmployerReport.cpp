#include "calc/EmployerReport.h"

#include "calc/FigureChecks.h"
#include "calc/PaystubEntries.h"
#include "records/BackupVersions.h"
#include "records/FileIO.h"
#include "records/Module1.h"
#include "records/RecordFile.h"
#include "records/StubFields.h"
#include "records/TextForms.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <map>
#include <memory>
#include <thread>

namespace {

// The published Social Security wage base of each year; a new year's figure
// is announced each October and goes at the end of this table.
struct PublishedMaximum {
    int year;
    const char* amount;
};
constexpr std::array<PublishedMaximum, 14> kPublishedMaximums = {{
    {2013, "113700.00"},
    {2014, "117000.00"},
    {2015, "118500.00"},
    {2016, "118500.00"},
    {2017, "127200.00"},
    {2018, "128400.00"},
    {2019, "132900.00"},
    {2020, "137700.00"},
    {2021, "142800.00"},
    {2022, "147000.00"},
    {2023, "160200.00"},
    {2024, "168600.00"},
    {2025, "176100.00"},
    {2026, "184500.00"},
}};

// The year's limits, and the employer's shares of Social Security and
// Medicare (the percents as fractions) for the liability of each payday.
struct Limits {
    Exact ssMaximum;
    Exact threshold;
    Exact ssShare, medicareShare;
};

// What one record gives the report: its row (when a stub lies in the range)
// and its notes.
struct RecordOutcome {
    std::optional<EmployeeFigures> row;
    std::vector<DayLiability> paid; // each stub in the range, by its paycheck date
    QStringList notes;
    int uncountedStubs = 0;  // exempt or without a basis, in the range
    int exemptWithTaxes = 0; // exempt, in the range, Social Security or Medicare typed
    Exact exemptTaxes;
    bool read = false;
};

// Paycheck dates are nearly always "mm-dd-yyyy"; those are read directly,
// anything else as the summary reads it.
std::optional<QDate> paycheckDate(const QString& text, QDate today) {
    if (text.size() == 10 && text[2] == u'-' && text[5] == u'-') {
        bool m = false, d = false, y = false;
        const int month = QStringView(text).left(2).toInt(&m);
        const int day = QStringView(text).mid(3, 2).toInt(&d);
        const int year = QStringView(text).right(4).toInt(&y);
        if (m && d && y && text[0].isDigit() && text[3].isDigit() && text[6].isDigit())
            return QDate::isValid(year, month, day) ? std::optional(QDate(year, month, day))
                                                    : std::nullopt;
    }
    return RecognizeDate(text, today);
}

// Only the bases whose stubs compute Social Security and Medicare count
// their gross as wages for those taxes.
bool countsAsWages(const QString& basisCode) {
    const auto basis = BasisFromCode(basisCode);
    return basis == Basis::Hourly || basis == Basis::Salaried;
}

bool isExempt(const QString& basisCode) {
    const auto basis = BasisFromCode(basisCode);
    return basis == Basis::SalariedExempt || basis == Basis::HourlyExempt;
}

QString stubList(const QList<int>& stubs) {
    QStringList numbers;
    for (int n : stubs)
        numbers << QString::number(n);
    return numbers.join(QStringLiteral(", "));
}

// The wage split of one record, as the summary's split counts it: the
// running gross of the counted stubs against the maximum and the threshold.
class WageRun {
public:
    explicit WageRun(const Limits& limits) : limits_(limits) {}
    // Adds a counted stub's gross; gives its Social Security wages (never
    // below zero) and its wages above the threshold (a negative correction
    // takes them back).
    std::pair<Exact, Exact> add(const Exact& gross) {
        running_ += gross;
        const Exact capped = std::min(running_, limits_.ssMaximum);
        const Exact above = running_ < limits_.threshold ? Exact() : running_ - limits_.threshold;
        const Exact ss = std::max(capped - capped_, Exact());
        const Exact additional = above - above_;
        capped_ = capped;
        above_ = above;
        return {ss, additional};
    }

private:
    const Limits& limits_;
    Exact running_, capped_, above_;
};

// Calculate pays overtime hours, already counted in the hours worked, half
// the rate on top; the hours are read as Calculate reads them for the basis.
// Rounded to cents stub by stub.
Exact overtimePremium(const Module1& record, int n) {
    const QString& overtime = record.stub(OT, n);
    if (overtime.isEmpty())
        return Exact();
    const auto basis = BasisFromCode(record.stub(SalaryBasis, n));
    if (basis != Basis::Hourly && basis != Basis::HourlyExempt)
        return Exact();
    const Exact hours = basis == Basis::Hourly ? HoursToDecimal(overtime) : LenientNumber(overtime);
    if (hours.isZero())
        return Exact();
    return RoundedToCents(LenientNumber(record.stub(SalRate, n)) * hours * Exact::ratio(1, 2));
}

void addStub(EmployeeFigures& row, const Module1& record, int n, const PreTaxAmounts& preTax) {
    const auto amount = [&](int field) { return LenientNumber(record.stub(field, n)); };
    row.qualifiedOvertime += overtimePremium(record, n);
    ++row.stubs;
    const Exact gross = amount(SalAmount);
    row.gross += gross;
    row.housingAllowed += amount(HAllowed);
    row.preTax += preTax;
    const Exact excluded = preTax.excludedFromIncomeTax();
    row.incomeTaxWages += gross - excluded;
    if (excluded > gross)
        row.deductedBeyondGross.push_back(n);
    row.ssWithheld += amount(SSwithheld);
    row.medicareWithheld += amount(MedWithheld);
    row.federalTax += amount(FedTax);
    row.stateTax += amount(StateTax);
    row.otherWithholdings += amount(Amount1) + amount(Amount2) + amount(Amount3) + amount(Amount4);
    row.netCheck += amount(NetCheck);
}

// The stub's share of the Social Security and Medicare wages, and what was
// withheld for them. Gives what they add to the payday's liability: the
// withholding and the employer's share of those wages.
Exact addWages(EmployeeFigures& row, const Module1& record, int n, const Exact& medicareWages,
               const std::pair<Exact, Exact>& split, const Limits& limits) {
    const Exact withheld =
        LenientNumber(record.stub(SSwithheld, n)) + LenientNumber(record.stub(MedWithheld, n));
    ++row.countedStubs;
    row.ssWages += split.first;
    row.additionalWages += split.second;
    row.medicareWages += medicareWages;
    row.countedWithheld += withheld;
    return withheld + split.first * limits.ssShare + medicareWages * limits.medicareShare;
}

QString undatedNote(const EmployeeFigures& row, const QList<int>& undated) {
    const bool one = undated.size() == 1;
    return QStringLiteral("%1 (%2): %3 %4 %5 no paycheck date and %6 not counted.")
        .arg(row.name, DisplayName(row.file),
             one ? QStringLiteral("stub") : QStringLiteral("stubs"), stubList(undated),
             one ? QStringLiteral("has") : QStringLiteral("have"),
             one ? QStringLiteral("is") : QStringLiteral("are"));
}

// An exempt stub on which Social Security or Medicare was typed: the check
// had it taken off, yet the stub's wages are none of those taxes' wages, so
// the form's lines leave it out; the note says how to set it right.
void noteExemptTaxes(RecordOutcome& out, const QString& name, const Module1& record, int n) {
    const Exact ss = LenientNumber(record.stub(SSwithheld, n));
    const Exact medicare = LenientNumber(record.stub(MedWithheld, n));
    if (ss.isZero() && medicare.isZero())
        return;
    ++out.exemptWithTaxes;
    out.exemptTaxes += ss + medicare;
    out.notes << QStringLiteral("%1, stub %2: Social Security or Medicare typed on an exempt "
                                "basis; if these wages are subject to them, choose Hourly or "
                                "Salaried; a minister's voluntary withholding is federal tax")
                     .arg(name)
                     .arg(n);
}

// The Social Security and Medicare wages of a stub: its gross less its
// cafeteria-plan and HSA deductions.
Exact socialSecurityAndMedicareWages(const Module1& record, int n, const PreTaxAmounts& preTax) {
    return LenientNumber(record.stub(SalAmount, n)) -
           preTax.excludedFromSocialSecurityAndMedicare();
}

// The fields whose numbers the report reads from a stub in the range (the
// rate only where the overtime premium is paid); a stub outside it lends
// the limits its gross alone, and only when its basis counts as wages.
QList<int> fieldsRead(const Module1& record, int n, bool inRange, bool counts) {
    if (!inRange)
        return counts ? QList<int>{SalAmount} : QList<int>{};
    QList<int> fields = {SalAmount, HAllowed, SSwithheld, MedWithheld, FedTax,  StateTax,
                         Amount1,   Amount2,  Amount3,    Amount4,     NetCheck};
    const auto basis = BasisFromCode(record.stub(SalaryBasis, n));
    if (basis == Basis::Hourly || basis == Basis::HourlyExempt)
        fields << SalRate;
    return fields;
}

// The names of the fields among `fields` that hold a number Brenvik cannot
// read (past its 40-digit bound), which would count as 0.
QStringList unreadableFields(const Module1& record, int n, const QList<int>& fields) {
    QStringList names;
    for (int f : fields)
        if (HoldsUnreadableNumber(record.stub(f, n)))
            names << QString::fromLatin1(StubFieldOf(f).csvColumn);
    return names;
}

QString unreadableNote(const EmployeeFigures& row, int n, const QStringList& fields) {
    const bool one = fields.size() == 1;
    return QStringLiteral("%1 (%2), stub %3: %4 %5 a number of more than 40 digits, which Brenvik "
                          "cannot read; the stub is not counted.")
        .arg(row.name, DisplayName(row.file))
        .arg(n)
        .arg(fields.join(QStringLiteral(", ")),
             one ? QStringLiteral("holds") : QStringLiteral("each hold"));
}

RecordOutcome summarize(const Module1& record, QDate from, QDate to, const Limits& limits,
                        const DeductionKinds& kinds, QDate today) {
    RecordOutcome out;
    EmployeeFigures row;
    row.name = record.EmployeeInfo[HeaderName].isEmpty() ? QFileInfo(record.RecordPath).fileName()
                                                         : record.EmployeeInfo[HeaderName];
    row.socialSecurityNumber = record.EmployeeInfo[HeaderSocSec];
    row.address = record.EmployeeInfo[HeaderAddress];
    row.cityStateZip = record.EmployeeInfo[HeaderCityStateZip];
    row.file = record.RecordPath;
    WageRun run(limits);
    QList<int> undated;
    for (int n = 1; n <= record.StubCount; ++n) {
        const bool counts = countsAsWages(record.stub(SalaryBasis, n));
        const auto paid = paycheckDate(record.stub(Paydate, n), today);
        const bool inRange = paid && *paid >= from && *paid <= to;
        // A figure that cannot be read would count as 0: the stub is left
        // out, and named.
        const QStringList unreadable =
            unreadableFields(record, n, fieldsRead(record, n, inRange, counts));
        if (!unreadable.isEmpty()) {
            out.notes << unreadableNote(row, n, unreadable);
            continue;
        }
        // Every counted stub of the year uses up the limits, in the range or not.
        const PreTaxAmounts preTax = PreTaxOfStub(record, n, kinds);
        const Exact wages = socialSecurityAndMedicareWages(record, n, preTax);
        std::pair<Exact, Exact> split;
        if (counts)
            split = run.add(wages);
        if (!paid)
            undated << n;
        if (!inRange)
            continue;
        addStub(row, record, n, preTax);
        if (!row.lastPaid.isValid() || *paid > row.lastPaid)
            row.lastPaid = *paid;
        Exact liability = LenientNumber(record.stub(FedTax, n));
        if (counts)
            liability += addWages(row, record, n, wages, split, limits);
        else
            ++out.uncountedStubs;
        out.paid.push_back({*paid, std::move(liability)});
        if (isExempt(record.stub(SalaryBasis, n)))
            noteExemptTaxes(out, row.name, record, n);
    }
    if (!undated.isEmpty())
        out.notes.prepend(undatedNote(row, undated));
    if (const QString note = DeductedBeyondGrossNote(row); !note.isEmpty())
        out.notes << note;
    out.read = true;
    if (row.stubs > 0)
        out.row = std::move(row);
    return out;
}

// `record` is the reading thread's own record state: the reader replaces
// all that a record file holds, so one state serves every file the thread
// reads, and the next file's cells take the memory the last one's gave back.
RecordOutcome readAndSummarize(Module1& record, const QString& path, QDate from, QDate to,
                               const Limits& limits, const DeductionKinds& kinds, QDate today) {
    record.RecordPath = path;
    // A record another program is writing just now is waited for, so that
    // the report never counts part of its stubs.
    const auto contents = ReadQuietFile(path, FileKind::PayYearRecord);
    const auto loaded = contents ? LoadRecordBytes(record, contents->bytes)
                                 : std::expected<QString, QString>(std::unexpect, contents.error());
    if (!loaded) {
        RecordOutcome out;
        out.notes << QStringLiteral("Not counted: %1").arg(loaded.error());
        return out;
    }
    RecordOutcome out = summarize(record, from, to, limits, kinds, today);
    if (!loaded->isEmpty())
        out.notes.prepend(*loaded);
    return out;
}

// Reads the records on a few threads, the calling one among them, which
// also reports the progress.
std::vector<RecordOutcome> readAll(const QStringList& files, QDate from, QDate to,
                                   const Limits& limits, const DeductionKinds& kinds, QDate today,
                                   const ReportProgress& progress) {
    const int total = static_cast<int>(files.size());
    std::vector<RecordOutcome> outcomes(total);
    std::atomic<int> next{0}, done{0};
    const auto work = [&](bool caller) {
        // A record state for each thread: nothing is shared between threads,
        // so the records are read side by side.
        const auto record = std::make_unique<Module1>();
        for (int i; (i = next.fetch_add(1)) < total;) {
            outcomes[i] = readAndSummarize(*record, files[i], from, to, limits, kinds, today);
            const int finished = done.fetch_add(1) + 1;
            if (caller && progress)
                progress(finished, total);
        }
    };
    // One helper per further core, and none for a handful of records, where
    // starting a thread costs more than reading them.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int helpers = std::min(cores - 1, total / 4);
    std::vector<std::thread> threads;
    for (int t = 0; t < helpers; ++t)
        threads.emplace_back(work, false);
    work(true);
    for (std::thread& t : threads)
        t.join();
    if (progress)
        progress(total, total);
    return outcomes;
}

void addRow(EmployeeFigures& sum, const EmployeeFigures& row) {
    if (!sum.lastPaid.isValid() || row.lastPaid > sum.lastPaid)
        sum.lastPaid = row.lastPaid;
    sum.stubs += row.stubs;
    sum.countedStubs += row.countedStubs;
    sum.qualifiedOvertime += row.qualifiedOvertime;
    sum.gross += row.gross;
    sum.housingAllowed += row.housingAllowed;
    sum.incomeTaxWages += row.incomeTaxWages;
    sum.preTax += row.preTax;
    sum.ssWages += row.ssWages;
    sum.ssWithheld += row.ssWithheld;
    sum.medicareWages += row.medicareWages;
    sum.medicareWithheld += row.medicareWithheld;
    sum.additionalWages += row.additionalWages;
    sum.federalTax += row.federalTax;
    sum.stateTax += row.stateTax;
    sum.otherWithholdings += row.otherWithholdings;
    sum.netCheck += row.netCheck;
    sum.countedWithheld += row.countedWithheld;
}

Form941Lines worksheet(const EmployeeFigures& t, const RateValues& rates) {
    const Exact two = Exact::ratio(2);
    const auto rate = [](const QString& text) { return LenientNumber(text) / Exact::ratio(100); };
    Form941Lines w;
    w.wages = RoundedToCents(t.incomeTaxWages);
    w.federalTax = RoundedToCents(t.federalTax);
    w.ssWages = RoundedToCents(t.ssWages);
    w.ssTax = RoundedToCents(w.ssWages * two * rate(rates.TxtSSpercent));
    w.medicareWages = RoundedToCents(t.medicareWages);
    w.medicareTax = RoundedToCents(w.medicareWages * two * rate(rates.TxtMedpercent));
    w.additionalWages = RoundedToCents(t.additionalWages);
    w.additionalTax = RoundedToCents(w.additionalWages * rate(rates.TxtMedMaxRate));
    w.ssAndMedicareTax = w.ssTax + w.medicareTax + w.additionalTax;
    w.totalTaxes = w.federalTax + w.ssAndMedicareTax;
    const Exact employeeShare =
        (w.ssTax * Exact::ratio(1, 2)) + (w.medicareTax * Exact::ratio(1, 2)) + w.additionalTax;
    w.fractionsOfCents = RoundedToCents(t.countedWithheld - employeeShare);
    w.totalAfterAdjustments = w.totalTaxes + w.fractionsOfCents;
    return w;
}

// One employee per Social Security number, or per record where the number
// holds no digits.
int employeesPaidIn(const std::vector<EmployeeFigures>& employees, int year, int month) {
    QSet<QString> seen;
    for (const EmployeeFigures& e : employees) {
        if (e.lastPaid.year() != year || e.lastPaid.month() != month)
            continue;
        QString digits;
        for (QChar c : e.socialSecurityNumber)
            if (c.isDigit())
                digits += c;
        seen.insert(digits.isEmpty() ? QStringLiteral("file:") + e.file : digits);
    }
    return static_cast<int>(seen.size());
}

// The quarter's days: each paycheck date's federal tax and withholding, and
// the employer's share of its wages at the rates of lines 5a and 5c, carried
// as a running total in cents whose last figure is line 10.
QuarterLines quarterLines(int quarter, const std::vector<RecordOutcome>& outcomes,
                          const EmployerReport& report) {
    std::map<QDate, Exact> byDate;
    for (const RecordOutcome& outcome : outcomes)
        for (const DayLiability& stub : outcome.paid)
            byDate[stub.date] += stub.liability;
    QuarterLines q;
    q.quarter = quarter;
    const int firstMonth = 3 * quarter - 2;
    q.employeesPaid = employeesPaidIn(report.employees, report.from.year(), firstMonth + 2);
    Exact running, carried;
    for (auto day = byDate.begin(); day != byDate.end(); ++day) {
        running += day->second;
        const bool last = std::next(day) == byDate.end();
        const Exact upToHere =
            last ? report.worksheet.totalAfterAdjustments : RoundedToCents(running);
        const Exact liability = upToHere - carried;
        carried = upToHere;
        q.days.push_back({day->first, liability});
        q.months[static_cast<std::size_t>(day->first.month() - firstMonth)] += liability;
    }
    return q;
}

void addRateNotes(EmployerReport& report, const RateValues& rates, int uncounted,
                  int recordsOutOfRange) {
    if (recordsOutOfRange > 0)
        report.notes << QStringLiteral("%1 of the records have no stub paid from %2 to %3.")
                            .arg(recordsOutOfRange)
                            .arg(FormatDate(report.from), FormatDate(report.to));
    if (uncounted > 0)
        report.notes << QStringLiteral("%1 of the stubs are of an exempt basis or have no basis; "
                                       "their wages are not counted as Social Security or "
                                       "Medicare wages.")
                            .arg(uncounted);
    if (report.from.year() != report.to.year())
        return;
    const int year = report.from.year();
    const Exact inSettings = LenientNumber(rates.TxtSSmax);
    if (const auto published = PublishedSocialSecurityMaximum(year)) {
        if (inSettings != *published)
            report.notes << QStringLiteral("The Social Security maximum in the rate settings, "
                                           "%1, is not the published maximum for %2, %3.")
                                .arg(FormatAmount(inSettings))
                                .arg(year)
                                .arg(FormatAmount(*published));
    } else {
        report.notes << QStringLiteral("The published Social Security maximum for %1 is not "
                                       "known to this version; the rate settings' %2 was used.")
                            .arg(year)
                            .arg(FormatAmount(inSettings));
    }
}

} // namespace

Exact RoundedToCents(const Exact& figure) {
    return figure.roundedUnits(2) / Exact::ratio(100);
}

std::int64_t FigureCents(const Exact& figure) {
    const Exact cents = figure.roundedUnits(2);
    if (const auto whole = cents.toInt64())
        return *whole;
    return cents.sign() < 0 ? std::numeric_limits<std::int64_t>::min()
                            : std::numeric_limits<std::int64_t>::max();
}

std::expected<RateValues, QString> SavedRatesForReport(const QString& path) {
    RateValues rates;
    if (const QString problem = LoadRateSettings(rates, path); !problem.isEmpty())
        return std::unexpected(problem);
    if (const QString wrong = NoFigureInSavedRates(rates, path); !wrong.isEmpty())
        return std::unexpected(wrong);
    if (LenientNumber(rates.TxtSSpercent).sign() <= 0)
        return std::unexpected(NoRateSettingsMessage(path));
    return rates;
}

ReportDeductions DeductionsForReport(const QString& employerFile) {
    const auto kinds = LoadDeductionKinds(employerFile);
    if (!kinds)
        return {{},
                {kinds.error() + QStringLiteral(" Every other withholding is counted as taken "
                                                "after tax.")}};
    QStringList notes;
    for (const QString& problem : kinds->problems)
        notes << QStringLiteral("%1: %2").arg(DisplayName(employerFile), problem);
    return {*kinds, notes};
}

QString DeductedBeyondGrossNote(const EmployeeFigures& row) {
    if (row.deductedBeyondGross.empty())
        return QString();
    QList<int> stubs(row.deductedBeyondGross.begin(), row.deductedBeyondGross.end());
    const bool one = stubs.size() == 1;
    return QStringLiteral("%1 (%2): the deductions taken before tax on %3 %4 are more than %5 "
                          "gross salary, which leaves wages below zero; mend the %3 before the "
                          "W-2s are made.")
        .arg(row.name, DisplayName(row.file),
             one ? QStringLiteral("stub") : QStringLiteral("stubs"), stubList(stubs),
             one ? QStringLiteral("its") : QStringLiteral("their"));
}

std::optional<Exact> PublishedSocialSecurityMaximum(int year) {
    for (const PublishedMaximum& p : kPublishedMaximums)
        if (p.year == year)
            return LenientNumber(QString::fromLatin1(p.amount));
    return std::nullopt;
}

QStringList RecordFilesFor(const QStringList& names, QStringList* unreadable) {
    QStringList files;
    QSet<QString> seen;
    // A file is known by its name with every link resolved, so a file named
    // twice, or through a link, counts once.
    const auto keyOf = [](const QFileInfo& info) {
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    };
    const auto take = [&](const QFileInfo& info, const QString& key) {
        if (!seen.contains(key)) {
            seen.insert(key);
            files << info.absoluteFilePath();
        }
    };
    for (const QString& name : names) {
        const QFileInfo info(name);
        if (!info.isDir()) {
            take(info, keyOf(info));
            continue;
        }
        const QDir folder(info.absoluteFilePath());
        // The earlier versions the saves keep would count each employee
        // many times over; a version named on its own counts as a record.
        if (info.fileName() == QLatin1String(kBackupFolderName)) {
            if (unreadable)
                *unreadable << QStringLiteral("Not counted: the folder %1 holds the earlier "
                                              "versions of records; name a version itself to "
                                              "count it.")
                                   .arg(DisplayName(info.absoluteFilePath()));
            continue;
        }
        if (!info.isReadable() || !info.isExecutable()) {
            if (unreadable)
                *unreadable << QStringLiteral("Not counted: the folder %1 cannot be read.")
                                   .arg(DisplayName(info.absoluteFilePath()));
            continue;
        }
        // An entry that is not a link is where the folder itself is: only the
        // links among the entries need looking up (a firm's folder holds
        // hundreds of records, and each lookup is a call per folder above).
        // Every entry named as a record is taken, whatever it is (a link that
        // leads nowhere, a folder, a named pipe): one that cannot be read is
        // a note of the report, never left out in silence.
        const QDir canonicalFolder(keyOf(info));
        constexpr QDir::Filters everyEntry =
            QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
        for (const QFileInfo& entry :
             folder.entryInfoList({QStringLiteral("*.pch")}, everyEntry, QDir::Name))
            take(entry,
                 entry.isSymLink() ? keyOf(entry) : canonicalFolder.filePath(entry.fileName()));
    }
    return files;
}

EmployerReport BuildEmployerReport(const QStringList& files, QDate from, QDate to,
                                   const RateValues& rates, const ReportDeductions& deductions,
                                   QDate today, const ReportProgress& progress) {
    EmployerReport report;
    report.from = from;
    report.to = to;
    report.company = rates.TxtCompany;
    report.rates = rates;
    report.wholeYear = from == QDate(from.year(), 1, 1) && to == QDate(from.year(), 12, 31);
    report.totals.name = QStringLiteral("Totals");
    const auto share = [](const QString& percent) {
        return LenientNumber(percent) / Exact::ratio(100);
    };
    const Limits limits{LenientNumber(rates.TxtSSmax), LenientNumber(rates.TxtMedMax),
                        share(rates.TxtSSpercent), share(rates.TxtMedpercent)};
    int uncounted = 0, outOfRange = 0;
    report.notes << deductions.notes;
    std::vector<RecordOutcome> outcomes =
        readAll(files, from, to, limits, deductions.kinds, today, progress);
    for (RecordOutcome& outcome : outcomes) {
        report.notes << outcome.notes;
        uncounted += outcome.uncountedStubs;
        report.exemptStubsWithTaxes += outcome.exemptWithTaxes;
        report.exemptTaxesTyped += outcome.exemptTaxes;
        if (!outcome.row) {
            outOfRange += outcome.read ? 1 : 0;
            continue;
        }
        addRow(report.totals, *outcome.row);
        report.employees.push_back(std::move(*outcome.row));
    }
    report.worksheet = worksheet(report.totals, rates);
    if (const auto quarter = CalendarQuarterOf(from, to))
        report.quarter = quarterLines(*quarter, outcomes, report);
    addRateNotes(report, rates, uncounted, outOfRange);
    return report;
}

std::optional<int> CalendarQuarterOf(QDate from, QDate to) {
    if (!from.isValid() || from.day() != 1 || (from.month() - 1) % 3 != 0)
        return std::nullopt;
    if (to != from.addMonths(3).addDays(-1))
        return std::nullopt;
    return (from.month() + 2) / 3;
}

void AskForScheduleB(EmployerReport& report, const QString& employerFile) {
    report.scheduleB = true;
    const auto employer = LoadEmployerFile(employerFile);
    if (!employer) {
        report.notes << QStringLiteral("Schedule B names the employer as the rate settings do: "
                                       "%1")
                            .arg(employer.error());
        return;
    }
    if (*employer) {
        report.employerIdentificationNumber = (*employer)->EIN;
        report.employerName = (*employer)->Name;
    }
}

QString ScheduleBEmployerName(const EmployerReport& report) {
    return report.employerName.isEmpty() ? report.company.trimmed() : report.employerName;
}

QString QuarterMonthName(const QuarterLines& quarter, int month) {
    return QLocale::c().standaloneMonthName(3 * quarter.quarter - 3 + month, QLocale::LongFormat);
}

const std::array<ReportColumn, 11> kReportAmountColumns = {{
    {"Gross Salary", &EmployeeFigures::gross},
    {"Housing Allowed", &EmployeeFigures::housingAllowed},
    {"Social Security Wages", &EmployeeFigures::ssWages},
    {"Social Security Withheld", &EmployeeFigures::ssWithheld},
    {"Medicare Wages", &EmployeeFigures::medicareWages},
    {"Medicare Withheld", &EmployeeFigures::medicareWithheld},
    {"Additional Medicare Wages", &EmployeeFigures::additionalWages},
    {"Federal Tax", &EmployeeFigures::federalTax},
    {"State Tax", &EmployeeFigures::stateTax},
    {"Other Withholdings", &EmployeeFigures::otherWithholdings},
    {"Net Check", &EmployeeFigures::netCheck},
}};

QString WorksheetRemark(const EmployerReport& report) {
    if (report.exemptStubsWithTaxes == 0)
        return QString();
    const bool one = report.exemptStubsWithTaxes == 1;
    return QStringLiteral("Lines 5 to 7 leave out the %1 of Social Security and Medicare typed "
                          "on %2 exempt %3 (see the notes).")
        .arg(FormatAmount(report.exemptTaxesTyped))
        .arg(report.exemptStubsWithTaxes)
        .arg(one ? QStringLiteral("stub") : QStringLiteral("stubs"));
}

namespace {

// Line 1 as the report counts it, and what the form counts instead.
WorksheetLine employeesLine(const QuarterLines& q) {
    const QString month = QuarterMonthName(q, 3);
    return {QStringLiteral("1   Employees with a stub paid in %1").arg(month),
            Exact::ratio(q.employeesPaid),
            true,
            {QStringLiteral("Form 941 counts the employees paid for the pay period that includes "
                            "%1 12; line 1 here counts those with a stub paid in %1, so check "
                            "anyone who began or left near that date.")
                 .arg(month)}};
}

std::vector<WorksheetLine> monthLines(const EmployerReport& report, const QuarterLines& q) {
    std::vector<WorksheetLine> lines;
    for (int m = 1; m <= 3; ++m)
        lines.push_back(
            {QStringLiteral("16  Month %1 (%2) tax liability").arg(m).arg(QuarterMonthName(q, m)),
             q.months[static_cast<std::size_t>(m - 1)]});
    QStringList remarks{QStringLiteral(
        "Each month holds the federal tax and the Social Security and Medicare withheld on its "
        "paychecks and the employer's share of their wages, carried in cents so that the months "
        "add up to line 10.")};
    if (report.scheduleB)
        remarks << QStringLiteral("A semiweekly schedule depositor checks the third box of line "
                                  "16 and files Schedule B (Form 941), given after the notes, in "
                                  "place of the months.");
    lines.push_back({QStringLiteral("16  Total liability for the quarter (line 10)"),
                     report.worksheet.totalAfterAdjustments, false, remarks});
    return lines;
}

} // namespace

namespace {

// Line 2 leaves out what is not wages for income tax.
QStringList wagesRemarks(const EmployerReport& report) {
    const Exact excluded = report.totals.preTax.excludedFromIncomeTax();
    if (excluded.isZero())
        return {};
    return {QStringLiteral("Line 2 is the gross salary, %1, less %2 of deductions taken before "
                           "tax that are not income-tax wages.")
                .arg(FormatAmount(report.totals.gross), FormatAmount(excluded))};
}

} // namespace

QString WorksheetFigure(const WorksheetLine& line) {
    return line.count ? QString::fromStdString(line.value.roundedText(0))
                      : FormatAmount(line.value);
}

std::vector<WorksheetLine> WorksheetLines(const EmployerReport& report) {
    const Form941Lines& w = report.worksheet;
    const auto rate = [](const QString& text, int times) {
        return GeneralNumberText(LenientNumber(text) * Exact::ratio(times));
    };
    const QString ss = rate(report.rates.TxtSSpercent, 2);
    const QString med = rate(report.rates.TxtMedpercent, 2);
    const QString add = rate(report.rates.TxtMedMaxRate, 1);
    std::vector<WorksheetLine> lines;
    if (report.quarter)
        lines.push_back(employeesLine(*report.quarter));
    QStringList underLine10;
    if (const QString remark = WorksheetRemark(report); !remark.isEmpty())
        underLine10 << remark;
    if (!report.quarter)
        underLine10 << (report.scheduleB
                            ? QStringLiteral("Lines 1 and 16 and Schedule B (Form 941) are made "
                                             "for one calendar quarter: give its first and last "
                                             "days (Q1 to Q4) for them.")
                            : QStringLiteral("Lines 1 and 16 are made for one calendar quarter: "
                                             "give its first and last days (Q1 to Q4) for them."));
    lines.insert(
        lines.end(),
        {
            {QStringLiteral("2   Wages, tips, and other compensation"), w.wages, false,
             wagesRemarks(report)},
            {QStringLiteral("3   Federal income tax withheld"), w.federalTax},
            {QStringLiteral("5a  Taxable social security wages"), w.ssWages},
            {QStringLiteral("5a  Social security tax (x %1 %)").arg(ss), w.ssTax},
            {QStringLiteral("5c  Taxable Medicare wages"), w.medicareWages},
            {QStringLiteral("5c  Medicare tax (x %1 %)").arg(med), w.medicareTax},
            {QStringLiteral("5d  Wages subject to Additional Medicare Tax"), w.additionalWages},
            {QStringLiteral("5d  Additional Medicare Tax (x %1 %)").arg(add), w.additionalTax},
            {QStringLiteral("5e  Total social security and Medicare taxes"), w.ssAndMedicareTax},
            {QStringLiteral("6   Total taxes before adjustments"), w.totalTaxes},
            {QStringLiteral("7   Current quarter's adjustment for fractions of cents"),
             w.fractionsOfCents},
            {QStringLiteral("10  Total taxes after adjustments"), w.totalAfterAdjustments, false,
             underLine10},
        });
    if (report.quarter) {
        const std::vector<WorksheetLine> months = monthLines(report, *report.quarter);
        lines.insert(lines.end(), months.begin(), months.end());
    }
    return lines;
}
