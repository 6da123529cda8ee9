// The employer report's figures against sums made another way: each record's
// own summary, printed over the same dates by the summary printout, read off
// its page and added up across the records.

#include "calc/EmployerReport.h"

#include "PageLines.h"
#include "TempFolder.h"
#include "calc/EmployerReportCsv.h"
#include "printing/PrintEmployerReport.h"
#include "printing/PrintSummary.h"
#include "printing/RecordingPage.h"
#include "records/FileIO.h"
#include "records/RecordFile.h"
#include "records/TextForms.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace {

const QDate kToday(2014, 12, 31);

// Whole cents of a "0.00" text, read digit by digit.
long long centsOf(const QString& amount) {
    QString digits = amount.trimmed();
    const bool negative = digits.startsWith(u'-');
    digits.remove(u'-').remove(u'.');
    return (negative ? -1 : 1) * digits.toLongLong();
}

// Half-up rounding of cents x rate / 10^digits, for positive figures.
long long roundedProduct(long long cents, long long rate, long long per) {
    return (cents * rate + per / 2) / per;
}

struct Employee {
    const char* name;
    const char* ssn;
    const char* basis;
    const char* gross; // of every stub
    int stubs;
};

// Biweekly stubs of 2014 from January 3 (a stub's date is January 3 plus 14
// days per stub), with the amounts a calculated stub holds: Social Security
// and Medicare withheld on the year to date, so that the withholding stops
// at the maximum and takes up the Additional Medicare tax past 200000.00.
Module1 RecordOf(const Employee& e, const QString& path) {
    Module1 m;
    m.EmployeeInfo = {e.name, "1 Main St", "Springfield", e.ssn, "01-02-2010", ""};
    m.RecordPath = path;
    m.StubCount = static_cast<std::int16_t>(e.stubs);
    const long long gross = centsOf(e.gross);
    const bool exempt = QString::fromUtf8(e.basis) == u"3";
    long long ytd = 0, ssSoFar = 0, medSoFar = 0;
    for (int n = 1; n <= e.stubs; ++n) {
        const auto set = [&](int f, const QString& t) { m.stub(f, n) = t; };
        const auto money = [](long long c) { return FormatAmount(Exact::ratio(c, 100)); };
        ytd += gross;
        long long ss = 0, med = 0;
        if (!exempt) {
            ss = roundedProduct(std::min(ytd, 11700000LL), 62, 1000) - ssSoFar;
            med = roundedProduct(ytd, 145, 10000) +
                  roundedProduct(std::max(ytd - 20000000, 0LL), 9, 1000) - medSoFar;
            ssSoFar += ss;
            medSoFar += med;
        }
        set(SalAmount, money(gross));
        set(SSwithheld, money(ss));
        set(MedWithheld, money(med));
        set(FedTax, money(gross / 10));
        set(StateTax, money(gross / 25));
        set(HAllowed, exempt ? QStringLiteral("500.00") : QString());
        set(Amount1, QStringLiteral("10.00"));
        set(Holder1, QStringLiteral("Union dues"));
        set(Amount3, QStringLiteral("2.50"));
        set(Holder3, QStringLiteral("Parking"));
        set(NetCheck, money(gross - ss - med - gross / 10 - gross / 25 - 1250));
        set(SalaryBasis, QString::fromUtf8(e.basis));
        set(Paydate, FormatDate(QDate(2014, 1, 3).addDays(14 * (n - 1))));
    }
    return m;
}

// The figures of one record's summary over a range, as its page shows them.
struct SummaryFigures {
    long long gross = 0, housing = 0, ss = 0, med = 0, fed = 0, state = 0, other = 0, net = 0;
    long long ssWages = 0, additional = 0;
    bool ssWagesShown = false;
};

SummaryFigures PrintedSummary(const QString& path, const RateValues& rates, const QString& from,
                              const QString& to) {
    Module1 m;
    m.RecordPath = path;
    EXPECT_TRUE(LoadRecordFile(m));
    RecordingPage page;
    EXPECT_TRUE(RunJobOn(SummaryPrintJob(m, rates, {false, from, to}, kToday), page));
    static const QRegularExpression line(QStringLiteral(R"(^\s*(.*?)\s*(-?\d+\.\d\d)$)"));
    SummaryFigures s;
    for (const QString& text : page.lines(0)) {
        const auto match = line.match(text);
        if (!match.hasMatch())
            continue;
        const QString label = match.captured(1);
        const long long c = centsOf(match.captured(2));
        if (label == u"Gross Salary")
            s.gross = c;
        else if (label == u"Housing Allowance")
            s.housing = c;
        else if (label == u"Social Security")
            s.ss = c;
        else if (label == u"Medicare")
            s.med = c;
        else if (label == u"Federal Taxes")
            s.fed = c;
        else if (label == u"State Taxes")
            s.state = c;
        else if (label == u"Net Salary Paid")
            s.net = c;
        else if (label == u"Taxable Social Security wages")
            s.ssWages = c, s.ssWagesShown = true;
        else if (label == u"Additional medicare Tax amount")
            s.additional = c;
        else
            s.other += c; // the four other withholdings, under their labels
    }
    return s;
}

class EmployerReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        rates.TxtSSpercent = QStringLiteral("6.2");
        rates.TxtMedpercent = QStringLiteral("1.45");
        rates.TxtSSmax = QStringLiteral("117000.00");
        rates.TxtMedMax = QStringLiteral("200000.00");
        rates.TxtMedMaxRate = QStringLiteral("0.9");
        for (const Employee& e : employees) {
            const QString path = folder.file(QString::fromUtf8(e.name) + ".pch");
            ASSERT_TRUE(SaveRecordFile(RecordOf(e, path)));
            files << path;
        }
    }

    EmployerReport report(const char* from, const char* to) {
        return BuildEmployerReport(files, *RecognizeDate(from, kToday), *RecognizeDate(to, kToday),
                                   rates, {}, kToday);
    }

    // Below the maximum all year; crossing the Social Security maximum in
    // the third quarter (stub 20, September 26); crossing it in the second
    // quarter and the Additional Medicare threshold in the fourth (stub 21,
    // October 10); an exempt minister with a housing allowance.
    const std::vector<Employee> employees = {
        {"Ann Low", "111-11-1111", "1", "1234.56", 26},
        {"Bob High", "222-22-2222", "2", "6123.45", 26},
        {"Cora Top", "333-33-3333", "2", "9876.54", 26},
        {"Dan Exempt", "444-44-4444", "3", "3000.00", 26},
    };
    TempFolder folder;
    QStringList files;
    RateValues rates;
};

const char* const kQuarters[4][2] = {{"01-01-2014", "03-31-2014"},
                                     {"04-01-2014", "06-30-2014"},
                                     {"07-01-2014", "09-30-2014"},
                                     {"10-01-2014", "12-31-2014"}};

// Every row and the totals are what the employees' own summaries print over
// the same dates; Social Security and Medicare wages are the gross of the
// employees whose basis computes them, within the maximum.
TEST_F(EmployerReportTest, RowsAreTheRecordsOwnSummariesAddedUp) {
    for (const auto& q : kQuarters) {
        const EmployerReport r = report(q[0], q[1]);
        ASSERT_EQ(r.employees.size(), employees.size()) << q[0];
        SummaryFigures sum;
        long long ssWages = 0, medWages = 0, additional = 0;
        for (std::size_t i = 0; i < employees.size(); ++i) {
            const SummaryFigures s = PrintedSummary(files[i], rates, q[0], q[1]);
            const SummaryFigures year = PrintedSummary(files[i], rates, "01-01-2014", "12-31-2014");
            const EmployeeFigures& row = r.employees[i];
            const bool exempt = QString::fromUtf8(employees[i].basis) == u"3";
            SCOPED_TRACE(std::string(employees[i].name) + " " + q[0]);
            EXPECT_EQ(row.name, QString::fromUtf8(employees[i].name));
            EXPECT_EQ(row.socialSecurityNumber, QString::fromUtf8(employees[i].ssn));
            EXPECT_EQ(FigureCents(row.gross), s.gross);
            EXPECT_EQ(FigureCents(row.housingAllowed), s.housing);
            EXPECT_EQ(FigureCents(row.ssWithheld), s.ss);
            EXPECT_EQ(FigureCents(row.medicareWithheld), s.med);
            EXPECT_EQ(FigureCents(row.federalTax), s.fed);
            EXPECT_EQ(FigureCents(row.stateTax), s.state);
            EXPECT_EQ(FigureCents(row.otherWithholdings), s.other);
            EXPECT_EQ(FigureCents(row.netCheck), s.net);
            // The summary prints no wage line for a year below the maximum
            // (all of that gross is within it) nor for wages of zero.
            const bool belowMaximum = year.gross < 11700000;
            const long long expectedSs =
                exempt ? 0 : (s.ssWagesShown ? s.ssWages : (belowMaximum ? s.gross : 0));
            EXPECT_EQ(FigureCents(row.ssWages), expectedSs);
            EXPECT_EQ(FigureCents(row.medicareWages), exempt ? 0 : s.gross);
            EXPECT_EQ(FigureCents(row.additionalWages), exempt ? 0 : s.additional);
            sum.gross += s.gross, sum.housing += s.housing, sum.ss += s.ss, sum.med += s.med,
                sum.fed += s.fed;
            sum.state += s.state, sum.other += s.other, sum.net += s.net;
            ssWages += expectedSs, medWages += exempt ? 0 : s.gross;
            additional += exempt ? 0 : s.additional;
        }
        EXPECT_EQ(FigureCents(r.totals.gross), sum.gross);
        EXPECT_EQ(FigureCents(r.totals.housingAllowed), sum.housing);
        EXPECT_EQ(FigureCents(r.totals.ssWithheld), sum.ss);
        EXPECT_EQ(FigureCents(r.totals.medicareWithheld), sum.med);
        EXPECT_EQ(FigureCents(r.totals.federalTax), sum.fed);
        EXPECT_EQ(FigureCents(r.totals.stateTax), sum.state);
        EXPECT_EQ(FigureCents(r.totals.otherWithholdings), sum.other);
        EXPECT_EQ(FigureCents(r.totals.netCheck), sum.net);
        EXPECT_EQ(FigureCents(r.totals.ssWages), ssWages);
        EXPECT_EQ(FigureCents(r.totals.medicareWages), medWages);
        EXPECT_EQ(FigureCents(r.totals.additionalWages), additional);
        EXPECT_EQ(r.totals.stubs, r.employees[0].stubs * 4);
    }
}

