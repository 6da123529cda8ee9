// The record steps the windows and the command line call: each is a small
// change of the record state, checked here on a record of our own.

#include "calc/RecordSteps.h"

#include "Payroll.h"
#include "TempFolder.h"
#include "records/FileIO.h"

#include <QFile>
#include <optional>

namespace {

const HeaderTexts kHeader = {qs("Ann Smith"),   qs("1 Main St"),  qs("Brenvik, MN 55000"),
                             qs("123-45-6789"), qs("03-15-2013"), qs("06-01-2014")};

// Every cell of a record filled with a text that tells where it came from.
void fillEverything(Module1& m, int count) {
    for (int f = 0; f < kFieldCount; ++f)
        for (int n = 0; n < kStubSlots; ++n)
            m.stub(f, n) = QStringLiteral("s%1f%2").arg(n).arg(f);
    for (int c = 0; c < kHeaderCells; ++c) {
        m.EmployeeInfo[c] = QStringLiteral("info%1").arg(c);
        m.PrintHeader[c] = QStringLiteral("print%1").arg(c);
    }
    m.StubCount = static_cast<std::int16_t>(count);
    m.CurrentStub = static_cast<std::int16_t>(count);
}

TEST(RecordSteps, StartNewRecordLeavesNoTextOfTheRecordBefore) {
    Module1 m;
    fillEverything(m, 7);
    m.RecordPath = qs("/somewhere/old.pch");
    StartNewRecord(m);
    EXPECT_TRUE(m.RecordPath.isEmpty());
    EXPECT_EQ(m.StubCount, 0);
    EXPECT_EQ(m.CurrentStub, 0);
    for (int f = 0; f < kFieldCount; ++f)
        for (int n = 0; n < kStubSlots; ++n)
            ASSERT_TRUE(m.stub(f, n).isEmpty()) << "field " << f << " stub " << n;
    EXPECT_EQ(m.EmployeeInfo, HeaderTexts{});
    EXPECT_EQ(m.PrintHeader, HeaderTexts{});
}

TEST(RecordSteps, TheHeaderAndTheSummaryHeaderFromTheBoxes) {
    for (const bool onNewStub : {false, true}) {
        Module1 m;
        fillEverything(m, 2);
        GoOnToPaystubs(m, kHeader, onNewStub);
        EXPECT_EQ(m.OpenOnNewStub, onNewStub);
        EXPECT_EQ(m.EmployeeInfo, kHeader);
        // All but the next adjustment date: the summary never reads it.
        for (HeaderCell c :
             {HeaderName, HeaderAddress, HeaderCityStateZip, HeaderSocSec, HeaderDateHired})
            EXPECT_EQ(m.PrintHeader[c], kHeader[c]) << c;
        EXPECT_EQ(m.PrintHeader[HeaderNextAdjustment], u"print5");
    }
}

// Stub 1 takes the name, Social Security number and hire date only while it
// has no name, and only from a header with a name.
TEST(RecordSteps, FillFirstStub) {
    struct Case {
        const char* stubName;   // field 27 of stub 1 before
        const char* headerName; // the name box
        int countBefore;
        bool fills;
        int countAfter;
    };
    const Case cases[] = {
        {"", "Ann Smith", 0, true, 1},
        {"", "Ann Smith", 4, true, 4},
        {"Old Name", "Ann Smith", 1, false, 1},
        {"", "", 0, false, 0},
        {"", " ", 0, false, 0},
    };
    for (const Case& c : cases) {
        Module1 m;
        m.StubCount = static_cast<std::int16_t>(c.countBefore);
        m.stub(EmployeeName, 1) = qs(c.stubName);
        HeaderTexts header = kHeader;
        header[HeaderName] = qs(c.headerName);
        FillFirstStub(m, header);
        EXPECT_EQ(m.StubCount, c.countAfter) << c.stubName << "/" << c.headerName;
        EXPECT_EQ(m.stub(EmployeeName, 1), c.fills ? header[HeaderName] : qs(c.stubName));
        EXPECT_EQ(m.stub(SocSec, 1), c.fills ? kHeader[HeaderSocSec] : QString());
        EXPECT_EQ(m.stub(HireDate, 1), c.fills ? kHeader[HeaderDateHired] : QString());
    }
}

// A name is a text that sorts after a blank.
TEST(RecordSteps, HasRecordNameCountsABlankAsNone) {
    const std::pair<const char*, bool> cases[] = {
        {"", false}, {" ", false}, {"a.pch", true}, {" /x/a.pch", true}};
    for (const auto& [path, named] : cases) {
        Module1 m;
        m.RecordPath = qs(path);
        EXPECT_EQ(HasRecordName(m), named) << path;
    }
}

// The two ways a record without a file is first written: a refused name, a
// name that cannot be written and one that can.
class NamingTest : public ::testing::Test {
protected:
    TempFolder folder;
    Payroll p;
    const QString good = folder.file(qs("ann.pch"));
    const QString unwritable = folder.file(qs("missing/ann.pch"));
};

TEST_F(NamingTest, SaveUnderNewNameAndWriteNewRecord) {
    struct Case {
        bool write; // WriteNewRecord, else SaveUnderNewName
        std::optional<QString> name;
        bool saved;
    };
    const Case cases[] = {
        {false, std::nullopt, false}, {false, unwritable, false}, {false, good, true},
        {true, std::nullopt, false},  {true, unwritable, false},  {true, good, true},
    };
    for (const Case& c : cases) {
        QFile::remove(good);
        Module1& m = *p.state;
        fillEverything(m, 0);
        m.CurrentStub = 0;
        m.RecordPath.clear();
        p.messages.shown.clear();
        const bool saved =
            (c.write ? WriteNewRecord(m, c.name, p.messages, IfChangedElsewhere::Keep)
                     : SaveUnderNewName(m, c.name, p.messages, IfChangedElsewhere::Keep)) ==
            SaveOutcome::Saved;
        const std::string at = (c.write ? "write " : "save ") + c.name.value_or("-").toStdString();
        EXPECT_EQ(saved, c.saved) << at;
        EXPECT_EQ(m.RecordPath, c.saved ? good : QString()) << at;
        EXPECT_EQ(QFile::exists(good), c.saved) << at;
        // A refused name has had its message shown by the checks already.
        const bool failedSave = c.name && !c.saved;
        ASSERT_EQ(p.messages.shown.size(), failedSave ? 1u : 0u) << at;
        if (failedSave) {
            EXPECT_TRUE(p.messages.shown[0].startsWith(qs("Could not save "))) << at;
        }
        // The new file's branch blanks stub 1 up to field 32 and shows it,
        // once it has a name.
        const bool blanks = c.write && c.name;
        for (int f = 0; f <= kLastStoredField; ++f)
            EXPECT_EQ(m.stub(f, 1).isEmpty(), blanks && f <= 32) << at << " field " << f;
        EXPECT_EQ(m.CurrentStub, blanks ? 1 : 0) << at;
    }
}

TEST_F(NamingTest, OpenRecordNamed) {
    Module1 saved;
    fillEverything(saved, 2);
    saved.RecordPath = good;
    ASSERT_TRUE(SaveRecordFile(saved).has_value());
    QFile::copy(good, folder.file(qs("short.pch")));
    {
        QFile shortFile(folder.file(qs("short.pch")));
        ASSERT_TRUE(shortFile.open(QIODevice::Append));
        shortFile.write("one line of a third stub\r\n");
    }
    struct Case {
        std::optional<QString> name;
        bool opened;
        const char* message; // the start of the one message shown, or nullptr
    };
    const Case cases[] = {
        {std::nullopt, false, nullptr},
        {folder.file(qs("gone.pch")), false, "Could not open "},
        {good, true, nullptr},
        {folder.file(qs("short.pch")), true, ""},
    };
    for (const Case& c : cases) {
        Module1 m;
        fillEverything(m, 5);
        m.RecordPath = qs("/before.pch");
        const auto stubsBefore = m.Stubs;
        ScriptedMessages messages;
        const std::string at = c.name.value_or("-").toStdString();
        EXPECT_EQ(OpenRecordNamed(m, c.name, messages), c.opened) << at;
        EXPECT_EQ(m.RecordPath, c.opened ? *c.name : QString()) << at;
        if (c.opened) {
            EXPECT_EQ(m.StubCount, c.name == good ? 2 : 3) << at;
        } else {
            EXPECT_EQ(m.Stubs, stubsBefore) << at;
            EXPECT_EQ(m.StubCount, 5) << at;
        }
        ASSERT_EQ(messages.shown.size(), c.message ? 1u : 0u) << at;
        if (c.message) {
            EXPECT_TRUE(messages.shown[0].startsWith(qs(c.message)))
                << at << ": " << messages.shown[0].toStdString();
        }
    }
}

// Save As: a failed save puts the previous name back; either way the
// entries were copied into the stub first.
TEST_F(NamingTest, SaveRecordAsKeepsTheOldNameWhenItFails) {
    for (const QString& path : {unwritable, good}) {
        Module1& m = *p.state;
        fillEverything(m, 3);
        m.RecordPath = qs("/old/name.pch");
        p.show(3);
        p.set(FedTax, "12.50");
        p.messages.shown.clear();
        const bool saved = SaveRecordAs(m, p.entries, path, p.messages, IfChangedElsewhere::Keep) ==
                           SaveOutcome::Saved;
        EXPECT_EQ(saved, path == good);
        EXPECT_EQ(m.RecordPath, saved ? good : qs("/old/name.pch"));
        EXPECT_EQ(m.stub(FedTax, 3), u"12.50");
        EXPECT_EQ(p.messages.shown.size(), saved ? 0u : 1u);
    }
}

TEST(RecordSteps, MoveToStubCopiesTheEntriesAndStaysWithinTheRecord) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {3, 3}, {5, 5}, {6, 5}, {-4, 1}};
    for (const auto& [to, shown] : cases) {
        Payroll p;
        fillEverything(*p.state, 5);
        p.show(3);
        p.set(Holder1, "typed");
        MoveToStub(*p.state, p.entries, to);
        EXPECT_EQ(p.state->stub(Holder1, 3), u"typed") << to;
        EXPECT_EQ(p.state->CurrentStub, shown) << to;
        EXPECT_EQ(p.text(Holder1), shown == 3 ? qs("typed") : p.state->stub(Holder1, shown));
    }
}

