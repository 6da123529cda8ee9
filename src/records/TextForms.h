#pragma once
// Text forms of hours, amounts, numbers and dates, and the tidy rules that the
// boxes of the screens apply to what the user typed. Every value of a pay-year
// record is stored as text; these pure functions are the only place where text
// turns into numbers and back.

#include "records/Exact.h"

#include <QDate>
#include <QString>
#include <optional>

// Lenient reading: blanks, tabs and line feeds anywhere are skipped, then an
// optional sign, digits with at most one decimal point and an optional
// exponent are read up to the first other character. A text with no number
// reads as 0 ("40:30" reads 40, "1,234.50" reads 1), and so does a number of
// more than 40 digits before or after the point (1e308, 400 digits).
Exact LenientNumber(QStringView text);

// Whether the lenient reading of `text` meets a number past the 40-digit
// bound, which it reads as 0: the text holds a figure Brenvik cannot read.
bool HoldsUnreadableNumber(QStringView text);

// Strict reading: the text (surrounding blanks aside) must be wholly a number
// within the same 40-digit bound.
std::optional<Exact> StrictNumber(QStringView text);

// The reading of an amount or a rate as people type it. Blanks anywhere are
// skipped, as the lenient reading skips them; thousands separators are read
// where they belong ("1,250.00" and "12,500"); what is left must be wholly a
// number, which then reads as the lenient reading reads it. The empty text is
// 0. Nothing for any other text ("2O.00", "abc", "12..5", "1,25", "$20"):
// such a text is never taken for another number.
std::optional<Exact> TypedAmount(QStringView text);

// The text of a typed amount with its thousands separators taken out
// ("1,250.00" gives "1250.00"); any other text comes back unchanged.
QString WithoutThousandsSeparators(const QString& text);

// Rounds v once, half away from zero, to `decimals` places. The text has
// exactly `decimals` digits after the point, no exponent and no sign when
// the rounded value is zero.
QString RoundedDecimalText(const Exact& v, int decimals);

// Amount text with the pattern "0.00".
QString FormatAmount(const Exact& v);

// General number text: rounded half away from zero to 15 significant digits,
// plain decimal, no trailing zeros (8 1/3 gives 8.33333333333333).
QString GeneralNumberText(const Exact& v);

// Hours in "h:mm" form; a text already in that form passes unchanged, a zero
// value gives the empty text and a text that is not a number comes back as it is.
QString FormatHours(QString text);

// Decimal hours of an hours text (plain numbers are read as hours too):
// h:mm is exactly h + mm/60.
Exact HoursToDecimal(const QString& text);

// Date recognition of the forms a US user types; `today` supplies the year
// of a date typed without one and the century of a two-digit year is fixed
// (00-29 as 20xx, 30-99 as 19xx). A text that is wholly a number ("12.5")
// is never a date.
std::optional<QDate> RecognizeDate(const QString& text, QDate today);

// "mm-dd-yyyy", the one date pattern of the program.
QString FormatDate(QDate date);

// Whether a text sorts after a single space by character codes: not empty,
// not a single space, not starting with a character below the space.
bool SortsAfterSpace(const QString& text);

// Tidy rules: each takes a box's text and gives the text it shows afterwards.
// The amount rules read the text as a typed amount; a text that is not one
// comes back as it was typed, for the user to mend.
QString HoursRule(const QString& text);
QString AmountRule(const QString& text);
QString GuardedAmountRule(const QString& text);
QString PlainAmountRule(const QString& text);
// Whether the low-amount warning "Amount seems low!" follows the plain amount
// rule on a wage-threshold box holding `text` (already tidied); never for a
// text that is not an amount.
bool AmountSeemsLow(const QString& text);
QString DateRule(const QString& text, QDate today);