TEST_F(EmployerReportTest, FourQuartersAddUpToTheYear) {
    const EmployerReport year = report("01-01-2014", "12-31-2014");
    EXPECT_TRUE(year.wholeYear);
    std::vector<EmployerReport> quarters;
    for (const auto& q : kQuarters) {
        quarters.push_back(report(q[0], q[1]));
        EXPECT_FALSE(quarters.back().wholeYear);
    }
    const auto sumOf = [&](Exact EmployeeFigures::*figure, std::size_t i) {
        Exact s;
        for (const EmployerReport& q : quarters)
            s += q.employees[i].*figure;
        return s;
    };
    for (auto figure : {&EmployeeFigures::gross, &EmployeeFigures::ssWages,
                        &EmployeeFigures::ssWithheld, &EmployeeFigures::medicareWages,
                        &EmployeeFigures::additionalWages, &EmployeeFigures::federalTax,
                        &EmployeeFigures::netCheck, &EmployeeFigures::housingAllowed})
        for (std::size_t i = 0; i < employees.size(); ++i)
            EXPECT_EQ(sumOf(figure, i), year.employees[i].*figure) << employees[i].name;
    // Over the year the maximum and the threshold are met exactly.
    EXPECT_EQ(FormatAmount(year.employees[1].ssWages), u"117000.00");
    EXPECT_EQ(FormatAmount(year.employees[2].ssWages), u"117000.00");
    EXPECT_EQ(FormatAmount(year.employees[2].additionalWages), u"56790.04"); // 256790.04 - 200000
    EXPECT_EQ(FormatAmount(year.employees[3].housingAllowed), u"13000.00");
}

// Bob High reaches the maximum at stub 20 (September 26): 19 stubs make
// 116345.55, so 654.45 of stub 20 is taxable and nothing after it.
TEST_F(EmployerReportTest, SocialSecurityMaximumCrossedInTheThirdQuarter) {
    const EmployerReport q2 = report(kQuarters[1][0], kQuarters[1][1]);
    const EmployerReport q3 = report(kQuarters[2][0], kQuarters[2][1]);
    const EmployerReport q4 = report(kQuarters[3][0], kQuarters[3][1]);
    const EmployeeFigures& bob2 = q2.employees[1];
    const EmployeeFigures& bob3 = q3.employees[1];
    EXPECT_EQ(bob2.ssWages, bob2.gross);
    EXPECT_EQ(bob3.stubs, 7); // July 4 .. September 26
    // Q3 holds stubs 14 to 20: 6 whole stubs under the maximum and 654.45.
    EXPECT_EQ(FormatAmount(bob3.ssWages), u"37395.15");
    EXPECT_EQ(bob3.medicareWages, bob3.gross);
    EXPECT_TRUE(q4.employees[1].ssWages.isZero());
    EXPECT_FALSE(q4.employees[1].medicareWages.isZero());
}

// Cora Top passes 200000.00 at stub 21 (October 10): stubs 1 to 20 make
// 197530.80, so 7407.34 of stub 21 and the whole of stubs 22 to 26.
TEST_F(EmployerReportTest, AdditionalMedicareThresholdCrossedInTheFourthQuarter) {
    const EmployeeFigures q3 = report(kQuarters[2][0], kQuarters[2][1]).employees[2];
    const EmployeeFigures q4 = report(kQuarters[3][0], kQuarters[3][1]).employees[2];
    EXPECT_TRUE(q3.additionalWages.isZero());
    EXPECT_EQ(FormatAmount(q4.additionalWages), u"56790.04");
    EXPECT_EQ(q4.stubs, 6);
    EXPECT_EQ(FormatAmount(q4.gross - q4.additionalWages), u"2469.20"); // under it in stub 21
}

