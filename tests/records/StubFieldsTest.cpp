// The field tables: one row per data field of a stub and per header cell,
// and the lists read from them.

#include "records/StubFields.h"

#include "records/HeaderFields.h"

#include <QSet>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace {

template <typename Fields> std::vector<int> asVector(const Fields& fields) {
    return {fields.begin(), fields.end()};
}

TEST(StubFields, OneRowPerDataFieldInFieldOrder) {
    QSet<QString> boxes, columns;
    QSet<int> positions;
    for (int f = 1; f <= kLastDataField; ++f) {
        const StubFieldRow& row = StubFieldOf(f);
        EXPECT_EQ(row.field, f);
        if (row.box) {
            EXPECT_FALSE(boxes.contains(QString::fromLatin1(row.box))) << row.box;
            boxes.insert(QString::fromLatin1(row.box));
        }
        EXPECT_EQ(row.csvPosition == 0, row.csvColumn == nullptr) << row.name;
        if (row.csvPosition > 0) {
            EXPECT_FALSE(positions.contains(row.csvPosition)) << row.name;
            positions.insert(row.csvPosition);
            columns.insert(QString::fromLatin1(row.csvColumn));
        }
    }
    // Every field of 1 to 33 but the basis has a box, the W-4's 34 to 40
    // none (the W-4 window edits them); every CSV column one place, 1 to 31.
    EXPECT_EQ(boxes.size(), Range - 1);
    EXPECT_EQ(StubFieldOf(SalaryBasis).box, nullptr);
    for (int f = W4Form; f <= W4Extra; ++f)
        EXPECT_EQ(StubFieldOf(f).box, nullptr) << f;
    EXPECT_EQ(positions.size(), 31);
    EXPECT_EQ(columns.size(), 31);
    for (int p = 1; p <= 31; ++p)
        EXPECT_TRUE(positions.contains(p)) << p;
}

// The lists the record reader, the stub operations, the entries and the two
// printouts read, each as the program has always used it.
TEST(StubFields, TheListsReadFromTheTable) {
    EXPECT_EQ(asVector(kHoursFields), (std::vector<int>{13, 14, 15, 16, 17, 18, 19, 20, 21, 29}));
    // The W-4 in force goes on with every new stub.
    EXPECT_EQ(asVector(kCarriedFields),
              (std::vector<int>{1,  2,  3,  4,  5,  6,  11, 16, 17, 18, 21, 22, 23,
                                25, 26, 27, 28, 31, 32, 34, 35, 36, 37, 38, 39, 40}));
    std::vector<int> entries;
    for (int f = 1; f <= Range; ++f)
        if (f != SalaryBasis)
            entries.push_back(f);
    EXPECT_EQ(asVector(kEntryFields), entries);
    EXPECT_EQ(asVector(kW4Fields), (std::vector<int>{34, 35, 36, 37, 38, 39, 40}));
    EXPECT_EQ(asVector(kYearToDateFields),
              (std::vector<int>{Amount3, Amount2, Amount1, StateTax, FedTax, MedWithheld,
                                SSwithheld, HAllowed, SalAmount, Amount4}));
    EXPECT_EQ(asVector(kSummaryMoneyFields),
              (std::vector<int>{Amount3, Amount2, Amount1, StateTax, FedTax, MedWithheld,
                                SSwithheld, HAllowed, SalAmount, NetCheck, Amount4}));
    for (int f = 1; f <= kLastDataField; ++f)
        EXPECT_EQ(IsHoursField(f), StubFieldOf(f).form == FieldForm::Hours) << f;
    EXPECT_FALSE(IsHoursField(0));
    EXPECT_FALSE(IsHoursField(34));
}

} // namespace

// The header table: the employee screen's box and label of each cell, named
// by the cell's number as the screen has always named them, and the lists
// of the summary's address block and the two printouts' address lines.
TEST(HeaderFields, OneRowPerCellAndTheListsReadFromTheTable) {
    for (const HeaderFieldRow& row : kHeaderFields) {
        EXPECT_EQ(QString::fromLatin1(row.box), QStringLiteral("TxtEmployee(%1)").arg(row.cell));
        EXPECT_EQ(QString::fromLatin1(row.label), QStringLiteral("Label%1").arg(row.cell + 1));
    }
    EXPECT_EQ(asVector(kSummaryHeaderCells), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(asVector(kPaystubAddressCells), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(asVector(kSummaryAddressCells), (std::vector<int>{0, 1, 2, 3}));
}
