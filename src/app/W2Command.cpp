/*
 * Turns the command line of the wage statements into a Printer job, an EFW2 file or both, and an
 * exit status. RunWageStatements sets up the Qt application, parses the options and handles help
 * and misuse. It then hands over to run, which checks the year, the records, the output names and
 * the rates, in that order, before it builds one set of statements that both outputs share.
 * Whether those statements have problems decides the final exit status, even after the copies were
 * written.
 */
#include "app/W2Command.h"

#include "app/Console.h"
#include "app/EmployerReportCommand.h"
#include "app/PlatformStart.h"
#include "calc/Efw2File.h"
#include "calc/WageStatements.h"
#include "printing/PrintW2Copies.h"
#include "records/EmployerFile.h"
#include "records/FileIO.h"
#include "records/OutputFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cstring>
#include <memory>

namespace {

// Also the status for a malformed year; kUsageError is kept for arguments that do not parse or
// that lack a required part.
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

// One object holds the options so that the parser registers and later looks up the same ones. --w2
// takes no value of its own: in "--w2 2026 a.pch" both 2026 and a.pch are positional arguments.
struct Options {
    QCommandLineOption w2{QStringLiteral("w2"),
                          QStringLiteral("The wage statements (Forms W-2) of the tax year YEAR "
                                         "for the records named.")};
    QCommandLineOption efw2{QStringLiteral("efw2"),
                            QStringLiteral("Write the SSA's electronic wage file (EFW2) to "
                                           "<OUT.txt>, for upload through Business Services "
                                           "Online."),
                            QStringLiteral("OUT.txt")};
    QCommandLineOption pdf{QStringLiteral("pdf"),
                           QStringLiteral("Write the W-2 copies on plain paper to <OUT.pdf>."),
                           QStringLiteral("OUT.pdf")};
    QCommandLineOption employer{QStringLiteral("employer"),
                                QStringLiteral("Read the employer's details from <FILE.ini> "
                                               "instead of employer.ini beside the rate "
                                               "settings."),
                                QStringLiteral("FILE.ini")};
};

// Gives the message for misuse, or nothing. Passing it guarantees run a year in args[0], at least
// one record argument after it and at least one output.
std::optional<QString> usageError(const QCommandLineParser& parser, const Options& o) {
    if (parser.positionalArguments().size() < 2)
        return QStringLiteral("--w2 takes a year and the records: --w2 YEAR FILE.pch|FOLDER... "
                              "[--pdf OUT.pdf] [--efw2 OUT.txt] [--employer FILE.ini]. Try "
                              "--help.");
    if (!parser.isSet(o.efw2) && !parser.isSet(o.pdf))
        return QStringLiteral("--w2 needs --efw2 OUT.txt (the SSA's wage file) or --pdf OUT.pdf "
                              "(the copies).");
    return std::nullopt;
}

// Takes exactly four digits once outer blanks are trimmed, so " 2026 " gives 2026 while "26" and
// "2026a" give nothing. After that match toInt cannot fail.
std::optional<int> yearOf(const QString& text) {
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    if (!fourDigits.match(text.trimmed()).hasMatch())
        return std::nullopt;
    return text.trimmed().toInt();
}

// Every output is refused where it would replace a record or the employer
// file it was made from; `what` names it ("wage file", "copies").
std::optional<QString> refusedOutput(const QString& out, const QString& what,
                                     const QStringList& records, const QString& employerFile) {
    if (auto refused = OutputReplacesARecord(out, records, what))
        return refused;
    if (IsSameFileOnDisk(out, employerFile))
        return QStringLiteral("%1 is the employer file; name another file for the %2.")
            .arg(DisplayName(out), what);
    return std::nullopt;
}

// Checks the output names against each other first, then each against the inputs. It must run
// before either output is written, since a write could already have replaced an input.
std::optional<QString> refusedOutputs(const QCommandLineParser& parser, const Options& o,
                                      const QStringList& records, const QString& employerFile) {
    const QString pdf = parser.value(o.pdf), efw2 = parser.value(o.efw2);
    // Equal text settles it without a look at the disk; the second test is for two different names
    // of one file.
    if (parser.isSet(o.pdf) && parser.isSet(o.efw2) && (pdf == efw2 || IsSameFileOnDisk(pdf, efw2)))
        return QStringLiteral("%1 is named for both the copies and the wage file; name two "
                              "files.")
            .arg(DisplayName(pdf));
    if (parser.isSet(o.pdf))
        if (auto refused = refusedOutput(pdf, QStringLiteral("copies"), records, employerFile))
            return refused;
    if (parser.isSet(o.efw2))
        return refusedOutput(efw2, QStringLiteral("wage file"), records, employerFile);
    return std::nullopt;
}

// The copies as a PDF, a draft while a problem stands; gives the failure.
std::expected<void, QString> writeCopies(const WageStatements& statements, const QString& out,
                                         Printer& printer) {
    const auto job = W2CopiesPrintJob(statements);
    if (!job)
        return std::unexpected(job.error());
    if (const auto printed = printer.run(PdfPrintTarget(out), job->jobName(), job->printout);
        !printed)
        return std::unexpected(printed.error());
    return {};
}

// Expects arguments that usageError has passed. Each early return leaves through kFailed with its
// reason on standard error.
int run(const QCommandLineParser& parser, const Options& o, Printer& printer) {
    const QStringList args = parser.positionalArguments();
    const auto year = yearOf(args[0]);
    if (!year)
        return Fail(kFailed, QStringLiteral("%1 is not a year, as 2026.").arg(args[0]));
    QStringList unreadable;
    const QStringList records = RecordFilesFor(args.mid(1), &unreadable);
    if (records.isEmpty()) {
        // Only said here because the run ends. When some records are found, these folders go into
        // the statements as problems instead.
        for (const QString& folder : unreadable)
            Say(folder);
        return Fail(kFailed, QStringLiteral("No pay-year records were found in %1.")
                                 .arg(args.mid(1).join(QStringLiteral(", "))));
    }
    const QString employerFile =
        parser.isSet(o.employer) ? parser.value(o.employer) : EmployerFilePath();
    if (const auto refused = refusedOutputs(parser, o, records, employerFile))
        return Fail(kFailed, *refused);
    // Without the rate settings the figures would count no Social Security
    // tax: refused, as the employer report refuses.
    const auto rates = SavedRatesForReport();
    if (!rates)
        return Fail(kFailed, rates.error());
    // Not const, because the unreadable folders are still to be added. That has to happen before
    // either output, as both depend on whether a problem stands.
    WageStatements statements = BuildWageStatements(
        records, *year, *rates, LoadEmployerFile(employerFile), employerFile, QDate::currentDate());
    // A folder that cannot be listed may hold an employee's record.
    AddUnreadableFolders(statements, unreadable);
    // The copies may be printed while a problem stands, marked "Draft";
    // the wage file is never written then.
    if (parser.isSet(o.pdf))
        if (const auto written = writeCopies(statements, parser.value(o.pdf), printer); !written)
            return Fail(kFailed, written.error());
    // The copies come first, so a wage file that is refused or fails does not prevent them.
    if (parser.isSet(o.efw2)) {
        if (const auto written = WriteEfw2File(statements, parser.value(o.efw2)); !written) {
            // The problems, or what failed in the writing.
            for (const QString& line : written.error())
                Say(line);
            // A failed write with sound statements has to end here, or the check below would
            // return 0. With problems, control goes on so that the note about the draft copies is
            // still given.
            if (!statements.hasProblems())
                return kFailed;
        }
    } else if (statements.hasProblems()) {
        // Without --efw2 no writer has reported the problems, so they are listed here; with it,
        // its error lines were said above.
        for (const QString& line : statements.problemLines())
            Say(line);
    }
    if (!statements.hasProblems())
        return 0;
    if (parser.isSet(o.pdf))
        Say(QStringLiteral("The copies in %1 are marked Draft until these problems are mended.")
                .arg(DisplayName(parser.value(o.pdf))));
    return kFailed;
}

// Looks through the raw arguments because the kind of application must be chosen before the parser
// can run. Both "--pdf OUT.pdf" and "--pdf=OUT.pdf" count; comparing six characters includes the
// equals sign, so "--pdfx" does not.
bool asksForCopies(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--pdf") == 0 || std::strncmp(argv[i], "--pdf=", 6) == 0)
            return true;
    return false;
}

} // namespace

