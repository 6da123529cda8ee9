// The year's wage statements and the SSA's wage file (EFW2) of a small firm
// built by hand: Jane Smith, salaried, crosses the Social Security wage base;
// José Álvarez, hourly, works overtime; the Rev. John Carter, a minister, is
// paid a salary of an exempt basis and a housing allowance. Every figure
// below was worked out by hand from the stubs, not by the code.

#include "GraceChapel.h"
#include "TempFolder.h"
#include "calc/Efw2File.h"
#include "calc/WageStatements.h"
#include "records/RecordFile.h"
#include "records/TextForms.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A constant passed to BuildWageStatements, so this input does not change with the day the tests
// run on. It lies after the end of both tax years that build() is called with.
const QDate kToday(2027, 1, 20);

using Stub = std::vector<std::pair<int, const char*>>;

// What save() writes as one record file. The header cells go into EmployeeInfo as they stand: 0 is
// the name, 1 the street, 2 the line with city, state and ZIP, 3 the Social Security number.
// stubs[0] becomes stub 1, because stub 0 of a Module1 is the totals column.
struct Person {
    std::array<QString, 6> header;
    std::vector<Stub> stubs;
};

// Jane Smith: 12 monthly stubs of 16000.00 (192000.00 a year). Social
// Security 992.00 a month for eleven months (10912.00), then what is left of
// 6.2 % of 184500.00 = 11439.00, 527.00; Medicare 232.00 a month (2784.00).
Person jane() {
    // The title, the middle initial with its period and the hyphens in the number and the ZIP are
    // there to be taken apart: kFields expects JANE, Q and SMITH in three fields, nine bare
    // digits, and the ZIP split into 62701 and 1234.
    Person p{{"Dr. Jane Q. Smith", "12 Oak Lane", "Springfield, IL 62701-1234", "123-45-6789",
              "01-02-2020", ""},
             {}};
    // A Stub holds pointers to literals, so the month cannot be formatted here. Each date keeps a
    // %1 that save() replaces with the stub's number, which works because stub m is month m. The
    // literal 0 pads the months below 10: m = 3 gives 03, m = 12 gives 12.
    for (int m = 1; m <= 12; ++m)
        p.stubs.push_back({{SalaryBasis, "2"},
                           {SalAmount, "16000.00"},
                           {SSwithheld, m < 12 ? "992.00" : "527.00"},
                           {MedWithheld, "232.00"},
                           {FedTax, "2000.00"},
                           {StateTax, "500.00"},
                           {Paydate, m < 10 ? "0%1-25-2026" : "%1-25-2026"}});
    return p;
}

// José Álvarez Jr., hourly at 20.00: 44:00 with 4:00 overtime (920.00,
// premium 40.00), 42:30 with 2:30 (875.00, premium 25.00), 40:00 (800.00):
// 2595.00, overtime premium 65.00. Social Security on the year to date
// 57.04, 54.25, 49.60 (160.89); Medicare 13.34, 12.69, 11.60 (37.63).
Person jose() {
    // This city line has no comma and a ZIP of five digits only, and the number is parted by
    // blanks, so the other spellings of the same header cells are read too. The file must then
    // show four blanks for the rest of the ZIP.
    Person p{{"José Álvarez Jr.", "400 Elm St Apt 2", "Chicago IL 60601", "234 56 7890", "", ""},
             {}};
    // By column: hours worked, overtime hours, gross, Social Security, Medicare, pay date. The
    // gross is the hours at the full rate plus half the rate for the overtime: 44 x 20.00 =
    // 880.00, and 4 x 10.00 = 40.00, makes 920.00.
    const char* rows[3][7] = {{"44:00", "4:00", "920.00", "57.04", "13.34", "03-06-2026", ""},
                              {"42:30", "2:30", "875.00", "54.25", "12.69", "03-20-2026", ""},
                              {"40:00", "", "800.00", "49.60", "11.60", "04-03-2026", ""}};
    // The 50.00 of federal tax on each of the three stubs makes the 150.00 that box 2 must show.
    // These dates have no %1, so save() stores them unchanged.
    for (const auto& r : rows)
        p.stubs.push_back({{SalaryBasis, "1"},
                           {SalRate, "20.00"},
                           {HoursWorked, r[0]},
                           {OT, r[1]},
                           {SalAmount, r[2]},
                           {SSwithheld, r[3]},
                           {MedWithheld, r[4]},
                           {FedTax, "50.00"},
                           {Paydate, r[5]}});
    return p;
}