TEST_F(EmployerReportTest, ExemptStubsCountAsGrossButNotAsSocialSecurityOrMedicareWages) {
    const EmployerReport r = report(kQuarters[0][0], kQuarters[0][1]);
    const EmployeeFigures& dan = r.employees[3];
    EXPECT_EQ(dan.stubs, 7);
    EXPECT_EQ(FormatAmount(dan.gross), u"21000.00");
    EXPECT_TRUE(dan.ssWages.isZero());
    EXPECT_TRUE(dan.medicareWages.isZero());
    EXPECT_EQ(FormatAmount(dan.housingAllowed), u"3500.00");
    EXPECT_TRUE(r.notes.contains(
        "7 of the stubs are of an exempt basis or have no basis; their wages are not counted as "
        "Social Security or Medicare wages."))
        << r.notes.join(u'\n').toStdString();
}

// Social Security or Medicare typed on an exempt stub was taken off the
// check but is no wage of lines 5a to 5d: each such stub of the range is a
// note, and the worksheet says what lines 5 to 7 leave out.
TEST_F(EmployerReportTest, ExemptStubsWithSocialSecurityTypedAreNotedByTheWorksheet) {
    const EmployerReport before = report(kQuarters[0][0], kQuarters[0][1]);
    EXPECT_EQ(before.exemptStubsWithTaxes, 0) << "withheld on counted stubs only";
    EXPECT_EQ(WorksheetRemark(before), u"");
    Module1 fay =
        RecordOf({"Fay Pastor", "666-66-6666", "3", "2500.00", 8}, folder.file("fay.pch"));
    fay.stub(SSwithheld, 2) = QStringLiteral("155.00");
    fay.stub(SalaryBasis, 3) = QStringLiteral("4"); // Hourly Exempt
    fay.stub(MedWithheld, 3) = QStringLiteral("36.25");
    fay.stub(SSwithheld, 4) = QStringLiteral("0.00");
    fay.stub(SSwithheld, 8) = QStringLiteral("155.00"); // April 11, after the quarter
    ASSERT_TRUE(SaveRecordFile(fay));
    files << fay.RecordPath;
    const EmployerReport r = report(kQuarters[0][0], kQuarters[0][1]);

    EXPECT_EQ(r.notes.filter(u"typed on an exempt basis"),
              QStringList({"Fay Pastor, stub 2: Social Security or Medicare typed on an exempt "
                           "basis; if these wages are subject to them, choose Hourly or Salaried; "
                           "a minister's voluntary withholding is federal tax",
                           "Fay Pastor, stub 3: Social Security or Medicare typed on an exempt "
                           "basis; if these wages are subject to them, choose Hourly or Salaried; "
                           "a minister's voluntary withholding is federal tax"}));
    EXPECT_EQ(WorksheetRemark(r), u"Lines 5 to 7 leave out the 191.25 of Social Security and "
                                  u"Medicare typed on 2 exempt stubs (see the notes).");
    // The check had them taken off, and the form's lines leave them out.
    EXPECT_EQ(FormatAmount(r.employees.back().ssWithheld), u"155.00");
    EXPECT_EQ(FormatAmount(r.employees.back().medicareWithheld), u"36.25");
    const auto lines = WorksheetLines(r), linesBefore = WorksheetLines(before);
    ASSERT_EQ(lines.size(), linesBefore.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool line5to7 = lines[i].label.startsWith(u'5') || lines[i].label.startsWith(u"7 ");
        EXPECT_TRUE(!line5to7 || lines[i].value == linesBefore[i].value)
            << lines[i].label.toStdString();
    }
}

