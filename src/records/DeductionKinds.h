#pragma once
// Which of the other withholdings typed on the stubs are taken before tax,
// for the whole employer, by the label typed beside each ("403(b)",
// "Health ins."). They are the [Deductions] group of employer.ini, one key
// per label and its kind:
//
//   [Deductions]
//   403(b)=403b
//   Health ins.=cafeteria
//
// A label the group does not list is taken after tax: from the net check
// only, as every withholding was before the group existed.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

enum class DeductionKind { AfterTax, Deferral403b, Deferral401k, Cafeteria, Hsa };

struct DeductionKindName {
    DeductionKind kind;
    const char* key;     // as the file holds it: "after-tax", "403b", "401k", "cafeteria", "hsa"
    const char* caption; // as the Deductions dialog lists it
};
extern const std::array<DeductionKindName, 5> kDeductionKinds;
const DeductionKindName& NameOf(DeductionKind kind);

struct DeductionLabel {
    QString label; // as written, blanks around it dropped
    DeductionKind kind = DeductionKind::AfterTax;
    bool operator==(const DeductionLabel&) const = default;
};

struct DeductionKinds {
    std::vector<DeductionLabel> labels; // in the order of the file
    // What the group holds that cannot be used (a kind Brenvik does not
    // know, a label given two kinds), as sentences; each such label is taken
    // after tax.
    QStringList problems;

    // The kind of a label typed on a stub; after tax when the group does not
    // list it.
    DeductionKind kindOf(QStringView label) const;
    // Whether any label is taken before tax. Without one every figure is
    // what it would be without the group.
    bool anyBeforeTax() const;
    bool operator==(const DeductionKinds&) const = default;
};

// Whether two labels are one: labels match whole, without regard to letter
// case or blanks around them ("403(b)" and " 403(B)" are one, "403(b) loan"
// another).
bool SameDeductionLabel(QStringView a, QStringView b);

// The [Deductions] group of an employer file's bytes (any letter case in
// the group's name and the kinds).
DeductionKinds ReadDeductionKinds(const QByteArray& employerFileBytes);

// The employer file's bytes with the [Deductions] group holding `labels`
// that are taken before tax (after tax needs no line), every other line and
// group of `existing` kept.
QByteArray SerializeDeductionKinds(const std::vector<DeductionLabel>& labels,
                                   const QByteArray& existing = QByteArray());

// What is wrong with the labels as the user gave them their kinds, as a
// sentence to show, or nothing when they will do: a label listed twice with
// two kinds, or one that the file cannot hold as a key (it holds "=",
// begins with ";", "#" or "[", or has a character Windows-1252 lacks).
std::optional<QString> DeductionLabelsProblem(const std::vector<DeductionLabel>& labels);
