#include "Payroll.h"
#include "TempFolder.h"
#include "records/FileIO.h"
#include "records/RecordFile.h"

#include <QFile>
#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace {

// A text that no copy, tidy rule or reading of the record changes, and that
// tells which stub and field it came from.
QString cellText(int field, int stub) {
    return QStringLiteral("s%1f%2:00").arg(stub).arg(field);
}

void fillRecord(Module1& state, int count) {
    state.EmployeeInfo = {qs("Ann Smith"),   qs("1 Main St"),  qs("Brenvik, MN 55000"),
                          qs("123-45-6789"), qs("03-15-2013"), qs("")};
    for (int n = 1; n <= count; ++n)
        for (int f = 1; f <= kLastStoredField; ++f)
            state.stub(f, n) = cellText(f, n);
    state.StubCount = static_cast<std::int16_t>(count);
    state.CurrentStub = static_cast<std::int16_t>(count);
}

bool isCarried(int field) {
    return std::find(kCarriedFields.begin(), kCarriedFields.end(), field) != kCarriedFields.end();
}

// Checks that row `to` of `state` is a new stub following `fromState`'s stub `from`.
void expectStartedAfter(const Module1& state, int to, const Module1& fromState, int from) {
    for (int f = 1; f <= kLastStoredField; ++f) {
        if (f == PrevHours)
            EXPECT_EQ(state.stub(f, to), fromState.stub(VacLeft, from));
        else if (isCarried(f))
            EXPECT_EQ(state.stub(f, to), fromState.stub(f, from)) << f;
        else
            EXPECT_TRUE(state.stub(f, to).isEmpty())
                << "field " << f << ": " << state.stub(f, to).toStdString();
    }
}

// What "the record in memory" means for the operations that must leave it alone.
struct Snapshot {
    std::array<QString, 6> header;
    decltype(Module1::Stubs) stubs;
    int count, current;
    QString path;
    bool operator==(const Snapshot&) const = default;
};
Snapshot snapshotOf(const Module1& m) {
    return {m.EmployeeInfo, m.Stubs, m.StubCount, m.CurrentStub, m.RecordPath};
}

QByteArray bytesOf(const QString& path) {
    return ReadWholeFile(path).value_or(QByteArray());
}

} // namespace

TEST(AppendStub, CarriesTheLastStubIntoABlankRow) {
    Payroll p;
    fillRecord(*p.state, 10);
    // Row 11 still holds another record's stub: none of it may show.
    for (int f = 1; f <= kLastStoredField; ++f)
        p.state->stub(f, 11) = qs("other record");
    p.show(3);
    ASSERT_TRUE(AppendStub(*p.state, p.entries, p.messages));
    EXPECT_EQ(p.state->StubCount, 11);
    EXPECT_EQ(p.state->CurrentStub, 11);
    expectStartedAfter(*p.state, 11, *p.state, 10);
    EXPECT_EQ(p.text(PrevHours), cellText(VacLeft, 10));
    EXPECT_EQ(p.text(VacEarned), cellText(VacEarned, 10));
    EXPECT_TRUE(p.text(Range).isEmpty());
    EXPECT_EQ(p.entries.showingCaption(), u"Showing stub  11 of  11");
    EXPECT_TRUE(p.messages.shown.empty());
}

TEST(AppendStub, CarriesWhatTheTableHoldsNotWhatWasTyped) {
    Payroll p;
    fillRecord(*p.state, 2);
    p.show(2);
    p.set(SalRate, "99.00");
    ASSERT_TRUE(AppendStub(*p.state, p.entries, p.messages));
    EXPECT_EQ(p.text(SalRate), cellText(SalRate, 2));
    EXPECT_EQ(p.state->stub(SalRate, 2), cellText(SalRate, 2));
}

TEST(OpenPaystubScreen, ShowsTheLastStubAndAppendsOnlyAfterAFinishedOne) {
    struct Case {
        int count;
        bool openOnNewStub;
        const char* lastGross;
        int shown;
        bool refused;
    };
    const std::vector<Case> cases = {
        {3, false, "1080.00", 3, false},
        {3, true, "", 3, false},
        {3, true, "0.00", 3, false},
        {3, true, "1080.00", 4, false},
        {0, true, "", 1, false},
        {0, false, "", 1, false},
        {kMaxStubs, true, "1080.00", kMaxStubs, true},
    };
    for (const Case& c : cases) {
        Payroll p;
        fillRecord(*p.state, c.count);
        if (c.count > 0) {
            p.state->stub(SalAmount, c.count) = qs(c.lastGross);
            p.state->stub(SalaryBasis, c.count) = QString();
        }
        p.state->CurrentStub = 1;
        p.state->CalcCount = 5;
        p.state->OpenOnNewStub = c.openOnNewStub;
        p.entries.setBasis(Basis::Hourly); // left over from an earlier opening
        OpenPaystubScreen(*p.state, p.entries, p.messages);

        EXPECT_EQ(p.state->StubCount, c.shown) << c.count << " " << c.lastGross;
        EXPECT_EQ(p.state->CurrentStub, c.shown);
        EXPECT_EQ(p.state->CalcCount, 0);
        EXPECT_FALSE(p.state->OpenOnNewStub);
        EXPECT_EQ(p.entries.basis(), Basis::None);
        EXPECT_EQ(p.entries.showingCaption(),
                  QStringLiteral("Showing stub  %1 of  %1").arg(c.shown));
        EXPECT_EQ(p.messages.shown.size(), c.refused ? 1u : 0u);
    }
}

