// A year of a small church's payroll with deductions taken before tax,
// followed from Calculate through the Form 941 worksheet, the W-2s and the
// SSA's wage file. Every expected figure was worked out by hand from the
// stubs (the working is in the comments), not by the code.
//
// The employer file's [Deductions] group:
//   403(b)=403b, Health ins.=cafeteria, 401(k)=401k, HSA=hsa,
//   Union dues=after-tax
//
// Ann Organist, Salaried, 2512.34 a month (12 stubs, Calculate): 403(b)
//   125.62, Health ins. 187.45, Union dues 10.00 (after tax).
//   Social Security and Medicare wages 2512.34 - 187.45 = 2324.89 a stub;
//   income-tax wages 2512.34 - 125.62 - 187.45 = 2199.27 a stub.
// Rev. Paul Pastor, Salaried Exempt (a minister), 1000.00 a month (12
//   stubs): 403(b) 50.00; no Social Security or Medicare.
// Ben Sexton, Salaried, 3000.00 in January, February and March, typed
//   "401(K) " 300.00 and "hsa" 100.00 (labels match whole, without regard
//   to letter case or blanks around them); Social Security 6.2 % of 2900.00
//   = 179.80, Medicare 1.45 % = 42.05 a stub.

#include "GraceChapel.h"
#include "Payroll.h"
#include "TempFolder.h"
#include "calc/Efw2File.h"
#include "calc/EmployerReport.h"
#include "calc/WageStatements.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QDate kToday(2027, 1, 20);

DeductionKinds churchKinds() {
    return ReadDeductionKinds("[Deductions]\r\n403(b)=403b\r\nHealth ins.=cafeteria\r\n"
                              "401(k)=401k\r\nHSA=hsa\r\nUnion dues=after-tax\r\n");
}

// Grace Chapel without a ZIP extension or a state employer number.
EmployerDetails church(const DeductionKinds& kinds) {
    EmployerDetails e = GraceChapel();
    e.ZIP = QStringLiteral("62701");
    e.StateID.clear();
    e.ContactEmail = QStringLiteral("treasurer@grace.example.org");
    e.Deductions = kinds;
    return e;
}

void setRates(RateValues& rates) {
    // 2026: 6.2 % on wages up to 184,500.00, Medicare 1.45 %, Additional
    // Medicare 0.9 % over 200,000.00 (IRS Publication 15 (2026)).
    rates.TxtCompany = QStringLiteral("Grace Chapel");
    rates.TxtSSpercent = QStringLiteral("6.2");
    rates.TxtMedpercent = QStringLiteral("1.45");
    rates.TxtSSmax = QStringLiteral("184500.00");
    rates.TxtMedMax = QStringLiteral("200000.00");
    rates.TxtMedMaxRate = QStringLiteral("0.9");
}

QString payday(int month) {
    return FormatDate(QDate(2026, month, 15));
}

// Ann's stubs, each calculated on screen as the treasurer would.
struct AnnStub {
    const char* ss;
    const char* med;
};

// With the group: Social Security on the year to date, round(n x 2324.89 x
// 6.2 %) less what the earlier stubs withheld: 144.14318 gives 144.14,
// 288.28636 gives 288.29 (144.15), 432.42954 gives 432.43 (144.14), ...
// 1729.71816 gives 1729.72 in all. Medicare likewise of n x 2324.89 x
// 1.45 %: 33.710905 gives 33.71, ... 202.26543 gives 202.27 at stub 6
// (33.72), ... 404.53086 gives 404.53 in all.
const AnnStub kAnnBeforeTax[12] = {
    {"144.14", "33.71"}, {"144.15", "33.71"}, {"144.14", "33.71"}, {"144.14", "33.71"},
    {"144.15", "33.71"}, {"144.14", "33.72"}, {"144.14", "33.71"}, {"144.15", "33.71"},
    {"144.14", "33.71"}, {"144.14", "33.71"}, {"144.14", "33.71"}, {"144.15", "33.71"},
};
// Without it, on the whole gross: n x 2512.34 x 6.2 % (155.76508 a stub,
// 1869.18096 in all gives 1869.18) and x 1.45 % (36.42893 a stub, 437.14716
// in all gives 437.15; stub 5 reaches 182.14465, 182.14, so 36.42).
const AnnStub kAnnAfterTax[12] = {
    {"155.77", "36.43"}, {"155.76", "36.43"}, {"155.77", "36.43"}, {"155.76", "36.43"},
    {"155.77", "36.42"}, {"155.76", "36.43"}, {"155.77", "36.43"}, {"155.76", "36.43"},
    {"155.77", "36.43"}, {"155.76", "36.43"}, {"155.77", "36.43"}, {"155.76", "36.43"},
};

