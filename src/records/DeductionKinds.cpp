/*
 * Reads, checks and writes the list in the employer file that gives a deduction label its tax
 * kind. Reading turns the group's lines into labels with kinds and gathers a problem text for each
 * line it cannot use. Lookups then go by label, and a label without an entry counts as after tax.
 * Writing relies on that default and leaves after-tax labels out, so a label check should come
 * before it, as writing itself reports nothing.
 */
#include "records/DeductionKinds.h"

#include "records/FileIO.h"
#include "records/IniGroups.h"

#include <algorithm>

namespace {

const QString kGroup = QStringLiteral("Deductions");

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

// Case is ignored, so "HSA" and "hsa" both give Hsa. A value that matches no key gives nothing,
// which the reader reports instead of guessing.
std::optional<DeductionKind> kindNamed(const QString& key) {
    for (const DeductionKindName& k : kDeductionKinds)
        if (key.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0)
            return k.kind;
    return std::nullopt;
}

QString keyOf(DeductionKind kind) {
    return QString::fromLatin1(NameOf(kind).key);
}

QString knownKinds() {
    QStringList keys;
    for (const DeductionKindName& k : kDeductionKinds)
        keys << QString::fromLatin1(k.key);
    return keys.join(QStringLiteral(", "));
}

// Why the file cannot hold a label as a key, if it cannot.
std::optional<QString> keyProblem(const QString& label) {
    // Unfinished on purpose: each return below completes this sentence with its own reason.
    const QString what = QStringLiteral("The label %1 cannot be kept in the employer file, as it ")
                             .arg(quoted(label));
    // The first "=" of an entry ends its key, so a label such as "A=B" would come back as "A".
    if (label.contains(u'='))
        return what + QStringLiteral("holds \"=\"; change it on the stubs.");
    // In an INI file these characters open a comment or a group header, so the line would not read
    // back as an entry.
    if (label.startsWith(u';') || label.startsWith(u'#') || label.startsWith(u'['))
        return what + QStringLiteral("begins with \"%1\"; change it on the stubs.").arg(label[0]);
    // The round trip through Windows-1252 shows whether the label survives: a character outside
    // that set comes back changed, and the label would no longer match the one on the stubs.
    if (DecodeWindows1252(EncodeWindows1252(label)) != label)
        return what + QStringLiteral("holds a character the file cannot hold; change it on the "
                                     "stubs.");
    return std::nullopt;
}

} // namespace

// The after-tax row must stay first, since NameOf falls back on it. The keys are the values stored
// in employer files: renaming one makes existing entries unknown, and their deductions would be
// taken after tax.
const std::array<DeductionKindName, 5> kDeductionKinds = {{
    {DeductionKind::AfterTax, "after-tax", "After tax (from the net check only)"},
    {DeductionKind::Deferral403b, "403b", "403(b) deferral (W-2 box 12 code E)"},
    {DeductionKind::Deferral401k, "401k", "401(k) deferral (W-2 box 12 code D)"},
    {DeductionKind::Cafeteria, "cafeteria", "Cafeteria plan (section 125)"},
    {DeductionKind::Hsa, "hsa", "HSA (W-2 box 12 code W)"},
}};

const DeductionKindName& NameOf(DeductionKind kind) {
    for (const DeductionKindName& k : kDeductionKinds)
        if (k.kind == kind)
            return k;
    return kDeductionKinds[0];
}

