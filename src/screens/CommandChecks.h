#pragma once
// The questions and refusals of the windows before a command takes the
// figures on screen or saves a record.

#include "calc/FigureChecks.h"
#include "records/Seams.h"
#include "screens/QuestionBoxes.h"

#include <QStringList>
#include <vector>

// True when `wrong` is empty; else one message naming each box that holds no
// figure ("Federal Tax holds 2O.00, which is not an amount."), and false: the
// command does not run until the boxes are mended.
bool FiguresMendedOrTold(MessageBoxes& messages, const QStringList& wrong);

// Before a save that would keep paycheck dates that are not dates: "Stub
// <n>'s paycheck date <text> is not a date, so the employer reports and wage
// statements will not count it. Save anyway?" (one sentence for each such
// stub, the question once), No the default. True to save: nothing to ask,
// or Yes.
bool SaveDespiteUndatedStubs(QuestionBoxes& messages, const std::vector<UndatedStub>& undated);