TEST(DeleteLastStub, RemovesTheLastStubSavesAndShowsTheNewLast) {
    struct Case {
        int count, shown, after;
    };
    // A record keeps at least one stub; it is still saved and shown afresh.
    for (const Case c : {Case{5, 2, 4}, Case{1, 1, 1}}) {
        SCOPED_TRACE(c.count);
        TempFolder folder;
        Payroll p;
        fillRecord(*p.state, c.count);
        p.state->RecordPath = folder.file(qs("smith.pch"));
        p.show(c.shown);
        p.set(FedTax, "typed, never stored");
        ASSERT_EQ(DeleteLastStub(*p.state, p.entries, p.messages, IfChangedElsewhere::Keep),
                  SaveOutcome::Saved);
        EXPECT_EQ(p.state->StubCount, c.after);
        EXPECT_EQ(p.state->CurrentStub, c.after);
        EXPECT_EQ(p.entries.showingCaption(),
                  QStringLiteral("Showing stub  %1 of  %1").arg(c.after));
        EXPECT_EQ(p.text(FedTax), cellText(FedTax, c.after));
        for (int f = 1; f <= kLastStoredField; ++f)
            EXPECT_TRUE(p.state->stub(f, c.after + 1).isEmpty()) << f;

        const auto onDisk = loaded(p.state->RecordPath);
        EXPECT_EQ(onDisk->StubCount, c.after);
        EXPECT_EQ(onDisk->Stubs, p.state->Stubs);
        EXPECT_TRUE(p.messages.shown.empty());

        // A stub appended in the emptied row shows nothing of the removed one.
        ASSERT_TRUE(AppendStub(*p.state, p.entries, p.messages));
        EXPECT_EQ(p.state->StubCount, c.after + 1);
        expectStartedAfter(*p.state, c.after + 1, *p.state, c.after);
    }
}

TEST(AddDay, AddsAFifthOfTheAssignedWeeklyHours) {
    struct Case {
        int field;
        const char *assigned, *before;
        int clicks;
        const char* after;
    };
    const std::vector<Case> cases = {
        {Holiday, "40:00", "", 1, "8:00"},
        {Holiday, "40:00", "", 2, "16:00"},
        {Holiday, "37:30", "", 1, "7:30"},
        {Holiday, "", "8:00", 1, "8:00"},
        {Holiday, "", "", 1, ""},
        {Holiday, "40:00", "0:30", 1, "8:30"},
        {VacUsed, "2:30", "", 1, "0:30"},
        {VacUsed, "2:30", "", 2, "1:00"},
        {VacUsed, "40:00", "4:00", 1, "12:00"},
        {VacUsed, "38:20", "", 3, "23:00"},
    };
    for (const Case& c : cases) {
        Payroll p;
        p.show(1);
        p.set(AssignedHours, c.assigned);
        p.set(c.field, c.before);
        for (int i = 0; i < c.clicks; ++i)
            c.field == Holiday ? AddHoliday(p.entries) : AddLeaveDay(p.entries);
        EXPECT_EQ(p.text(c.field), qs(c.after)) << c.assigned << " + " << c.before;
        EXPECT_TRUE(p.state->stub(c.field, 1).isEmpty()); // only the entry changes
    }
}

class BeginNewYearTest : public ::testing::Test {
protected:
    void SetUp() override {
        fillRecord(*p.state, 3);
        p.state->RecordPath = oldPath;
        ASSERT_TRUE(SaveRecordFile(*p.state).has_value());
        // The year went on after the last save: 26 stubs now, none of the
        // new ones on disk yet.
        fillRecord(*p.state, 26);
        p.state->RecordPath = oldPath;
        p.show(26);
    }
    // `path` as the paystub screen hands it over, after its name checks.
    NewYearOutcome beginNewYear(const QString& path) {
        return BeginNewYear(*p.state, path, p.messages, IfChangedElsewhere::Keep);
    }

    TempFolder folder;
    QString oldPath = folder.file(qs("smith-2025.pch"));
    Payroll p;
};

