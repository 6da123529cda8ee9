/*
 * Runs the employer report from the command line, from raw arguments to a CSV file, a PDF or
 * paper. AsksForEmployerReport looks at argv before an application exists; RunEmployerReport then
 * starts Qt, parses the options and hands them to run, which checks the dates, gathers records,
 * rates and deductions and builds the report. writeReport delivers it last. The first error
 * returns through Fail, so no report is written or printed until the input has been accepted.
 */
#include "app/EmployerReportCommand.h"

#include "app/Console.h"
#include "app/PlatformStart.h"
#include "calc/EmployerReport.h"
#include "calc/EmployerReportCsv.h"
#include "printing/PrintEmployerReport.h"
#include "printing/Printout.h"
#include "records/FileIO.h"
#include "records/OutputFile.h"
#include "records/TextForms.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstring>

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

// Only pdf and csv have a value name, which makes the parser expect a value after them. The other
// two are plain flags, so FROM and TO arrive as positional arguments and not as the value of
// --employer-report.
struct Options {
    QCommandLineOption report{QStringLiteral("employer-report"),
                              QStringLiteral("The employer report over the paycheck dates FROM to "
                                             "TO across the records named (a folder stands for "
                                             "its .pch files).")};
    QCommandLineOption pdf{QStringLiteral("pdf"),
                           QStringLiteral("Write the report to <OUT.pdf> instead of the default "
                                          "printer."),
                           QStringLiteral("OUT.pdf")};
    QCommandLineOption csv{QStringLiteral("csv"),
                           QStringLiteral("Write the report as CSV to <OUT.csv>."),
                           QStringLiteral("OUT.csv")};
    QCommandLineOption scheduleB{
        QStringLiteral("schedule-b"),
        QStringLiteral("Add Schedule B (Form 941), the daily tax liabilities of a semiweekly "
                       "schedule depositor, on a page and in CSV rows of its own; FROM and TO "
                       "are then the first and last days of one calendar quarter.")};
};

} // namespace

// The records about to be read are checked first, by asking about the file on disk and not by
// comparing text, as two spellings can name one file. An output that is none of them still has to
// pass RecordNameRefusal.
std::optional<QString> OutputReplacesARecord(const QString& out, const QStringList& records,
                                             const QString& what) {
    for (const QString& record : records)
        if (IsSameFileOnDisk(out, record))
            return QStringLiteral("%1 is one of the records; name another file for the %2.")
                .arg(DisplayName(out), what);
    return RecordNameRefusal(out, QStringLiteral("the ") + what);
}

