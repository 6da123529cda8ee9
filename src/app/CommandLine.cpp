#include "app/CommandLine.h"

#include "app/Console.h"
#include "app/EmployerReportCommand.h"
#include "app/FederalWithholdingCommand.h"
#include "app/PlatformStart.h"
#include "app/W2Command.h"
#include "calc/FigureChecks.h"
#include "calc/RecordSteps.h"
#include "printing/PrintPaystub.h"
#include "printing/PrintSummary.h"
#include "printing/Printout.h"
#include "records/CsvExport.h"
#include "records/EmployerFile.h"
#include "records/FileIO.h"
#include "records/Module1.h"
#include "records/OutputFile.h"
#include "records/RateSettings.h"
#include "records/RecordFile.h"
#include "records/TextForms.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QtGlobal>
#include <expected>

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

// The saved rate settings, as the main screen loads them: a file that cannot
// be read is said in one line and the printout goes on without its values; a
// rate that is no figure refuses the printout, which would show it read as
// another number.
std::expected<RateValues, QString> loadSavedRates() {
    RateValues rates;
    if (const QString problem = LoadRateSettings(rates); !problem.isEmpty())
        Say(problem);
    if (const QString wrong = NoFigureInSavedRates(rates, RateSettingsPath()); !wrong.isEmpty())
        return std::unexpected(wrong);
    return rates;
}

struct Options {
    QCommandLineOption printStub{QStringLiteral("print-stub"),
                                 QStringLiteral("Print stub <N> of the record, one copy, as the "
                                                "print-stub dialog does."),
                                 QStringLiteral("N")};
    QCommandLineOption printSummary{
        QStringLiteral("print-summary"),
        QStringLiteral("Print the summary of the record over all stubs, or over the paycheck "
                       "dates FROM to TO.")};
    QCommandLineOption exportCsv{
        QStringLiteral("export-csv"),
        QStringLiteral("Write the record's stubs as CSV to OUT.csv, or to standard output.")};
    QCommandLineOption pdf{QStringLiteral("pdf"),
                           QStringLiteral("Write the page to <OUT.pdf> instead of the default "
                                          "printer."),
                           QStringLiteral("OUT.pdf")};
};

