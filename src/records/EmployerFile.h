#pragma once
// The employer's details for the wage statements and the paystub: the EIN,
// the name and address, the state's employer number, the kind of employer
// and the person the SSA writes to. They live in employer.ini beside the
// rate settings, a file a person can read and edit:
//
//   [Employer]
//   EIN=12-3456789
//   Name=Grace Community Church
//   ...
//
// Groups and lines the program does not know are kept as they are when it
// saves the file. The [Deductions] group (records/DeductionKinds.h) says
// which withholdings are taken before tax.

#include "records/DeductionKinds.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <expected>
#include <optional>

struct EmployerDetails {
    QString EIN;
    QString Name;
    QString Address; // the street
    QString City;
    QString State; // two letters
    QString ZIP;   // five digits, or five and four with a hyphen
    QString StateID;
    QString KindOfEmployer; // T, N, S, Y or F
    QString ContactName;
    QString ContactPhone; // digits
    QString ContactEmail;
    QString BSOUserID;
    DeductionKinds Deductions; // the [Deductions] group
    bool operator==(const EmployerDetails&) const = default;
};

// One key of the [Employer] group: its name in the file, the member that
// holds it, the caption of its box and whether the SSA's file requires it.
struct EmployerKey {
    const char* key;
    QString EmployerDetails::*member;
    const char* caption;
    bool required;
};
extern const std::array<EmployerKey, 12> kEmployerKeys;

// The kinds of employer the SSA's file knows (SSA Publication 42-007, RE
// record position 174), with what each means.
struct EmployerKind {
    const char* code;
    const char* meaning;
};
extern const std::array<EmployerKind, 5> kEmployerKinds;

// employer.ini in the folder of the rate settings.
QString EmployerFilePath();

// Reads the file through the bounded reader: nothing when there is no file
// (Brenvik has no employer details yet), the details when it reads, and the
// message ("Could not open <file>: <reason>.", "<file> is too large to be an
// employer file.") when it cannot be read.
std::expected<std::optional<EmployerDetails>, QString>
LoadEmployerFile(const QString& path = EmployerFilePath());

// The details a file's bytes hold: keys matched without regard to letter
// case, blanks around a value dropped; a key the file lacks is empty. The
// [Deductions] group is read too.
EmployerDetails ReadEmployerFile(const QByteArray& bytes);

// The file's bytes with the [Employer] group holding `details`, every other
// line of `existing` kept (Windows-1252, CR LF line ends).
QByteArray SerializeEmployerFile(const EmployerDetails& details,
                                 const QByteArray& existing = QByteArray());

// Writes the details through the safe save, the folder made when missing,
// keeping what else the file holds. "Could not save <file>: <reason>." on
// failure, and the old file as it was.
std::expected<void, QString> SaveEmployerFile(const EmployerDetails& details,
                                              const QString& path = EmployerFilePath());

// What is wrong with the value of a key as the user typed it, as a sentence
// to show ("The EIN must be nine digits, as 12-3456789."), or nothing when it
// will do. An empty value is never wrong here (a missing required value is
// the wage file's problem, see MissingEmployerDetails).
std::optional<QString> EmployerValueProblem(const EmployerKey& key, const QString& value);

// The value as it is kept: blanks around it dropped, the state and the kind
// in upper case, the phone number's punctuation left out ("(217) 555-0100"
// gives 2175550100).
QString TidyEmployerValue(const EmployerKey& key, const QString& value);

// Every problem the details have for the SSA's wage file: each required key
// that is empty, each value that is wrong and what the [Deductions] group
// holds that cannot be used, as sentences.
QStringList EmployerDetailsProblems(const EmployerDetails& details);

// The employer's address as the paystub prints it under the company name:
// the street, then "City, ST 12345"; nothing when the file gives no address.
QStringList EmployerAddressLines(const EmployerDetails& details);

// The address lines of the employer file at `path` for the paystub: none when
// there is no file; the message when it cannot be read.
std::expected<QStringList, QString>
EmployerAddressFromFile(const QString& path = EmployerFilePath());

// The [Deductions] group of the employer file at `path`: no label listed
// when there is no file; the message when it cannot be read.
std::expected<DeductionKinds, QString> LoadDeductionKinds(const QString& path = EmployerFilePath());

// Writes the [Deductions] group through the safe save, the folder made when
// missing, keeping what else the file holds. "Could not save <file>:
// <reason>." on failure, and the old file as it was.
std::expected<void, QString> SaveDeductionKinds(const std::vector<DeductionLabel>& labels,
                                                const QString& path = EmployerFilePath());