// The Rev. John Wesley Carter III: 12 stubs of a 3000.00 salary (Salaried
// Exempt), 1000.00 housing allowed on each, 300.00 of income tax withheld
// by agreement; no Social Security or Medicare.
Person john() {
    // The state is spelled out here, and the RW record must still hold IL. The name brings a title
    // to drop, a full middle name and a suffix that goes into a field of its own.
    Person p{{"Rev. John Wesley Carter III", "1 Church Rd", "Peoria, Illinois 61602", "345-67-8901",
              "", ""},
             {}};
    // SSwithheld and MedWithheld are left out altogether, not set to zero. The cases in kBad that
    // need a tax on such a stub rely on setStub adding the missing field.
    for (int m = 1; m <= 12; ++m)
        p.stubs.push_back({{SalaryBasis, "3"},
                           {SalAmount, "3000.00"},
                           {HAllowed, "1000.00"},
                           {FedTax, "300.00"},
                           {Paydate, m < 10 ? "0%1-28-2026" : "%1-28-2026"}});
    return p;
}

// Turns the people into wage statements the long way: save() writes each one to a real record file
// and build() reads the files back through BuildWageStatements. A test changes people, rates or
// employer first and calls build() afterwards, since the statements are a result of that moment
// and do not follow later changes.
class WageFile : public ::testing::Test {
protected:
    // Also called by hand, once per case, in EachProblemIsALineAndNothingIsWritten, so it must
    // assign everything that a case may change in rates and people. The employer is not assigned
    // here and keeps whatever it was last given.
    void SetUp() override {
        rates.TxtSSpercent = QStringLiteral("6.2");
        rates.TxtMedpercent = QStringLiteral("1.45");
        // Must equal the published maximum of the tax year, or every build gets a problem line and
        // no file. 6.2 % of it is 11439.00, the most Social Security tax one employee can have.
        rates.TxtSSmax = QStringLiteral("184500.00");
        rates.TxtMedMax = QStringLiteral("200000.00");
        rates.TxtMedMaxRate = QStringLiteral("0.9");
        people = {jane(), jose(), john()};
    }

    // Fills a fresh Module1 from the person and saves it under the index as its name, so the first
    // person is in 0.pch. A second call with the same index uses the same path, which lets a test
    // build again after a change.
    QString save(const Person& p, int index) {
        Module1 m;
        m.EmployeeInfo = p.header;
        m.StubCount = static_cast<std::int16_t>(p.stubs.size());
        // Fields a stub does not list keep what a new Module1 holds. The %1 of a date becomes the
        // stub's number counted from 1; texts without it skip arg(), which expects a place to
        // fill.
        for (std::size_t n = 0; n < p.stubs.size(); ++n)
            for (const auto& [field, text] : p.stubs[n])
                m.stub(field, static_cast<int>(n) + 1) =
                    QString::fromUtf8(text).contains(u"%1")
                        ? QString::fromUtf8(text).arg(static_cast<int>(n) + 1)
                        : QString::fromUtf8(text);
        // SaveRecordFile gets no path of its own, so the path has to be in the Module1 before the
        // call.
        m.RecordPath = folder.file(QStringLiteral("%1.pch").arg(index));
        // This has to be an EXPECT: the ASSERT macros return without a value and do not compile in
        // a function that returns a QString.
        EXPECT_TRUE(SaveRecordFile(m));
        return m.RecordPath;
    }

    // Saves everybody anew on each call, so two builds in one test each see the people, rates and
    // employer as they are then. The statements come out in the order of people, which the tests
    // use as an index.
    WageStatements build(int year = 2026) {
        QStringList files;
        for (std::size_t i = 0; i < people.size(); ++i)
            files << save(people[i], static_cast<int>(i));
        return BuildWageStatements(files, year, rates, employer, QStringLiteral("employer.ini"),
                                   kToday);
    }

public:
    // These members are public because setHeader, setStub, setEmployer and the lambdas of kBad are
    // not part of the class and change them through a WageFile reference.
    TempFolder folder;
    RateValues rates;
    std::vector<Person> people;
    // Has three states: an employer, an empty optional when there is no employer file, and an
    // error text when the file could not be read. kBad goes through the last two.
    EmployerFileContents employer = std::optional(GraceChapel());
};

