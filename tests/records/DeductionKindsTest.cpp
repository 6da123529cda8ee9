// The employer file's [Deductions] group: how it is read (labels matched
// whole, any letter case, what it cannot use said and taken after tax), how
// it is written (the other groups kept) and the checks the dialog makes.

#include "records/DeductionKinds.h"

#include "TempFolder.h"
#include "records/EmployerFile.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Labels go through UTF-8 so that a row such as "Łódź fund" reaches the code as the letters typed
// here.
QString qs(const char* text) {
    return QString::fromUtf8(text);
}

TEST(DeductionKinds, TheGroupNamesEachLabelsKindAndEveryOtherLabelIsAfterTax) {
    // The two lines outside the group would change the answer if groups were mixed up: 403(b)
    // would be cafeteria from [Employer], and Dental would be cafeteria from [Other]. The group's
    // own header is in capitals, its first entry has blanks round label and value, and the text
    // mixes both line endings.
    const DeductionKinds kinds = ReadDeductionKinds("[Employer]\r\nName=Grace Chapel\r\n"
                                                    "403(b)=cafeteria\r\n" // not this group's
                                                    "[DEDUCTIONS]\n"
                                                    "  403(b) = 403B \n"
                                                    "Health ins.=Cafeteria\n"
                                                    "; a comment\n"
                                                    "401(k)=401k\n"
                                                    "HSA=hsa\n"
                                                    "Union dues=after-tax\n"
                                                    "[Other]\n"
                                                    "Dental=cafeteria\n");
    EXPECT_TRUE(kinds.problems.isEmpty()) << kinds.problems.join(u'\n').toStdString();
    EXPECT_TRUE(kinds.anyBeforeTax());
    // "403(b) loan" and "Health" guard against matching by prefix, since each shares its beginning
    // with a listed label. Case and outer blanks must not matter, so " 403(B) " still finds
    // 403(b). An unlisted or empty label is an ordinary after-tax one, not an error.
    const std::pair<const char*, DeductionKind> typed[] = {
        {"403(b)", DeductionKind::Deferral403b},
        {" 403(B) ", DeductionKind::Deferral403b},
        {"HEALTH INS.", DeductionKind::Cafeteria},
        {"401(k)", DeductionKind::Deferral401k},
        {"hsa", DeductionKind::Hsa},
        {"Union dues", DeductionKind::AfterTax},
        {"403(b) loan", DeductionKind::AfterTax},
        {"Health", DeductionKind::AfterTax},
        {"Dental", DeductionKind::AfterTax},
        {"", DeductionKind::AfterTax},
    };
    for (const auto& [label, kind] : typed)
        EXPECT_EQ(kinds.kindOf(qs(label)), kind) << label;

    // The answer depends on the kinds, not on whether the group has lines: a group listing nothing
    // but after-tax labels answers like an empty file.
    EXPECT_FALSE(ReadDeductionKinds("[Deductions]\nUnion dues=after-tax\n").anyBeforeTax());
    EXPECT_FALSE(ReadDeductionKinds("").anyBeforeTax());
}

TEST(DeductionKinds, WhatTheGroupCannotUseIsSaidAndTakenAfterTax) {
    // Six lines give two problems. The unknown kind section125 is one, and Vision with two kinds
    // is the other; Dental is repeated too, but with the same kind, so nothing is in doubt.
    const DeductionKinds kinds = ReadDeductionKinds("[Deductions]\n"
                                                    "403(b)=403b\n"
                                                    "Health ins.=section125\n"
                                                    "Vision=cafeteria\n"
                                                    "vision =hsa\n"
                                                    "Dental=cafeteria\n"
                                                    "DENTAL=cafeteria\n");
    EXPECT_EQ(kinds.kindOf(u"Health ins."), DeductionKind::AfterTax);
    // When the kinds disagree, neither the first line nor the last one wins. The label falls back
    // to after tax, as it does for an unknown kind.
    EXPECT_EQ(kinds.kindOf(u"Vision"), DeductionKind::AfterTax);
    EXPECT_EQ(kinds.kindOf(u"Dental"), DeductionKind::Cafeteria); // twice, one kind: harmless
    EXPECT_EQ(kinds.kindOf(u"403(b)"), DeductionKind::Deferral403b);
    // This has to stop the test on failure, because the lines below index both entries.
    ASSERT_EQ(kinds.problems.size(), 2);
    // Problems come in the order of the file. The second one quotes the label as the later line
    // spells it, "vision" without its trailing blank, and names the kinds in line order:
    // cafeteria, then hsa.
    EXPECT_TRUE(kinds.problems[0].contains(u"\"Health ins.\" has the kind \"section125\""));
    EXPECT_TRUE(kinds.problems[1].contains(u"\"vision\" is listed twice, as cafeteria and hsa"))
        << kinds.problems[1].toStdString();
    // The employer's problems list them, so the W-2 checks do too.
    EmployerDetails e;
    // These details are otherwise blank and have problems of their own, so the check looks for the
    // one sentence instead of comparing the whole list.
    e.Deductions = kinds;
    EXPECT_TRUE(EmployerDetailsProblems(e).contains(kinds.problems[1]));
}

