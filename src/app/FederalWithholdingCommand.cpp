/*
 * Works out the federal tax withheld from one pay period's wages and prints the worksheet on
 * standard output. requestOf turns the parsed options into a Request, or into a message about the
 * first thing wrong with them, which ends the run with status 2. The year in the Request then
 * selects the withholding tables, where a failure gives status 1, and FigureWithholding combines
 * form, wages and tables into the lines printed. AsksForFederalWithholding tells beforehand, from
 * argv alone, whether this command was asked for.
 */
#include "app/FederalWithholdingCommand.h"

#include "app/Console.h"
#include "calc/FederalWithholding.h"
#include "records/W4Form.h"
#include "records/WithholdingTables.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <cstring>
#include <expected>
#include <span>

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

// The third text is the value name; giving one is what makes the parser expect a value. step2 and
// exempt are built without it and so are plain flags.
QCommandLineOption valued(const char* name, const char* help, const char* value) {
    return {QString::fromLatin1(name), QString::fromLatin1(help), QString::fromLatin1(value)};
}

struct Options {
    QCommandLineOption wages =
        valued("federal-withholding", "The taxable wages of one pay period.", "WAGES");
    QCommandLineOption year = valued("year", "The tax year whose tables are used.", "YEAR");
    QCommandLineOption periods =
        valued("periods",
               "Pay periods per year: 52, 26, 24, 12, 4, 2, 260, or weekly, biweekly, "
               "semimonthly, monthly, quarterly, semiannual, daily.",
               "N");
    QCommandLineOption form = valued("w4",
                                     "The form: 2020 (2020 or later) or 2019 (2019 or "
                                     "earlier).",
                                     "2020|2019");
    QCommandLineOption status =
        valued("status",
               "Filing status: single, married-jointly or head-of-household (2020); single, "
               "married or married-single-rate (2019).",
               "STATUS");
    QCommandLineOption step2{QStringLiteral("step2"),
                             QStringLiteral("The Step 2 box is checked (2020).")};
    QCommandLineOption step3 = valued("step3", "Step 3: credits (2020).", "X");
    QCommandLineOption step4a = valued("step4a", "Step 4(a): other income (2020).", "X");
    QCommandLineOption step4b = valued("step4b", "Step 4(b): deductions (2020).", "X");
    QCommandLineOption step4c = valued("step4c", "Step 4(c): extra withholding (2020).", "X");
    QCommandLineOption allowances = valued("allowances", "Allowances claimed (2019).", "K");
    QCommandLineOption extra = valued("extra", "Line 6: additional amount (2019).", "X");
    QCommandLineOption exempt{QStringLiteral("exempt"),
                              QStringLiteral("The employee claims exemption.")};
};

using Usage = std::expected<void, QString>;

// An option that was not given leaves the target as it was and is no error, so the caller can pass
// the options of both forms. Blank text is refused by a test of its own, whatever ReadPlainAmount
// makes of it.
Usage amountInto(const QCommandLineParser& p, const QCommandLineOption& o, Exact& into) {
    if (!p.isSet(o))
        return {};
    const std::optional<Exact> v = ReadPlainAmount(p.value(o));
    if (!v || p.value(o).trimmed().isEmpty())
        return std::unexpected(QStringLiteral("--%1 takes an amount of 0 or more, not \"%2\".")
                                   .arg(o.names().first(), p.value(o)));
    into = *v;
    return {};
}

// The text must equal a name or the number as Qt writes it: both biweekly and 26 give 26, while
// Biweekly or 026 match nothing.
std::optional<int> periodsOf(const QString& text) {
    for (const PayFrequency& f : kPayFrequencies)
        if (text == QLatin1String(f.name) || text == QString::number(f.periods))
            return f.periods;
    return std::nullopt;
}