// The file, record by record: RA, RE, the three RW records with an RO after
// José's, RT, RU, RF.
QList<QByteArray> recordsOf(const QByteArray& file) {
    // Cuts the file by length and not at line ends, and leaves the CR LF on each piece so that the
    // caller can check it. If the length is not a multiple of 514, the last piece comes out short.
    QList<QByteArray> records;
    for (qsizetype at = 0; at < file.size(); at += kEfw2RecordLength + 2)
        records << file.mid(at, kEfw2RecordLength + 2);
    return records;
}

// Reads only the shape of the file. What the records hold is checked field by field in
// EachFieldHoldsItsTextAtItsPosition.
TEST_F(WageFile, EveryRecordIs512CharactersAndCrLfInTheSsasOrder) {
    const auto file = Efw2FileBytes(build());
    // An ASSERT, because the lines below dereference the result. The message lists the problem
    // lines that kept the file from being made.
    ASSERT_TRUE(file) << file.error().join(u'\n').toStdString();
    // Two records before the employees, three RW, one RO and three after them are 9, each 512
    // characters and a CR LF: 4626 bytes.
    EXPECT_EQ(file->size(), 9 * 514);
    QByteArray kinds;
    for (const QByteArray& r : recordsOf(*file)) {
        ASSERT_EQ(r.size(), 514);
        EXPECT_TRUE(r.endsWith("\r\n"));
        // A line end within the 512 characters would split the record for a reader that goes by
        // lines, while the total length could still be right.
        EXPECT_EQ(r.left(512).count('\r') + r.left(512).count('\n'), 0);
        kinds += r.left(2) + ' ';
    }
    // The RO follows the second RW because it belongs to that employee, the only one with an
    // overtime premium. Each kind is added with a blank, hence the one at the end.
    EXPECT_EQ(kinds, "RA RE RW RW RO RW RT RU RF ");
}

// One expected field. Positions count from 1, and the text must be exactly as long as the field,
// its padding included.
struct FieldCase {
    int record; // 0 RA, 1 RE, 2 Jane's RW, 3 José's RW, 4 his RO, 5 John's RW, 6 RT, 7 RU, 8 RF
    int start, length;
    const char* text; // nullptr: all blanks
};

