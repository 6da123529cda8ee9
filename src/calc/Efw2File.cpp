#include "calc/Efw2File.h"

#include "records/OutputFile.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <span>

namespace {

// How a field is filled: text left-justified and blank-filled (upper case,
// or as typed for the e-mail fields), a count or money in cents
// right-justified and zero-filled.
enum class Fill { Text, Email, Count, Money };

// One field of a record: its first position (counting from 1), its length
// and where its value comes from. A money field without a source has
// nothing to report and is all zeros; positions no field names stay blank.
template <class Source> struct Field {
    int start;
    int length;
    Fill fill;
    QString (*text)(const Source&) = nullptr;
    Exact (*money)(const Source&) = nullptr;
};

// Digits right-justified and zero-filled at `at`, the field's `length` bytes.
void putDigits(char* at, int length, std::int64_t value) {
    std::memset(at, '0', static_cast<std::size_t>(length));
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto count = std::min<std::ptrdiff_t>(end - digits, length);
    std::memcpy(at + length - count, end - count, static_cast<std::size_t>(count));
}

// Text left-justified at `at` (the record is blank already), upper case but
// for the e-mail fields.
void putText(char* at, int length, const QString& text, bool upper) {
    const QByteArray bytes = WageFileText(text, upper).toLatin1();
    std::memcpy(at, bytes.constData(), std::min<std::size_t>(bytes.size(), length));
}

template <class Source> void put(char* record, const Field<Source>& f, const Source& s) {
    char* at = record + f.start - 1;
    switch (f.fill) {
    case Fill::Text:
    case Fill::Email:
        if (f.text)
            putText(at, f.length, f.text(s), f.fill == Fill::Text);
        return;
    case Fill::Count:
        putDigits(at, f.length, f.text ? f.text(s).toLongLong() : 0);
        return;
    case Fill::Money:
        putDigits(at, f.length, f.money ? FigureCents(f.money(s)) : 0);
        return;
    }
}

// One record: 512 characters, then CR LF, appended to `file`.
template <class Source>
void append(QByteArray& file, std::span<const Field<Source>> fields, const Source& source) {
    const qsizetype at = file.size();
    file.append(kEfw2RecordLength, ' ');
    for (const Field<Source>& f : fields)
        put(file.data() + at, f, source);
    file.append("\r\n");
}

// The employer, as submitter (RA) and as employer (RE).
struct Employer {
    const EmployerDetails& details;
    int year;
    QString einDigits() const { return QString(details.EIN).remove(u'-'); }
    QString zip() const { return details.ZIP.trimmed().left(5); }
    QString zipExtension() const { return details.ZIP.trimmed().mid(6, 4); }
};

QString text(const char* literal) {
    return QString::fromLatin1(literal);
}

// SSA Publication 42-007 (EFW2, tax year 2026), the RA record. The employer
// prepares its own file (preparer code L) with its own program (software
// code 98) and is the submitter the SSA writes to.
const Field<Employer> kRA[] = {
    {1, 2, Fill::Text, [](const Employer&) { return text("RA"); }},
    {3, 9, Fill::Text, [](const Employer& e) { return e.einDigits(); }},
    {12, 8, Fill::Text, [](const Employer& e) { return e.details.BSOUserID; }},
    {29, 1, Fill::Text, [](const Employer&) { return text("0"); }},
    {36, 2, Fill::Text, [](const Employer&) { return text("98"); }},
    {38, 57, Fill::Text, [](const Employer& e) { return e.details.Name; }},
    {117, 22, Fill::Text, [](const Employer& e) { return e.details.Address; }},
    {139, 22, Fill::Text, [](const Employer& e) { return e.details.City; }},
    {161, 2, Fill::Text, [](const Employer& e) { return e.details.State; }},
    {163, 5, Fill::Text, [](const Employer& e) { return e.zip(); }},
    {168, 4, Fill::Text, [](const Employer& e) { return e.zipExtension(); }},
    {217, 57, Fill::Text, [](const Employer& e) { return e.details.Name; }},
    {296, 22, Fill::Text, [](const Employer& e) { return e.details.Address; }},
    {318, 22, Fill::Text, [](const Employer& e) { return e.details.City; }},
    {340, 2, Fill::Text, [](const Employer& e) { return e.details.State; }},
    {342, 5, Fill::Text, [](const Employer& e) { return e.zip(); }},
    {347, 4, Fill::Text, [](const Employer& e) { return e.zipExtension(); }},
    {396, 27, Fill::Text, [](const Employer& e) { return e.details.ContactName; }},
    {423, 15, Fill::Text, [](const Employer& e) { return e.details.ContactPhone; }},
    {446, 40, Fill::Email, [](const Employer& e) { return e.details.ContactEmail; }},
    {500, 1, Fill::Text, [](const Employer&) { return text("L"); }},
};

// The RE record: a regular employer filing Form 941 (employment code R),
// W-2s (tax jurisdiction blank), no agent, no third-party sick pay.
const Field<Employer> kRE[] = {
    {1, 2, Fill::Text, [](const Employer&) { return text("RE"); }},
    {3, 4, Fill::Count, [](const Employer& e) { return QString::number(e.year); }},
    {8, 9, Fill::Text, [](const Employer& e) { return e.einDigits(); }},
    {26, 1, Fill::Text, [](const Employer&) { return text("0"); }},
    {40, 57, Fill::Text, [](const Employer& e) { return e.details.Name; }},
    {119, 22, Fill::Text, [](const Employer& e) { return e.details.Address; }},
    {141, 22, Fill::Text, [](const Employer& e) { return e.details.City; }},
    {163, 2, Fill::Text, [](const Employer& e) { return e.details.State; }},
    {165, 5, Fill::Text, [](const Employer& e) { return e.zip(); }},
    {170, 4, Fill::Text, [](const Employer& e) { return e.zipExtension(); }},
    {174, 1, Fill::Text, [](const Employer& e) { return e.details.KindOfEmployer; }},
    {219, 1, Fill::Text, [](const Employer&) { return text("R"); }},
    {221, 1, Fill::Text, [](const Employer&) { return text("0"); }},
    {222, 27, Fill::Text, [](const Employer& e) { return e.details.ContactName; }},
    {249, 15, Fill::Text, [](const Employer& e) { return e.details.ContactPhone; }},
    {279, 40, Fill::Email, [](const Employer& e) { return e.details.ContactEmail; }},
};

// The RW record, box by box. The money fields Brenvik has no figure for
// (tips, dependent care, the box 12 codes of plans it does not keep) are
// zeros. The deferrals to a 401(k) (code D) and a 403(b) (code E) and the
// HSA contributions (code W) taken before tax have their fields (SSA
// Publication 42-007, RW positions 287-297, 298-308 and 364-374), and
// either deferral checks the retirement plan indicator (position 488).
const Field<W2Statement> kRW[] = {
    {1, 2, Fill::Text, [](const W2Statement&) { return text("RW"); }},
    {3, 9, Fill::Text, [](const W2Statement& w) { return w.ssnDigits; }},
    {12, 15, Fill::Text, [](const W2Statement& w) { return w.name.first; }},
    {27, 15, Fill::Text, [](const W2Statement& w) { return w.name.middle; }},
    {42, 20, Fill::Text, [](const W2Statement& w) { return w.name.last; }},
    {62, 4, Fill::Text, [](const W2Statement& w) { return w.name.suffix; }},
    {88, 22, Fill::Text, [](const W2Statement& w) { return w.street; }},
    {110, 22, Fill::Text, [](const W2Statement& w) { return w.place.city; }},
    {132, 2, Fill::Text, [](const W2Statement& w) { return w.place.state; }},
    {134, 5, Fill::Text, [](const W2Statement& w) { return w.place.zip; }},
    {139, 4, Fill::Text, [](const W2Statement& w) { return w.place.zipExtension; }},
    {188, 11, Fill::Money, nullptr, [](const W2Statement& w) { return w.box1; }},
    {199, 11, Fill::Money, nullptr, [](const W2Statement& w) { return w.box2; }},
    {210, 11, Fill::Money, nullptr, [](const W2Statement& w) { return w.box3; }},
    {221, 11, Fill::Money, nullptr, [](const W2Statement& w) { return w.box4; }},
    {232, 11, Fill::Money, nullptr, [](const W2Statement& w) { return w.box5; }},
    {243, 11, Fill::Money, nullptr, [](const W2Statement& w) { return w.box6; }},
    {254, 11, Fill::Money}, // box 7, Social Security tips
    {276, 11, Fill::Money}, // box 10, dependent care benefits
    {287, 11, Fill::Money, nullptr, [](const W2Statement& w) { return w.box12D; }},
    {298, 11, Fill::Money, nullptr, [](const W2Statement& w) { return w.box12E; }},
    {309, 11, Fill::Money}, // code F
    {320, 11, Fill::Money}, // code G
    {331, 11, Fill::Money}, // code H
    {353, 11, Fill::Money}, // box 11, section 457
    {364, 11, Fill::Money, nullptr, [](const W2Statement& w) { return w.box12W; }},
    {375, 11, Fill::Money},                                             // box 11, not section 457
    {386, 11, Fill::Money},                                             // code Q
    {408, 11, Fill::Money},                                             // code C
    {419, 11, Fill::Money},                                             // code V
    {430, 11, Fill::Money},                                             // code Y
    {441, 11, Fill::Money},                                             // code AA
    {452, 11, Fill::Money},                                             // code BB
    {463, 11, Fill::Money},                                             // code DD
    {474, 11, Fill::Money},                                             // code FF
    {486, 1, Fill::Text, [](const W2Statement&) { return text("0"); }}, // statutory employee
    {488, 1, Fill::Text,
     [](const W2Statement& w) { return text(w.retirementPlan ? "1" : "0"); }}, // retirement plan
    {489, 1, Fill::Text, [](const W2Statement&) { return text("0"); }}, // third-party sick pay
};

// The RO record: its money fields all zeros but code TT, qualified overtime
// compensation (new for 2026, positions 243-253).
const Field<W2Statement> kRO[] = {
    {1, 2, Fill::Text, [](const W2Statement&) { return text("RO"); }},
    {12, 11, Fill::Money},
    {23, 11, Fill::Money},
    {34, 11, Fill::Money},
    {45, 11, Fill::Money},
    {56, 11, Fill::Money},
    {67, 11, Fill::Money},
    {78, 11, Fill::Money},
    {89, 11, Fill::Money},
    {111, 11, Fill::Money},
    {122, 11, Fill::Money},
    {133, 11, Fill::Money},
    {144, 11, Fill::Money},
    {155, 11, Fill::Money},
    {166, 11, Fill::Money},
    {177, 11, Fill::Money},
    {188, 11, Fill::Money},
    {199, 11, Fill::Money},
    {210, 11, Fill::Money},
    {221, 11, Fill::Money},
    {232, 11, Fill::Money},
    {243, 11, Fill::Money, nullptr, [](const W2Statement& w) { return w.box12TT; }},
    // Puerto Rico's wages and taxes, and those of the other territories.
    {275, 11, Fill::Money},
    {286, 11, Fill::Money},
    {297, 11, Fill::Money},
    {308, 11, Fill::Money},
    {319, 11, Fill::Money},
    {330, 11, Fill::Money},
    {341, 11, Fill::Money},
    {363, 11, Fill::Money},
    {374, 11, Fill::Money},
};

bool needsOptionalRecord(const W2Statement& w) {
    return !w.box12TT.isZero();
}

// The RT record: the totals of the RW records, 15-digit money fields. Its
// order differs from the RW record's after code Q, so each field names its
// total rather than following the RW table.
const Field<W3Totals> kRT[] = {
    {1, 2, Fill::Text, [](const W3Totals&) { return text("RT"); }},
    {3, 7, Fill::Count, [](const W3Totals& t) { return QString::number(t.forms); }},
    {10, 15, Fill::Money, nullptr, [](const W3Totals& t) { return t.box1; }},
    {25, 15, Fill::Money, nullptr, [](const W3Totals& t) { return t.box2; }},
    {40, 15, Fill::Money, nullptr, [](const W3Totals& t) { return t.box3; }},
    {55, 15, Fill::Money, nullptr, [](const W3Totals& t) { return t.box4; }},
    {70, 15, Fill::Money, nullptr, [](const W3Totals& t) { return t.box5; }},
    {85, 15, Fill::Money, nullptr, [](const W3Totals& t) { return t.box6; }},
    {100, 15, Fill::Money}, // box 7
    {130, 15, Fill::Money}, // box 10
    {145, 15, Fill::Money, nullptr, [](const W3Totals& t) { return t.box12D; }},
    {160, 15, Fill::Money, nullptr, [](const W3Totals& t) { return t.box12E; }},
    {175, 15, Fill::Money}, // F
    {190, 15, Fill::Money}, // G
    {205, 15, Fill::Money}, // H
    {235, 15, Fill::Money}, // nonqualified section 457
    {250, 15, Fill::Money, nullptr, [](const W3Totals& t) { return t.box12W; }},
    {265, 15, Fill::Money}, // nonqualified not section 457
    {280, 15, Fill::Money}, // Q
    {295, 15, Fill::Money}, // DD
    {310, 15, Fill::Money}, // C
    {325, 15, Fill::Money}, // income tax withheld by a third-party sick pay payer
    {340, 15, Fill::Money}, // V
    {355, 15, Fill::Money}, // Y
    {370, 15, Fill::Money}, // AA
    {385, 15, Fill::Money}, // BB
    {400, 15, Fill::Money}, // FF
};

struct OptionalTotals {
    int records = 0;
    Exact tt;
};

// The RU record: the number of RO records and their totals, 15-digit money
// fields in the order of the RO record's money fields (allocated tips at
// 10-24, as the W-3's box 8 sits), so code TT, the RO record's 22nd, at
// 325-339. The SSA's AccuWage check inside Business Services Online checks
// these positions before a file is uploaded.
const Field<OptionalTotals> kRU[] = {
    {1, 2, Fill::Text, [](const OptionalTotals&) { return text("RU"); }},
    {3, 7, Fill::Count, [](const OptionalTotals& t) { return QString::number(t.records); }},
    {10, 15, Fill::Money},
    {25, 15, Fill::Money},
    {40, 15, Fill::Money},
    {55, 15, Fill::Money},
    {70, 15, Fill::Money},
    {85, 15, Fill::Money},
    {100, 15, Fill::Money},
    {115, 15, Fill::Money},
    {145, 15, Fill::Money},
    {160, 15, Fill::Money},
    {175, 15, Fill::Money},
    {190, 15, Fill::Money},
    {205, 15, Fill::Money},
    {220, 15, Fill::Money},
    {235, 15, Fill::Money},
    {250, 15, Fill::Money},
    {265, 15, Fill::Money},
    {280, 15, Fill::Money},
    {295, 15, Fill::Money},
    {310, 15, Fill::Money},
    {325, 15, Fill::Money, nullptr, [](const OptionalTotals& t) { return t.tt; }},
};

// The RF record: the number of RW records in the whole file.
const Field<int> kRF[] = {
    {1, 2, Fill::Text, [](const int&) { return text("RF"); }},
    {8, 9, Fill::Count, [](const int& count) { return QString::number(count); }},
};

} // namespace

