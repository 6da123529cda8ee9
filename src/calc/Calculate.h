#pragma once
// The Calculate command: gross salary, Social Security, Medicare, net check,
// leave balance and the deductions caption of the stub on screen.

#include "calc/PaystubEntries.h"
#include "records/DeductionKinds.h"
#include "records/Module1.h"
#include "records/RateSettings.h"
#include "records/Seams.h"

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
// the cafeteria-plan and HSA deductions of the stubs. With no label taken
// before tax every figure is the same as without them.
bool CalculateStub(Module1& state, const RateValues& rates, const DeductionKinds& deductions,
                   PaystubEntries& entries, MessageBoxes& messages);

// The net check of the entries as they stand: salary less Medicare and Social
// Security, plus housing allowed, less the two taxes and the four other
// withholdings.
QString NetCheckOf(const PaystubEntries& entries);