// Texts are upper case, except the e-mail address, and filled with blanks on the right. Amounts
// are in cents with zeros on the left: 192000.00 is 00019200000 in the 11 characters of an RW, and
// the totals in RT and RU have 15. Positions that no row covers are not checked, and the order of
// the rows does not matter.
const FieldCase kFields[] = {
    // RA: the employer as its own submitter.
    {0, 1, 2, "RA"},
    {0, 3, 9, "361234567"},
    {0, 12, 8, "GRCE0001"},
    {0, 20, 9, "         "},
    {0, 29, 1, "0"},
    {0, 30, 6, "      "},
    {0, 36, 2, "98"},
    {0, 38, 57, "GRACE CHAPEL                                             "},
    {0, 95, 22, "                      "},
    {0, 117, 22, "100 MAIN STREET       "},
    {0, 139, 22, "SPRINGFIELD           "},
    {0, 161, 2, "IL"},
    {0, 163, 5, "62701"},
    {0, 168, 4, "1234"},
    {0, 217, 57, "GRACE CHAPEL                                             "},
    {0, 296, 22, "100 MAIN STREET       "},
    {0, 318, 22, "SPRINGFIELD           "},
    {0, 340, 2, "IL"},
    {0, 342, 5, "62701"},
    {0, 347, 4, "1234"},
    {0, 396, 27, "ANN TREASURER              "},
    {0, 423, 15, "2175550100     "},
    {0, 446, 40, "Ann.T@grace.example.org                 "},
    {0, 500, 1, "L"},
    {0, 501, 12, "            "},
    // RE: the employer.
    {1, 1, 2, "RE"},
    {1, 3, 4, "2026"},
    {1, 7, 1, " "},
    {1, 8, 9, "361234567"},
    {1, 17, 9, "         "},
    {1, 26, 1, "0"},
    {1, 40, 57, "GRACE CHAPEL                                             "},
    {1, 119, 22, "100 MAIN STREET       "},
    {1, 141, 22, "SPRINGFIELD           "},
    {1, 163, 2, "IL"},
    {1, 165, 5, "62701"},
    {1, 170, 4, "1234"},
    {1, 174, 1, "T"},
    {1, 219, 1, "R"},
    {1, 220, 1, " "},
    {1, 221, 1, "0"},
    {1, 222, 27, "ANN TREASURER              "},
    {1, 249, 15, "2175550100     "},
    {1, 279, 40, "Ann.T@grace.example.org                 "},
    {1, 319, 10, "          "},
    // Jane: title dropped, wages above the wage base, boxes 3 and 4 at the base.
    {2, 1, 2, "RW"},
    {2, 3, 9, "123456789"},
    {2, 12, 15, "JANE           "},
    {2, 27, 15, "Q              "},
    {2, 42, 20, "SMITH               "},
    {2, 62, 4, "    "},
    {2, 66, 22, "                      "},
    {2, 88, 22, "12 OAK LANE           "},
    {2, 110, 22, "SPRINGFIELD           "},
    {2, 132, 2, "IL"},
    {2, 134, 5, "62701"},
    {2, 139, 4, "1234"},
    {2, 188, 11, "00019200000"},
    {2, 199, 11, "00002400000"},
    {2, 210, 11, "00018450000"},
    {2, 221, 11, "00001143900"},
    {2, 232, 11, "00019200000"},
    {2, 243, 11, "00000278400"},
    {2, 254, 11, "00000000000"},
    {2, 265, 11, "           "},
    {2, 276, 11, "00000000000"},
    {2, 287, 11, "00000000000"},
    {2, 298, 11, "00000000000"},
    {2, 342, 11, "           "},
    {2, 364, 11, "00000000000"},
    {2, 397, 11, "           "},
    {2, 474, 11, "00000000000"},
    {2, 485, 1, " "},
    {2, 486, 1, "0"},
    {2, 487, 1, " "},
    {2, 488, 1, "0"},
    {2, 489, 1, "0"},
    {2, 490, 23, "                       "},
    // José: accents dropped, the suffix, the SSN written with blanks.
    {3, 3, 9, "234567890"},
    {3, 12, 15, "JOSE           "},
    {3, 27, 15, "               "},
    {3, 42, 20, "ALVAREZ             "},
    {3, 62, 4, "JR  "},
    {3, 88, 22, "400 ELM ST APT 2      "},
    {3, 110, 22, "CHICAGO               "},
    {3, 132, 2, "IL"},
    {3, 134, 5, "60601"},
    {3, 139, 4, "    "},
    {3, 188, 11, "00000259500"},
    {3, 199, 11, "00000015000"},
    {3, 210, 11, "00000259500"},
    {3, 221, 11, "00000016089"},
    {3, 232, 11, "00000259500"},
    {3, 243, 11, "00000003763"},
    // His RO: the overtime premium as code TT, every other money field zero.
    {4, 1, 2, "RO"},
    {4, 3, 9, "         "},
    {4, 12, 11, "00000000000"},
    {4, 100, 11, "           "},
    {4, 232, 11, "00000000000"},
    {4, 243, 11, "00000006500"},
    {4, 254, 21, "                     "},
    {4, 352, 11, "           "},
    {4, 385, 128, nullptr},
    // John: the minister; boxes 3 to 6 have nothing to report (zeros), the
    // housing allowance is not in box 1.
    {5, 12, 15, "JOHN           "},
    {5, 27, 15, "WESLEY         "},
    {5, 42, 20, "CARTER              "},
    {5, 62, 4, "III "},
    {5, 110, 22, "PEORIA                "},
    {5, 132, 2, "IL"},
    {5, 134, 5, "61602"},
    {5, 188, 11, "00003600000"},
    {5, 199, 11, "00000360000"},
    {5, 210, 11, "00000000000"},
    {5, 221, 11, "00000000000"},
    {5, 232, 11, "00000000000"},
    {5, 243, 11, "00000000000"},
    // RT: 192000.00 + 2595.00 + 36000.00 = 230595.00; 24000.00 + 150.00 +
    // 3600.00 = 27750.00; 184500.00 + 2595.00 = 187095.00; 11439.00 +
    // 160.89 = 11599.89; 192000.00 + 2595.00 = 194595.00; 2784.00 + 37.63
    // = 2821.63.
    {6, 1, 2, "RT"},
    {6, 3, 7, "0000003"},
    {6, 10, 15, "000000023059500"},
    {6, 25, 15, "000000002775000"},
    {6, 40, 15, "000000018709500"},
    {6, 55, 15, "000000001159989"},
    {6, 70, 15, "000000019459500"},
    {6, 85, 15, "000000000282163"},
    {6, 100, 15, "000000000000000"},
    {6, 115, 15, "               "},
    {6, 130, 15, "000000000000000"},
    {6, 220, 15, "               "},
    {6, 400, 15, "000000000000000"},
    {6, 415, 98, nullptr},
    // RU: one RO record, its TT.
    {7, 1, 2, "RU"},
    {7, 3, 7, "0000001"},
    {7, 10, 15, "000000000000000"},
    {7, 325, 15, "000000000006500"},
    {7, 340, 173, nullptr},
    // RF: the number of RW records.
    {8, 1, 2, "RF"},
    {8, 3, 5, "     "},
    {8, 8, 9, "000000003"},
    {8, 17, 496, nullptr},
};

