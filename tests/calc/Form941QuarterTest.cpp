// The quarter's lines of the Form 941 worksheet (line 1, line 16) and the
// daily liabilities of Schedule B (Form 941), against a third quarter of 2026
// worked out by hand: five employees paid on the 10th, the 20th and the last
// day of each month. Every expected figure below was computed by hand from
// the stubs (the working is in the comments), not by the code.

#include "TempFolder.h"
#include "calc/EmployerReport.h"
#include "calc/EmployerReportCsv.h"
#include "records/FileIO.h"
#include "records/RecordFile.h"
#include "records/TextForms.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QDate kToday(2026, 10, 15);
const QDate kQ3From(2026, 7, 1), kQ3To(2026, 9, 30);

// Three paydays a month: the 10th, the 20th and the month's last day.
QDate Payday(int month, int which) {
    return which < 2 ? QDate(2026, month, 10 * (which + 1))
                     : QDate(2026, month, 1).addMonths(1).addDays(-1);
}

struct StubFigures {
    const char* gross;
    const char* fed;
    const char* ss;
    const char* med;
};

struct Person {
    const char* name;
    const char* ssn;
    const char* basis;
    int firstMonth, lastMonth; // paid on the three paydays of these months
    // The stubs in date order; a person with fewer figures than stubs keeps
    // the last figures for the rest.
    std::vector<StubFigures> stubs;
};

// The firm (2026: Social Security 6.2 % each on wages up to 184,500.00,
// Medicare 1.45 % each, Additional Medicare 0.9 % of the employee's wages
// over 200,000.00; IRS Publication 15 (2026)).
//
// Ann, Hourly, 1000.05 a stub: Social Security 1000.05 x 6.2 % = 62.0031,
//   withheld 62.00; Medicare 1000.05 x 1.45 % = 14.500725, withheld 14.50.
// Ben, Salaried, 2000.15 a stub: 124.0093 withheld 124.01; 29.002175
//   withheld 29.00.
// Rev. Carl, Salaried Exempt (a minister): 1500.00 and a housing allowance,
//   federal tax by agreement, no Social Security or Medicare.
// Dora, Salaried, 10000.00 a stub from January: 18 stubs to June make
//   180,000.00. July 10 brings her to 190,000.00: 4,500.00 of it is Social
//   Security wages (279.00 withheld), none after. July 20 reaches 200,000.00
//   exactly; from July 31 on each stub is 10,000.00 over the threshold, so
//   Medicare withheld is 145.00 + 90.00 = 235.00 (7 stubs, 70,000.00).
// Eve, Hourly, 500.00 a stub, left at the end of August: 31.00 and 7.25.
const std::vector<Person> kFirm = {
    {"Ann Hourly", "111-22-3333", "1", 7, 9, {{"1000.05", "100.00", "62.00", "14.50"}}},
    {"Ben Salaried", "222-33-4444", "2", 7, 9, {{"2000.15", "250.00", "124.01", "29.00"}}},
    {"Rev. Carl Minister", "333-44-5555", "3", 7, 9, {{"1500.00", "150.00", "0.00", "0.00"}}},
    {"Dora High", "444-55-6666", "2", 1, 9,
     [] {
         std::vector<StubFigures> s(18, {"10000.00", "2000.00", "620.00", "145.00"});
         s.push_back({"10000.00", "2000.00", "279.00", "145.00"}); // July 10
         s.push_back({"10000.00", "2000.00", "0.00", "145.00"});   // July 20
         s.push_back({"10000.00", "2000.00", "0.00", "235.00"});   // July 31 on
         return s;
     }()},
    {"Eve Leaver", "555-66-7777", "1", 7, 8, {{"500.00", "40.00", "31.00", "7.25"}}},
};

class Form941Quarter : public ::testing::Test {
protected:
    void SetUp() override {
        rates.TxtCompany = QStringLiteral("Grace Chapel");
        rates.TxtSSpercent = QStringLiteral("6.2");
        rates.TxtMedpercent = QStringLiteral("1.45");
        rates.TxtSSmax = QStringLiteral("184500.00");
        rates.TxtMedMax = QStringLiteral("200000.00");
        rates.TxtMedMaxRate = QStringLiteral("0.9");
        for (const Person& p : kFirm)
            files << save(p);
    }

