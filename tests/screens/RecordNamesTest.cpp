// The name checks on the file dialog's answer: the standard ones of Load
// Record, Save Edits, the new file and Save As, and those of Begin New Year.

#include "screens/RecordNames.h"

#include "ScriptedSeams.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    NameChecks checks;
    const char* returned;
    const char* accepted; // nullptr: rejected
};

TEST(ChooseRecordPath, StandardAndNewYearChecks) {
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
        ScriptedFileDialog dialog({QString::fromLatin1(c.returned)});
        ScriptedMessages messages;
        const auto got = ChooseRecordPath(dialog, messages, QStringLiteral("Title -"),
                                          FileDialogMode::Open, c.checks);
        ASSERT_EQ(dialog.calls.size(), 1u);
        EXPECT_EQ(dialog.calls[0].title, u"Title -");
        EXPECT_EQ(dialog.calls[0].filter, u"*.pch");
        EXPECT_EQ(dialog.calls[0].initialName, u"*.pch");
        if (c.accepted) {
            ASSERT_TRUE(got) << c.returned;
            EXPECT_EQ(*got, QString::fromLatin1(c.accepted));
            EXPECT_TRUE(messages.shown.empty());
        } else {
            EXPECT_FALSE(got) << c.returned;
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0], c.checks == NameChecks::Standard ? u"invalid file name"
                                                                          : u"Invalid file name!");
        }
    }
}

} // namespace