// Looks up every row of kFields in one file, so a wrong field does not hide the ones after it: the
// comparison is an EXPECT under a trace of record kind and position.
TEST_F(WageFile, EachFieldHoldsItsTextAtItsPosition) {
    const auto file = Efw2FileBytes(build());
    ASSERT_TRUE(file) << file.error().join(u'\n').toStdString();
    const QList<QByteArray> records = recordsOf(*file);
    // The rows index up to record 8, so a file with fewer records has to stop the test here.
    ASSERT_EQ(records.size(), 9);
    for (const FieldCase& f : kFields) {
        SCOPED_TRACE(records[f.record].left(2).toStdString() + " " + std::to_string(f.start));
        // A null text stands for a field of blanks, which saves writing out runs such as the 496
        // at the end of RF.
        const std::string text = f.text ? f.text : std::string(f.length, ' ');
        // Catches a miscounted blank in the table, which would otherwise look like a fault of the
        // file.
        ASSERT_EQ(text.size(), static_cast<std::size_t>(f.length)) << "the case itself";
        // The table counts positions from 1 and mid() from 0, so position 188 is read from 187.
        EXPECT_EQ(records[f.record].mid(f.start - 1, f.length).toStdString(), text);
    }
}

// Checks the statements before they become records, among them boxes that kFields does not look
// at, such as the housing allowance and the state line.
TEST_F(WageFile, TheStatementsHoldTheBoxesOfTheForm) {
    const WageStatements s = build();
    ASSERT_EQ(s.employees.size(), 3u);
    const W2Statement& jose = s.employees[1];
    EXPECT_EQ(FormatAmount(jose.box12TT), u"65.00");
    EXPECT_TRUE(jose.hasSocialSecurityAndMedicare);
    const W2Statement& john = s.employees[2];
    EXPECT_FALSE(john.hasSocialSecurityAndMedicare);
    EXPECT_EQ(FormatAmount(john.box1), u"36000.00");
    EXPECT_EQ(FormatAmount(john.box14Housing), u"12000.00");
    // The exempt basis has no overtime premium, so there is nothing for code TT, and the file has
    // no RO after this RW.
    EXPECT_TRUE(john.box12TT.isZero());
    // The state employer number puts every employee's wages in box 16.
    EXPECT_TRUE(john.hasStateLine);
    EXPECT_EQ(john.box15State, u"IL");
    EXPECT_EQ(john.box15StateID, u"1234-5678");
    EXPECT_EQ(FormatAmount(john.box16), u"36000.00");
    // Twelve stubs with 500.00 of state tax each. Nobody else has any, yet the total of box 16
    // below is 192000.00 + 2595.00 + 36000.00, the wages of all three.
    EXPECT_EQ(FormatAmount(s.employees[0].box17), u"6000.00");
    EXPECT_EQ(s.totals.forms, 3);
    EXPECT_EQ(FormatAmount(s.totals.box16), u"230595.00");

    // Without a state tax or a state number there is no state line.
    employer = std::optional([] {
        // Takes a whole employer and empties the one member, so that only the state number can
        // explain the difference between the two builds.
        EmployerDetails e = GraceChapel();
        e.StateID.clear();
        return e;
    }());
    // With the number gone, a state line is left only where state tax was withheld. The first
    // person has it; the third has none and so loses box 16 as well.
    const WageStatements noNumber = build();
    EXPECT_TRUE(noNumber.employees[0].hasStateLine); // Jane's state tax
    EXPECT_FALSE(noNumber.employees[2].hasStateLine);
    EXPECT_TRUE(noNumber.employees[2].box16.isZero());
}