class PreTaxYear : public ::testing::Test {
protected:
    // Ann's year through Calculate with `kinds`, each stub checked against
    // `expected`; the record saved to 0.pch.
    void calculateAnn(const DeductionKinds& kinds, const AnnStub (&expected)[12]) {
        Payroll p;
        setRates(p.rates);
        p.deductions = kinds;
        p.state->EmployeeInfo = {qs("Ann Organist"),
                                 qs("1 Bell Street"),
                                 qs("Springfield, IL 62701"),
                                 qs("111-22-3333"),
                                 {},
                                 {}};
        p.show(1);
        p.entries.setBasis(Basis::Salaried);
        p.set(SalRate, "2512.34");
        for (int n = 1; n <= 12; ++n) {
            if (n > 1) {
                ASSERT_TRUE(AppendStub(*p.state, p.entries, p.messages));
            }
            p.set(Holder1, "403(b)");
            p.set(Amount1, "125.62");
            p.set(Holder2, "Health ins.");
            p.set(Amount2, "187.45");
            p.set(Holder3, "Union dues");
            p.set(Amount3, "10.00");
            p.entries.setText(Paydate, payday(n));
            ASSERT_TRUE(p.calculate());
            SCOPED_TRACE(n);
            EXPECT_EQ(p.text(SalAmount), u"2512.34");
            EXPECT_EQ(p.text(SSwithheld), qs(expected[n - 1].ss));
            EXPECT_EQ(p.text(MedWithheld), qs(expected[n - 1].med));
        }
        EXPECT_TRUE(p.messages.shown.empty());
        p.state->RecordPath = folder.file(QStringLiteral("0.pch"));
        ASSERT_TRUE(SaveRecordFile(*p.state));
    }

    QString save(int index, const std::array<QString, 6>& header, int months,
                 const std::function<void(Module1&, int)>& stub) {
        Module1 m;
        m.EmployeeInfo = header;
        m.StubCount = static_cast<std::int16_t>(months);
        for (int n = 1; n <= months; ++n) {
            m.stub(Paydate, n) = payday(n);
            stub(m, n);
        }
        m.RecordPath = folder.file(QStringLiteral("%1.pch").arg(index));
        EXPECT_TRUE(SaveRecordFile(m));
        return m.RecordPath;
    }

    QStringList firm(const DeductionKinds& kinds, const AnnStub (&ann)[12]) {
        calculateAnn(kinds, ann);
        const QString paul = save(1,
                                  {qs("Rev. Paul Pastor"),
                                   qs("2 Church Road"),
                                   qs("Springfield, IL 62701"),
                                   qs("222-33-4444"),
                                   {},
                                   {}},
                                  12, [](Module1& m, int n) {
                                      m.stub(SalaryBasis, n) = qs("3");
                                      m.stub(SalAmount, n) = qs("1000.00");
                                      m.stub(Holder1, n) = qs("403(b)");
                                      m.stub(Amount1, n) = qs("50.00");
                                      m.stub(FedTax, n) = qs("100.00");
                                  });
        const QString ben = save(2,
                                 {qs("Ben Sexton"),
                                  qs("3 Yard Lane"),
                                  qs("Springfield, IL 62701"),
                                  qs("333-44-5555"),
                                  {},
                                  {}},
                                 3, [](Module1& m, int n) {
                                     m.stub(SalaryBasis, n) = qs("2");
                                     m.stub(SalAmount, n) = qs("3000.00");
                                     m.stub(Holder1, n) = qs("401(K) ");
                                     m.stub(Amount1, n) = qs("300.00");
                                     m.stub(Holder2, n) = qs("hsa");
                                     m.stub(Amount2, n) = qs("100.00");
                                     m.stub(SSwithheld, n) = qs("179.80");
                                     m.stub(MedWithheld, n) = qs("42.05");
                                     m.stub(FedTax, n) = qs("200.00");
                                 });
        return {folder.file(QStringLiteral("0.pch")), paul, ben};
    }

    EmployerReport firstQuarter(const QStringList& files, const DeductionKinds& kinds) {
        return BuildEmployerReport(files, QDate(2026, 1, 1), QDate(2026, 3, 31), rates, {kinds, {}},
                                   kToday);
    }