    QString save(const Person& p) {
        Module1 m;
        m.EmployeeInfo = {p.name, "1 Main St", "Springfield, IL 62701", p.ssn, "", ""};
        m.RecordPath = folder.file(QString::fromUtf8(p.name) + ".pch");
        int n = 0;
        for (int month = p.firstMonth; month <= p.lastMonth; ++month)
            for (int which = 0; which < 3; ++which) {
                const StubFigures& f = p.stubs[std::min<std::size_t>(n, p.stubs.size() - 1)];
                ++n;
                m.stub(SalAmount, n) = QString::fromUtf8(f.gross);
                m.stub(FedTax, n) = QString::fromUtf8(f.fed);
                m.stub(SSwithheld, n) = QString::fromUtf8(f.ss);
                m.stub(MedWithheld, n) = QString::fromUtf8(f.med);
                m.stub(SalaryBasis, n) = QString::fromUtf8(p.basis);
                m.stub(HAllowed, n) = p.basis == std::string("3") ? "500.00" : "";
                m.stub(Paydate, n) = FormatDate(Payday(month, which));
            }
        m.StubCount = static_cast<std::int16_t>(n);
        EXPECT_TRUE(SaveRecordFile(m));
        return m.RecordPath;
    }

    EmployerReport report(QDate from = kQ3From, QDate to = kQ3To) const {
        return BuildEmployerReport(files, from, to, rates, {}, kToday);
    }

    TempFolder folder;
    QStringList files;
    RateValues rates;
};

QString LineValue(const EmployerReport& r, const char* prefix) {
    for (const WorksheetLine& l : WorksheetLines(r))
        if (l.label.startsWith(QString::fromUtf8(prefix)))
            return WorksheetFigure(l);
    return QStringLiteral("(no line)");
}