// One basis, rate and overtime text, put on two equal stubs so that rounding at each stub can be
// told from rounding the sum. 20.00 x 2.5 / 2 is 25.00 a stub, 50.00 for both.
struct OvertimeCase {
    const char* basis;
    const char* rate;
    const char* overtime;
    const char* premium; // summed over two such stubs, each rounded to cents
};

// Half the rate times the overtime hours, read as Calculate reads them:
// Hourly with the minutes (2:30 is 2.5 hours), Hourly Exempt without them
// (2:30 counts 2). 15.55 x 1:20 / 2 = 10.3666... rounds to 10.37 a stub,
// so two stubs give 20.74, not the 20.73 of the unrounded sum; Hourly
// Exempt counts 1 hour, 7.775 rounds to 7.78 a stub, 15.56 for two.
const OvertimeCase kOvertime[] = {
    {"1", "20.00", "2:30", "50.00"}, {"4", "20.00", "2:30", "40.00"},
    {"1", "15.55", "1:20", "20.74"}, {"4", "15.55", "1:20", "15.56"},
    {"2", "20.00", "5:00", "0.00"},  {"3", "20.00", "5:00", "0.00"},
    {"", "20.00", "5:00", "0.00"},   {"1", "20.00", "", "0.00"},
};

// Runs each row of kOvertime through a record file and reads the result from box12TT. The gross
// and the taxes stay as jose() set them, since the premium comes from the basis, the rate and the
// overtime hours alone.
TEST_F(WageFile, QualifiedOvertimeIsTheOvertimePremiumRoundedStubByStub) {
    for (const OvertimeCase& c : kOvertime) {
        SCOPED_TRACE(std::string(c.basis) + " " + c.rate + " " + c.overtime);
        Person p = jose();
        p.stubs.resize(2);
        for (Stub& stub : p.stubs)
            for (auto& [field, text] : stub) {
                // These replacements only reach fields the stub already lists. jose() gives all
                // three to every stub; a person without one of them would need setStub.
                if (field == SalaryBasis)
                    text = c.basis;
                if (field == SalRate)
                    text = c.rate;
                if (field == OT)
                    text = c.overtime;
            }
        // The only person left, so the statement to read is number 0.
        people = {p};
        const WageStatements s = build();
        ASSERT_EQ(s.employees.size(), 1u);
        EXPECT_EQ(FormatAmount(s.employees[0].box12TT), QString::fromLatin1(c.premium));
    }
}

// A change to the firm that the SSA would reject the file for, and a word of
// the line that says so.
struct BadCase {
    // Shown with a failure, to tell which row of the table it came from.
    const char* what;
    // Applied after SetUp and before build(), so it works on the fixture's people, rates and
    // employer and not on finished statements.
    std::function<void(WageFile&)> change;
    // It is enough that some problem line contains this text. A %1 in it stands for the display
    // name of the first person's record file, which is known only at run time.
    const char* line;
};

// The person counts from 0 in the order of SetUp, and the cell is an index into the header: 0
// name, 1 street, 2 city line, 3 number.
void setHeader(WageFile& t, int person, int cell, const char* text) {
    t.people[person].header[cell] = QString::fromUtf8(text);
}