std::expected<QByteArray, QStringList> Efw2FileBytes(const WageStatements& statements) {
    if (statements.hasProblems())
        return std::unexpected(statements.problemLines());
    const Employer employer{*statements.employer, statements.year};
    QByteArray file;
    file.reserve((kEfw2RecordLength + 2) * (2 * statements.employees.size() + 5));
    append<Employer>(file, kRA, employer);
    append<Employer>(file, kRE, employer);
    OptionalTotals optional;
    for (const W2Statement& w : statements.employees) {
        append<W2Statement>(file, kRW, w);
        if (needsOptionalRecord(w)) {
            append<W2Statement>(file, kRO, w);
            ++optional.records;
            optional.tt += w.box12TT;
        }
    }
    append<W3Totals>(file, kRT, statements.totals);
    if (optional.records > 0)
        append<OptionalTotals>(file, kRU, optional);
    append<int>(file, kRF, statements.totals.forms);
    return file;
}

std::expected<void, QStringList> WriteEfw2File(const WageStatements& statements,
                                               const QString& path) {
    const auto bytes = Efw2FileBytes(statements);
    if (!bytes)
        return std::unexpected(bytes.error());
    if (const auto written = WriteOutputFile(path, *bytes); !written)
        return std::unexpected(QStringList{written.error()});
    return {};
}