// The quarter's lines by hand:
//   2   9000.45 + 18001.35 + 13500.00 + 90000.00 + 3000.00      = 133501.80
//   3   900.00 + 2250.00 + 1350.00 + 18000.00 + 240.00          =  22740.00
//   5a  9000.45 + 18001.35 + 4500.00 + 3000.00 = 34501.80 x 12.4 % = 4278.2232
//   5c  9000.45 + 18001.35 + 90000.00 + 3000.00 = 120001.80 x 2.9 % = 3480.0522
//   5d  70000.00 x 0.9 % = 630.00; 5e 8388.27; 6 31128.27
//   7   withheld 688.50 + 1377.09 + 2214.00 + 229.50 = 4509.09, less the
//       employees' share 2139.11 + 1740.025 + 630.00 = 4509.135: -0.045, -0.05
//   10  31128.27 - 0.05 = 31128.22
TEST_F(Form941Quarter, TheWorksheetOfAQuarterOfThreePaydaysAMonth) {
    const EmployerReport r = report();
    ASSERT_TRUE(r.quarter);
    EXPECT_EQ(r.quarter->quarter, 3);
    const struct {
        const char* line;
        const char* figure;
    } cases[] = {
        {"1   Employees with a stub paid in September", "4"}, // not Eve, gone in August
        {"2 ", "133501.80"},
        {"3 ", "22740.00"},
        {"5a  Social", "4278.22"},
        {"5c  Medicare", "3480.05"},
        {"5d  Additional", "630.00"},
        {"5e ", "8388.27"},
        {"6 ", "31128.27"},
        {"7 ", "-0.05"},
        {"10 ", "31128.22"},
        {"16  Month 1 (July) tax liability", "10744.58"},
        {"16  Month 2 (August) tax liability", "10366.57"},
        {"16  Month 3 (September) tax liability", "10017.07"},
        {"16  Total liability for the quarter (line 10)", "31128.22"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineValue(r, c.line), QString::fromUtf8(c.figure)) << c.line;
    const std::vector<WorksheetLine> lines = WorksheetLines(r);
    EXPECT_EQ(lines.front().remarks,
              QStringList({"Form 941 counts the employees paid for the pay period that includes "
                           "September 12; line 1 here counts those with a stub paid in "
                           "September, so check anyone who began or left near that date."}));
    EXPECT_TRUE(lines.back().label.startsWith(u"16  Total"));
}

// Each payday's liability, by hand: the federal tax, the Social Security and
// Medicare withheld, and the employer's share (6.2 % of the day's Social
// Security wages and 1.45 % of its Medicare wages), exactly:
//   July 10   2540.00 + 691.76 + 691.7653 = 3923.5253
//             (Ann and Ben's share 3000.20 x 7.65 % = 229.5153; Dora's
//             4500.00 x 6.2 % + 10000.00 x 1.45 % = 424.00; Eve's 38.25)
//   July 20   2540.00 + 412.76 + 412.7653 = 3365.5253
//   July 31 to August 31, each   2540.00 + 502.76 + 412.7653 = 3455.5253
//   September, each              2500.00 + 464.51 + 374.5153 = 3339.0253
// The running total rounded to cents, the last one line 10:
//   3923.53, 7289.05, 10744.58, 14200.10, 17655.63, 21111.15, 24450.18,
//   27789.20, and 31128.22 where the exact sum is 31128.2277: line 5's
//   rounding of the quarter leaves the last payday 3339.02, not 3339.03.
TEST_F(Form941Quarter, EachPaydaysLiabilityAddsUpToLineTen) {
    const EmployerReport r = report();
    ASSERT_TRUE(r.quarter);
    const struct {
        int month, which;
        const char* liability;
    } days[] = {{7, 0, "3923.53"}, {7, 1, "3365.52"}, {7, 2, "3455.53"},
                {8, 0, "3455.52"}, {8, 1, "3455.53"}, {8, 2, "3455.52"},
                {9, 0, "3339.03"}, {9, 1, "3339.02"}, {9, 2, "3339.02"}};
    ASSERT_EQ(r.quarter->days.size(), std::size(days));
    for (std::size_t i = 0; i < std::size(days); ++i) {
        EXPECT_EQ(r.quarter->days[i].date, Payday(days[i].month, days[i].which)) << i;
        EXPECT_EQ(FormatAmount(r.quarter->days[i].liability), QString::fromUtf8(days[i].liability))
            << FormatDate(r.quarter->days[i].date).toStdString();
    }
}

// Schedule B's rows after the notes, the form's month and day of each
// payday with its liability, the months and the quarter.
TEST_F(Form941Quarter, ScheduleBHasRowsOfItsOwnInTheCsv) {
    EmployerReport r = report();
    EXPECT_FALSE(EmployerReportCsv(r).contains("Schedule B")) << "only when asked for";
    const QString employer = folder.file("employer.ini");
    QFile f(employer);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Employer]\r\nEIN=36-1234567\r\nName=Grace Chapel of Springfield\r\n");
    f.close();
    AskForScheduleB(r, employer);
    const QString csv = QString::fromUtf8(EmployerReportCsv(r).mid(3));
    const qsizetype start = csv.indexOf(u"\r\n\r\nSchedule B");
    ASSERT_GE(start, 0) << csv.toStdString();
    EXPECT_GT(start, csv.lastIndexOf(u"\r\nNote,")) << "after the notes";
    EXPECT_EQ(csv.mid(start + 4).split(QStringLiteral("\r\n")),
              QStringList({"Schedule B (Form 941),Report of Tax Liability for Semiweekly "
                           "Schedule Depositors",
                           "Employer identification number (EIN),36-1234567",
                           "Name,Grace Chapel of Springfield",
                           "Calendar year,2026",
                           "Quarter,3",
                           "Paycheck date,Month,Day,Tax liability",
                           "07-10-2026,1,10,3923.53",
                           "07-20-2026,1,20,3365.52",
                           "07-31-2026,1,31,3455.53",
                           "08-10-2026,2,10,3455.52",
                           "08-20-2026,2,20,3455.53",
                           "08-31-2026,2,31,3455.52",
                           "09-10-2026,3,10,3339.03",
                           "09-20-2026,3,20,3339.02",
                           "09-30-2026,3,30,3339.02",
                           "Tax liability for Month 1,,,10744.58",
                           "Tax liability for Month 2,,,10366.57",
                           "Tax liability for Month 3,,,10017.07",
                           "Total liability for the quarter,,,31128.22",
                           ""}));
    // The worksheet's rows: line 1 as a count, line 16 after line 10.
    EXPECT_TRUE(csv.contains(u"\r\n1   Employees with a stub paid in September,4\r\n"
                             u"Worksheet note,\"Form 941 counts"));
    EXPECT_TRUE(csv.contains(u"\r\n16  Month 3 (September) tax liability,10017.07\r\n"));
}