// The stub counts from 0 here, unlike in a Module1: 11 is the twelfth. The field's text is
// replaced where the stub has one and added where it has none, as with a withheld tax for the
// minister.
void setStub(WageFile& t, int person, int stub, int field, const char* text) {
    for (auto& [f, value] : t.people[person].stubs[stub])
        if (f == field) {
            // Keeps the pointer and makes no copy, so the text must outlive the build. The callers
            // pass literals.
            value = text;
            return;
        }
    t.people[person].stubs[stub].push_back({field, text});
}

// Starts from a new GraceChapel() and not from the current employer, so exactly one member differs
// from it, whatever an earlier case left behind.
void setEmployer(WageFile& t, QString EmployerDetails::*member, const char* text) {
    EmployerDetails e = GraceChapel();
    e.*member = QString::fromUtf8(text);
    t.employer = std::optional(e);
}

const BadCase kBad[] = {
    {"SSN of eight digits", [](WageFile& t) { setHeader(t, 0, 3, "123-45-678"); },
     "Jane Q. Smith (%1): the Social Security number \"123-45-678\" is not nine digits."},
    {"SSN with a letter O", [](WageFile& t) { setHeader(t, 0, 3, "123-45-67O9"); },
     "is not nine digits"},
    {"SSN missing", [](WageFile& t) { setHeader(t, 0, 3, ""); },
     "the Social Security number is missing"},
    {"SSN 666", [](WageFile& t) { setHeader(t, 1, 3, "666-12-3456"); }, "begins with 666"},
    {"SSN 9", [](WageFile& t) { setHeader(t, 1, 3, "912-34-5678"); }, "begins with 9"},
    {"SSN zeros", [](WageFile& t) { setHeader(t, 2, 3, "000-00-0000"); }, "000-00-0000"},
    {"one-word name", [](WageFile& t) { setHeader(t, 0, 0, "Smith"); },
     "does not split into a first and a last name"},
    {"last name too long", [](WageFile& t) { setHeader(t, 0, 0, "Jane Featherstonehaugh-Smythe"); },
     "the last name \"Featherstonehaugh-Smythe\" is longer than the 20 characters"},
    {"no street", [](WageFile& t) { setHeader(t, 0, 1, ""); }, "the street address is empty"},
    {"no state", [](WageFile& t) { setHeader(t, 0, 2, "Springfield 62701"); },
     "\"Springfield 62701\" has no two-letter state"},
    {"no ZIP", [](WageFile& t) { setHeader(t, 0, 2, "Springfield, IL"); }, "has no ZIP code"},
    {"Medicare wages below Social Security wages",
     [](WageFile& t) {
         // A fourth stub takes the year to 2595.00 - 3000.00 = -405.00 of Medicare wages, while
         // the Social Security wages stay at 2595.00.
         t.people[1].stubs.push_back(
             {{SalaryBasis, "1"}, {SalAmount, "-3000.00"}, {Paydate, "05-01-2026"}});
     },
     "the Medicare wages, -405.00, are less than the Social Security wages, 2595.00"},
    {"Social Security tax without wages",
     [](WageFile& t) { setStub(t, 2, 0, SSwithheld, "186.00"); },
     "Social Security tax of 186.00 was withheld without Social Security wages"},
    {"Medicare tax without wages", [](WageFile& t) { setStub(t, 2, 0, MedWithheld, "43.50"); },
     "Medicare tax of 43.50 was withheld without Medicare wages"},
    {"Social Security tax above the most",
     [](WageFile& t) { setStub(t, 0, 11, SSwithheld, "627.00"); },
     "the Social Security tax, 11539.00, is above the most that 2026 allows, 11439.00"},
    {"Social Security wages above the base",
     [](WageFile& t) { t.rates.TxtSSmax = QStringLiteral("200000.00"); },
     "the Social Security wages, 192000.00, are above the wage base of 2026, 184500.00"},
    {"rate settings' maximum not the year's",
     [](WageFile& t) { t.rates.TxtSSmax = QStringLiteral("176100.00"); },
     "The Social Security maximum in the rate settings, 176100.00, is not the published "
     "maximum for 2026, 184500.00."},
    {"no employer file", [](WageFile& t) { t.employer = std::optional<EmployerDetails>(); },
     "There is no employer file employer.ini"},
    {"employer file unreadable",
     [](WageFile& t) {
         // The state for a file that is there but cannot be read. Its text has to reach the
         // problem lines, so that it is not reported as a missing file.
         t.employer = std::unexpected(QStringLiteral("Could not open employer.ini: it is a FIFO."));
     },
     "Could not open employer.ini"},
    {"EIN missing", [](WageFile& t) { setEmployer(t, &EmployerDetails::EIN, ""); },
     "Employer file employer.ini: The EIN is missing."},
    {"EIN refused", [](WageFile& t) { setEmployer(t, &EmployerDetails::EIN, "07-1234567"); },
     "begins with 07"},
    {"no BSO user ID", [](WageFile& t) { setEmployer(t, &EmployerDetails::BSOUserID, ""); },
     "The BSO user ID is missing."},
    {"no kind of employer",
     [](WageFile& t) { setEmployer(t, &EmployerDetails::KindOfEmployer, ""); },
     "The kind of employer is missing."},
    {"negative box", [](WageFile& t) { setStub(t, 0, 0, FedTax, "-30000.00"); },
     "box 2 is negative, -8000.00"},
};

