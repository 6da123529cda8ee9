/*
 * Checks the model behind the paystub boxes and the two copies that tie it to a record. StubInfill
 * loads the model from the record's current stub, and StubOut writes the model back to that stub,
 * so the tests choose CurrentStub before calling either. Field numbers are the shared key: the
 * same number picks a box in the model and a stored text in the record. The basis travels apart
 * from the texts, as an enum in the model and as a code text under SalaryBasis in the record.
 */
#include "calc/PaystubEntries.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

namespace {

// Counts what the model reports, as a screen mirroring it would see it.
struct Listener {
    // The lambdas hold this listener's address and the connections name no context object, so they
    // last as long as the entries. Declare a listener after its entries, don't copy or move it,
    // and change nothing in the entries once it is gone.
    explicit Listener(PaystubEntries& entries) {
        QObject::connect(&entries, &PaystubEntries::textChanged,
                         [this](int field) { changed.push_back(field); });
        QObject::connect(&entries, &PaystubEntries::basisChanged, [this] { ++basisChanges; });
        QObject::connect(&entries, &PaystubEntries::captionsChanged, [this] { ++captionChanges; });
    }
    // Field numbers in the order reported, repeats included, so a second signal for one change
    // would show.
    std::vector<int> changed;
    int basisChanges = 0;
    int captionChanges = 0;
};

// Nothing checks current against stubCount; 0 and 0 give the record without stubs that StubInfill
// has to cope with.
std::unique_ptr<Module1> recordOf(int stubCount, int current) {
    auto state = std::make_unique<Module1>();
    state->StubCount = static_cast<std::int16_t>(stubCount);
    state->CurrentStub = static_cast<std::int16_t>(current);
    return state;
}

} // namespace

TEST(PaystubEntries, BoxNamesFollowTheFieldsOfTheirStub) {
    const auto& fields = PaystubEntries::fields();
    std::set<QString> names;
    for (int f : fields) {
        EXPECT_TRUE(PaystubEntries::boxName(f).startsWith(u"Txt")) << f;
        names.insert(PaystubEntries::boxName(f));
    }
    // The set drops repeated names, so 32 also shows that no two fields share a box: the numbers 1
    // to 33 less 28.
    EXPECT_EQ(names.size(), 32u);
    EXPECT_EQ(fields.front(), 1);
    EXPECT_EQ(fields.back(), 33);
    EXPECT_EQ(std::count(fields.begin(), fields.end(), 28), 0);

    // The last three rows are numbers without a box, the gap at 28 and one past each end; these
    // give an empty name.
    const std::vector<std::pair<int, const char*>> samples = {
        {1, "TxtAmount3"},
        {2, "TxtHolder3"},
        {6, "TxtHolder1"},
        {10, "TxtSSwithheld"},
        {13, "TxtHoursWorked"},
        {21, "TxtAssignedHours"},
        {27, "TxtName"},
        {29, "TxtOT"},
        {30, "TxtNetCheck"},
        {31, "TxtAmount4"},
        {32, "TxtHolder4"},
        {33, "TxtRange"},
        {28, ""},
        {0, ""},
        {34, ""},
    };
    for (const auto& [field, name] : samples)
        EXPECT_EQ(PaystubEntries::boxName(field), QString::fromLatin1(name)) << field;
}

TEST(PaystubEntries, StartsAndResetsToTheValuesOfAFreshScreen) {
    PaystubEntries entries;
    EXPECT_EQ(entries.showingCaption(), u"Showing stub 0 of 0");
    EXPECT_TRUE(entries.deductionsCaption().isEmpty());
    EXPECT_EQ(entries.basis(), Basis::None);

    // Everything is first moved off its starting value, as reset would otherwise pass by doing
    // nothing.
    entries.setText(SalRate, QStringLiteral("20.00"));
    entries.setText(Holiday, QStringLiteral("8"));
    entries.setBasis(Basis::Salaried);
    entries.setShowingCaption(QStringLiteral("x"));
    entries.setDeductionsCaption(QStringLiteral("y"));
    entries.reset();
    for (int f : PaystubEntries::fields())
        EXPECT_TRUE(entries.text(f).isEmpty()) << f;
    EXPECT_EQ(entries.basis(), Basis::None);
    EXPECT_EQ(entries.showingCaption(), u"Showing stub 0 of 0");
    EXPECT_TRUE(entries.deductionsCaption().isEmpty());
}

