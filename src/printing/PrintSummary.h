#pragma once
// The summary printout: one page of totals over all stubs of the record or
// over the stubs paid within a range of dates. It reads the record and
// changes nothing of it: the wage-base split and the totals are the
// printout's own.

#include "printing/Printout.h"
#include "records/Module1.h"
#include "records/RateSettings.h"

#include <QDate>
#include <QString>
#include <expected>

// Which stubs the summary sums: all of them ("Select All Stubs"), or those
// whose paycheck date lies from `start` to `end`, both ends included, the
// three read as dates (a date without a year in the year of the day the job
// is made).
struct SummaryRange {
    bool all = false;
    QString start;
    QString end;
};

// The print job of the summary, one document, named by its range. The job
// reads the record and the rate values when it runs, so both must outlive
// it. Refuses, with the message to show: "That wasn't a valid date entry!"
// when a date of the range is not a date (so the user can mend it and print
// again), or a record of more stubs than a record holds.
std::expected<PrintJob, QString> SummaryPrintJob(const Module1& record, const RateValues& rates,
                                                 const SummaryRange& range, QDate today);