namespace {

int writeReport(const QCommandLineParser& parser, const Options& o, const EmployerReport& report,
                const QStringList& records, Printer& printer) {
    // Only notes that begin with these words are repeated on standard error here. The prefix has
    // to match the text the notes are built with, or a record left out would go unmentioned.
    for (const QString& note : report.notes)
        if (note.startsWith(u"Not counted: "))
            Say(note);
    // run has ruled out both options together, so at most one of them names a file. With neither
    // there is no name to check, and the report goes to the default target.
    const QString out = parser.isSet(o.csv) ? parser.value(o.csv) : parser.value(o.pdf);
    if (!out.isEmpty())
        if (const auto refused = OutputReplacesARecord(out, records))
            return Fail(kFailed, *refused);
    if (parser.isSet(o.csv)) {
        if (const auto saved = WriteOutputFile(out, EmployerReportCsv(report)); !saved)
            return Fail(kFailed, saved.error());
        return 0;
    }
    const PrintJob job = EmployerReportPrintJob(report);
    const PrintTarget target =
        parser.isSet(o.pdf) ? PdfPrintTarget(out) : printer.defaultTarget(job.owner, job.title);
    const auto printed = printer.run(target, job.jobName(), job.printout);
    if (!printed)
        return Fail(kFailed, printed.error());
    if (!printed->isEmpty())
        Say(*printed); // no printer: where the PDF went
    return 0;
}

// The arguments are checked first, then the records are looked for, and the figures are built
// last. Wrong use of the options gives status 2; a date, record or setting that cannot be used
// gives 1.
int run(const QCommandLineParser& parser, const Options& o, Printer& printer) {
    if (parser.isSet(o.pdf) && parser.isSet(o.csv))
        return Fail(kUsageError, QStringLiteral("--pdf and --csv cannot be used together."));
    const QStringList args = parser.positionalArguments();
    if (args.size() < 3)
        return Fail(kUsageError, QStringLiteral("--employer-report takes two dates and the "
                                                "records: --employer-report FROM TO FILE.pch... "
                                                "[--pdf OUT.pdf | --csv OUT.csv] [--schedule-b]. "
                                                "Try --help."));
    const QDate today = QDate::currentDate();
    const auto from = RecognizeDate(args[0], today);
    const auto to = RecognizeDate(args[1], today);
    if (!from || !to)
        return Fail(kFailed, QStringLiteral("%1 is not a date.").arg(from ? args[1] : args[0]));
    if (*from > *to)
        return Fail(kFailed, QStringLiteral("The first date, %1, comes after the last, %2.")
                                 .arg(FormatDate(*from), FormatDate(*to)));
    // The two-argument arg fills %1 and %2 in one pass and leaves %3, which the second arg then
    // replaces in both places. For a range starting in 2026 the example reads 07-01-2026
    // 09-30-2026.
    if (parser.isSet(o.scheduleB) && !CalendarQuarterOf(*from, *to))
        return Fail(kFailed, QStringLiteral("Schedule B (Form 941) is made for one calendar "
                                            "quarter, and %1 to %2 is not one: give its first "
                                            "and last days, such as 07-01-%3 09-30-%3.")
                                 .arg(FormatDate(*from), FormatDate(*to))
                                 .arg(from->year()));
    QStringList unreadable;
    // mid(2) drops FROM and TO, leaving the files and folders. An unreadable folder is said here
    // and noted in the report but does not end the run; having no record at all does.
    const QStringList records = RecordFilesFor(args.mid(2), &unreadable);
    for (const QString& folder : unreadable)
        Say(folder);
    if (records.isEmpty())
        return Fail(kFailed, QStringLiteral("No pay-year records were found in %1.")
                                 .arg(args.mid(2).join(QStringLiteral(", "))));
    const auto rates = SavedRatesForReport();
    if (!rates)
        return Fail(kFailed, rates.error());
    // Which withholdings are taken before tax; what the employer file says
    // of them that cannot be used is a note and a line of its own.
    const ReportDeductions deductions = DeductionsForReport();
    for (const QString& note : deductions.notes)
        Say(note);
    EmployerReport report = BuildEmployerReport(records, *from, *to, *rates, deductions, today);
    report.notes = unreadable + report.notes;
    if (parser.isSet(o.scheduleB))
        AskForScheduleB(report);
    return writeReport(parser, o, report, records, printer);
}

} // namespace

// An exact comparison is enough because the option takes no value, so there is no form with an
// equals sign to catch. The program name in argv[0] is skipped.
bool AsksForEmployerReport(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--employer-report") == 0)
            return true;
    return false;
}

// The platform variable has to be set before QGuiApplication is constructed, since Qt picks its
// platform plugin then. A value already in the environment is kept.
int RunEmployerReport(int argc, char** argv, Printer& printer) {
    // Printing needs fonts but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(KeepQtNotesQuiet);
    // The optional lets the application be constructed inside the guard's block and still live
    // until the function returns; the guard covers the start alone.
    std::optional<QGuiApplication> app;
    {
        const PlatformStartGuard guard(QStringLiteral("Could not start printing"));
        app.emplace(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("brenvik"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.8"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Brenvik's employer report: per employee and in total the wages and "
                       "withholdings of the stubs paid from FROM to TO, the Form 941 worksheet "
                       "(for a calendar quarter with its lines 1 and 16, and Schedule B when "
                       "asked for) and, for a whole calendar year, the W-2 figures."));
    const QCommandLineOption help = parser.addHelpOption();
    Options o;
    parser.addOptions({o.report, o.pdf, o.csv, o.scheduleB});
    parser.addPositionalArgument(QStringLiteral("FROM"),
                                 QStringLiteral("The first paycheck date counted."));
    parser.addPositionalArgument(QStringLiteral("TO"),
                                 QStringLiteral("The last paycheck date counted."));
    parser.addPositionalArgument(QStringLiteral("FILE.pch"),
                                 QStringLiteral("The records, or folders of records."),
                                 QStringLiteral("FILE.pch..."));
    // parse hands errors back, where process would print them and exit by itself, so a failure
    // keeps to one line and to the statuses above.
    if (!parser.parse(QCoreApplication::arguments()))
        return Fail(kUsageError, parser.errorText() + QStringLiteral(" Try --help."));
    if (parser.isSet(help)) {
        if (const auto written = WriteStandardOutput(parser.helpText().toUtf8()); !written)
            return Fail(kFailed, written.error());
        return 0;
    }
    return run(parser, o, printer);
}
