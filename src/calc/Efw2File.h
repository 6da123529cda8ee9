#pragma once
// The SSA's electronic wage file (EFW2) of the year's wage statements, laid
// out as SSA Publication 42-007 (EFW2, tax year 2026) gives its records: RA
// (the employer as its own submitter), RE (the employer), an RW per
// employee with its RO when box 12 TT is not zero, RT (the RW totals), RU
// (the RO totals, when there is an RO) and RF. Every record is 512
// characters and CR LF; upper case but for the e-mail fields; text
// left-justified and blank-filled, money in cents right-justified and
// zero-filled.

#include "calc/WageStatements.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <expected>

inline constexpr int kEfw2RecordLength = 512;

// The file's bytes, or every problem of the statements when one stands
// (nothing is laid out then).
std::expected<QByteArray, QStringList> Efw2FileBytes(const WageStatements& statements);

// Writes the file as `path` through the record layer's output writer (the
// rules of every output: no folder made, links, devices, the safe save).
// Nothing is written while a problem stands; the problems are given back,
// or the writer's one message.
std::expected<void, QStringList> WriteEfw2File(const WageStatements& statements,
                                               const QString& path);
