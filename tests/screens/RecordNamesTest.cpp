// The name checks on the file dialog's answer: the standard ones of Load
// Record, Save Edits, the new file and Save As, and those of Begin New Year;
// the question before a file to be written replaces an existing one; and the
// name a new record's file starts from.

#include "screens/RecordNames.h"

#include "ScriptedSeams.h"
#include "TempFolder.h"
#include "records/FileIO.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The two sets of checks part over a foreign ending: "smith.txt" is refused under Standard, while
// NewYear takes it and makes "smith.txt.pch" of it.
struct NameCase {
    NameChecks checks;
    const char* returned;
    const char* accepted; // nullptr: rejected
};

TEST(ChooseRecordPath, StandardAndNewYearChecks) {
    // An upper-case ending counts as the ending, so "smith.PCH" stays as typed and gets no second
    // one. "*.pch" is refused under both sets: it is the initial name, which the Qt dialog hands
    // back when it is cancelled.
    const NameCase cases[] = {
        {NameChecks::Standard, "smith", "smith.pch"},
        {NameChecks::Standard, "smith.PCH", "smith.PCH"},
        {NameChecks::Standard, "my.file", "my.file.pch"},
        {NameChecks::Standard, "smith.txt", nullptr},
        {NameChecks::Standard, "x.pc", nullptr},
        {NameChecks::Standard, "sm*th.pch", nullptr},
        {NameChecks::Standard, "*.pch", nullptr},
        {NameChecks::NewYear, "smith", "smith.pch"},
        {NameChecks::NewYear, "smith.txt", "smith.txt.pch"},
        {NameChecks::NewYear, "smith.PCH", "smith.PCH"},
        {NameChecks::NewYear, "sm*th", nullptr},
        {NameChecks::NewYear, "*.pch", nullptr},
    };
    for (const auto& c : cases) {
        // Both scripts are made anew for each row, so the counts of calls and messages below
        // belong to that row alone.
        ScriptedFileDialog dialog({QString::fromLatin1(c.returned)});
        ScriptedMessages messages;
        const auto got = ChooseRecordPath(dialog, messages,
                                          {.title = QStringLiteral("Title -"), .checks = c.checks});
        // One call also for a refused name: the refusal ends the choice, and the dialog is not
        // shown again. The assertion guards the indexing of calls[0].
        ASSERT_EQ(dialog.calls.size(), 1u);
        EXPECT_EQ(dialog.calls[0].title, u"Title -");
        EXPECT_EQ(dialog.calls[0].filter, u"*.pch");
        EXPECT_EQ(dialog.calls[0].initialName, u"*.pch");
        if (c.accepted) {
            // Fatal, because the next line dereferences the optional, which is undefined when it
            // is empty.
            ASSERT_TRUE(got) << c.returned;
            EXPECT_EQ(*got, QString::fromLatin1(c.accepted));
            EXPECT_TRUE(messages.shown.empty());
        } else {
            EXPECT_FALSE(got) << c.returned;
            ASSERT_EQ(messages.shown.size(), 1u);
            // The two sets of checks word the refusal differently, in the capital and the
            // exclamation mark, so the text also shows which set ran.
            EXPECT_EQ(messages.shown[0], c.checks == NameChecks::Standard ? u"invalid file name"
                                                                          : u"Invalid file name!");
        }
    }
}