// The one rule for equal labels, shared by lookup, reading, writing and checking: " Dental" and
// "dental" are the same, but inner spaces count.
bool SameDeductionLabel(QStringView a, QStringView b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

DeductionKind DeductionKinds::kindOf(QStringView label) const {
    for (const DeductionLabel& l : labels)
        if (SameDeductionLabel(l.label, label))
            return l.kind;
    return DeductionKind::AfterTax;
}

bool DeductionKinds::anyBeforeTax() const {
    return std::any_of(labels.begin(), labels.end(),
                       [](const DeductionLabel& l) { return l.kind != DeductionKind::AfterTax; });
}

DeductionKinds ReadDeductionKinds(const QByteArray& employerFileBytes) {
    DeductionKinds kinds;
    QStringList conflicting;
    bool inGroup = false;
    // A group header only switches inGroup, so entries are taken from the group wherever it
    // stands, even if it occurs twice.
    for (const QString& line : IniLines(employerFileBytes)) {
        if (const auto group = IniGroupOf(line)) {
            inGroup = group->compare(kGroup, Qt::CaseInsensitive) == 0;
            continue;
        }
        const auto entry = inGroup ? IniEntryOf(line) : std::nullopt;
        if (!entry)
            continue;
        // Named one by one: clang 14 lets no lambda capture a structured binding.
        const auto& label = entry->first;
        const auto& value = entry->second;
        const auto kind = kindNamed(value);
        if (!kind) {
            kinds.problems << QStringLiteral("The deduction %1 has the kind %2, which is none of "
                                             "%3; it is taken after tax.")
                                  .arg(quoted(label), quoted(value), knownKinds());
            continue;
        }
        const auto same =
            std::find_if(kinds.labels.begin(), kinds.labels.end(), [&](const DeductionLabel& l) {
                return SameDeductionLabel(l.label, label);
            });
        // The first kind stays in the list until the loop ends, so that later lines are still
        // compared with it. Were it erased at once, "Dental=cafeteria", "Dental=hsa", "Dental=hsa"
        // would end with the third line adding Dental as hsa.
        if (same == kinds.labels.end()) {
            kinds.labels.push_back({label, *kind});
        } else if (same->kind != *kind) {
            kinds.problems << QStringLiteral("The deduction %1 is listed twice, as %2 and %3; it "
                                             "is taken after tax until it has one kind.")
                                  .arg(quoted(label), keyOf(same->kind), keyOf(*kind));
            conflicting << label;
        }
    }
    // A label given two kinds has neither.
    std::erase_if(kinds.labels, [&](const DeductionLabel& l) {
        return std::any_of(conflicting.begin(), conflicting.end(),
                           [&](const QString& c) { return SameDeductionLabel(c, l.label); });
    });
    return kinds;
}

QByteArray SerializeDeductionKinds(const std::vector<DeductionLabel>& labels,
                                   const QByteArray& existing) {
    QStringList lines;
    std::vector<QString> written;
    for (const DeductionLabel& l : labels) {
        const QString label = l.label.trimmed();
        // A label given twice with one kind is one line.
        if (l.kind == DeductionKind::AfterTax || label.isEmpty() ||
            std::any_of(written.begin(), written.end(),
                        [&](const QString& w) { return SameDeductionLabel(w, label); }))
            continue;
        // The first entry of a label decides what is written; a later one with another kind is
        // dropped silently, which DeductionLabelsProblem reports beforehand.
        written.push_back(label);
        lines << label + u'=' + keyOf(l.kind);
    }
    // Every key of the group is a label, so the whole group is written anew.
    return WithIniGroup(
        existing, kGroup, lines, [](const QString&) { return true; }, NewGroupAt::End);
}

std::optional<QString> DeductionLabelsProblem(const std::vector<DeductionLabel>& labels) {
    for (auto l = labels.begin(); l != labels.end(); ++l) {
        const QString label = l->label.trimmed();
        if (label.isEmpty())
            continue;
        // Only labels with another kind are written as keys, so an after-tax label may hold any
        // character.
        if (l->kind != DeductionKind::AfterTax)
            if (auto problem = keyProblem(label))
                return problem;
        // Looking only at earlier entries meets each pair once. After-tax entries take part too:
        // Dental as after tax and again as HSA is a conflict.
        for (auto other = labels.begin(); other != l; ++other)
            if (SameDeductionLabel(other->label, label) && other->kind != l->kind)
                return QStringLiteral("The label %1 is listed twice, as %2 and as %3; give it "
                                      "one kind.")
                    .arg(quoted(label), QString::fromLatin1(NameOf(other->kind).caption),
                         QString::fromLatin1(NameOf(l->kind).caption));
    }
    return std::nullopt;
}
