#pragma once
// The paystub printout: the current stub with its year-to-date totals, one
// document per copy. It is the employee's copy, so it shows only the last
// four digits of the Social Security number ("XXX-XX-6789").

#include "printing/TextPage.h"
#include "records/Module1.h"
#include "records/RateSettings.h"

#include <QString>
#include <QStringList>
#include <expected>

// Sums the year-to-date fields of stubs 1 to CurrentStub into the totals column
// (stub 0) and prints the page of stub CurrentStub once per copy, each copy a
// document of its own. `txtRange` and `hourlySelected` are the paystub entries'
// TxtRange and Option1 (Hourly); `copiesText` is the dialog's copies box.
// Gives the message to show when nothing could be printed or the page failed:
// "Number of copies is out of range." when the rounded count lies outside the
// 16-bit range, or the page's failure. A count below 1 prints nothing and is no
// failure.
std::expected<void, QString> PrintPaystub(Module1& state, const RateValues& rates,
                                          const QString& txtRange, bool hourlySelected,
                                          const QString& copiesText, TextPage& page);

// The same with the employer's address (EmployerAddressLines: the street,
// then city, state and ZIP) printed under the heading with the company name,
// as several states' wage-statement laws ask; without lines the page is as
// above.
std::expected<void, QString> PrintPaystub(Module1& state, const RateValues& rates,
                                          const QString& txtRange, bool hourlySelected,
                                          const QString& copiesText,
                                          const QStringList& employerAddress, TextPage& page);