// Without an employer file the page names the employer as the rate settings
// do; a file that cannot be read is a note.
TEST_F(Form941Quarter, ScheduleBWithoutAnEmployerFile) {
    EmployerReport r = report();
    AskForScheduleB(r, folder.file("no employer.ini"));
    EXPECT_TRUE(r.scheduleB);
    EXPECT_EQ(r.employerIdentificationNumber, u"");
    EXPECT_EQ(ScheduleBEmployerName(r), u"Grace Chapel");
    const qsizetype notes = r.notes.size();
    AskForScheduleB(r, folder.path()); // a folder, not a file
    EXPECT_EQ(r.notes.size(), notes + 1);
    EXPECT_TRUE(r.notes.last().startsWith(
        "Schedule B names the employer as the rate settings do: Could not open " +
        DisplayName(folder.path())))
        << r.notes.last().toStdString();
}

// Line 1 counts people: two records of one Social Security number (written
// with or without hyphens) are one employee; records without a number are
// one each; a stub paid in the third month counts whatever its basis, one
// paid only before it does not.
TEST_F(Form941Quarter, LineOneCountsEachEmployeePaidInTheThirdMonthOnce) {
    const struct {
        const char* name;
        std::vector<Person> extra;
        int employees;
    } cases[] = {
        {"the firm", {}, 4},
        {"Ann again under her number without hyphens",
         {{"Ann Second Job", "111223333", "1", 9, 9, {{"100.00", "0.00", "6.20", "1.45"}}}},
         4},
        {"two records without a number",
         {{"Nora One", "", "1", 9, 9, {{"100.00", "0.00", "6.20", "1.45"}}},
          {"Nora Two", "Applied for", "4", 9, 9, {{"100.00", "0.00", "6.20", "1.45"}}}},
         6},
        {"paid in August only",
         {{"Gus August", "666-77-8888", "2", 8, 8, {{"100.00", "0.00", "6.20", "1.45"}}}},
         4},
    };
    const QStringList firm = files;
    for (const auto& c : cases) {
        files = firm;
        for (const Person& p : c.extra)
            files << save(p);
        const EmployerReport r = report();
        ASSERT_TRUE(r.quarter) << c.name;
        EXPECT_EQ(r.quarter->employeesPaid, c.employees) << c.name;
    }
}

TEST(CalendarQuarterOf, OnlyAWholeCalendarQuarter) {
    const struct {
        QDate from, to;
        std::optional<int> quarter;
    } cases[] = {
        {QDate(2026, 1, 1), QDate(2026, 3, 31), 1},
        {QDate(2026, 4, 1), QDate(2026, 6, 30), 2},
        {QDate(2026, 7, 1), QDate(2026, 9, 30), 3},
        {QDate(2026, 10, 1), QDate(2026, 12, 31), 4},
        {QDate(2024, 1, 1), QDate(2024, 3, 31), 1}, // a leap year's quarter
        {QDate(2026, 1, 1), QDate(2026, 12, 31), std::nullopt},
        {QDate(2026, 7, 1), QDate(2026, 9, 29), std::nullopt},
        {QDate(2026, 7, 2), QDate(2026, 9, 30), std::nullopt},
        {QDate(2026, 2, 1), QDate(2026, 4, 30), std::nullopt}, // three months, not a quarter
        {QDate(2026, 7, 1), QDate(2027, 9, 30), std::nullopt},
        {QDate(2026, 7, 1), QDate(2026, 7, 31), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalendarQuarterOf(c.from, c.to), c.quarter)
            << FormatDate(c.from).toStdString() << " " << FormatDate(c.to).toStdString();
}

// A report over other dates has no lines 1 and 16 and says why.
TEST_F(Form941Quarter, OtherRangesHaveNoQuarterLines) {
    EmployerReport year = report(QDate(2026, 1, 1), QDate(2026, 12, 31));
    EXPECT_FALSE(year.quarter);
    std::vector<WorksheetLine> lines = WorksheetLines(year);
    EXPECT_TRUE(lines.front().label.startsWith(u"2 "));
    EXPECT_TRUE(lines.back().label.startsWith(u"10 "));
    EXPECT_EQ(lines.back().remarks, QStringList({"Lines 1 and 16 are made for one calendar "
                                                 "quarter: give its first and last days (Q1 to "
                                                 "Q4) for them."}));
    year.scheduleB = true; // asked for in the window, where it stays ticked
    EXPECT_TRUE(WorksheetLines(year).back().remarks.value(0).startsWith(
        u"Lines 1 and 16 and Schedule B (Form 941) are made for one calendar quarter"));
    EXPECT_FALSE(EmployerReportCsv(year).contains("Report of Tax Liability"));
}

} // namespace
