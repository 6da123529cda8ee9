/*
 * Reads a year's federal withholding tables from a plain text file and keeps them for later
 * look-ups. WithholdingTableStore::forYear goes through its folders in order and hands the first
 * file it finds to ParseWithholdingTables, which runs a TableReader over the decoded text. The
 * reader takes one line at a time, with the open schedule as its state between lines, and checks
 * at the end that nothing is missing. A fault travels back as a message in the std::expected, and
 * tables that fail a check are not handed out.
 */
#include "records/WithholdingTables.h"

#include "records/FileIO.h"
#include "records/RateSettings.h"
#include "records/TextForms.h"
#include "records/W4Form.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The order must match ScheduleStatus, because a name's place here is the index into
// WithholdingTables::schedules.
const QString kStatusNames[] = {QStringLiteral("married-jointly"), QStringLiteral("single"),
                                QStringLiteral("head-of-household")};
// Standard is 0 and step2 is 1, the same indexes that WithholdingTables::schedule() uses.
const QString kKindNames[] = {QStringLiteral("standard"), QStringLiteral("step2")};

// A dollar amount, with or without thousands commas ("19,300", "206583.50").
std::optional<Exact> amountOf(const QString& word) {
    return ReadPlainAmount(word);
}

// A percent from 0 to 100, with or without its sign ("12%", "12").
std::optional<Exact> percentOf(QString word) {
    if (word.endsWith(u'%'))
        word.chop(1);
    // No check for a negative percent is needed, since a sign already fails as an amount. One
    // percent sign was dropped above, so "12%%" still holds one here and is refused.
    const std::optional<Exact> p = amountOf(word);
    if (!p || *p > Exact::ratio(100))
        return std::nullopt;
    return p;
}

int indexOf(const QString* names, int count, const QString& word) {
    for (int i = 0; i < count; ++i)
        if (names[i] == word)
            return i;
    return -1;
}

// Reads a file line by line into the tables; the first fault ends it.
class TableReader {
public:
    TableReader(const QString& file, int year) : file_(file) { tables_.year = year; }

    // A reader serves one file: the tables, the open schedule and the figures seen are not reset
    // between calls.
    std::expected<WithholdingTables, QString> read(const QString& text) {
        const QStringList lines = text.split(u'\n');
        for (lineNo_ = 1; lineNo_ <= lines.size(); ++lineNo_) {
            QString line = lines[lineNo_ - 1];
            // The rest of a line from # on is a note. A line that holds nothing else gives no
            // words and is passed over, but still counts in the line number.
            if (const qsizetype note = line.indexOf(u'#'); note >= 0)
                line.truncate(note);
            const QStringList words =
                line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (!words.isEmpty() && !take(words))
                return std::unexpected(fault_);
        }
        // The loop ends one past the last line. Stepping back makes a fault found at the end name
        // the last line: after 40 lines the count is 41, and 40 is reported.
        --lineNo_;
        // The last schedule has no following line to close it, so it is closed here, before the
        // check for missing parts.
        if (!finishSchedule() || !complete())
            return std::unexpected(fault_);
        tables_.file = file_;
        return tables_;
    }

private:
    // Returns false so that a check can record its message and stop the reading in one return
    // statement. The line named is the current lineNo_.
    bool fail(const QString& what) {
        fault_ = QStringLiteral("The withholding tables in %1 are damaged: line %2: %3.")
                     .arg(DisplayName(file_))
                     .arg(lineNo_)
                     .arg(what);
        return false;
    }

    // The keywords are tried before rows, so they are recognised inside an open schedule too. Any
    // other first word there counts as the start of a row, and a misspelt keyword is then reported
    // as a faulty row.
    bool take(const QStringList& w) {
        const QString& key = w[0];
        if (key == u"year")
            return takeYear(w);
        if (key == u"line-1g" || key == u"allowance")
            return takeFigure(w);
        if (key == u"schedule")
            return startSchedule(w);
        if (current_)
            return takeRow(w);
        return fail(QStringLiteral("\"%1\" is no word of a table file").arg(key));
    }

    bool takeYear(const QStringList& w) {
        bool whole = false;
        const int year = w.size() == 2 ? w[1].toInt(&whole) : 0;
        if (!whole)
            return fail(QStringLiteral("the year must be one whole number"));
        // The expected year comes from the caller, so a file saved under another year's name is
        // refused instead of being used for the wrong year.
        if (year != tables_.year)
            return fail(QStringLiteral("the file holds the tables of %1, not of %2")
                            .arg(year)
                            .arg(tables_.year));
        sawYear_ = true;
        return true;
    }

