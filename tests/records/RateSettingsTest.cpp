/*
 * Saves the six rate boxes as one line of quoted fields and loads them back, comparing the bytes
 * on disk as well as the values. The fixture gives each test its own temporary folder and one path
 * in it, which the helpers write and read directly, so a fault in saving cannot hide behind a
 * matching fault in loading. Other tests feed hand-made files to the loader, save characters
 * outside the code page, and make a save fail to see that the earlier file survives.
 */
#include "records/RateSettings.h"

#include "TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class RateSettings : public ::testing::Test {
protected:
    // The folder must exist already, as opening a file does not create it. A failed ASSERT leaves
    // just this helper, not the test that called it.
    void write(const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read() {
        QFile f(path);
        // ASSERT would not compile here, because it returns without a value.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // The folder has to be declared before the path, since members are initialised in that order
    // and the path is built from it.
    TempFolder dir;
    QString path = dir.file("cfg/paystub.ini");
};

RateValues sample() {
    RateValues v;
    v.TxtSSpercent = "6.2";
    v.TxtMedpercent = "1.45";
    v.TxtSSmax = "184500.00";
    // The comma in the name shows that the quotes, not the commas alone, bound a field.
    v.TxtCompany = "Smith, Jones and Co";
    v.TxtMedMax = "200000.00";
    v.TxtMedMaxRate = "0.9";
    return v;
}

TEST_F(RateSettings, SavesOneLineAndReadsItBack) {
    ASSERT_TRUE(SaveRateSettings(sample(), path));
    EXPECT_EQ(read(),
              "\"6.2\",\"1.45\",\"184500.00\",\"Smith, Jones and Co\",\"200000.00\",\"0.9\"\r\n");
    RateValues loaded;
    LoadRateSettings(loaded, path);
    EXPECT_EQ(loaded.TxtCompany, u"Smith, Jones and Co");
    EXPECT_EQ(loaded.TxtSSpercent, u"6.2");
    EXPECT_EQ(loaded.TxtMedMaxRate, u"0.9");

    RateValues empty;
    // A box saved empty must come back empty, not as the single blank that stands in this box when
    // a file lacks the field. Loading into the values used above also shows that old texts are
    // overwritten.
    empty.TxtMedMax.clear();
    ASSERT_TRUE(SaveRateSettings(empty, path));
    EXPECT_EQ(read(), "\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    LoadRateSettings(loaded, path);
    EXPECT_EQ(loaded.TxtMedMax, QString());
    EXPECT_EQ(loaded.TxtCompany, QString());
}

TEST_F(RateSettings, StartTextsForMissingShortAndOddFiles) {
    // Fields fill the boxes in file order, and a seventh is ignored. Line breaks separate fields
    // as commas do, and unquoted ones are trimmed. In "Bob "The" Co" the second quote ends the
    // field and the rest up to the comma is skipped. "168,600.00" loses its comma, but "1,45" is
    // not grouped in thousands and stays.
    const struct {
        const char* file; // nullptr: no file
        std::array<const char*, 6> boxes;
    } cases[] = {
        {nullptr, {"", "", "", "", " ", ""}},
        {"", {"", "", "", "", " ", ""}},
        {"\"6.2\",\"1.45\",\"1000\",\"Co\"\r\n", {"6.2", "1.45", "1000", "Co", " ", ""}},
        {"\"6.2\",\"1.45\"\r\n", {"6.2", "1.45", "", "", " ", ""}},
        {"\"a\",\"b\",\"c\",\"d\",\"e\"\r\n", {"a", "b", "c", "d", "e", ""}},
        {"\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\"\r\n", {"a", "b", "c", "d", "e", "f"}},
        {"a,b\nc\n\"d,1\"\n e ,f", {"a", "b", "c", "d,1", "e", "f"}},
        {"\"Bob \"The\" Co\",\"x\"", {"Bob ", "x", "", "", " ", ""}},
        // Figures saved with thousands separators are read without them; the
        // employer's name and a figure that is no amount stay as they are.
        {"\"6.2\",\"1,45\",\"168,600.00\",\"Smith, Jones\",\"200,000\",\"0.9\"\r\n",
         {"6.2", "1,45", "168600.00", "Smith, Jones", "200000", "0.9"}},
        // A line break inside a quoted figure reads as the blank a save
        // writes for it, so the figure reads the same after a save.
        {"\"6.2\",\"1.45\",\"184,500\n\",\"Co\"\r\n", {"6.2", "1.45", "184500 ", "Co", " ", ""}},
    };
    for (const auto& c : cases) {
        // The file of the previous row has to go, or the row without a file would read it.
        QFile::remove(path);
        if (c.file) {
            QDir().mkpath(QFileInfo(path).path());
            write(c.file);
        }
        // Fresh values in each round let the start texts show where a file has too few fields.
        RateValues v;
        LoadRateSettings(v, path);
        const std::array<QString, 6> got = {v.TxtSSpercent, v.TxtMedpercent, v.TxtSSmax,
                                            v.TxtCompany,   v.TxtMedMax,     v.TxtMedMaxRate};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(got[i], QString::fromLatin1(c.boxes[i]))
                << (c.file ? c.file : "(none)") << " #" << i;
    }
}

// "Ω Café" as the company once saved as "? Caf?": only the character the
// code page lacks may become "?".
TEST_F(RateSettings, OnlyTheCharacterTheCodePageLacksBecomesAQuestionMark) {
    RateValues v = sample();
    v.TxtCompany = QString::fromUtf8("Ω Café – Müller €");
    ASSERT_TRUE(SaveRateSettings(v, path));
    // The bytes are those of Windows-1252, where the dash is 96 and the euro sign 80; Latin-1 has
    // neither. Ω has no place there and is lost for good, as the load below shows.
    EXPECT_EQ(read(), QByteArray("\"6.2\",\"1.45\",\"184500.00\",\"? Caf\xe9 \x96 M\xfcller "
                                 "\x80\",\"200000.00\",\"0.9\"\r\n"));
    RateValues loaded;
    EXPECT_EQ(LoadRateSettings(loaded, path), QString());
    EXPECT_EQ(loaded.TxtCompany, QString::fromUtf8("? Café – Müller €"));
}

TEST_F(RateSettings, FailedSaveKeepsTheOldFile) {
    ASSERT_TRUE(SaveRateSettings(sample(), path));
    const QByteArray before = read();
    // The first save made this folder, and a folder's path cannot be written as a file, so the
    // second save is bound to fail.
    const auto saved = SaveRateSettings(sample(), QFileInfo(path).path());
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().startsWith("Could not save "));
    EXPECT_EQ(read(), before);
}

// A separate suite name is needed, because GoogleTest does not allow TEST and TEST_F in one suite.
TEST(RateSettingsPath, LivesInTheConfigurationFolder) {
    EXPECT_TRUE(RateSettingsPath().endsWith(u"/paystub.ini"));
}

} // namespace