// The form is part of the key because the two forms share words: single is in the table once for
// each. married is known only to the 2019 form, so with --w4 2020 it gives nothing and
// married-jointly has to be used.
std::optional<W4Status> statusOf(const QString& text, W4Version version) {
    struct Name {
        const char* name;
        W4Version version;
        W4Status status;
    };
    static constexpr Name kNames[] = {
        {"single", W4Version::From2020, W4Status::Single},
        {"married-jointly", W4Version::From2020, W4Status::Married},
        {"head-of-household", W4Version::From2020, W4Status::HeadOfHousehold},
        {"single", W4Version::Before2020, W4Status::Single},
        {"married", W4Version::Before2020, W4Status::Married},
        {"married-single-rate", W4Version::Before2020, W4Status::MarriedSingleRate},
    };
    for (const Name& n : kNames)
        if (n.version == version && text == QLatin1String(n.name))
            return n.status;
    return std::nullopt;
}

// The options of one form that the other does not take.
Usage noOptionsOfTheOtherForm(const QCommandLineParser& p, const Options& o, bool older) {
    // --exempt is in neither list because both forms take it. An option added for one form alone
    // has to be listed here, or the other form would accept it silently.
    const QCommandLineOption* newer[] = {&o.step2, &o.step3, &o.step4a, &o.step4b, &o.step4c};
    const QCommandLineOption* old[] = {&o.allowances, &o.extra};
    using OptionList = std::span<const QCommandLineOption* const>;
    // The spans give the two arrays, of five and two entries, one type to choose between. With
    // --w4 2019 --step3 2000 the newer list is searched and the message names --step3.
    for (const QCommandLineOption* option : older ? OptionList(newer) : OptionList(old))
        if (p.isSet(*option))
            return std::unexpected(QStringLiteral("--%1 does not go with --w4 %2.")
                                       .arg(option->names().first(), older
                                                                         ? QStringLiteral("2019")
                                                                         : QStringLiteral("2020")));
    return {};
}

// Filled by requestOf and handed on only when every check has passed, so the steps after it do not
// test the options again.
struct Request {
    W4 w4;
    Exact wages;
    int year = 0;
};