    WageStatements year(const QStringList& files, const DeductionKinds& kinds) {
        return BuildWageStatements(files, 2026, rates, std::optional(church(kinds)),
                                   QStringLiteral("employer.ini"), kToday);
    }

    void SetUp() override { setRates(rates); }

    TempFolder folder;
    RateValues rates;
};

QString money(const Exact& v) {
    return FormatAmount(v);
}

QList<QByteArray> recordsOf(const QByteArray& file) {
    QList<QByteArray> records;
    for (qsizetype at = 0; at < file.size(); at += kEfw2RecordLength + 2)
        records << file.mid(at, kEfw2RecordLength + 2);
    return records;
}

struct W2Case {
    int employee;
    const char *box1, *box3, *box5, *box12D, *box12E, *box12W;
    bool retirementPlan;
};

struct FieldCase {
    const char* record; // "RW0" to "RW2" by employee, or "RT"
    int start, length;
    const char* text;
};

TEST_F(PreTaxYear, EveryFigureLeavesOutTheDeductionsTakenBeforeTax) {
    const DeductionKinds kinds = churchKinds();
    const QStringList files = firm(kinds, kAnnBeforeTax);

    // The first quarter. Line 2: Ann 3 x 2199.27 = 6597.81, Paul 3 x 950.00
    // = 2850.00, Ben 3 x (3000.00 - 400.00) = 7800.00; 17247.81 of a gross
    // of 7537.02 + 3000.00 + 9000.00 = 19537.02. Lines 5a and 5c: Ann 3 x
    // 2324.89 = 6974.67, Ben 3 x 2900.00 = 8700.00; 15674.67, times 12.4 %
    // = 1943.65908 (1943.66), times 2.9 % = 454.56543 (454.57). 5d: none.
    const EmployerReport q1 = firstQuarter(files, kinds);
    EXPECT_EQ(money(q1.totals.gross), u"19537.02");
    EXPECT_EQ(money(q1.worksheet.wages), u"17247.81");
    EXPECT_EQ(money(q1.worksheet.ssWages), u"15674.67");
    EXPECT_EQ(money(q1.worksheet.ssTax), u"1943.66");
    EXPECT_EQ(money(q1.worksheet.medicareWages), u"15674.67");
    EXPECT_EQ(money(q1.worksheet.medicareTax), u"454.57");
    EXPECT_TRUE(q1.worksheet.additionalWages.isZero());
    // Withheld in the quarter: Ann 432.43 + 101.13, Ben 539.40 + 126.15 =
    // 1199.11; the employees' share of 5a and 5c is 971.83 + 227.285 =
    // 1199.115, so line 7 is -0.005, written -0.01.
    EXPECT_EQ(money(q1.worksheet.fractionsOfCents), u"-0.01");
    // Paul's exempt stubs are the report's only note: nothing is deducted
    // beyond a stub's gross.
    EXPECT_EQ(q1.notes, QStringList{qs("3 of the stubs are of an exempt basis or have no basis; "
                                       "their wages are not counted as Social Security or "
                                       "Medicare wages.")});

    // The year's W-2s. Ann: box 1 12 x 2199.27 = 26391.24; boxes 3 and 5
    // 12 x 2324.89 = 27898.68; box 4 1729.72 and box 6 404.53 (the sums of
    // her stubs); E 12 x 125.62 = 1507.44; the union dues are in no box.
    // Paul: box 1 12 x 950.00 = 11400.00 (not 12000.00), E 600.00, boxes 3
    // and 5 empty. Ben: box 1 7800.00, boxes 3 and 5 8700.00, D 900.00, W
    // 300.00.
    const WageStatements w2 = year(files, kinds);
    EXPECT_TRUE(w2.problemLines().isEmpty()) << w2.problemLines().join(u'\n').toStdString();
    ASSERT_EQ(w2.employees.size(), 3u);
    const W2Case cases[] = {
        {0, "26391.24", "27898.68", "27898.68", "0.00", "1507.44", "0.00", true},
        {1, "11400.00", "0.00", "0.00", "0.00", "600.00", "0.00", true},
        {2, "7800.00", "8700.00", "8700.00", "900.00", "0.00", "300.00", true},
    };
    for (const W2Case& c : cases) {
        SCOPED_TRACE(c.employee);
        const W2Statement& s = w2.employees[c.employee];
        EXPECT_EQ(money(s.box1), qs(c.box1));
        EXPECT_EQ(money(s.box3), qs(c.box3));
        EXPECT_EQ(money(s.box5), qs(c.box5));
        EXPECT_EQ(money(s.box12D), qs(c.box12D));
        EXPECT_EQ(money(s.box12E), qs(c.box12E));
        EXPECT_EQ(money(s.box12W), qs(c.box12W));
        EXPECT_EQ(s.retirementPlan, c.retirementPlan);
    }
    EXPECT_EQ(money(w2.employees[0].box4), u"1729.72");
    EXPECT_EQ(money(w2.employees[0].box6), u"404.53");
    EXPECT_FALSE(w2.employees[1].hasSocialSecurityAndMedicare);
    // Box 12a to 12d as the copies print them, codes in alphabetical order.
    const std::vector<Box12Entry> ben = {{qs("D"), Exact::ratio(900)},
                                         {qs("W"), Exact::ratio(300)}};
    EXPECT_EQ(Box12Entries(w2.employees[2]), ben);
    const std::vector<Box12Entry> ann = {{qs("E"), Exact::ratio(150744, 100)}};
    EXPECT_EQ(Box12Entries(w2.employees[0]), ann);

    // The wage file: box 1 at 188, 3 at 210, 5 at 232, D at 287, E at 298,
    // W at 364, the retirement plan indicator at 488; the RT totals box 1
    // 26391.24 + 11400.00 + 7800.00 = 45591.24, box 3 27898.68 + 8700.00 =
    // 36598.68, D 900.00, E 1507.44 + 600.00 = 2107.44, W 300.00.
    const auto file = Efw2FileBytes(w2);
    ASSERT_TRUE(file) << file.error().join(u'\n').toStdString();
    QMap<QByteArray, QByteArray> byName;
    int rw = 0;
    for (const QByteArray& r : recordsOf(*file))
        byName[r.startsWith("RW") ? "RW" + QByteArray::number(rw++) : r.left(2)] = r;
    const FieldCase fields[] = {
        {"RW0", 188, 11, "00002639124"},
        {"RW0", 210, 11, "00002789868"},
        {"RW0", 232, 11, "00002789868"},
        {"RW0", 287, 11, "00000000000"},
        {"RW0", 298, 11, "00000150744"},
        {"RW0", 364, 11, "00000000000"},
        {"RW0", 488, 1, "1"},
        {"RW1", 188, 11, "00001140000"},
        {"RW1", 210, 11, "00000000000"},
        {"RW1", 298, 11, "00000060000"},
        {"RW1", 488, 1, "1"},
        {"RW2", 188, 11, "00000780000"},
        {"RW2", 210, 11, "00000870000"},
        {"RW2", 287, 11, "00000090000"},
        {"RW2", 298, 11, "00000000000"},
        {"RW2", 364, 11, "00000030000"},
        {"RW2", 488, 1, "1"},
        {"RT", 10, 15, "000000004559124"},
        {"RT", 40, 15, "000000003659868"},
        {"RT", 70, 15, "000000003659868"},
        {"RT", 145, 15, "000000000090000"},
        {"RT", 160, 15, "000000000210744"},
        {"RT", 250, 15, "000000000030000"},
    };
    ASSERT_EQ(rw, 3);
    for (const FieldCase& f : fields) {
        SCOPED_TRACE(std::string(f.record) + " " + std::to_string(f.start));
        ASSERT_TRUE(byName.contains(f.record));
        EXPECT_EQ(byName[f.record].mid(f.start - 1, f.length).toStdString(), f.text);
    }
}