// Qt's own options, which QGuiApplication and QApplication take out of the
// arguments themselves: known here, so that they are neither unknown options
// nor the name of a record.
void addQtOptions(QCommandLineParser& parser) {
    static const char* const withValue[] = {"platform",
                                            "platformpluginpath",
                                            "platformtheme",
                                            "plugin",
                                            "qwindowgeometry",
                                            "qwindowicon",
                                            "qwindowtitle",
                                            "session",
                                            "display",
                                            "geometry",
                                            "title",
                                            "icon",
                                            "name",
                                            "visual",
                                            "style",
                                            "stylesheet"};
    static const char* const flags[] = {"reverse", "testability", "widgetcount", "nograb",
                                        "dograb"};
    for (const char* name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

void setUp(QCommandLineParser& parser, Options& o) {
    parser.setApplicationDescription(
        QStringLiteral("Brenvik, payroll for a small employer. Without options it opens its "
                       "windows; with --print-stub or --print-summary it prints a record's "
                       "paystub or summary on the default printer and closes; "
                       "--employer-report FROM TO FILE.pch... prints the employer report "
                       "across records (--employer-report --help tells more); --w2 YEAR "
                       "FILE.pch... --efw2 OUT.txt writes the SSA's wage file of the year "
                       "and --pdf OUT.pdf its W-2 copies (--w2 --help tells more); "
                       "--federal-withholding WAGES ... prints the federal withholding "
                       "worksheet of a W-4 (--federal-withholding 0 --help tells more)."));
    // Qt's options are single-dash words (-style, -platform).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({o.printStub, o.printSummary, o.exportCsv, o.pdf});
    addQtOptions(parser);
    parser.addPositionalArgument(QStringLiteral("FILE.pch"),
                                 QStringLiteral("The pay-year record."));
    parser.addPositionalArgument(QStringLiteral("FROM TO"),
                                 QStringLiteral("With --print-summary: the first and last "
                                                "paycheck date to sum."),
                                 QStringLiteral("[FROM TO]"));
}

// The arguments as QCoreApplication::arguments() will give them.
QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

bool asksForHelp(const QCommandLineParser& parser) {
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"));
}

bool asksForHelpOrVersion(const QCommandLineParser& parser) {
    return asksForHelp(parser) || parser.isSet(QStringLiteral("version"));
}

// What is wrong with the arguments as a whole, before anything is read.
std::optional<QString> usageError(const QCommandLineParser& parser, const Options& o, bool parsed) {
    if (!parsed)
        return parser.errorText() + QStringLiteral(" Try --help.");
    if (asksForHelpOrVersion(parser))
        return std::nullopt;
    const bool stub = parser.isSet(o.printStub);
    const bool summary = parser.isSet(o.printSummary);
    const bool csv = parser.isSet(o.exportCsv);
    const qsizetype files = parser.positionalArguments().size();
    if (stub && summary)
        return QStringLiteral("--print-stub and --print-summary cannot be used together.");
    if (csv && (stub || summary))
        return QStringLiteral("--export-csv cannot be used with --print-stub or "
                              "--print-summary.");
    if (csv && parser.isSet(o.pdf))
        return QStringLiteral("--pdf does not go with --export-csv.");
    if (csv && files != 1 && files != 2)
        return QStringLiteral("--export-csv takes a record file and optionally the CSV file: "
                              "--export-csv FILE.pch [OUT.csv]. Try --help.");
    if (stub && files != 1)
        return QStringLiteral("--print-stub takes one record file: --print-stub N FILE.pch. "
                              "Try --help.");
    if (summary && files != 1 && files != 3)
        return QStringLiteral("--print-summary takes a record file and optionally two dates: "
                              "--print-summary FILE.pch [FROM TO]. Try --help.");
    if (!stub && !summary && !csv && parser.isSet(o.pdf))
        return QStringLiteral("--pdf needs --print-stub or --print-summary.");
    // The windows open one record at most.
    if (!stub && !summary && !csv && files > 1)
        return QStringLiteral("Unexpected argument '%1'. Try --help.")
            .arg(parser.positionalArguments().at(1));
    return std::nullopt;
}

// Reads the record named on the command line as Load Record does; a warning
// of the reader goes to standard error and the run goes on.
std::optional<int> loadRecord(Module1& state, const QString& file) {
    state.RecordPath = QFileInfo(file).absoluteFilePath();
    const auto loaded = LoadRecordFile(state);
    if (!loaded)
        return Fail(kFailed, loaded.error());
    if (!loaded->isEmpty())
        Say(*loaded);
    return std::nullopt;
}

// The command line only ever reads the record; an output written over it,
// over any other pay-year record or over a record's backup, would erase one.
// `kind` is "PDF" or "CSV".
std::optional<int> refuseOutput(const QString& record, const QString& output, const QString& kind) {
    if (const auto refused = OutputOverRecord(record, output, kind))
        return Fail(kFailed, *refused);
    return std::nullopt;
}

std::optional<int> refusePdf(const QCommandLineParser& parser, const Options& o,
                             const QString& record) {
    if (!parser.isSet(o.pdf))
        return std::nullopt;
    return refuseOutput(record, parser.value(o.pdf), QStringLiteral("PDF"));
}

int finishPrinting(const std::expected<QString, QString>& printed) {
    if (!printed)
        return Fail(kFailed, printed.error());
    // The page went to a PDF because no printer is set up: say where it is.
    if (!printed->isEmpty())
        Say(*printed);
    return 0;
}

// The job on the PDF named with --pdf, or on the default printer (the PDF in
// the documents folder named after the job when there is none), as the print
// dialogs print it.
int printJob(const QCommandLineParser& parser, const Options& o, Printer& printer,
             const std::expected<PrintJob, QString>& job) {
    if (!job)
        return Fail(kFailed, job.error());
    const PrintTarget target = parser.isSet(o.pdf) ? PdfPrintTarget(parser.value(o.pdf))
                                                   : printer.defaultTarget(job->owner, job->title);
    return finishPrinting(printer.run(target, job->jobName(), job->printout));
}

int printStub(const QCommandLineParser& parser, const Options& o, Printer& printer) {
    const QString file = parser.positionalArguments().at(0);
    if (auto refused = refusePdf(parser, o, file))
        return *refused;
    bool whole = false;
    const int n = parser.value(o.printStub).trimmed().toInt(&whole);
    if (!whole)
        return Fail(kFailed, QStringLiteral("The stub number %1 is not a whole number.")
                                 .arg(parser.value(o.printStub)));
    Module1 state;
    if (auto failed = loadRecord(state, file))
        return *failed;
    if (state.StubCount == 0)
        return Fail(kFailed, QStringLiteral("%1 holds no stubs.").arg(DisplayName(file)));
    if (n < 1 || n > state.StubCount)
        return Fail(kFailed, QStringLiteral("%1 has no stub %2; its stubs are 1 to %3.")
                                 .arg(file)
                                 .arg(n)
                                 .arg(state.StubCount));
    const auto rates = loadSavedRates();
    if (!rates)
        return Fail(kFailed, rates.error());
    const auto address = EmployerAddressFromFile();
    if (!address)
        Say(address.error());
    // The stub as the paystub screen shows it when nothing has been typed.
    return printJob(parser, o, printer,
                    PaystubPrintJob(state, *rates, n, StoredPaystubShown(state, n),
                                    QStringLiteral("1"), QDate::currentDate(),
                                    address.value_or(QStringList())));
}

int printSummary(const QCommandLineParser& parser, const Options& o, Printer& printer) {
    const QStringList args = parser.positionalArguments();
    if (auto refused = refusePdf(parser, o, args[0]))
        return *refused;
    const QDate today = QDate::currentDate();
    for (const QString& date : args.mid(1))
        if (!RecognizeDate(date, today))
            return Fail(kFailed, QStringLiteral("%1 is not a date.").arg(date));
    Module1 state;
    if (auto failed = loadRecord(state, args[0]))
        return *failed;
    const auto rates = loadSavedRates();
    if (!rates)
        return Fail(kFailed, rates.error());
    // The wage lines come from the saved maximum and threshold: without any
    // saved rates every wage would print as above a threshold of 0.
    if (NoRatesSaved(*rates))
        return Fail(kFailed, NoRateSettingsMessage());
    // As View PayStubs does, the address block is the employee header.
    TakeSummaryHeader(state, state.EmployeeInfo);
    const bool all = args.size() == 1;
    const SummaryRange range{all, all ? QString() : args[1], all ? QString() : args[2]};
    return printJob(parser, o, printer, SummaryPrintJob(state, *rates, range, today));
}

// Standard output takes the CSV, the help and the version; a failure to
// write there is the run's failure.
int writeOut(const QByteArray& bytes) {
    if (const auto written = WriteStandardOutput(bytes); !written)
        return Fail(kFailed, written.error());
    return 0;
}

int exportCsv(const QCommandLineParser& parser) {
    const QStringList args = parser.positionalArguments();
    if (args.size() == 2)
        if (auto refused = refuseOutput(args[0], args[1], QStringLiteral("CSV")))
            return *refused;
    Module1 state;
    if (auto failed = loadRecord(state, args[0]))
        return *failed;
    const QByteArray csv = ExportStubsCsv(state);
    if (args.size() == 2) {
        if (const auto saved = WriteOutputFile(args[1], csv); !saved)
            return Fail(kFailed, saved.error());
        return 0;
    }
    return writeOut(csv);
}

// The forms that print nothing: help, version, a usage error, the CSV.
int runQuiet(const QCommandLineParser& parser, const std::optional<QString>& misuse) {
    if (misuse)
        return Fail(kUsageError, *misuse);
    if (asksForHelp(parser))
        return writeOut(parser.helpText().toUtf8());
    if (parser.isSet(QStringLiteral("version")))
        return writeOut(
            QStringLiteral("%1 %2\n")
                .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion())
                .toUtf8());
    return exportCsv(parser);
}

// Printing needs fonts but never a display: without one, or with one that
// cannot be reached, the offscreen platform serves.
int runPrinting(int argc, char** argv, const QCommandLineParser& parser, const Options& o,
                Printer& printer) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::optional<QGuiApplication> app;
    {
        const PlatformStartGuard guard(QStringLiteral("Could not start printing"));
        app.emplace(argc, argv);
    }
    return parser.isSet(o.printStub) ? printStub(parser, o, printer)
                                     : printSummary(parser, o, printer);
}