// Goes through kBad and expects for each row the matching line, a refusal to write and no file on
// disk.
TEST_F(WageFile, EachProblemIsALineAndNothingIsWritten) {
    for (const BadCase& c : kBad) {
        SCOPED_TRACE(c.what);
        // Puts people and rates back, so that the change of the case before does not add to this
        // one.
        SetUp();
        c.change(*this);
        const WageStatements s = build();
        // The same path for every case. A file written by mistake would stay in the folder and
        // fail the later cases as well, so the first failure is the one to look at.
        const QString out = folder.file(QStringLiteral("w2report.txt"));
        const auto written = WriteEfw2File(s, out);
        ASSERT_FALSE(written);
        EXPECT_FALSE(QFile::exists(out));
        QString expected = QString::fromUtf8(c.line);
        if (expected.contains(u"%1"))
            expected = expected.arg(DisplayName(folder.file(QStringLiteral("0.pch"))));
        const QStringList lines = written.error();
        // Searches all lines because one change can bring more than one problem, and neither their
        // number nor their order is fixed here.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
            return l.contains(expected);
        })) << lines.join(u'\n').toStdString();
        // The writer must hand on the statements' own lines, unchanged and in the same order, so
        // that both places tell the user the same thing.
        EXPECT_EQ(lines, s.problemLines());
    }
}

TEST_F(WageFile, AnotherYearAndAMissingRecordAreRefusedToo) {
    // The records and rates are the usual ones; only the year asked for differs.
    const WageStatements other = build(2025);
    // Unlike the searches within a line elsewhere, contains() on a QStringList compares whole
    // lines, so this sentence has to match to the last character.
    EXPECT_TRUE(other.problemLines().contains(
        QStringLiteral("Brenvik holds the wage-statement rules of tax year 2026 only, not those "
                       "of 2025.")));
    // A path at which nothing was saved. A record that cannot be read must become a problem line
    // and must not be left out in silence, since the file would then lack one employee.
    const WageStatements missing =
        BuildWageStatements({folder.file(QStringLiteral("gone.pch"))}, 2026, rates, employer,
                            QStringLiteral("employer.ini"), kToday);
    const QStringList lines = missing.problemLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) {
        return l.contains(u"gone.pch") && l.endsWith(u"Its W-2 would be missing from the file.");
    })) << lines.join(u'\n').toStdString();
    EXPECT_FALSE(Efw2FileBytes(missing));
}

// The same statements are refused for one path and written for the other, so the refusal can only
// come from writing and not from a problem in the statements.
TEST_F(WageFile, WrittenThroughTheOutputWriter) {
    const WageStatements s = build();
    const QString out = folder.file(QStringLiteral("no such folder/w2report.txt"));
    const auto refused = WriteEfw2File(s, out);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().first().contains(u"does not exist"));
    const QString here = folder.file(QStringLiteral("w2report.txt"));
    ASSERT_TRUE(WriteEfw2File(s, here));
    QFile f(here);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Opened without the Text flag, so the CR LF pairs arrive as they are on disk, and the file
    // must equal the bytes that Efw2FileBytes makes.
    EXPECT_EQ(f.readAll(), *Efw2FileBytes(s));
}

} // namespace
