#pragma once
// The employee's Form W-4 as a stub keeps it, in fields 34 to 40, so that each
// stub keeps the W-4 that was in force when it was figured. The texts are
// read leniently (blanks around a text and letter case do not count) and
// written in one form:
//   34  form and filing status: "W4-2020 S", "W4-2020 M", "W4-2020 H",
//       "W4-2019 S", "W4-2019 M", "W4-2019 MS"; empty: no W-4 on file
//   35  words, each optional: "step2", "exempt", "typed"
//   36  pay periods per year: 52, 26, 24, 12, 4, 2 or 260
//   37  Step 3 (credits); the allowances of a 2019-or-earlier form
//   38  Step 4(a), other income; 39  Step 4(b), deductions (2020 or later)
//   40  the extra amount to withhold each period

#include "records/Exact.h"

#include <QString>
#include <array>
#include <optional>

enum class W4Version { From2020, Before2020 };

// The filing status in the form's own terms. Married is "Married filing
// jointly" on a 2020-or-later form and "Married" on an older one; head of
// household exists only on the newer form, the higher single rate only on
// the older.
enum class W4Status { Single, Married, HeadOfHousehold, MarriedSingleRate };

struct W4 {
    W4Version version = W4Version::From2020;
    W4Status status = W4Status::Single;
    bool step2 = false;  // the Step 2 box is checked (2020 or later)
    bool exempt = false; // the employee claims exemption: nothing is withheld
    bool typed = false;  // on file, but the federal tax is typed by hand
    int periods = 26;
    Exact credits;      // Step 3 (2020 or later)
    int allowances = 0; // 0 to 99 (2019 or earlier)
    Exact otherIncome;  // Step 4(a)
    Exact deductions;   // Step 4(b)
    Exact extra;        // Step 4(c), or line 6 of the older form

    bool operator==(const W4&) const = default;
};

// Whether a status belongs to the form.
bool StatusFitsForm(W4Status status, W4Version version);

// Fields 34 to 40 of a stub, in field order.
using W4Texts = std::array<QString, 7>;

// What a stub's fields 34 to 40 hold.
struct StubW4 {
    enum class Kind { None, OnFile, Damaged };
    Kind kind = Kind::None;
    W4 w4;           // when OnFile
    QString problem; // when Damaged: what is wrong, in the user's words

    bool figured() const { return kind == Kind::OnFile && !w4.typed; }
};

// A field 34 that is empty (or blanks alone) means no W-4, whatever the
// other six hold. A text that is none of the forms, a word that is none of
// the three, or a number that is not one (or is negative, or is no pay
// frequency) makes the W-4 damaged.
StubW4 ReadW4(const W4Texts& texts);

// The seven texts of a W-4; zero amounts are written as empty texts.
W4Texts W4TextsOf(const W4& w4);

// A pay frequency of IRS Publication 15-T (2026), Table 3.
struct PayFrequency {
    int periods;
    const char* name;    // "weekly", as the command line takes it
    const char* caption; // "Weekly (52)", as the W-4 window shows it
};
inline constexpr std::array<PayFrequency, 7> kPayFrequencies = {{
    {52, "weekly", "Weekly (52)"},
    {26, "biweekly", "Every two weeks (26)"},
    {24, "semimonthly", "Twice a month (24)"},
    {12, "monthly", "Monthly (12)"},
    {4, "quarterly", "Quarterly (4)"},
    {2, "semiannual", "Twice a year (2)"},
    {260, "daily", "Daily (260)"},
}};

bool IsPayFrequency(int periods);

// An amount of 0 or more as a W-4 or the publication writes it: digits, with
// or without thousands commas ("2,000", "19300", "206,583.50"), and blanks
// around. An empty text is 0; a sign, a letter or a stray comma is no amount.
std::optional<Exact> ReadPlainAmount(const QString& text);
