// Every truncation and every single-byte change (NUL, CR, LF, "0", 0xFF at
// each position) of sample record files and rate settings files: loading
// never crashes, never hangs and never writes the file; a record either loads,
// with the warning where the file ends inside a stub, and then saves and
// reads back as the same record, or is refused with its message and leaves
// the record state as it was.

#include "Fixtures.h"
#include "TempFolder.h"
#include "records/RateSettings.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What makes loading count as not having written the file.
struct FileStamp {
    QByteArray bytes;
    long long inode = 0, size = 0, mtimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return {ReadBytes(path), static_cast<long long>(st.st_ino), static_cast<long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// The damaged versions of `original`: every truncation, then every position
// changed to each of the five byte values (where the byte is not already it).
std::vector<QByteArray> damagedVersions(const QByteArray& original) {
    std::vector<QByteArray> out;
    for (qsizetype n = 0; n < original.size(); ++n)
        out.push_back(original.left(n));
    for (qsizetype i = 0; i < original.size(); ++i)
        for (const char c : {'\0', '\r', '\n', '0', '\xff'}) {
            if (original[i] == c)
                continue;
            QByteArray changed = original;
            changed[i] = c;
            out.push_back(changed);
        }
    return out;
}

// A record state that a refused file must leave exactly as it was.
Module1 recordOnScreen(const QString& path) {
    Module1 m = SixtyStubRecord(1);
    m.StubCount = 2;
    m.RecordPath = path;
    return m;
}

// Stops the test binary when one load hangs instead of waiting for ctest.
class HangGuard {
public:
    explicit HangGuard(unsigned seconds) { ::alarm(seconds); }
    ~HangGuard() { ::alarm(0); }
};

class DamagedRecord : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedRecord, LoadsOrIsRefusedAndNeverWritesTheFile) {
    const QByteArray original = ReadBytes(FixturePath(QString::fromLatin1(GetParam())));
    ASSERT_GT(original.size(), 400);
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("damaged.pch"));
    const QString name = DisplayName(path);
    const QString endedInside = name + " ended inside a stub; its missing entries are left empty.";
    const QString incomplete = name + " is not a complete pay-year record.";
    const QString tooMany = name + " holds more than 60 stubs; a record holds at most 60.";
    const Module1 untouched = recordOnScreen(path);
    int loaded = 0, warned = 0, refused = 0;
    HangGuard guard(300);
    const std::vector<QByteArray> versions = damagedVersions(original);
    for (std::size_t v = 0; v < versions.size(); ++v) {
        ASSERT_TRUE(WriteBytes(path, versions[v]));
        const FileStamp before = stampOf(path);
        Module1 state = untouched;
        const auto result = LoadRecordFile(state);
        ASSERT_EQ(stampOf(path), before) << "loading wrote the file, version " << v;
        if (!result) {
            ++refused;
            EXPECT_TRUE(result.error() == incomplete || result.error() == tooMany)
                << result.error().toStdString();
            EXPECT_TRUE(SameRecord(state, untouched))
                << "a refused file changed the record, version " << v;
            continue;
        }
        ++loaded;
        if (!result->isEmpty()) {
            ++warned;
            EXPECT_EQ(*result, endedInside);
        }
        ASSERT_LE(state.StubCount, kMaxStubs);
        Module1 reread;
        reread.RecordPath = path;
        const auto again = LoadRecordBytes(reread, SerializeRecord(state));
        ASSERT_TRUE(again && again->isEmpty()) << "version " << v;
        EXPECT_TRUE(SameRecord(reread, state))
            << "the loaded record does not save and read back, version " << v;
    }
    // Among the truncations some end inside the header, some inside a stub.
    EXPECT_GT(refused, 0);
    EXPECT_GT(warned, 0);
    std::cout << GetParam() << ": " << versions.size() << " damaged versions, " << loaded
              << " loaded (" << warned << " with the warning), " << refused << " refused\n";
}

INSTANTIATE_TEST_SUITE_P(Samples, DamagedRecord,
                         ::testing::Values("garcia-2024.pch", "oneil-1998.pch"),
                         [](const auto& info) {
                             return std::string(info.param[0] == 'g' ? "FullForm" : "ShortForm");
                         });

class DamagedRateSettings : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedRateSettings, LoadWithoutWritingAndSaveBackTheSame) {
    const QByteArray original = ReadBytes(FixturePath(QString::fromLatin1(GetParam())));
    ASSERT_GT(original.size(), 40);
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("paystub.ini"));
    const QString savedPath = dir.file(QStringLiteral("saved.ini"));
    HangGuard guard(300);
    int compared = 0;
    const std::vector<QByteArray> versions = damagedVersions(original);
    for (std::size_t v = 0; v < versions.size(); ++v) {
        ASSERT_TRUE(WriteBytes(path, versions[v]));
        const FileStamp before = stampOf(path);
        RateValues values;
        LoadRateSettings(values, path);
        ASSERT_EQ(stampOf(path), before) << "loading wrote the file, version " << v;
        const std::array<QString, 6> read = {values.TxtSSpercent, values.TxtMedpercent,
                                             values.TxtSSmax,     values.TxtCompany,
                                             values.TxtMedMax,    values.TxtMedMaxRate};
        // A value holding a double quote is written as it stands, and then
        // reads back cut at that quote; every other value saves and reads back.
        if (std::any_of(read.begin(), read.end(),
                        [](const QString& s) { return s.contains(u'"'); }))
            continue;
        ++compared;
        ASSERT_TRUE(SaveRateSettings(values, savedPath));
        RateValues back;
        LoadRateSettings(back, savedPath);
        const std::array<QString, 6> got = {back.TxtSSpercent, back.TxtMedpercent,
                                            back.TxtSSmax,     back.TxtCompany,
                                            back.TxtMedMax,    back.TxtMedMaxRate};
        for (int i = 0; i < 6; ++i) {
            QString expected = read[i];
            expected.replace(u'\r', u' ').replace(u'\n', u' ');
            EXPECT_EQ(got[i], expected) << "value " << i << ", version " << v;
        }
    }
    std::cout << GetParam() << ": " << versions.size() << " damaged versions loaded, " << compared
              << " saved and read back\n";
}

INSTANTIATE_TEST_SUITE_P(Samples, DamagedRateSettings,
                         ::testing::Values("paystub.ini", "paystub-four.ini"),
                         [](const auto& info) {
                             return std::string(info.param) == "paystub.ini" ? "SixValues"
                                                                             : "FourValues";
                         });

} // namespace
