#pragma once
// The Calculate command: gross salary, Social Security, Medicare, net check,
// leave balance and the deductions caption of the stub on screen.

#include "calc/PaystubEntries.h"
#include "records/DeductionKinds.h"
#include "records/Module1.h"
#include "records/RateSettings.h"
#include "records/Seams.h"
#include "records/WithholdingTables.h"

#include <QDate>

// What the federal tax of a stub with a W-4 is figured with: the tables of
// each year, and today for a paycheck date typed without its year.
struct FederalTaxSource {
    WithholdingTableStore& tables;
    QDate today;
};

// Shows "No social security rates loaded" through `messages` and returns false
// (nothing changed) when the Social Security percent reads 0; otherwise fills
// the entries, stores them into stub CurrentStub, counts the run in CalcCount
// and returns true.
//
// Social Security and Medicare are cumulative: the tax on the year-to-date
// gross less what the earlier stubs withheld, so the annual maximum and the
// Additional Medicare threshold take effect on the stub that crosses them.
// Every figure is written back as "0.00" text and read again by the steps
// after it, so each sum is built from amounts already rounded to cents.
//
// `deductions` names the other withholdings taken before tax: Social
// Security and Medicare are figured on the year to date of the gross less
// the cafeteria-plan and HSA deductions of the stubs, and the W-4's taxable
// wages are the gross less every one of them. With no label taken before
// tax every figure is the same as without them.
//
// A stub whose W-4 is figured (on file, not "typed") gets its federal tax
// from the W-4 after Social Security and Medicare, and the net check with
// it. A paycheck date that is not a date, or a year without tables, shows its
// message and changes nothing. With no W-4, a "typed" or a damaged one, the
// federal tax is the one typed.
bool CalculateStub(Module1& state, const RateValues& rates, const DeductionKinds& deductions,
                   PaystubEntries& entries, MessageBoxes& messages,
                   const FederalTaxSource& federal);

// The net check of the entries as they stand: salary less Medicare and Social
// Security, plus housing allowed, less the two taxes and the four other
// withholdings.
QString NetCheckOf(const PaystubEntries& entries);