// A record that cannot be read is one line of the notes, and the others
// still count; so is a stub whose paycheck date is not a date.
TEST_F(EmployerReportTest, UnreadableRecordsAndUndatedStubsAreNotedAndLeftOut) {
    const QString broken = folder.file("broken.pch");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("expanded\r\nonly a name\r\n");
    f.close();
    Module1 eve = RecordOf({"Eve Gap", "555-55-5555", "1", "2000.00", 10}, folder.file("eve.pch"));
    eve.stub(Paydate, 5).clear();
    eve.stub(Paydate, 7) = QStringLiteral("next Friday");
    ASSERT_TRUE(SaveRecordFile(eve));
    const EmployerReport before = report(kQuarters[0][0], kQuarters[1][1]);
    files << broken << folder.file("missing.pch") << eve.RecordPath;
    const EmployerReport r = report(kQuarters[0][0], kQuarters[1][1]);

    ASSERT_EQ(r.employees.size(), employees.size() + 1);
    const EmployeeFigures& row = r.employees.back();
    EXPECT_EQ(row.name, u"Eve Gap");
    EXPECT_EQ(row.stubs, 8);
    EXPECT_EQ(FormatAmount(row.gross), u"16000.00");
    EXPECT_EQ(FormatAmount(r.totals.gross - before.totals.gross), u"16000.00");
    const QStringList expectedNotes = {
        "Not counted: " + DisplayName(broken) + " is not a complete pay-year record.",
        "Not counted: Could not open " + DisplayName(folder.file("missing.pch")) +
            ": No such file or directory.",
        "Eve Gap (" + DisplayName(eve.RecordPath) +
            "): stubs 5, 7 have no paycheck date and are not counted.",
    };
    for (const QString& note : expectedNotes)
        EXPECT_TRUE(r.notes.contains(note)) << note.toStdString() << "\nin\n"
                                            << r.notes.join(u'\n').toStdString();
}

// The quarter's worksheet: each tax line the exact product of its wages and
// rate, rounded once; the adjustment is what was withheld less the
// employees' share of those lines.
TEST_F(EmployerReportTest, Form941WorksheetLines) {
    const EmployerReport r = report(kQuarters[2][0], kQuarters[2][1]);
    const Form941Lines& w = r.worksheet;
    const long long ssWages = FigureCents(r.totals.ssWages);
    const long long medWages = FigureCents(r.totals.medicareWages);
    const long long addWages = FigureCents(r.totals.additionalWages);
    EXPECT_EQ(w.wages, r.totals.gross);
    EXPECT_EQ(w.federalTax, r.totals.federalTax);
    EXPECT_EQ(FigureCents(w.ssTax), roundedProduct(ssWages, 124, 1000));
    EXPECT_EQ(FigureCents(w.medicareTax), roundedProduct(medWages, 29, 1000));
    EXPECT_EQ(FigureCents(w.additionalTax), roundedProduct(addWages, 9, 1000));
    const long long taxes =
        FigureCents(w.ssTax) + FigureCents(w.medicareTax) + FigureCents(w.additionalTax);
    EXPECT_EQ(FigureCents(w.ssAndMedicareTax), taxes);
    EXPECT_EQ(FigureCents(w.totalTaxes), taxes + FigureCents(w.federalTax));
    // Withheld on the counted stubs (the exempt minister has none) against
    // half of 5a and 5c and all of 5d, in half-cents to stay whole.
    long long withheld = 0;
    for (const EmployeeFigures& e : r.employees)
        withheld += FigureCents(e.ssWithheld) + FigureCents(e.medicareWithheld);
    const long long shareHalfCents =
        FigureCents(w.ssTax) + FigureCents(w.medicareTax) + 2 * FigureCents(w.additionalTax);
    const long long adjustmentHalfCents = 2 * withheld - shareHalfCents;
    const long long adjustment = adjustmentHalfCents >= 0 ? (adjustmentHalfCents + 1) / 2
                                                          : -((-adjustmentHalfCents + 1) / 2);
    EXPECT_EQ(FigureCents(w.fractionsOfCents), adjustment);
    EXPECT_LT(std::abs(adjustment), 100) << "only fractions of cents";
    EXPECT_EQ(FigureCents(w.totalAfterAdjustments), FigureCents(w.totalTaxes) + adjustment);
}

// In every quarter of the year, with the maximum and the threshold crossed
// in some of them, the paydays' liabilities add up to their months and the
// months to line 10, to the cent; a whole year has no quarter lines.
TEST_F(EmployerReportTest, EachQuartersPaydaysAddUpToItsMonthsAndToLineTen) {
    for (int q = 0; q < 4; ++q) {
        const EmployerReport r = report(kQuarters[q][0], kQuarters[q][1]);
        ASSERT_TRUE(r.quarter) << kQuarters[q][0];
        EXPECT_EQ(r.quarter->quarter, q + 1);
        EXPECT_EQ(r.quarter->employeesPaid, 4);
        std::array<long long, 3> months{};
        for (const DayLiability& d : r.quarter->days) {
            EXPECT_EQ(QDate(2014, 1, 3).daysTo(d.date) % 14, 0) << "a payday";
            months[static_cast<std::size_t>((d.date.month() - 1) % 3)] += FigureCents(d.liability);
        }
        EXPECT_EQ(r.quarter->days.size(), static_cast<std::size_t>(r.employees[0].stubs));
        long long quarter = 0;
        for (std::size_t m = 0; m < 3; ++m) {
            EXPECT_EQ(FigureCents(r.quarter->months[m]), months[m]) << kQuarters[q][0];
            quarter += months[m];
        }
        EXPECT_EQ(quarter, FigureCents(r.worksheet.totalAfterAdjustments)) << kQuarters[q][0];
    }
    EXPECT_FALSE(report("01-01-2014", "12-31-2014").quarter);
}