// With no label listed before tax (no group, or one that lists only
// after-tax labels) every figure is the gross's, as before the group
// existed: Ann's stubs are those of kAnnAfterTax, line 2 is the gross, box 1
// 12 x 2512.34 = 30148.08, box 12 and box 13 are empty.
TEST_F(PreTaxYear, WithoutALabelTakenBeforeTaxEveryFigureIsTheGrosss) {
    for (const char* group : {"", "[Deductions]\r\nUnion dues=after-tax\r\n403(b)=after-tax\r\n"}) {
        SCOPED_TRACE(group);
        const DeductionKinds kinds = ReadDeductionKinds(group);
        const QStringList files = firm(kinds, kAnnAfterTax);

        // Line 2: 19537.02; 5a and 5c: 7537.02 + 9000.00 = 16537.02, times
        // 12.4 % = 2050.59048 (2050.59), times 2.9 % = 479.57358 (479.57).
        const EmployerReport q1 = firstQuarter(files, kinds);
        EXPECT_EQ(money(q1.worksheet.wages), u"19537.02");
        EXPECT_EQ(money(q1.worksheet.ssWages), u"16537.02");
        EXPECT_EQ(money(q1.worksheet.ssTax), u"2050.59");
        EXPECT_EQ(money(q1.worksheet.medicareTax), u"479.57");

        const WageStatements w2 = year(files, kinds);
        ASSERT_EQ(w2.employees.size(), 3u);
        const W2Case cases[] = {
            {0, "30148.08", "30148.08", "30148.08", "0.00", "0.00", "0.00", false},
            {1, "12000.00", "0.00", "0.00", "0.00", "0.00", "0.00", false},
            {2, "9000.00", "9000.00", "9000.00", "0.00", "0.00", "0.00", false},
        };
        for (const W2Case& c : cases) {
            SCOPED_TRACE(c.employee);
            const W2Statement& s = w2.employees[c.employee];
            EXPECT_EQ(money(s.box1), qs(c.box1));
            EXPECT_EQ(money(s.box3), qs(c.box3));
            EXPECT_EQ(money(s.box5), qs(c.box5));
            EXPECT_TRUE(s.box12D.isZero() && s.box12E.isZero() && s.box12W.isZero());
            EXPECT_EQ(s.retirementPlan, c.retirementPlan);
        }
        EXPECT_EQ(money(w2.employees[0].box4), u"1869.18");
        EXPECT_EQ(money(w2.employees[0].box6), u"437.15");
        const auto file = Efw2FileBytes(w2);
        ASSERT_TRUE(file) << file.error().join(u'\n').toStdString();
        for (const QByteArray& r : recordsOf(*file)) {
            if (r.startsWith("RW")) {
                EXPECT_EQ(r.mid(286, 22), QByteArray(22, '0'));
                EXPECT_EQ(r.mid(363, 11), QByteArray(11, '0'));
                EXPECT_EQ(r.mid(487, 1), "0");
            }
            if (r.startsWith("RT")) {
                EXPECT_EQ(r.mid(9, 15), "000000005114808"); // 30148.08 + 12000 + 9000
            }
        }
    }
}