TEST(DeductionKinds, SavedGroupReadsBackAndTheEmployerDetailsStay) {
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("employer.ini"));
    {
        // The inner block closes the file before the save reads it; otherwise the bytes could
        // still sit in the buffer.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; Grace Chapel\r\n[Employer]\r\nEIN=36-1234567\r\nName=Grace Chapel\r\n"
                "[Deductions]\r\nOld label=401k\r\n; kept comment\r\n[Notes]\r\nA=b\r\n");
    }
    // Four labels go in and three lines come out. The blanks round " Health ins. " are dropped on
    // writing, and an after-tax label reads back the same without a line.
    const std::vector<DeductionLabel> labels = {
        {qs("403(b)"), DeductionKind::Deferral403b},
        {qs(" Health ins. "), DeductionKind::Cafeteria},
        {qs("Union dues"), DeductionKind::AfterTax}, // needs no line
        {qs("HSA"), DeductionKind::Hsa},
    };
    ASSERT_TRUE(SaveDeductionKinds(labels, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The new lines stand directly below the group's header in the order of the vector. A save
    // replaces the group's entries as a whole, so "Old label" goes, while the comment in the group
    // and the groups on either side keep their bytes.
    EXPECT_EQ(bytes, "; Grace Chapel\r\n[Employer]\r\nEIN=36-1234567\r\nName=Grace Chapel\r\n"
                     "[Deductions]\r\n403(b)=403b\r\nHealth ins.=cafeteria\r\nHSA=hsa\r\n"
                     "; kept comment\r\n[Notes]\r\nA=b\r\n");
    const auto loaded = LoadDeductionKinds(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->kindOf(u"health ins."), DeductionKind::Cafeteria);
    EXPECT_EQ(loaded->kindOf(u"Old label"), DeductionKind::AfterTax);
    EXPECT_EQ(loaded->labels.size(), 3u);
    // There are two layers to test before use: the outer one says whether the read worked, the
    // inner one whether there was a file.
    const auto employer = LoadEmployerFile(path);
    ASSERT_TRUE(employer && *employer);
    EXPECT_EQ((*employer)->EIN, u"36-1234567");

    // A new file gets the group; no file at all is every label after tax.
    const QString fresh = folder.file(QStringLiteral("new/employer.ini"));
    // A missing file counts as a successful load with no labels, which is why the result is used
    // here without a check first.
    EXPECT_FALSE(LoadDeductionKinds(fresh)->anyBeforeTax());
    ASSERT_TRUE(SaveDeductionKinds(labels, fresh));
    EXPECT_EQ(LoadDeductionKinds(fresh)->kindOf(u"HSA"), DeductionKind::Hsa);
}

TEST(DeductionKinds, TheDialogRefusesALabelGivenTwoKindsOrOneTheFileCannotHold) {
    struct Case {
        std::vector<DeductionLabel> labels;
        const char* problem; // a part of the sentence, or nullptr when they will do
    };
    // After-tax counts as a kind when labels are compared, so Dues and dues clash although one of
    // them needs no line. The "=" matters just for a label that gets a line, where reading back
    // would split "Loan=1" at the sign. A blank label is let through even with a kind.
    const Case cases[] = {
        {{{qs("403(b)"), DeductionKind::Deferral403b}, {qs("403(B) "), DeductionKind::Cafeteria}},
         "The label \"403(B)\" is listed twice"},
        {{{qs("403(b)"), DeductionKind::Deferral403b}, {qs("403(B)"), DeductionKind::Deferral403b}},
         nullptr},
        {{{qs("Dues"), DeductionKind::AfterTax}, {qs("dues"), DeductionKind::Hsa}}, "listed twice"},
        {{{qs("Loan=1"), DeductionKind::Deferral401k}}, "holds \"=\""},
        {{{qs("Loan=1"), DeductionKind::AfterTax}}, nullptr}, // never written
        {{{qs("[Dues]"), DeductionKind::Cafeteria}}, "begins with \"[\""},
        {{{qs("Łódź fund"), DeductionKind::Hsa}}, "cannot hold"},
        {{{qs("  "), DeductionKind::Hsa}}, nullptr},
    };
    for (const Case& c : cases) {
        // Rows can share a first label, as the two "Loan=1" rows do, so the trace narrows the
        // failure down without always naming one row. Taking the front needs at least one label in
        // each case.
        SCOPED_TRACE(c.labels.front().label.toStdString());
        const auto problem = DeductionLabelsProblem(c.labels);
        if (!c.problem) {
            // The streamed text is evaluated just when the expectation fails, that is, when there
            // is a problem to dereference.
            EXPECT_FALSE(problem) << problem->toStdString();
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_TRUE(problem->contains(qs(c.problem))) << problem->toStdString();
    }
}

} // namespace