bool AsksForWageStatements(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--w2") == 0)
            return true;
    return false;
}

int RunWageStatements(int argc, char** argv, Printer& printer) {
    // Installed before the guard below, which puts its own handler in place for the start, then
    // restores this one and passes it the notes it held.
    qInstallMessageHandler(KeepQtNotesQuiet);
    // The copies need fonts, and so a QGuiApplication (never a display); the
    // wage file needs no platform.
    std::unique_ptr<QCoreApplication> app;
    if (asksForCopies(argc, argv)) {
        // A platform already chosen in the environment is kept. The variable must be set before
        // the QGuiApplication is constructed, which reads it.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Lives to the end of this block, so it covers the construction and no more.
        const PlatformStartGuard guard(QStringLiteral("Could not start printing"));
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("brenvik"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.8"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Brenvik's wage statements: each employee's Form W-2 figures of the "
                       "stubs paid in YEAR, checked as the SSA checks them, written as the "
                       "SSA's electronic wage file (EFW2, tax year 2026) and as the copies on "
                       "plain paper (Copies B, C and 2 for each employee, Copy D for the "
                       "employer and the W-3 figures; marked Draft while a problem stands)."));
    const QCommandLineOption help = parser.addHelpOption();
    Options o;
    parser.addOptions({o.w2, o.efw2, o.pdf, o.employer});
    parser.addPositionalArgument(QStringLiteral("YEAR"), QStringLiteral("The tax year."));
    parser.addPositionalArgument(QStringLiteral("FILE.pch"),
                                 QStringLiteral("The records, or folders of records."),
                                 QStringLiteral("FILE.pch|FOLDER..."));
    // parse, unlike process, does not end the program on an error, so the failure can return
    // kUsageError from here.
    if (!parser.parse(QCoreApplication::arguments()))
        return Fail(kUsageError, parser.errorText() + QStringLiteral(" Try --help."));
    // Comes before the usage check, so "--w2 --help" prints the help although no year or record is
    // named.
    if (parser.isSet(help)) {
        if (const auto written = WriteStandardOutput(parser.helpText().toUtf8()); !written)
            return Fail(kFailed, written.error());
        return 0;
    }
    if (const auto misuse = usageError(parser, o))
        return Fail(kUsageError, *misuse);
    return run(parser, o, printer);
}