    bool takeFigure(const QStringList& w) {
        const bool is1g = w[0] == u"line-1g";
        // The figure is the last word: third in "line-1g other 500", second in "allowance 500".
        const qsizetype figureAt = is1g ? 2 : 1;
        if (w.size() != figureAt + 1)
            return fail(is1g ? QStringLiteral("line-1g takes married-jointly or other and "
                                              "one amount")
                             : QStringLiteral("allowance takes one amount"));
        const std::optional<Exact> amount = amountOf(w[figureAt]);
        if (!amount)
            return fail(QStringLiteral("\"%1\" is not an amount").arg(w[figureAt]));
        // A figure line also ends the schedule above it, which must have its top row by then.
        if (!finishSchedule())
            return false;
        std::optional<Exact>* slot = &allowance_;
        if (is1g) {
            if (w[1] == u"married-jointly")
                slot = &line1gJoint_;
            else if (w[1] == u"other")
                slot = &line1gOther_;
            else
                return fail(QStringLiteral("line-1g takes married-jointly or other"));
        }
        // The test is whether a value was given, not whether it is zero, so a second line is
        // refused even after an amount of 0.
        if (slot->has_value())
            return fail(QStringLiteral("%1 is given twice").arg(w.mid(0, figureAt).join(u' ')));
        *slot = *amount;
        return true;
    }

    bool startSchedule(const QStringList& w) {
        // This has to come before current_ moves on, or a schedule without a top row would go
        // unnoticed.
        if (!finishSchedule())
            return false;
        // The word count is tested first because w[1] and w[2] may not exist.
        const int kind = w.size() == 3 ? indexOf(kKindNames, 2, w[1]) : -1;
        const int status = w.size() == 3 ? indexOf(kStatusNames, 3, w[2]) : -1;
        if (kind < 0 || status < 0)
            return fail(QStringLiteral("a schedule is standard or step2, then married-jointly, "
                                       "single or head-of-household"));
        current_ = &tables_.schedules[kind][status];
        // Rows already here mean an earlier heading of the same name, since finishSchedule lets no
        // schedule end empty.
        if (!current_->empty())
            return fail(QStringLiteral("the schedule %1 is given twice").arg(w.mid(1).join(u' ')));
        scheduleLine_ = lineNo_;
        return true;
    }

    bool takeRow(const QStringList& w) {
        if (w.size() != 4)
            return fail(QStringLiteral("a row holds four figures: at least, but less than, the "
                                       "tentative amount and the percent"));
        // Besides refusing rows after the top one, this makes sure that the previous row has an
        // upper end, which the start check below reads without asking again.
        if (!current_->empty() && !current_->back().lessThan)
            return fail(QStringLiteral("a row follows the top row, whose \"but less than\" is -"));
        TaxBracket row;
        const std::optional<Exact> a = amountOf(w[0]);
        // Both a "-" and an unreadable amount leave `b` empty; the check on w[1] further down
        // tells them apart.
        const std::optional<Exact> b = w[1] == u"-" ? std::optional<Exact>() : amountOf(w[1]);
        const std::optional<Exact> c = amountOf(w[2]);
        const std::optional<Exact> d = percentOf(w[3]);
        const auto notAmount = [this](const QString& word) {
            return fail(QStringLiteral("\"%1\" is not an amount").arg(word));
        };
        if (!a)
            return notAmount(w[0]);
        if (w[1] != u"-" && !b)
            return notAmount(w[1]);
        if (!c)
            return notAmount(w[2]);
        if (!d)
            return fail(QStringLiteral("\"%1\" is not a percent from 0 to 100").arg(w[3]));
        row.atLeast = *a;
        row.lessThan = b;
        row.tentative = *c;
        row.percent = *d;
        // Rows must join without gap or overlap, beginning at 0. After a row from 0 to 100 the
        // next must start at 100; 90 or 110 is refused.
        const Exact expectedStart = current_->empty() ? Exact() : *current_->back().lessThan;
        if (row.atLeast != expectedStart)
            return fail(QStringLiteral("the row starts at %1, where it must start at %2")
                            .arg(w[0], FormatAmount(expectedStart)));
        // An end equal to the start is refused too, as such a row would cover no amount.
        if (row.lessThan && *row.lessThan <= row.atLeast)
            return fail(QStringLiteral("the row ends at %1, not above where it starts").arg(w[1]));
        current_->push_back(row);
        return true;
    }