// The order matters: the form is settled before the status, whose words depend on it, and before
// the amounts, which rely on the other form's options having been refused. The first problem found
// is the one returned.
std::expected<Request, QString> requestOf(const QCommandLineParser& p, const Options& o) {
    if (!p.positionalArguments().isEmpty())
        return std::unexpected(
            QStringLiteral("Unexpected argument '%1'.").arg(p.positionalArguments().first()));
    // The wages are not in this list: if they were not given, their text is blank and the wage
    // check below refuses it.
    for (const QCommandLineOption* needed : {&o.year, &o.periods, &o.form, &o.status})
        if (!p.isSet(*needed))
            return std::unexpected(
                QStringLiteral("--federal-withholding needs --%1.").arg(needed->names().first()));
    Request r;
    const std::optional<Exact> wages = ReadPlainAmount(p.value(o.wages));
    if (!wages || p.value(o.wages).trimmed().isEmpty())
        return std::unexpected(QStringLiteral("The wages must be an amount of 0 or more, not "
                                              "\"%1\".")
                                   .arg(p.value(o.wages)));
    r.wages = *wages;
    bool whole = false;
    // toInt clears whole for text that is not a whole number, such as 2026.5. The range only
    // catches slips like 26 for 2026; whether there are tables for the year is settled later by
    // the store.
    r.year = p.value(o.year).toInt(&whole);
    if (!whole || r.year < 1900 || r.year > 9999)
        return std::unexpected(
            QStringLiteral("--year takes a year such as 2026, not \"%1\".").arg(p.value(o.year)));
    const QString form = p.value(o.form);
    if (form != u"2020" && form != u"2019")
        return std::unexpected(QStringLiteral("--w4 takes 2020 or 2019, not \"%1\".").arg(form));
    W4& w4 = r.w4;
    const bool older = form == u"2019";
    w4.version = older ? W4Version::Before2020 : W4Version::From2020;
    if (auto ok = noOptionsOfTheOtherForm(p, o, older); !ok)
        return std::unexpected(ok.error());
    const std::optional<W4Status> status = statusOf(p.value(o.status), w4.version);
    if (!status)
        return std::unexpected(
            QStringLiteral("--status with --w4 %1 takes %2, not \"%3\".")
                .arg(form,
                     older ? QStringLiteral("single, married or married-single-rate")
                           : QStringLiteral("single, married-jointly or head-of-household"),
                     p.value(o.status)));
    w4.status = *status;
    const std::optional<int> periods = periodsOf(p.value(o.periods));
    if (!periods)
        return std::unexpected(QStringLiteral("--periods takes 52, 26, 24, 12, 4, 2, 260 or a "
                                              "frequency such as biweekly, not \"%1\".")
                                   .arg(p.value(o.periods)));
    w4.periods = *periods;
    w4.step2 = p.isSet(o.step2);
    w4.exempt = p.isSet(o.exempt);
    if (older) {
        // Allowances have no silent default: someone who claims none must pass 0. Both ends of the
        // range are allowed, so 99 passes, while 100 and 1.5 are refused.
        if (!p.isSet(o.allowances))
            return std::unexpected(QStringLiteral("--w4 2019 needs --allowances."));
        const int k = p.value(o.allowances).toInt(&whole);
        if (!whole || k < 0 || k > 99)
            return std::unexpected(
                QStringLiteral("--allowances takes a whole number from 0 to 99, not \"%1\".")
                    .arg(p.value(o.allowances)));
        w4.allowances = k;
    }
    // --step4c and --extra fill the same field, which works because the form check has already
    // refused one of them. With --w4 2019 --extra 25, the step4c entry is unset and changes
    // nothing, then the last entry stores 25. The first entry spells out std::pair so that the
    // braced ones take its type.
    for (auto [option, into] : {std::pair{&o.step3, &w4.credits},
                                {&o.step4a, &w4.otherIncome},
                                {&o.step4b, &w4.deductions},
                                {&o.step4c, &w4.extra},
                                {&o.extra, &w4.extra}})
        if (auto ok = amountInto(p, *option, *into); !ok)
            return std::unexpected(ok.error());
    return r;
}

} // namespace

bool AsksForFederalWithholding(int argc, char** argv) {
    // 21 is the length of the option's text, so only the beginning is compared and
    // --federal-withholding=1500 is found as well as the form with a separate value. A longer name
    // also matches here, and the parser then reports it as unknown.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--federal-withholding", 21) == 0)
            return true;
    return false;
}

int RunFederalWithholding(int argc, char** argv) {
    qInstallMessageHandler(KeepQtNotesQuiet);
    // The result is plain text, so the core application is enough; no platform plugin or fonts are
    // loaded.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("brenvik"));
    QCommandLineParser parser;
    Options o;
    parser.addOptions({o.wages, o.year, o.periods, o.form, o.status, o.step2, o.step3, o.step4a,
                       o.step4b, o.step4c, o.allowances, o.extra, o.exempt});
    if (!parser.parse(QCoreApplication::arguments()))
        return Fail(kUsageError, parser.errorText() + QStringLiteral(" Try --help."));
    const auto request = requestOf(parser, o);
    if (!request)
        return Fail(kUsageError, request.error());
    WithholdingTableStore store;
    const auto tables = store.forYear(request->year);
    if (!tables)
        return Fail(kFailed, tables.error());
    const WithholdingWorksheet sheet = FigureWithholding(request->w4, request->wages, **tables);
    QTextStream out(stdout);
    // A row without a line number gets two spaces in its place, and one without a figure ends
    // after its label, with no trailing spaces.
    for (const WithholdingLine& line : sheet.lines)
        out << (line.line.isEmpty() ? QStringLiteral("  ") : line.line) << "  " << line.label
            << (line.figure.isEmpty() ? QString() : QStringLiteral("  ") + line.figure) << '\n';
    return 0;
}