// A deduction taken before tax larger than its stub's gross leaves wages
// below zero on that stub: the report notes it, the W-2 checks list it, and
// the wage file is not written, so no negative box is ever filed.
TEST_F(PreTaxYear, ADeductionLargerThanItsStubsGrossIsAProblemNeverANegativeBox) {
    const DeductionKinds kinds = churchKinds();
    struct Case {
        const char* amount; // Paul's 403(b) on stub 2
        const char* line;   // a line the W-2 checks list
    };
    // 1500.00 on a gross of 1000.00; the year's box 1 is still 11 x 950.00
    // - 500.00 = 9950.00. 12000.00 makes the year's box 1 11 x 950.00 -
    // 11000.00 = -550.00.
    const Case cases[] = {
        {"1500.00", "the deductions taken before tax on stub 2 are more than its gross salary"},
        {"12000.00", "box 1 is negative, -550.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const QString paul = save(1,
                                  {qs("Rev. Paul Pastor"),
                                   qs("2 Church Road"),
                                   qs("Springfield, IL 62701"),
                                   qs("222-33-4444"),
                                   {},
                                   {}},
                                  12, [&](Module1& m, int n) {
                                      m.stub(SalaryBasis, n) = qs("3");
                                      m.stub(SalAmount, n) = qs("1000.00");
                                      m.stub(Holder1, n) = qs("403(b)");
                                      m.stub(Amount1, n) = qs(n == 2 ? c.amount : "50.00");
                                  });
        const EmployerReport report = BuildEmployerReport(
            {paul}, QDate(2026, 1, 1), QDate(2026, 12, 31), rates, {kinds, {}}, kToday);
        EXPECT_TRUE(std::any_of(report.notes.begin(), report.notes.end(), [](const QString& n) {
            return n.contains(u"the deductions taken before tax on stub 2 are more than its gross");
        })) << report.notes.join(u'\n').toStdString();

        const WageStatements w2 = year({paul}, kinds);
        const QStringList lines = w2.problemLines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
            return l.contains(qs(c.line));
        })) << lines.join(u'\n').toStdString();
        const QString out = folder.file(QStringLiteral("w2report.txt"));
        EXPECT_FALSE(WriteEfw2File(w2, out));
        EXPECT_FALSE(QFile::exists(out));
    }
}

} // namespace