TEST(RecordSteps, ABasisClickAndTheLeaveEarnedGoIntoTheStubAtOnce) {
    Payroll p;
    fillEverything(*p.state, 2);
    p.show(2);
    ChooseBasis(*p.state, p.entries, Basis::SalariedExempt);
    EXPECT_EQ(p.entries.basis(), Basis::SalariedExempt);
    EXPECT_EQ(p.state->stub(SalaryBasis, 2), u"3");
    p.set(VacEarned, "4.5");
    StoreLeaveEarned(*p.state, p.entries);
    EXPECT_EQ(p.text(VacEarned), u"4:30");
    EXPECT_EQ(p.state->stub(VacEarned, 2), u"4:30");
    EXPECT_EQ(p.state->stub(VacEarned, 1), u"s1f18"); // only the stub on screen
}

TEST(RecordSteps, LeaveRecord) {
    for (const LeaveFile file : {LeaveFile::KeepName, LeaveFile::ForgetName}) {
        Module1 m;
        fillEverything(m, 4);
        m.RecordPath = qs("/a/b.pch");
        m.OnDisk = std::make_shared<RecordOnDisk>();
        LeaveRecord(m, file);
        EXPECT_EQ(m.StubCount, 0);
        EXPECT_EQ(m.CurrentStub, 0);
        EXPECT_EQ(m.RecordPath, file == LeaveFile::KeepName ? qs("/a/b.pch") : QString());
        EXPECT_EQ(m.stub(Paydate, 4), u"s4f24"); // the table stays until the next record
        LetGoOfRecordFile(m);
        EXPECT_FALSE(m.OnDisk);
    }
}

} // namespace
