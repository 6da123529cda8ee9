#pragma once
// The record state: one employee's pay-year record in memory and the little
// bookkeeping around it. The application creates exactly one and hands it by
// reference to every screen, calculation and printout; a test makes its own.

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

constexpr int kFieldCount = 41; // fields 0..40; 1..33 the paystub's, 34..40 the W-4's
constexpr int kStubSlots = 61;  // stub 0 is the totals column, 1..60 the stubs
constexpr int kMaxStubs = 60;
constexpr int kLastDataField = 40;
constexpr int kLastStoredField = 40;

// Field numbers of a stub, named as the record file has always named them.
enum StubField : int {
    Amount3 = 1,
    Holder3 = 2,
    Amount2 = 3,
    Holder2 = 4,
    Amount1 = 5,
    Holder1 = 6,
    StateTax = 7,
    FedTax = 8,
    MedWithheld = 9,
    SSwithheld = 10,
    HAllowed = 11,
    SalAmount = 12,
    HoursWorked = 13,
    PrevHours = 14,
    Holiday = 15,
    VacMax = 16,
    VacAllotted = 17,
    VacEarned = 18,
    VacUsed = 19,
    VacLeft = 20,
    AssignedHours = 21,
    Housing = 22,
    SalRate = 23,
    Paydate = 24,
    HireDate = 25,
    SocSec = 26,
    EmployeeName = 27,
    // Named after its frame "Salary Basis"; the name Basis is the basis choice
    // of the paystub entries.
    SalaryBasis = 28,
    OT = 29,
    NetCheck = 30,
    Amount4 = 31,
    Holder4 = 32,
    Range = 33,
    // The employee's Form W-4 in force when the stub was figured (W4Form.h
    // reads and writes these texts).
    W4Form = 34,        // form and filing status: "W4-2020 S" ... "W4-2019 MS"
    W4Flags = 35,       // "step2", "exempt", "typed"
    W4Periods = 36,     // pay periods per year
    W4Credits = 37,     // Step 3 credits; the allowances of a 2019-or-earlier form
    W4OtherIncome = 38, // Step 4(a)
    W4Deductions = 39,  // Step 4(b)
    W4Extra = 40,       // Step 4(c), or line 6 of a 2019-or-earlier form
};

// The cells of the employee header, EmployeeInfo (and of the summary's
// address block, PrintHeader), in the order of the record file's header
// lines; what the program knows of each is in records/HeaderFields.h.
enum HeaderCell : int {
    HeaderName = 0,
    HeaderAddress = 1,
    HeaderCityStateZip = 2,
    HeaderSocSec = 3,
    HeaderDateHired = 4,
    HeaderNextAdjustment = 5,
};
constexpr int kHeaderCells = 6;

// The record file as it was read or last saved (RecordFile.h).
struct RecordOnDisk;

struct Module1 {
    std::array<QString, kHeaderCells> EmployeeInfo;
    std::array<QString, kHeaderCells> PrintHeader;
    // Stubs[field][stub]: field 0..40 by stub 0..60.
    std::array<std::array<QString, kStubSlots>, kFieldCount> Stubs;
    std::int16_t CurrentStub = 0;
    std::int16_t StubCount = 0;
    QString RecordPath;
    std::int16_t CalcCount = 0;
    bool OpenOnNewStub = false;
    // The file RecordPath named when it was read or last saved, with the lock
    // that shows a second Brenvik the record is open here; empty when the
    // record has no file yet or has been left.
    std::shared_ptr<RecordOnDisk> OnDisk;

    // Two record states are equal when every cell, counter and flag is, and
    // both name the same file on disk (or none).
    friend bool operator==(const Module1&, const Module1&) = default;

    QString& stub(int field, int stubNumber) { return Stubs[field][stubNumber]; }
    const QString& stub(int field, int stubNumber) const { return Stubs[field][stubNumber]; }
};
