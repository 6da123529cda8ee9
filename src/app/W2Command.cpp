#include "app/W2Command.h"

#include "app/Console.h"
#include "app/EmployerReportCommand.h"
#include "calc/Efw2File.h"
#include "calc/WageStatements.h"
#include "records/EmployerFile.h"
#include "records/FileIO.h"
#include "records/OutputFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <cstring>

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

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

std::optional<QString> usageError(const QCommandLineParser& parser, const Options& o) {
    if (parser.positionalArguments().size() < 2)
        return QStringLiteral("--w2 takes a year and the records: --w2 YEAR FILE.pch|FOLDER... "
                              "[--pdf OUT.pdf] [--efw2 OUT.txt] [--employer FILE.ini]. Try "
                              "--help.");
    if (!parser.isSet(o.efw2) && !parser.isSet(o.pdf))
        return QStringLiteral("--w2 needs --efw2 OUT.txt (the SSA's wage file) or --pdf OUT.pdf "
                              "(the copies).");
    // The copies on plain paper are printed by a page of their own, which
    // this version does not have yet; the wage file does not need them.
    if (parser.isSet(o.pdf))
        return QStringLiteral("--pdf of --w2 (the W-2 copies on plain paper) is not in this "
                              "version yet; --efw2 OUT.txt writes the SSA's wage file.");
    return std::nullopt;
}

std::optional<int> yearOf(const QString& text) {
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    if (!fourDigits.match(text.trimmed()).hasMatch())
        return std::nullopt;
    return text.trimmed().toInt();
}

// Every output is refused where it would replace a record or the employer
// file it was made from.
std::optional<QString> refusedOutput(const QString& out, const QStringList& records,
                                     const QString& employerFile) {
    if (auto refused = OutputReplacesARecord(out, records, QStringLiteral("wage file")))
        return refused;
    if (IsSameFileOnDisk(out, employerFile))
        return QStringLiteral("%1 is the employer file; name another file for the wage file.")
            .arg(DisplayName(out));
    return std::nullopt;
}

int run(const QCommandLineParser& parser, const Options& o) {
    const QStringList args = parser.positionalArguments();
    const auto year = yearOf(args[0]);
    if (!year)
        return Fail(kFailed, QStringLiteral("%1 is not a year, as 2026.").arg(args[0]));
    QStringList unreadable;
    const QStringList records = RecordFilesFor(args.mid(1), &unreadable);
    if (records.isEmpty()) {
        for (const QString& folder : unreadable)
            Say(folder);
        return Fail(kFailed, QStringLiteral("No pay-year records were found in %1.")
                                 .arg(args.mid(1).join(QStringLiteral(", "))));
    }
    const QString employerFile =
        parser.isSet(o.employer) ? parser.value(o.employer) : EmployerFilePath();
    const QString out = parser.value(o.efw2);
    if (const auto refused = refusedOutput(out, records, employerFile))
        return Fail(kFailed, *refused);
    // Without the rate settings the figures would count no Social Security
    // tax: refused, as the employer report refuses.
    const auto rates = SavedRatesForReport();
    if (!rates)
        return Fail(kFailed, rates.error());
    WageStatements statements = BuildWageStatements(
        records, *year, *rates, LoadEmployerFile(employerFile), employerFile, QDate::currentDate());
    // A folder that cannot be listed may hold an employee's record.
    for (const QString& folder : unreadable)
        statements.fileProblems.prepend(folder.mid(folder.indexOf(u':') + 2).replace(0, 1, u'T') +
                                        QStringLiteral(" Its records' W-2s would be missing."));
    if (const auto written = WriteEfw2File(statements, out); !written) {
        for (const QString& line : written.error())
            Say(line);
        return kFailed;
    }
    return 0;
}

} // namespace

bool AsksForWageStatements(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--w2") == 0)
            return true;
    return false;
}

int RunWageStatements(int argc, char** argv, Printer& printer) {
    // The copies on plain paper will print through `printer` (and need a
    // QGuiApplication for their fonts); the wage file needs no platform.
    static_cast<void>(printer);
    qInstallMessageHandler(KeepQtNotesQuiet);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("brenvik"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.8"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Brenvik's wage statements: each employee's Form W-2 figures of the "
                       "stubs paid in YEAR, checked as the SSA checks them, written as the "
                       "SSA's electronic wage file (EFW2, tax year 2026)."));
    const QCommandLineOption help = parser.addHelpOption();
    Options o;
    parser.addOptions({o.w2, o.efw2, o.pdf, o.employer});
    parser.addPositionalArgument(QStringLiteral("YEAR"), QStringLiteral("The tax year."));
    parser.addPositionalArgument(QStringLiteral("FILE.pch"),
                                 QStringLiteral("The records, or folders of records."),
                                 QStringLiteral("FILE.pch|FOLDER..."));
    if (!parser.parse(QCoreApplication::arguments()))
        return Fail(kUsageError, parser.errorText() + QStringLiteral(" Try --help."));
    if (parser.isSet(help)) {
        if (const auto written = WriteStandardOutput(parser.helpText().toUtf8()); !written)
            return Fail(kFailed, written.error());
        return 0;
    }
    if (const auto misuse = usageError(parser, o))
        return Fail(kUsageError, *misuse);
    return run(parser, o);
}