// Many records are read side by side; the report keeps the order of the
// files and counts each record once.
TEST_F(EmployerReportTest, ManyRecordsKeepTheirOrderAndAddUp) {
    const EmployerReport one = report(kQuarters[2][0], kQuarters[2][1]);
    QStringList many;
    for (int copy = 0; copy < 10; ++copy)
        for (const Employee& e : employees) {
            const QString path =
                folder.file(QStringLiteral("%1 %2.pch").arg(QString::fromUtf8(e.name)).arg(copy));
            ASSERT_TRUE(QFile::copy(folder.file(QString::fromUtf8(e.name) + ".pch"), path));
            many << path;
        }
    files = many;
    int progressCalls = 0, lastDone = 0;
    const EmployerReport r = BuildEmployerReport(files, *RecognizeDate(kQuarters[2][0], kToday),
                                                 *RecognizeDate(kQuarters[2][1], kToday), rates, {},
                                                 kToday, [&](int done, int total) {
                                                     EXPECT_EQ(total, 40);
                                                     EXPECT_GE(done, lastDone);
                                                     lastDone = done;
                                                     ++progressCalls;
                                                 });
    ASSERT_EQ(r.employees.size(), 40u);
    for (std::size_t i = 0; i < r.employees.size(); ++i)
        EXPECT_EQ(r.employees[i].file, many[static_cast<qsizetype>(i)]);
    EXPECT_EQ(lastDone, 40);
    EXPECT_GT(progressCalls, 0);
    EXPECT_EQ(FigureCents(r.totals.gross), 10 * FigureCents(one.totals.gross));
    EXPECT_EQ(FigureCents(r.totals.ssWages), 10 * FigureCents(one.totals.ssWages));
    EXPECT_EQ(r.totals.stubs, 10 * one.totals.stubs);
}

TEST_F(EmployerReportTest, NotesAMaximumThatIsNotThePublishedOne) {
    const QString note = QStringLiteral("The Social Security maximum in the rate settings, "
                                        "110000.00, is not the published maximum for 2014, "
                                        "117000.00.");
    EXPECT_FALSE(report(kQuarters[0][0], kQuarters[0][1]).notes.contains(note));
    rates.TxtSSmax = QStringLiteral("110000");
    EXPECT_TRUE(report(kQuarters[0][0], kQuarters[0][1]).notes.contains(note));
    rates.TxtSSmax = QStringLiteral("117000"); // the same amount, written otherwise
    for (const QString& n : report(kQuarters[0][0], kQuarters[0][1]).notes)
        EXPECT_FALSE(n.contains(u"published")) << n.toStdString();
}

TEST(PublishedMaximums, EveryYearOfTheTable) {
    const std::map<int, const char*> expected = {
        {2013, "113700.00"}, {2014, "117000.00"}, {2015, "118500.00"}, {2016, "118500.00"},
        {2017, "127200.00"}, {2018, "128400.00"}, {2019, "132900.00"}, {2020, "137700.00"},
        {2021, "142800.00"}, {2022, "147000.00"}, {2023, "160200.00"}, {2024, "168600.00"},
        {2025, "176100.00"}, {2026, "184500.00"}};
    for (const auto& [year, amount] : expected) {
        const auto published = PublishedSocialSecurityMaximum(year);
        ASSERT_TRUE(published) << year;
        EXPECT_EQ(FormatAmount(*published), QString::fromUtf8(amount)) << year;
    }
    EXPECT_FALSE(PublishedSocialSecurityMaximum(2012));
    EXPECT_FALSE(PublishedSocialSecurityMaximum(2027));
}