    // The schedule being read is over; it must end in a top row.
    bool finishSchedule() {
        if (!current_)
            return true;
        const bool open = current_->empty() || current_->back().lessThan.has_value();
        current_ = nullptr;
        if (open) {
            lineNo_ = scheduleLine_;
            return fail(QStringLiteral("the schedule has no top row (\"but less than\" -)"));
        }
        return true;
    }

    bool complete() {
        if (!sawYear_)
            return fail(QStringLiteral("the file does not say its year"));
        for (int kind = 0; kind < 2; ++kind)
            for (int status = 0; status < 3; ++status)
                if (tables_.schedules[kind][status].empty())
                    return fail(QStringLiteral("the schedule %1 %2 is missing")
                                    .arg(kKindNames[kind], kStatusNames[status]));
        if (!line1gJoint_ || !line1gOther_)
            return fail(QStringLiteral("the line-1g amounts for married-jointly and other are "
                                       "missing"));
        if (!allowance_)
            return fail(QStringLiteral("the allowance amount is missing"));
        // Copied out of the optionals only now that each is known to hold a value.
        tables_.line1gMarriedJointly = *line1gJoint_;
        tables_.line1gOther = *line1gOther_;
        tables_.allowance = *allowance_;
        return true;
    }

    QString file_;
    WithholdingTables tables_;
    qsizetype lineNo_ = 0;
    qsizetype scheduleLine_ = 0;
    // Null while no schedule is open; otherwise points into tables_, whose arrays do not move
    // while rows are added.
    std::vector<TaxBracket>* current_ = nullptr;
    bool sawYear_ = false;
    std::optional<Exact> line1gJoint_, line1gOther_, allowance_;
    QString fault_;
};

} // namespace

QString WithholdingTablesFileName(int year) {
    return QStringLiteral("federal-withholding-%1.txt").arg(year);
}

std::expected<WithholdingTables, QString> ParseWithholdingTables(const QByteArray& text,
                                                                 const QString& file, int year) {
    QString decoded = DecodeWindows1252(text);
    // With the carriage returns gone, CRLF files split into the same lines as LF files.
    decoded.remove(u'\r');
    return TableReader(file, year).read(decoded);
}

QString UserWithholdingFolder() {
    return QFileInfo(RateSettingsPath()).absoluteDir().filePath(QStringLiteral("withholding"));
}

QStringList DefaultWithholdingFolders() {
    // Qt knows this folder only once the application object exists, so this must not be called
    // earlier.
    const QDir program(QCoreApplication::applicationDirPath());
    // The order is the order of search. If the last folder is an absolute path, filePath returns
    // it as it is; a relative one is taken from the program's folder.
    return {UserWithholdingFolder(), program.filePath(QStringLiteral("withholding")),
            QDir::cleanPath(program.filePath(QStringLiteral(BRENVIK_SHIPPED_TABLES_FOLDER)))};
}

QString NoTablesMessage(int year) {
    return QStringLiteral("Brenvik has no federal withholding tables for %1; type the federal "
                          "tax, or add that year's tables.")
        .arg(year);
}

std::expected<std::shared_ptr<const WithholdingTables>, QString>
WithholdingTableStore::forYear(int year) {
    if (const auto known = read_.find(year); known != read_.end())
        return known->second;
    if (!folders_)
        folders_ = DefaultWithholdingFolders();
    for (const QString& folder : *folders_) {
        const QString path = QDir(folder).filePath(WithholdingTablesFileName(year));
        if (!QFileInfo::exists(path))
            continue;
        const auto contents = ReadBoundedFile(path, FileKind::WithholdingTables);
        // The first file found decides. If the user's own file cannot be read or is damaged, its
        // error is returned, and the shipped tables are not used in its place.
        if (!contents)
            return std::unexpected(contents.error());
        auto tables = ParseWithholdingTables(contents->bytes, path, year);
        if (!tables)
            return std::unexpected(tables.error());
        // Shared ownership lets a caller hold the tables even after the store is gone.
        auto kept = std::make_shared<const WithholdingTables>(std::move(*tables));
        read_.emplace(year, kept);
        return kept;
    }
    return std::unexpected(NoTablesMessage(year));
}
