#pragma once
// The summary printout: one page of totals over all stubs of the record or
// over the stubs paid within a range of dates.

#include "printing/TextPage.h"
#include "records/Module1.h"
#include "records/RateSettings.h"

#include <QDate>
#include <QString>
#include <expected>

// Runs the wage-base split, sums the selected stubs into the totals column
// (stub 0) and into row 0 of WageSplit, and prints the page as one document.
// `selectAll` is the dialog's "Select All Stubs"; otherwise a stub is selected
// when its paycheck date lies from `startText` to `endText`, both ends
// included, the three read as dates (`today` supplies a missing year).
// Gives the message to show when nothing was printed: "That wasn't a valid
// date entry!" when a date box does not hold a date (the record state is then
// untouched, so the user can mend the date and print again), or the page's
// failure.
std::expected<void, QString> PrintSummary(Module1& state, const RateValues& rates, bool selectAll,
                                          const QString& startText, const QString& endText,
                                          QDate today, TextPage& page);
