#pragma once
// Printouts of a few rich records (tests/data), each named: the paystubs of
// stubs that reach every line of the page, and summaries over all stubs, over
// ranges and over a range without stubs. tests/data/pages holds the pages
// each one printed before the printouts kept their sums to themselves.

#include "calc/RecordSteps.h"
#include "records/Module1.h"
#include "records/RateSettings.h"
#include "records/RecordFile.h"

#include <QDate>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

struct PrintoutCase {
    const char* name; // of its pages in tests/data/pages
    const char* record;
    bool summary;
    // A paystub: the stub, the copies box and what the paystub screen shows
    // (nullptr: the work days covered and the Hourly choice of the stub).
    int stub;
    const char* copies;
    const char* range;
    int hourly; // -1: as the stub says; 0 or 1: as the screen shows
    // A summary: "Select All Stubs" or the two date boxes.
    bool all;
    const char* start;
    const char* end;
};

// clang-format off
inline constexpr PrintoutCase kPrintoutCases[] = {
    {"larsen-stub-1",         "larsen-2024.pch", false, 1,  "1",   nullptr,    -1, false, nullptr, nullptr},
    {"larsen-stub-10",        "larsen-2024.pch", false, 10, "2",   nullptr,    -1, false, nullptr, nullptr},
    {"larsen-stub-12-screen", "larsen-2024.pch", false, 12, "1",   "Dec 9-20", 0,  false, nullptr, nullptr},
    {"holm-stub-26",          "holm-2024.pch",   false, 26, "1",   nullptr,    -1, false, nullptr, nullptr},
    {"quinn-stub-1",          "quinn-2023.pch",  false, 1,  "1",   nullptr,    -1, false, nullptr, nullptr},
    {"quinn-stub-2",          "quinn-2023.pch",  false, 2,  "1",   nullptr,    1,  false, nullptr, nullptr},
    {"quinn-stub-3",          "quinn-2023.pch",  false, 3,  "3",   "",         -1, false, nullptr, nullptr},
    {"garcia-stub-3",         "garcia-2024.pch", false, 3,  "2.5", nullptr,    -1, false, nullptr, nullptr},
    {"oneil-stub-2",          "oneil-1998.pch",  false, 2,  "1",   nullptr,    -1, false, nullptr, nullptr},
    {"larsen-summary-all",    "larsen-2024.pch", true,  0,  nullptr, nullptr,  -1, true,  nullptr, nullptr},
    {"larsen-summary-q1",     "larsen-2024.pch", true,  0,  nullptr, nullptr,  -1, false, "01-01-2024", "03-31-2024"},
    {"larsen-summary-typed",  "larsen-2024.pch", true,  0,  nullptr, nullptr,  -1, false, "2/1/24", "5/31"},
    {"holm-summary-all",      "holm-2024.pch",   true,  0,  nullptr, nullptr,  -1, true,  nullptr, nullptr},
    {"holm-summary-q4",       "holm-2024.pch",   true,  0,  nullptr, nullptr,  -1, false, "10-01-2024", "12-31-2024"},
    {"quinn-summary-all",     "quinn-2023.pch",  true,  0,  nullptr, nullptr,  -1, true,  nullptr, nullptr},
    {"quinn-summary-empty",   "quinn-2023.pch",  true,  0,  nullptr, nullptr,  -1, false, "03-01-2023", "03-31-2023"},
    {"oneil-summary-all",     "oneil-1998.pch",  true,  0,  nullptr, nullptr,  -1, true,  nullptr, nullptr},
    {"garcia-summary-all",    "garcia-2024.pch", true,  0,  nullptr, nullptr,  -1, true,  nullptr, nullptr},
};
// clang-format on

// The day the summaries' dates without a year are read on.
inline QDate PrintoutCaseToday() {
    return QDate(2024, 6, 1);
}

inline RateValues PrintoutCaseRates() {
    RateValues rates;
    rates.TxtSSpercent = QStringLiteral("6.2");
    rates.TxtMedpercent = QStringLiteral("1.45");
    rates.TxtSSmax = QStringLiteral("168600.00");
    rates.TxtCompany = QStringLiteral("Brenvik Hardware & Feed, Inc.");
    rates.TxtMedMax = QStringLiteral("200000.00");
    rates.TxtMedMaxRate = QStringLiteral("0.9");
    return rates;
}

// The case's record as Load Record reads it, its summary address block taken
// from the header as View PayStubs takes it. The record path is the file's
// name alone, so that the pages do not depend on where the sources are.
inline std::unique_ptr<Module1> PrintoutCaseRecord(const PrintoutCase& c) {
    auto record = std::make_unique<Module1>();
    record->RecordPath = QStringLiteral(BRENVIK_TEST_DATA "/") + QString::fromLatin1(c.record);
    const auto loaded = LoadRecordFile(*record);
    EXPECT_TRUE(loaded.has_value()) << c.record;
    record->RecordPath = QString::fromLatin1(c.record);
    TakeSummaryHeader(*record, record->EmployeeInfo);
    return record;
}

inline QString PagesFileOf(const PrintoutCase& c) {
    return QStringLiteral(BRENVIK_TEST_DATA "/pages/") + QString::fromLatin1(c.name) +
           QStringLiteral(".txt");
}