// The dialogs that name a file to be written ask before they take an
// existing one; No, or a file open in another Brenvik, shows the dialog again
// with the name kept, and the answer after that counts.
TEST(ChooseRecordPath, AnExistingFileIsTakenOnlyWhenTheUserAgrees) {
    TempFolder dir;
    const QString ann = dir.file("ann.pch"), other = dir.file("other.pch");
    // Each file is created empty and closed when its QFile leaves the loop body, before `other` is
    // read and locked below.
    for (const QString& path : {ann, other}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A path that exists and ends in .pch but is a folder; its row expects neither a question nor
    // a message.
    ASSERT_TRUE(QDir().mkpath(dir.file("folder.pch")));
    // Held as a second Brenvik holds a record it has open.
    const auto held = ReadBoundedFile(other, FileKind::PayYearRecord, true);
    // The lock belongs to `held`, which has to live until the loop over the cases is done;
    // released earlier, the row for a file open elsewhere would no longer meet a locked file.
    ASSERT_TRUE(held && held->lock.held());
    const QString replace = DisplayName(ann) + " already exists. Replace it?";
    const QString openElsewhere = DisplayName(other) + " is open in another Brenvik window, so it "
                                                       "cannot be replaced. Choose another name.";
    const QString fresh = dir.file("fresh.pch");
    const struct {
        const char* what;
        FileDialogMode mode;
        NameChecks checks;
        QString ownFile;
        // One entry for each time the dialog is shown. A row with fewer entries than showings ends
        // as a cancelled dialog does.
        std::deque<QString> typed;
        std::deque<bool> answers;
        std::optional<QString> accepted;
        // The defaults let a row stop early when it expects no question, message or second
        // showing. In "No, then a new name" the dialog gives ann, the question is answered No, the
        // dialog comes back proposing ann, and then gives fresh: one question, one later proposal,
        // two calls in all.
        std::vector<QString> asked = {}, shown = {}, proposals = {}; // proposals after the first
    } cases[] = {
        {"a new name", FileDialogMode::Save, NameChecks::Standard, {}, {fresh}, {}, fresh},
        {"Yes", FileDialogMode::Save, NameChecks::Standard, {}, {ann}, {true}, ann, {replace}},
        {"No, then a new name",
         FileDialogMode::Save,
         NameChecks::Standard,
         {},
         {ann, fresh},
         {false},
         fresh,
         {replace},
         {},
         {ann}},
        {"typed without .pch, No, then cancelled",
         FileDialogMode::Save,
         NameChecks::Standard,
         {},
         {dir.file("ann")},
         {false},
         std::nullopt,
         {replace},
         {"invalid file name"},
         {ann}},
        {"new-year checks, Yes",
         FileDialogMode::Save,
         NameChecks::NewYear,
         {},
         {dir.file("ann")},
         {true},
         ann,
         {replace}},
        {"open in another Brenvik, then a new name",
         FileDialogMode::Save,
         NameChecks::Standard,
         {},
         {other, fresh},
         {},
         fresh,
         {},
         {openElsewhere},
         {other}},
        {"the record's own file is asked about",
         FileDialogMode::Save,
         NameChecks::Standard,
         ann,
         {ann},
         {true},
         ann,
         {replace}},
        {"the old year's own file is left to the roll-over",
         FileDialogMode::Save,
         NameChecks::NewYear,
         ann,
         {ann},
         {},
         ann},
        {"a folder is left to the save",
         FileDialogMode::Save,
         NameChecks::Standard,
         {},
         {dir.file("folder.pch")},
         {},
         dir.file("folder.pch")},
        {"opening asks nothing", FileDialogMode::Open, NameChecks::Standard, {}, {ann}, {}, ann},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedFileDialog dialog(c.typed);
        ScriptedMessages messages;
        messages.answers = c.answers;
        const auto got = ChooseRecordPath(
            dialog, messages,
            {.title = "Title -", .mode = c.mode, .checks = c.checks, .proposal = "Ann 2024.pch"},
            c.ownFile);
        EXPECT_EQ(got, c.accepted);
        // Questions and messages are compared as whole lists, so an extra one fails the row as
        // surely as a missing one.
        EXPECT_EQ(messages.asked, c.asked);
        EXPECT_EQ(messages.shown, c.shown);
        // The first showing plus one for each kept name. It is fatal because the loop below
        // indexes calls by the same count.
        ASSERT_EQ(dialog.calls.size(), 1 + c.proposals.size());
        EXPECT_EQ(dialog.calls[0].proposedName, "Ann 2024.pch");
        for (std::size_t i = 0; i < c.proposals.size(); ++i) {
            // The kept name is the checked one, not the typed one: "ann" without an ending comes
            // back as ann.pch.
            EXPECT_EQ(dialog.calls[i + 1].proposedName, c.proposals[i]);
            EXPECT_EQ(dialog.calls[i + 1].title, "Title -");
        }
    }
    // Both files were created empty, and several rows answered Yes to replacing this one, so a
    // size of 0 shows that agreeing does not truncate or write it.
    QFile ownFile(ann);
    EXPECT_EQ(ownFile.size(), 0) << "a name was only chosen, nothing written";
}

TEST(ProposedRecordName, IsTheEmployeeAndTheYearWithNothingAFileNameCannotHold) {
    // Characters a file name cannot hold are dropped, not turned into spaces: "Mary/Larsen" and
    // "Mary\tLarsen" both give "MaryLarsen". Runs of spaces shrink to one, and dots at either end
    // go, while the dot inside "Rev." stays. If nothing is left the proposal is empty, not a bare
    // year.
    const struct {
        const char* typed;
        const char* proposed;
    } cases[] = {
        {"Mary Larsen", "Mary Larsen 2026.pch"},
        {"  Mary   Larsen ", "Mary Larsen 2026.pch"},
        {"O'Brien, Ann-Marie", "O'Brien, Ann-Marie 2026.pch"},
        {"Zoë Ångström", "Zoë Ångström 2026.pch"},
        {"Mary/Larsen: *\"Rev.\"* <Jr> | \\ ?", "MaryLarsen Rev. Jr 2026.pch"},
        {"Mary\tLarsen\n", "MaryLarsen 2026.pch"},
        {"..hidden.", "hidden 2026.pch"},
        {"", ""},
        {"  */?  ", ""},
    };
    // Read as UTF-8 because of the accented names; Latin-1 would split each accented letter into
    // two characters.
    for (const auto& c : cases)
        EXPECT_EQ(ProposedRecordName(QString::fromUtf8(c.typed), 2026),
                  QString::fromUtf8(c.proposed))
            << c.typed;
}

// Begin New Year names the year after the last paycheck, whenever in the
// season it is run; without a paycheck date, the year of today.
TEST(ProposedRecordName, OfTheNewYearIsTheYearAfterTheLastPaycheck) {
    // Stub 1 keeps a good date of 2025 throughout and the rows change stub 2, the last one. In the
    // "12.5" row today is in 2025 and the answer is 2025; falling back to stub 1 would have given
    // 2026, so an unreadable last date leads to today's year and not to an earlier paycheck.
    Module1 record;
    record.EmployeeInfo[HeaderName] = "Pat Doe";
    record.StubCount = 2;
    record.stub(Paydate, 1) = "12-15-2025";
    const struct {
        const char* lastPaydate;
        QDate today;
        const char* proposed;
    } cases[] = {
        {"12-26-2025", QDate(2025, 12, 29), "Pat Doe 2026.pch"},
        {"12-26-2025", QDate(2026, 1, 5), "Pat Doe 2026.pch"},
        {"", QDate(2026, 1, 5), "Pat Doe 2026.pch"},
        {"12.5", QDate(2025, 12, 29), "Pat Doe 2025.pch"},
    };
    for (const auto& c : cases) {
        record.stub(Paydate, 2) = QString::fromLatin1(c.lastPaydate);
        EXPECT_EQ(ProposedNewYearName(record, c.today), QString::fromLatin1(c.proposed))
            << c.lastPaydate;
    }
}

} // namespace
