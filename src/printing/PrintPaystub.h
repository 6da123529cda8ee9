#pragma once
// The paystub printout: a stub with its year-to-date totals, one document per
// copy. It is the employee's copy, so it shows only the last four digits of
// the Social Security number ("XXX-XX-6789"). It reads the record and
// changes nothing of it: the year-to-date column is the printout's own.

#include "printing/Printout.h"
#include "records/Module1.h"
#include "records/RateSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <expected>

// What the paystub takes from the paystub screen rather than from the stored
// stub: the work days covered (TxtRange) and whether Hourly (Option1) is
// chosen, as the screen shows them now.
struct PaystubShown {
    QString range;
    bool hourly = false;
};

// The same two as stub `stub` holds them, for a stub printed without its
// screen.
PaystubShown StoredPaystubShown(const Module1& record, int stub);

// The print job of stub `stub` of the record, in as many copies as
// `copiesText` rounds to (each copy a document of its own; a count below 1
// prints nothing and is no failure), named by its paycheck date (`today`'s
// when it has none). The job reads the record and the rate values when it
// runs, so both must outlive it. Refuses, with the message to show, when
// there is no such stub ("There is no stub <n> to print.") or the rounded
// count lies outside the 16-bit range ("Number of copies is out of range.").
// `employerAddress` (EmployerAddressLines: the street, then city, state and
// ZIP) is printed under the heading with the company name, as several
// states' wage-statement laws ask; without lines the page has no address.
std::expected<PrintJob, QString> PaystubPrintJob(const Module1& record, const RateValues& rates,
                                                 int stub, const PaystubShown& shown,
                                                 const QString& copiesText, QDate today,
                                                 const QStringList& employerAddress = {});