TEST(PaystubEntries, HoursRuleRunsOnEveryChangeOfHolidayAndLeaveUsedOnly) {
    struct Case {
        int field;
        const char* typed;
        const char* stored;
    };
    // The fraction of an hour becomes minutes: 0.5 x 60 gives 8:30 and 0.25 x 60 gives 0:15. Zero
    // empties the box, and a text ending in its colon stays as typed. The HoursWorked and OT rows
    // show boxes the rule leaves alone.
    const std::vector<Case> cases = {
        {Holiday, "8.5", "8:30"}, {Holiday, "0", ""},        {Holiday, "8:", "8:"},
        {VacUsed, "16", "16:00"}, {VacUsed, "0.25", "0:15"}, {HoursWorked, "8.5", "8.5"},
        {OT, "4", "4"},
    };
    for (const Case& c : cases) {
        PaystubEntries entries;
        entries.setText(c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(entries.text(c.field), QString::fromLatin1(c.stored)) << c.field << c.typed;
    }
}

TEST(PaystubEntries, TellsOnlyOfRealChanges) {
    PaystubEntries entries;
    Listener heard(entries);
    entries.setText(Holiday, QStringLiteral("8.5"));
    entries.setText(Holiday, QStringLiteral("8:30")); // the stored text already
    entries.setText(FedTax, QStringLiteral("100.00"));
    entries.setText(FedTax, QStringLiteral("100.00"));
    entries.setText(SalaryBasis, QStringLiteral("1")); // no entry of its own
    // Five calls, two reports: the comparison is made with the text after the hours rule, so 8:30
    // over a typed 8.5 is no change, and SalaryBasis is neither stored nor reported.
    EXPECT_EQ(heard.changed, (std::vector<int>{Holiday, FedTax}));
    EXPECT_TRUE(entries.text(SalaryBasis).isEmpty());

    entries.setBasis(Basis::Hourly);
    entries.setBasis(Basis::Hourly);
    EXPECT_EQ(heard.basisChanges, 1);
    entries.setDeductionsCaption(QStringLiteral("Deducted was 1.00"));
    entries.setDeductionsCaption(QStringLiteral("Deducted was 1.00"));
    EXPECT_EQ(heard.captionChanges, 1);
}

TEST(StubInfill, ARecordOfNoStubsShowsOneEmptyStub) {
    auto state = recordOf(0, 0);
    PaystubEntries entries;
    StubInfill(*state, entries);
    // StubInfill writes to the record here, raising both the count and the current stub from 0 to
    // 1.
    EXPECT_EQ(state->StubCount, 1);
    EXPECT_EQ(state->CurrentStub, 1);
    for (int f : PaystubEntries::fields())
        EXPECT_TRUE(entries.text(f).isEmpty()) << f;
    // Two spaces stand before each number, unlike the single ones of a fresh or reset model's
    // caption.
    EXPECT_EQ(entries.showingCaption(), u"Showing stub  1 of  1");
    EXPECT_EQ(entries.deductionsCaption(), u"Deducted was 0.00");
}

TEST(StubInfill, CaptionsShowTheStubNumbersAndWhatWasDeducted) {
    struct Case {
        int current, count;
        const char* gross;
        const char* housingAllowed;
        const char* net;
        const char* showing;
        const char* deducted;
    };
    // Deducted is gross plus housing allowed less net: 1000.00 + 200.00 - 950.00 = 250.00, and
    // 1080.00 - 842.38 = 237.62. Empty amounts count as zero. The extra space stays before
    // two-digit numbers, so it is not padding to a width.
    const std::vector<Case> cases = {
        {3, 10, "1000.00", "200.00", "950.00", "Showing stub  3 of  10", "Deducted was 250.00"},
        {12, 12, "0", "", "", "Showing stub  12 of  12", "Deducted was 0.00"},
        {60, 60, "1080.00", "", "842.38", "Showing stub  60 of  60", "Deducted was 237.62"},
    };
    for (const Case& c : cases) {
        auto state = recordOf(c.count, c.current);
        state->stub(SalAmount, c.current) = QString::fromLatin1(c.gross);
        state->stub(HAllowed, c.current) = QString::fromLatin1(c.housingAllowed);
        state->stub(NetCheck, c.current) = QString::fromLatin1(c.net);
        PaystubEntries entries;
        StubInfill(*state, entries);
        EXPECT_EQ(entries.showingCaption(), QString::fromLatin1(c.showing));
        EXPECT_EQ(entries.deductionsCaption(), QString::fromLatin1(c.deducted));
    }
}

TEST(StubInfill, AnUnknownBasisCodeKeepsTheButtonOfTheStubShownBefore) {
    auto state = recordOf(2, 1);
    state->stub(SalaryBasis, 1) = QStringLiteral("1");
    state->stub(SalaryBasis, 2) = QString();
    PaystubEntries entries;
    StubInfill(*state, entries);
    EXPECT_EQ(entries.basis(), Basis::Hourly);

    state->CurrentStub = 2;
    StubInfill(*state, entries);
    EXPECT_EQ(entries.basis(), Basis::Hourly);
    // The kept button is what gets stored, so stub 2, which had no code, now takes the 1 of the
    // stub shown before it.
    StubOut(*state, entries);
    EXPECT_EQ(state->stub(SalaryBasis, 2), u"1");

    for (const char* code : {"2", "3", "4"}) {
        state->stub(SalaryBasis, 2) = QString::fromLatin1(code);
        StubInfill(*state, entries);
        EXPECT_EQ(BasisCode(entries.basis()), QString::fromLatin1(code));
    }
    // Codes match as whole texts, not as numbers, so a blank or a decimal part is enough to refuse
    // one.
    for (const char* code : {" 1", "1.0", "5", "x"})
        EXPECT_FALSE(BasisFromCode(QString::fromLatin1(code))) << code;
}

TEST(StubOut, WithNoBasisSelectedTheStoredCodeStays) {
    auto state = recordOf(1, 1);
    state->stub(SalaryBasis, 1) = QStringLiteral("odd");
    // A new model starts at Basis::None, which has no code to write over the stored one.
    PaystubEntries entries;
    StubOut(*state, entries);
    EXPECT_EQ(state->stub(SalaryBasis, 1), u"odd");
}

TEST(StubOut, CopiesEveryEntryAndInfillGivesThemBack) {
    auto state = recordOf(3, 2);
    // Each field gets its own marker, so a field that StubOut should leave alone can be told from
    // one it overwrote.
    for (int f = 0; f <= kLastStoredField; ++f)
        state->stub(f, 2) = QStringLiteral("keep %1").arg(f);
    PaystubEntries entries;
    for (int f : PaystubEntries::fields())
        entries.setText(f, QStringLiteral("entry %1").arg(f));
    entries.setBasis(Basis::HourlyExempt);
    StubOut(*state, entries);

    // Compared with the model's text rather than the text set above, since Holiday and VacUsed
    // pass through the hours rule on the way in.
    for (int f : PaystubEntries::fields())
        EXPECT_EQ(state->stub(f, 2), entries.text(f)) << f;
    EXPECT_EQ(state->stub(SalaryBasis, 2), u"4");
    // Field 0 and the reserved fields belong to neither copy.
    EXPECT_EQ(state->stub(0, 2), u"keep 0");
    for (int f = kLastDataField + 1; f <= kLastStoredField; ++f)
        EXPECT_EQ(state->stub(f, 2), QStringLiteral("keep %1").arg(f)) << f;
    // The stub next to the current one must stay untouched.
    EXPECT_TRUE(state->stub(Holiday, 1).isEmpty());

    PaystubEntries again;
    Listener heard(again);
    StubInfill(*state, again);
    for (int f : PaystubEntries::fields())
        EXPECT_EQ(again.text(f), entries.text(f)) << f;
    EXPECT_EQ(again.basis(), Basis::HourlyExempt);
    // One report for each field, as every box goes from empty to a text exactly once.
    EXPECT_EQ(heard.changed.size(), 32u);

    // Filling the same stub again changes nothing, so a mirror hears nothing.
    heard.changed.clear();
    StubInfill(*state, again);
    EXPECT_TRUE(heard.changed.empty());
}

TEST(StubInfill, HolidayAndLeaveUsedShowTheirHoursRuleWhileTheStubKeepsItsText) {
    auto state = recordOf(1, 1);
    state->stub(Holiday, 1) = QStringLiteral("8.5");
    state->stub(VacUsed, 1) = QStringLiteral("4");
    state->stub(HoursWorked, 1) = QStringLiteral("40.5");
    PaystubEntries entries;
    StubInfill(*state, entries);
    EXPECT_EQ(entries.text(Holiday), u"8:30");
    EXPECT_EQ(entries.text(VacUsed), u"4:00");
    EXPECT_EQ(entries.text(HoursWorked), u"40.5");
    // Filling only reads these texts. The record would take 8:30 once StubOut copies the entries
    // back.
    EXPECT_EQ(state->stub(Holiday, 1), u"8.5");
    EXPECT_EQ(state->stub(VacUsed, 1), u"4");
}
