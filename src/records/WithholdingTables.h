#pragma once
// The federal income tax withholding tables of one tax year: the six annual
// schedules of IRS Publication 15-T's percentage method for automated payroll
// systems, the line 1g amounts and the allowance of Worksheet 1A. Each year's
// tables are a plain text file, federal-withholding-YEAR.txt: 2026's ships
// with the program, and a user adds another year's in the folder
// "withholding" beside the rate settings. A file is checked whole when it is
// read; a damaged one is refused with its line.

#include "records/Exact.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// One row of a schedule: at least A, but less than B (none on the top row),
// the tentative amount C, plus D percent of the amount over A.
struct TaxBracket {
    Exact atLeast;
    std::optional<Exact> lessThan;
    Exact tentative;
    Exact percent;
};

// The filing status of a schedule: married filing jointly; single or married
// filing separately; head of household.
enum class ScheduleStatus { MarriedJointly, Single, HeadOfHousehold };

struct WithholdingTables {
    int year = 0;
    QString file; // where the tables were read from
    // [step2 ? 1 : 0][status]
    std::array<std::array<std::vector<TaxBracket>, 3>, 2> schedules;
    Exact line1gMarriedJointly;
    Exact line1gOther;
    Exact allowance;

    const std::vector<TaxBracket>& schedule(bool step2, ScheduleStatus status) const {
        return schedules[step2 ? 1 : 0][static_cast<std::size_t>(status)];
    }
};

// "federal-withholding-2026.txt".
QString WithholdingTablesFileName(int year);

// Reads the text of a table file for `year`; `file` names it in the messages
// ("<file>, line 12: ...").
std::expected<WithholdingTables, QString> ParseWithholdingTables(const QByteArray& text,
                                                                 const QString& file, int year);

// The folder of the user's own table files: "withholding" beside the rate
// settings.
QString UserWithholdingFolder();
// Where the program looks, in order: the user's folder, then the tables
// shipped with the program (beside it in a build, the installed data folder
// in a package).
QStringList DefaultWithholdingFolders();

// "Brenvik has no federal withholding tables for <year>; type the federal
// tax, or add that year's tables."
QString NoTablesMessage(int year);

// The tables of each year, each file read once and kept for the run. A year
// whose file is missing or damaged is looked up again the next time, so a
// file the user adds or mends is taken without restarting.
class WithholdingTableStore {
public:
    // Without folders, DefaultWithholdingFolders() at the first look-up.
    WithholdingTableStore() = default;
    explicit WithholdingTableStore(QStringList folders) : folders_(std::move(folders)) {}

    std::expected<std::shared_ptr<const WithholdingTables>, QString> forYear(int year);

private:
    std::optional<QStringList> folders_;
    std::map<int, std::shared_ptr<const WithholdingTables>> read_;
};
