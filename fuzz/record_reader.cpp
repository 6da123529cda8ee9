// The record file reader over any bytes: it never crashes, a refused file
// leaves the record state untouched, and whatever it reads saves and reads
// back to the very same record.

#include "FuzzCheck.h"
#include "records/RecordFile.h"

#include <memory>

namespace {

const QString kPath = QStringLiteral("fuzz.pch");

// Names the first difference found, or returns an empty string when there is none. The counts are
// compared before the stubs because the loop takes its bound from a alone. Stubs and fields are
// both numbered from 1.
QString describeDifference(const Module1& a, const Module1& b) {
    if (a.EmployeeInfo != b.EmployeeInfo)
        return QStringLiteral("header differs");
    if (a.StubCount != b.StubCount)
        return QStringLiteral("stub count %1 became %2").arg(a.StubCount).arg(b.StubCount);
    for (int n = 1; n <= a.StubCount; ++n)
        for (int f = 1; f <= kLastStoredField; ++f)
            if (a.stub(f, n) != b.stub(f, n))
                return QStringLiteral("stub %1 field %2: '%3' became '%4'")
                    .arg(n)
                    .arg(f)
                    .arg(a.stub(f, n), b.stub(f, n));
    return QString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzBytes(data, size);
    auto first = std::make_unique<Module1>();
    first->RecordPath = kPath;
    // A marker set before the load: in a blank record, a header that the reader had cleared before
    // refusing the file would go unnoticed.
    first->EmployeeInfo[HeaderName] = QStringLiteral("untouched");
    const auto loaded = LoadRecordBytes(*first, bytes);
    if (!loaded) {
        // The texts are matched whole, so a refusal that is reworded or added in the reader must
        // be changed here too, or it counts as a crash.
        FUZZ_CHECK(
            loaded.error() == kPath + QStringLiteral(" is not a complete pay-year record.") ||
                loaded.error() ==
                    kPath + QStringLiteral(" holds more than 60 stubs; a record holds at most 60."),
            loaded.error());
        FUZZ_CHECK(first->StubCount == 0 && first->EmployeeInfo[HeaderName] == u"untouched",
                   "a refused file changed the record state");
        return 0;
    }
    FUZZ_CHECK(
        loaded->isEmpty() ||
            *loaded ==
                kPath + QStringLiteral(" ended inside a stub; its missing entries are left empty."),
        *loaded);
    FUZZ_CHECK(first->StubCount >= 0 && first->StubCount <= kMaxStubs,
               QString::number(first->StubCount));

    // The round trip starts from the record as read, not from the input bytes, so a file cut off
    // inside a stub must reload here without its warning.
    const QByteArray saved = SerializeRecord(*first);
    auto second = std::make_unique<Module1>();
    second->RecordPath = kPath;
    const auto reloaded = LoadRecordBytes(*second, saved);
    // FUZZ_CHECK evaluates its message only when the condition fails, so error() is not called on
    // a successful reload.
    FUZZ_CHECK(reloaded.has_value(), reloaded.error());
    FUZZ_CHECK(reloaded->isEmpty(), *reloaded);
    const QString difference = describeDifference(*first, *second);
    FUZZ_CHECK(difference.isEmpty(), difference);
    // Comparing the bytes also catches a difference in the saved form that describeDifference does
    // not look at.
    FUZZ_CHECK(SerializeRecord(*second) == saved, "the second save differs from the first");
    return 0;
}
