// Random records, both file forms: what is saved reads back as the same
// record, and saving what was read gives the same bytes again.
//
// Reading puts the hours fields (13-21, 29) through FormatHours, so a record
// whose hours fields hold decimal numbers ("8.5") reads back with those
// fields in "h:mm" form ("8:30") and the second save differs from the first
// there. Two statements are therefore tested: (1) a full-form record whose
// hours fields are already in a form FormatHours keeps saves, loads and saves
// again to the same bytes; (2) any record, hours fields of any text and either
// form, reads back as itself with FormatHours applied to its hours fields, and
// from then on every further save gives the bytes of the one before.

#include "Fixtures.h"
#include "TempFolder.h"
#include "records/StubFields.h"
#include "records/TextForms.h"

#include <gtest/gtest.h>
#include <random>

namespace {

class RandomRecords {
public:
    explicit RandomRecords(unsigned seed) : rng_(seed) {
        // Every character of Windows-1252 except CR and LF.
        for (int b = 0; b < 256; ++b)
            if (b != '\r' && b != '\n')
                alphabet_ += DecodeWindows1252(QByteArray(1, static_cast<char>(b)));
    }

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    QString text() {
        if (below(3) == 0)
            return QString();
        QString s;
        const int length = 1 + below(14);
        for (int i = 0; i < length; ++i)
            s += below(4) == 0 ? alphabet_[below(int(alphabet_.size()))]
                               : QChar(u"0123456789.:- abcxyzJN"[below(22)]);
        return s;
    }

    // Hours texts that FormatHours gives back unchanged.
    QString keptHours() {
        switch (below(4)) {
        case 0:
            return QString();
        case 1:
            return QStringLiteral("%1%2:%3")
                .arg(below(5) == 0 ? "-" : "")
                .arg(below(200))
                .arg(below(61), 2, 10, QChar(u'0'));
        case 2:
            return QStringLiteral("n/a");
        default: {
            const QString t = text();
            return FormatHours(t) == t ? t : QString();
        }
        }
    }

    // Hours texts of any kind, decimal numbers among them.
    QString anyHours() {
        switch (below(3)) {
        case 0:
            return QString::number(below(8000) / 100.0 - (below(4) == 0 ? 40 : 0), 'g', 6);
        case 1:
            return keptHours();
        default:
            return text();
        }
    }

    Module1 record(bool keptHoursOnly, bool shortForm) {
        Module1 m;
        for (QString& cell : m.EmployeeInfo)
            cell = text();
        // A short-form file whose first line reads "expanded" is a full-form file.
        if (shortForm && m.EmployeeInfo[HeaderName] == u"expanded")
            m.EmployeeInfo[HeaderName] += u'!';
        m.StubCount = static_cast<std::int16_t>(below(61));
        const int lastField = shortForm ? 32 : kLastStoredField;
        for (int n = 1; n <= m.StubCount; ++n)
            for (int f = 1; f <= lastField; ++f)
                m.stub(f, n) = text();
        for (int n = 1; n <= m.StubCount; ++n)
            for (int f : kHoursFields)
                m.stub(f, n) = keptHoursOnly ? keptHours() : anyHours();
        return m;
    }

private:
    std::mt19937 rng_;
    QString alphabet_;
};

// The older form: no marker line, 32 lines per stub.
QByteArray ShortFormBytes(const Module1& m) {
    QString text;
    for (const QString& cell : m.EmployeeInfo)
        text += cell + QStringLiteral("\r\n");
    for (int n = 1; n <= m.StubCount; ++n)
        for (int f = 1; f <= 32; ++f)
            text += m.stub(f, n) + QStringLiteral("\r\n");
    return EncodeWindows1252(text);
}

Module1 expectedAfterReading(Module1 m) {
    for (int n = 1; n <= m.StubCount; ++n)
        for (int f : kHoursFields)
            m.stub(f, n) = FormatHours(m.stub(f, n));
    return m;
}

Module1 read(const QByteArray& bytes) {
    Module1 m;
    m.RecordPath = QStringLiteral("random.pch");
    const auto result = LoadRecordBytes(m, bytes);
    EXPECT_TRUE(result && result->isEmpty())
        << (result ? result->toStdString() : result.error().toStdString());
    return m;
}

constexpr int kRecords = 3000;

TEST(RoundTrip, RecordsWithKeptHoursSaveLoadAndSaveToTheSameBytes) {
    RandomRecords random(20240115);
    int stubs = 0;
    for (int i = 0; i < kRecords; ++i) {
        const Module1 m = random.record(true, false);
        stubs += m.StubCount;
        const QByteArray first = SerializeRecord(m);
        const Module1 loaded = read(first);
        ASSERT_TRUE(SameRecord(loaded, m)) << "record " << i;
        ASSERT_EQ(SerializeRecord(loaded), first) << "record " << i;
    }
    std::cout << kRecords << " full-form records, " << stubs << " stubs\n";
}

TEST(RoundTrip, AnyRecordInEitherFormReadsBackAndThenSavesStably) {
    RandomRecords random(19980109);
    int changedByReading = 0, shortForms = 0;
    for (int i = 0; i < kRecords; ++i) {
        const bool shortForm = random.below(2) == 0;
        shortForms += shortForm;
        const Module1 m = random.record(false, shortForm);
        const QByteArray first = shortForm ? ShortFormBytes(m) : SerializeRecord(m);
        const Module1 loaded = read(first);
        ASSERT_TRUE(SameRecord(loaded, expectedAfterReading(m))) << "record " << i;
        const QByteArray second = SerializeRecord(loaded);
        changedByReading += second != first;
        const Module1 again = read(second);
        ASSERT_TRUE(SameRecord(again, loaded)) << "record " << i;
        ASSERT_EQ(SerializeRecord(again), second) << "record " << i;
    }
    EXPECT_GT(changedByReading, kRecords / 2) << "the generator hardly made decimal hours";
    std::cout << kRecords << " records (" << shortForms << " in the short form), "
              << changedByReading << " changed by the first reading\n";
}

// The same through the files themselves, for a few of them.
TEST(RoundTrip, ThroughTheRecordFile) {
    RandomRecords random(20130315);
    TempFolder dir;
    for (int i = 0; i < 40; ++i) {
        Module1 m = random.record(false, false);
        m.RecordPath = dir.file(QStringLiteral("r%1.pch").arg(i));
        ASSERT_TRUE(SaveRecordFile(m));
        Module1 loaded;
        loaded.RecordPath = m.RecordPath;
        ASSERT_TRUE(LoadRecordFile(loaded));
        ASSERT_TRUE(SameRecord(loaded, expectedAfterReading(m)));
        ASSERT_TRUE(SaveRecordFile(loaded));
        const QByteArray second = ReadBytes(m.RecordPath);
        EXPECT_EQ(second, SerializeRecord(loaded));
        Module1 again;
        again.RecordPath = m.RecordPath;
        ASSERT_TRUE(LoadRecordFile(again));
        ASSERT_TRUE(SaveRecordFile(again));
        EXPECT_EQ(ReadBytes(m.RecordPath), second);
        // Each record and the backup of the version its last save replaced,
        // and the folder of the earlier versions.
        EXPECT_EQ(ReadBytes(BackupPathOf(m.RecordPath)), second);
        EXPECT_EQ(FolderEntries(dir.path()).size(), 2 * (i + 1) + 1);
    }
}

} // namespace