StartRequest ended(int status) {
    return {status, std::nullopt};
}

} // namespace

StartRequest RunCommandLine(int argc, char** argv, Printer& printer) {
    if (AsksForEmployerReport(argc, argv))
        return ended(RunEmployerReport(argc, argv, printer));
    if (AsksForWageStatements(argc, argv))
        return ended(RunWageStatements(argc, argv, printer));
    if (AsksForFederalWithholding(argc, argv))
        return ended(RunFederalWithholding(argc, argv));
    QCommandLineParser parser;
    Options o;
    setUp(parser, o);
    const bool parsed = parser.parse(argumentsOf(argc, argv));
    const std::optional<QString> misuse = usageError(parser, o, parsed);
    const bool printing = parser.isSet(o.printStub) || parser.isSet(o.printSummary);
    if (!misuse && !printing && !parser.isSet(o.exportCsv) && !asksForHelpOrVersion(parser)) {
        const QStringList files = parser.positionalArguments();
        if (files.isEmpty())
            return {};
        return {std::nullopt, QFileInfo(files[0]).absoluteFilePath()};
    }
    QCoreApplication::setApplicationName(QStringLiteral("brenvik"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.8"));
    qInstallMessageHandler(KeepQtNotesQuiet);
    if (printing && !misuse)
        return ended(runPrinting(argc, argv, parser, o, printer));
    // What prints nothing needs no windowing platform, no display and no
    // fonts, and starts faster without them.
    QCoreApplication app(argc, argv);
    return ended(runQuiet(parser, misuse));
}
