#pragma once
// What a command checks before it takes the figures of the screens: the
// amount boxes of the stub on screen and the rate values must hold amounts
// and rates as people type them (a text that is no number is never read as
// another number), and the paycheck dates that a save would keep must be
// dates for the employer reports to count their stubs.

#include "calc/PaystubEntries.h"
#include "records/Module1.h"
#include "records/RateSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Whether a field of the stub holds an amount (its box takes one as typed).
bool IsAmountField(int field);

// The name of an amount field's box in a message ("Federal Tax", "Other
// witholdings, row 1").
QString AmountBoxName(int field);

// One line for each amount box of the entries whose text is no amount:
// "Federal Tax holds 2O.00, which is not an amount.", in the order of the
// screen's boxes, top to bottom.
QStringList WrongAmounts(const PaystubEntries& entries);

// The same for the rate values of the main screen ("Employee Social Security
// % holds 6,2, which is not a percentage."); the employer's name is no figure.
QStringList WrongRates(const RateValues& rates);

// Why saved rate settings (the file at `path`) cannot be used: a rate that
// is no figure would be read as another number ("6,2" as 6), so each is
// named. Empty when every rate is a figure.
QString NoFigureInSavedRates(const RateValues& rates, const QString& path);

// What a figure box takes.
enum class FigureKind { Amount, Percentage };

// What a rate box of the main screen (named as the rate value it edits)
// takes; nothing for the employer's name.
std::optional<FigureKind> RateBoxFigure(QStringView box);

// Every amount entry that holds a typed amount with thousands separators
// gets them taken out, so that no separator reaches the stub table, where
// the summary and the reports read it.
void TakeOutThousandsSeparators(PaystubEntries& entries);

// A stub whose paycheck date is not empty (blanks alone count as empty) and
// is no date.
struct UndatedStub {
    int stub;
    QString paydate;
};

// The stubs 1 to `lastStub` of the record that hold a paycheck date that is
// not a date; with `onScreen`, the stub on screen counts with the date its
// entries hold, as a save of the screen would keep it.
std::vector<UndatedStub> UndatedStubs(const Module1& record, int lastStub, QDate today,
                                      const PaystubEntries* onScreen = nullptr);
