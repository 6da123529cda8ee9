#pragma once
// A small payroll for the calculation tests: one record state, the rate values
// of the worked examples, the paystub entries and scripted message boxes.

#include "ScriptedSeams.h"
#include "calc/Calculate.h"
#include "calc/PaystubEntries.h"
#include "calc/StubOperations.h"
#include "records/Module1.h"
#include "records/RateSettings.h"
#include "records/RecordFile.h"
#include "records/TextForms.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline QString qs(const char* text) {
    return QString::fromUtf8(text);
}

// Whole cents of a "0.00" amount text, read digit by digit (not through the
// readings under test), for exact sums over many stubs.
inline long long cents(const QString& amount) {
    const bool negative = amount.startsWith(u'-');
    const QString t = amount.mid(negative ? 1 : 0);
    const qsizetype point = t.indexOf(u'.');
    const QString whole = point < 0 ? t : t.left(point);
    const QString fraction =
        (point < 0 ? QString() : t.mid(point + 1) + QStringLiteral("00")).left(2);
    const long long c = whole.toLongLong() * 100 + fraction.toLongLong();
    return negative ? -c : c;
}

// The record a file holds, read as Load Record reads it.
inline std::unique_ptr<Module1> loaded(const QString& path) {
    auto m = std::make_unique<Module1>();
    m->RecordPath = path;
    EXPECT_TRUE(LoadRecordFile(*m).has_value()) << path.toStdString();
    return m;
}

struct Payroll {
    std::unique_ptr<Module1> state = std::make_unique<Module1>();
    RateValues rates;
    DeductionKinds deductions;
    PaystubEntries entries;
    ScriptedMessages messages;

    Payroll() {
        rates.TxtSSpercent = qs("6.2");
        rates.TxtMedpercent = qs("1.45");
        rates.TxtSSmax = qs("110000.00");
        rates.TxtMedMax = qs("200000.00");
        rates.TxtMedMaxRate = qs("0.9");
    }

    // A stub already calculated and stored, as the earlier stubs of a record are.
    void storeStub(int n, const char* gross, const char* ss, const char* med) {
        if (n > state->StubCount)
            state->StubCount = static_cast<std::int16_t>(n);
        state->stub(SalAmount, n) = qs(gross);
        state->stub(SSwithheld, n) = qs(ss);
        state->stub(MedWithheld, n) = qs(med);
    }
    void show(int n) {
        state->CurrentStub = static_cast<std::int16_t>(n);
        StubInfill(*state, entries);
    }
    void set(int field, const char* text) { entries.setText(field, qs(text)); }
    // Stubs 1 to `count` of a new record, one Salaried pay period each, paid
    // every other Friday from 01-03-2025; each(n) runs once stub n is calculated.
    template <class Each> void payBiweekly(const char* salary, int count, Each each) {
        show(1);
        entries.setBasis(Basis::Salaried);
        set(SalRate, salary);
        for (int n = 1; n <= count; ++n) {
            if (n > 1) {
                ASSERT_TRUE(AppendStub(*state, entries, messages));
            }
            entries.setText(Paydate, FormatDate(QDate(2025, 1, 3).addDays(14 * (n - 1))));
            ASSERT_TRUE(calculate());
            each(n);
        }
    }
    const QString& text(int field) const { return entries.text(field); }
    // The tables that ship with the program, and a today in 2026.
    WithholdingTableStore tables{{QStringLiteral(BRENVIK_SHIPPED_TABLES)}};
    QDate today{2026, 6, 1};
    bool calculate() {
        return CalculateStub(*state, rates, deductions, entries, messages, {tables, today});
    }
};
