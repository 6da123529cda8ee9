#pragma once
// Naming a record's file: the file dialog and the checks on the name it
// gives (or on a name given without it, on the command line). A rejected
// name has had its message shown when these return nothing.

#include "records/Module1.h"
#include "screens/ScreenContext.h"

#include <QDate>
#include <QString>
#include <optional>

// Standard: a name without an extension gets ".pch"; one with "*" or another
// extension is refused with "invalid file name". NewYear: ".pch" is added to
// any name without it; one with "*" is refused with "Invalid file name!".
enum class NameChecks { Standard, NewYear };

// What a record-name dialog shows and how its answer is checked.
struct RecordNameDialog {
    QString title;
    FileDialogMode mode = FileDialogMode::Open;
    NameChecks checks = NameChecks::Standard;
    // The file name the dialog starts with ("Pat Doe 2026.pch"); none when
    // empty.
    QString proposal = {};
};

// Shows the file dialog and checks the name it returns. A dialog that names
// a file to be written (Save) asks "<file> already exists. Replace it?"
// before it takes an existing file, and refuses one that is open in another
// Brenvik; No, or that refusal, shows the dialog again with the name kept.
// `ownFile` is the file of the record on screen, whose lock is this
// Brenvik's own (and whose other writers its save asks about). Returns the
// accepted name, or nothing after the rejection message has been shown.
std::optional<QString> ChooseRecordPath(FileDialog& dialog, QuestionBoxes& messages,
                                        const RecordNameDialog& request,
                                        const QString& ownFile = QString());

// The checks ChooseRecordPath makes on the name the dialog gave: the name as
// it is to be used, or nothing after the rejection message has been shown.
std::optional<QString> CheckRecordName(QString name, QuestionBoxes& messages, NameChecks checks);

// ChooseRecordPath with the dialog and messages of the context; the record
// on screen is the context's.
std::optional<QString> ChooseRecordName(ScreenContext& context, const RecordNameDialog& request);

// The name a new record's file starts from, so that the year is never
// forgotten: "<employee name> <year>.pch", the name as typed with the
// characters a file name cannot hold (here, or on the disks records are
// carried to other systems on) left out; empty when no name is left.
QString ProposedRecordName(const QString& employeeName, int year);

// The name Begin New Year starts from: the employee's, with the year after
// the last stub's paycheck date (the year of `today` when that is no date).
QString ProposedNewYearName(const Module1& record, QDate today);