TEST_F(BeginNewYearTest, KeepsTheOldYearWholeAndStartsTheNewFileWithTheCarriedStub) {
    const auto table = std::make_unique<Module1>(*p.state);
    EXPECT_EQ(beginNewYear(folder.file(qs("smith-2026.pch"))), NewYearOutcome::Done);
    EXPECT_EQ(p.messages.shown, std::vector<QString>{qs("Data saved and unloaded")});

    const auto oldYear = loaded(oldPath);
    EXPECT_EQ(oldYear->StubCount, 26);
    EXPECT_EQ(oldYear->Stubs, table->Stubs);

    const QString newPath = folder.file(qs("smith-2026.pch"));
    const auto newYear = loaded(newPath);
    EXPECT_EQ(newYear->EmployeeInfo, table->EmployeeInfo);
    EXPECT_EQ(newYear->StubCount, 1);
    // Only the carried fields and the last leave balance: neither the old
    // first stub's work days covered nor its reserved fields come along.
    expectStartedAfter(*newYear, 1, *table, 26);

    EXPECT_EQ(p.state->StubCount, 0);
    EXPECT_EQ(p.state->CurrentStub, 0);
    EXPECT_EQ(p.state->RecordPath, newPath);
    for (int n = 1; n <= kMaxStubs; ++n)
        for (int f = 1; f <= kLastStoredField; ++f)
            ASSERT_TRUE(p.state->stub(f, n).isEmpty()) << "stub " << n << " field " << f;
}

// Every stub operation that is refused, or whose save fails, shows one
// message that says why and leaves the record in memory, the entries typed
// and the record's file as they were.
TEST(RefusedStubOperation, ChangesNothing) {
    TempFolder folder;
    const QString oldPath = folder.file(qs("smith-2025.pch"));
    const QString newPath = folder.file(qs("smith-2026.pch"));
    const QString missingNew = folder.file(qs("missing/smith-2026.pch"));
    const QString refusal = qs("The new year needs a file of its own: ") + DisplayName(oldPath) +
                            qs(" holds this year's stubs.");
    QFile::link(oldPath, folder.file(qs("link.pch")));
    const auto newYearOutcome = [](const QString& path, NewYearOutcome expected) {
        return [path, expected](Payroll& p) {
            return BeginNewYear(*p.state, path, p.messages, IfChangedElsewhere::Keep) != expected;
        };
    };
    struct Case {
        const char* what;
        int count, shown;
        QString path;
        std::function<bool(Payroll&)> run; // true when the operation went on after all
        QString message;                   // the one message shown, or how it starts
        bool whole;                        // the message is exactly `message`
        bool savesOldYear = false;         // the old year's save comes first and stands
    };
    const Case cases[] = {
        {"append to 60 stubs", kMaxStubs, 12, oldPath,
         [](Payroll& p) { return AppendStub(*p.state, p.entries, p.messages); },
         qs("A record holds at most 60 stubs."), true},
        {"delete with a failed save", 5, 2, folder.file(qs("missing/smith.pch")),
         [](Payroll& p) {
             return DeleteLastStub(*p.state, p.entries, p.messages, IfChangedElsewhere::Keep) ==
                    SaveOutcome::Saved;
         },
         qs("Could not save ") + DisplayName(folder.file(qs("missing/smith.pch"))) + qs(": "),
         false},
        {"new year in the old file", 26, 26, oldPath,
         newYearOutcome(oldPath, NewYearOutcome::Rejected), refusal, true},
        {"new year in the old file by another path", 26, 26, oldPath,
         newYearOutcome(folder.path() + qs("/./smith-2025.pch"), NewYearOutcome::Rejected), refusal,
         true},
        {"new year in the old file through a link", 26, 26, oldPath,
         newYearOutcome(folder.file(qs("link.pch")), NewYearOutcome::Rejected), refusal, true},
        {"new year that cannot be written", 26, 26, oldPath,
         newYearOutcome(missingNew, NewYearOutcome::Failed),
         qs("Could not save ") + DisplayName(missingNew), false, true},
        {"new year whose old year cannot be saved", 26, 26, folder.file(qs("gone/smith-2025.pch")),
         newYearOutcome(newPath, NewYearOutcome::Failed),
         qs("Could not save ") + DisplayName(folder.file(qs("gone/smith-2025.pch"))), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old year's file holds 3 stubs; the year went on after that save.
        Payroll p;
        fillRecord(*p.state, 3);
        p.state->RecordPath = oldPath;
        ASSERT_TRUE(SaveRecordFile(*p.state).has_value());
        const QByteArray oldBytes = bytesOf(oldPath);
        fillRecord(*p.state, c.count);
        p.state->RecordPath = c.path;
        p.show(c.shown);
        p.set(FedTax, "typed");
        const Snapshot before = snapshotOf(*p.state);

        EXPECT_FALSE(c.run(p));
        ASSERT_EQ(p.messages.shown.size(), 1u);
        if (c.whole) {
            EXPECT_EQ(p.messages.shown[0], c.message);
        } else {
            EXPECT_TRUE(p.messages.shown[0].startsWith(c.message))
                << p.messages.shown[0].toStdString();
        }
        EXPECT_EQ(snapshotOf(*p.state), before);
        EXPECT_EQ(p.text(FedTax), u"typed");
        EXPECT_EQ(p.entries.showingCaption(),
                  QStringLiteral("Showing stub  %1 of  %2").arg(c.shown).arg(c.count));
        EXPECT_FALSE(QFile::exists(newPath));
        // A new year that cannot be written was begun with the old year's
        // save, and that save stands; nothing else wrote the old file.
        if (c.savesOldYear) {
            EXPECT_EQ(loaded(oldPath)->StubCount, 26);
        } else {
            EXPECT_EQ(bytesOf(oldPath), oldBytes);
        }
    }
}
