#pragma once
// A person's name and a "City, State zip" line in the parts the SSA's wage
// file and the Form W-2 ask for (SSA Publication 42-007, EFW2 for tax year
// 2026: the employee's first, middle and last name and suffix, no titles; the
// city, the two-letter postal state and the ZIP code), taken from the texts
// a record's header holds as the user typed them.

#include <QString>
#include <expected>

struct PersonName {
    QString first, middle, last, suffix;
    bool operator==(const PersonName&) const = default;
};

// Splits a name as people write it: "Rev. John A. Smith Jr.", "Smith, John
// A.", "Mary Ann de la Cruz". Titles in front (Rev., Reverend, Dr., Pastor,
// Mr., Mrs., Ms., Miss) are dropped; Jr, Sr, II, III and IV at the end (or
// after a comma) are the suffix; "Last, First Middle" is split at the comma;
// lower-case particles before the last word (de, la, van, von ...) belong to
// the last name. Periods are left out (they stand only after initials and
// titles) and so are blanks around the parts. A name that gives no first and
// last name is refused with the reason, as "the name \"Smith\" has no first
// name".
std::expected<PersonName, QString> SplitPersonName(const QString& text);

struct PlaceParts {
    QString city;
    QString state;        // two upper-case letters
    QString zip;          // five digits
    QString zipExtension; // four digits, or empty
    bool operator==(const PlaceParts&) const = default;
};

// Splits "Springfield, IL 62701", "Springfield IL 62701-1234", "St. Louis,
// Missouri 63101" (a state's name stands for its code). Refused with the
// reason when the state or the ZIP code is missing or is not one, as "\"Mt
// Vernon 43050\" has no two-letter state".
std::expected<PlaceParts, QString> SplitCityStateZip(const QString& text);

// Whether `code` is the postal code of a state, the District of Columbia or
// a territory (upper case).
bool IsStateCode(const QString& code);

// Five digits, or five and four with a hyphen.
bool IsZipCode(const QString& text);

// A text as the SSA's wage file holds it: accents dropped ("José" gives
// "JOSE"), in upper case unless `upper` is false. A character the file
// cannot hold (it takes only what a keyboard types, printable ASCII) stays,
// for HoldsOnlyKeyboardText to find.
QString WageFileText(const QString& text, bool upper = true);
bool HoldsOnlyKeyboardText(const QString& text);