TEST(RecordFilesFor, AFolderStandsForItsRecordsAndEachFileCountsOnce) {
    TempFolder folder;
    for (const char* name : {"b.pch", "a.PCH", "notes.txt", "c.pch.bak"}) {
        QFile f(folder.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList files = RecordFilesFor({folder.path(), folder.file("b.pch")});
    EXPECT_EQ(files, QStringList({folder.file("a.PCH"), folder.file("b.pch")}));

    // Through links: a link among the records to one of them, and the folder
    // named again by a link to it, add nothing.
    ASSERT_TRUE(QFile::link(folder.file("b.pch"), folder.file("c.pch")));
    ASSERT_TRUE(QFile::link(folder.path(), folder.file("again")));
    const QStringList linked = RecordFilesFor({folder.path(), folder.file("again")});
    EXPECT_EQ(linked, QStringList({folder.file("a.PCH"), folder.file("b.pch")}));
    EXPECT_EQ(RecordFilesFor({folder.file("again")}),
              QStringList({folder.file("again/a.PCH"), folder.file("again/b.pch")}));
}

// The versions the saves keep beside the records are never counted with
// them, nor when their folder is named; a version named itself counts.
TEST(RecordFilesFor, TheBackupFolderIsNotLookedInto) {
    TempFolder folder;
    const QString backups = folder.file("Brenvik backups");
    const QString version = backups + "/b 2026-03-13 14-05-09.pch";
    ASSERT_TRUE(QDir().mkpath(backups));
    for (const QString& name : {folder.file("b.pch"), version}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList notes;
    EXPECT_EQ(RecordFilesFor({folder.path()}, &notes), QStringList{folder.file("b.pch")});
    EXPECT_EQ(RecordFilesFor({backups}, &notes), QStringList());
    EXPECT_EQ(notes, QStringList{"Not counted: the folder " + DisplayName(backups) +
                                 " holds the earlier versions of records; name a version itself "
                                 "to count it."});
    EXPECT_EQ(RecordFilesFor({version}), QStringList{version});
}

// Every entry of a folder named as a record is counted or named in the
// notes, whatever it is: a link that leads nowhere, a named pipe, a folder.
TEST(RecordFilesFor, EveryEntryNamedAsARecordIsCountedOrNoted) {
    const TempFolder folder;
    Module1 m;
    m.EmployeeInfo = {"Ann Low", "", "", "", "", ""};
    m.StubCount = 1;
    m.stub(Paydate, 1) = "01-16-2026";
    m.stub(SalAmount, 1) = "100.00";
    m.RecordPath = folder.file("good.pch");
    ASSERT_TRUE(SaveRecordFile(m));
    ASSERT_TRUE(QFile::link(folder.file("gone.pch"), folder.file("dangling.pch")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file("pipe.pch")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(folder.file("old.pch")));
    ASSERT_TRUE(QFile::link(m.RecordPath, folder.file("same.pch")));

    const QStringList files = RecordFilesFor({folder.path()});
    EXPECT_EQ(files.size(), 4) << files.join(u' ').toStdString();
    const RateValues rates{"6.2", "1.45", "184500.00", "Co", "200000.00", "0.9"};
    const EmployerReport r = BuildEmployerReport(files, QDate(2026, 1, 1), QDate(2026, 3, 31),
                                                 rates, {}, QDate(2026, 4, 1));
    ASSERT_EQ(r.employees.size(), 1u);
    EXPECT_EQ(FormatAmount(r.totals.gross), u"100.00");
    const QString notCounted = "Not counted: Could not open ";
    const QStringList expected = {
        notCounted + DisplayName(folder.file("dangling.pch")) + ": it is a link to " +
            DisplayName(folder.file("gone.pch")) + ", which does not exist.",
        notCounted + DisplayName(folder.file("old.pch")) + ": it is a folder.",
        notCounted + DisplayName(folder.file("pipe.pch")) + ": it is a named pipe, not a file.",
    };
    QStringList notes;
    for (const QString& note : r.notes)
        if (note.startsWith(u"Not counted"))
            notes << note;
    EXPECT_EQ(notes, expected);
}

} // namespace

// Figures past 64 bits: a quarter of 40-digit amounts is computed in the
// exact type to the end and written in digits, on the worksheet, the totals
// row, the CSV and the page (the expected figures worked out by hand: line 7
// is 0.00 because what was withheld is what the rates ask). A stored number
// past the 40-digit bound is named by record, stub and field, and its stub
// is not counted; one outside the range counts only where the report reads it.
TEST(EmployerReportFigures, PastSixtyFourBitsAreExactToTheEndAndWrittenInDigits) {
    const TempFolder folder;
    const RateValues rates{"6.2", "1.45", "184500.00", "Big Co", "200000.00", "0.9"};
    const QString two39 = "2" + QString(39, u'0') + ".00";
    QStringList files;
    for (const char* name : {"Ann Big", "Bo Big"}) {
        Module1 m;
        m.EmployeeInfo = {name, "1 Main St", "Springfield", "123-45-6789", "", ""};
        m.StubCount = 1;
        m.stub(Paydate, 1) = "01-16-2026";
        m.stub(SalaryBasis, 1) = "2";
        m.stub(SalAmount, 1) = two39;
        m.stub(SSwithheld, 1) = "11439.00";
        m.stub(MedWithheld, 1) = "46999999999999999999999999999999998200.00";
        m.stub(FedTax, 1) = "1" + QString(39, u'0') + ".00";
        m.RecordPath = folder.file(QString::fromUtf8(name) + ".pch");
        ASSERT_TRUE(SaveRecordFile(m));
        files << m.RecordPath;
    }
    Module1 cy;
    cy.EmployeeInfo = {"Cy Huge", "", "", "", "", ""};
    cy.StubCount = 4;
    for (int n = 1; n <= 4; ++n) {
        cy.stub(Paydate, n) = n <= 2 ? "02-06-2026" : "07-10-2026";
        cy.stub(SalaryBasis, n) = "2";
        cy.stub(SalAmount, n) = "100.00";
    }
    cy.stub(FedTax, 1) = QString(400, u'9');
    cy.stub(NetCheck, 1) = "1" + QString(45, u'0');
    cy.stub(FedTax, 3) = QString(400, u'9');   // outside the quarter, and not read there
    cy.stub(SalAmount, 4) = QString(41, u'8'); // outside, but read for the wage limits
    cy.RecordPath = folder.file("Cy Huge.pch");
    ASSERT_TRUE(SaveRecordFile(cy));
    files << cy.RecordPath;

    const EmployerReport r = BuildEmployerReport(files, QDate(2026, 1, 1), QDate(2026, 3, 31),
                                                 rates, {}, QDate(2026, 4, 1));
    ASSERT_EQ(r.employees.size(), 3u);
    EXPECT_EQ(r.employees[2].stubs, 1);
    EXPECT_EQ(FormatAmount(r.employees[2].gross), u"100.00");
    // Ann's and Bo's 2 x 10^39 and Cy's 100.00.
    const QString wages = "4" + QString(36, u'0') + "100.00";
    EXPECT_EQ(FormatAmount(r.totals.gross), wages);
    const std::vector<std::pair<const char*, QString>> lines = {
        {"2 ", wages},
        {"3 ", "2" + QString(39, u'0') + ".00"},
        {"5a  Taxable", "369100.00"},
        {"5a  Social", "45768.40"},
        {"5c  Taxable", wages},
        {"5c  Medicare", "116" + QString(35, u'0') + "2.90"},
        {"5d  Wages", "3999999999999999999999999999999999600000.00"},
        {"5d  Additional", "35999999999999999999999999999999996400.00"},
        {"5e", "152000000000000000000000000000000042171.30"},
        {"6 ", "2152000000000000000000000000000000042171.30"},
        {"7 ", "-7.65"},
        {"10", "2152000000000000000000000000000000042163.65"},
    };
    const std::vector<WorksheetLine> worksheet = WorksheetLines(r);
    for (const auto& [label, figure] : lines) {
        const auto line = std::find_if(worksheet.begin(), worksheet.end(), [&](const auto& l) {
            return l.label.startsWith(QString::fromUtf8(label));
        });
        ASSERT_NE(line, worksheet.end()) << label;
        EXPECT_EQ(FormatAmount(line->value), figure) << label;
    }
    const QString cyFile = "Cy Huge (" + DisplayName(cy.RecordPath) + "), stub ";
    const QString cannotRead =
        "a number of more than 40 digits, which Brenvik cannot read; the stub is not counted.";
    EXPECT_TRUE(r.notes.contains(cyFile + "1: Federal Tax, Net Check each hold " + cannotRead))
        << r.notes.join(u'\n').toStdString();
    EXPECT_TRUE(r.notes.contains(cyFile + "4: Gross Salary holds " + cannotRead))
        << r.notes.join(u'\n').toStdString();
    EXPECT_FALSE(r.notes.join(u'\n').contains(cyFile + "3"));

    // Written in digits: no exponent, no figure stopped at 64 bits.
    const QString csv = QString::fromUtf8(EmployerReportCsv(r));
    EXPECT_TRUE(csv.contains("Ann Big,123-45-6789,1," + two39 + ",0.00,")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("Totals,,3," + wages + ",0.00,")) << csv.toStdString();
    RecordingPage page;
    ASSERT_TRUE(PrintEmployerReport(r, page));
    QStringList pages;
    for (int d = 0; d < page.documentsBegun(); ++d)
        pages << page.lines(d);
    const QString printed = pages.join(u'\n');
    // The totals row: a figure too wide for its column on a line of its own.
    EXPECT_TRUE(printed.contains("\nTotals ")) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QString(4, u' ') + "Gross Salary" + QString(14, u' ') + wages))
        << printed.toStdString();
    for (const QString& text : {csv, printed}) {
        EXPECT_FALSE(text.contains(u"e+")) << text.toStdString();
        EXPECT_FALSE(text.contains(u"92233720368547758")) << text.toStdString();
    }
    for (const QString& line : pages)
        EXPECT_LE(line.size(), 120) << line.toStdString();
}
