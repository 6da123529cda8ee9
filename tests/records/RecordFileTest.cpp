/*
 * Drives the reading and writing of pay records through real files in a temporary folder. A test
 * fills a Module1, saves it to its RecordPath, and either examines the raw bytes or loads them
 * into a second Module1 and compares the two. Other tests hand ParseRecord or LoadRecordFile bytes
 * built by hand, for short, damaged or oversized files. Failures come back as results holding a
 * message, and the tests check both that message and that the record in memory and the file on
 * disk stay unchanged.
 */
#include "records/RecordFile.h"

#include "ScriptedSeams.h"
#include "TempFolder.h"
#include "records/FileIO.h"
#include "records/StubFields.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A failed open is reported with EXPECT because ASSERT returns from its function without a value,
// which a function returning QByteArray cannot do. The caller then compares against whatever
// readAll gives.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Opening with WriteOnly truncates, so a loop can reuse one path without bytes of the previous
// case staying behind. The file is closed when f goes out of scope, before the code under test
// opens it.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives each cell a text that names its place, such as "s2f5" for stub 2, field 5, so a shifted or
// swapped cell shows up in a comparison. The hours fields are then overwritten with texts like
// "2:30", which are already in hours form and so survive a load unchanged.
Module1 sampleRecord(int stubs) {
    Module1 m;
    m.EmployeeInfo = {"Ann Smith",   "1 Main St",  "Springfield, IL 62701",
                      "123-45-6789", "01-02-2010", "06-30-2026"};
    m.StubCount = static_cast<std::int16_t>(stubs);
    for (int n = 1; n <= stubs; ++n)
        for (int f = 1; f <= kLastStoredField; ++f)
            m.stub(f, n) = QStringLiteral("s%1f%2").arg(n).arg(f);
    for (int n = 1; n <= stubs; ++n)
        for (int f : kHoursFields)
            m.stub(f, n) = QStringLiteral("%1:30").arg(n);
    return m;
}

// Compares the header, the stub count and the stored fields of the stubs in use. RecordPath, field
// 0 and stub 0 are left out, so records may differ there and still pass. The count is an ASSERT
// because the loops below rely on it; it leaves this helper but not the calling test.
void expectSameRecord(const Module1& a, const Module1& b) {
    EXPECT_EQ(a.EmployeeInfo, b.EmployeeInfo);
    ASSERT_EQ(a.StubCount, b.StubCount);
    for (int n = 1; n <= a.StubCount; ++n)
        for (int f = 1; f <= kLastStoredField; ++f)
            EXPECT_EQ(a.stub(f, n), b.stub(f, n)) << "stub " << n << " field " << f;
}

class RecordFile : public ::testing::Test {
protected:
    TempFolder dir;
    // Must stay declared after dir, whose file() it calls: members are initialised in the order
    // they are declared. Googletest builds a new fixture for each test, so no test sees another's
    // smith.pch.
    QString path = dir.file("smith.pch");
};

TEST_F(RecordFile, LineCountsAndEmptyCells) {
    Module1 m = sampleRecord(0);
    // The marker line and six header lines make 7; a stub adds 40 lines, so two stubs give 7 + 80
    // = 87.
    EXPECT_EQ(SerializeRecord(m).count("\r\n"), 7);
    m = Module1();
    m.StubCount = 2;
    const QByteArray bytes = SerializeRecord(m);
    EXPECT_EQ(bytes.count("\r\n"), 87);
    EXPECT_TRUE(bytes.startsWith("expanded\r\n"));
    // An empty cell is still written as an empty line. One line end closes the marker and the
    // other 86 are the 6 header cells and 80 stub cells.
    EXPECT_EQ(bytes, QByteArray("expanded") + QByteArray(86, ' ').replace(' ', "\r\n") + "\r\n");
}

TEST_F(RecordFile, SixtyStubsRoundTripWithReservedFields) {
    Module1 m = sampleRecord(60);
    m.RecordPath = path;
    // Field 0 and stub 0 have slots in memory but no line in the file. Both texts contain "never
    // stored", so a single search of the saved bytes covers the two.
    m.stub(0, 1) = QStringLiteral("field zero never stored");
    m.stub(12, 0) = QStringLiteral("totals never stored");
    ASSERT_TRUE(SaveRecordFile(m));
    EXPECT_EQ(readBytes(path).count("\r\n"), 7 + 40 * 60);
    EXPECT_FALSE(readBytes(path).contains("never stored"));

    Module1 loaded;
    loaded.RecordPath = path;
    const auto result = LoadRecordFile(loaded);
    ASSERT_TRUE(result);
    // A successful load carries a text as well: empty when there is nothing to report, a warning
    // when the file ended inside a stub.
    EXPECT_EQ(*result, QString());
    expectSameRecord(m, loaded);
    EXPECT_EQ(loaded.stub(38, 60), u"s60f38");
}

TEST_F(RecordFile, HoursFieldsComeBackInHoursForm) {
    Module1 m = sampleRecord(1);
    m.RecordPath = path;
    m.stub(HoursWorked, 1) = QStringLiteral("8.5");
    // Zero hours load as an empty text, whereas 8.5 becomes 8:30. SalAmount gets the same "8.5"
    // and keeps it, which shows that the conversion goes by field.
    m.stub(OT, 1) = QStringLiteral("0");
    m.stub(SalAmount, 1) = QStringLiteral("8.5");
    ASSERT_TRUE(SaveRecordFile(m));
    Module1 loaded;
    loaded.RecordPath = path;
    ASSERT_TRUE(LoadRecordFile(loaded));
    EXPECT_EQ(loaded.stub(HoursWorked, 1), u"8:30");
    EXPECT_EQ(loaded.stub(OT, 1), QString());
    EXPECT_EQ(loaded.stub(SalAmount, 1), u"8.5");
}

TEST_F(RecordFile, ShortFormReadsAndSavesAsFullForm) {
    // Without the "expanded" marker the first line is already the name, and a stub takes 32 lines
    // instead of 40. The cells read "stub.field", so "2.32" is the last line of the second stub.
    QByteArray bytes = "Bob\r\nA\r\nC\r\nSS\r\nH\r\nN\r\n";
    for (int n = 1; n <= 2; ++n)
        for (int f = 1; f <= 32; ++f)
            bytes += QStringLiteral("%1.%2\r\n").arg(n).arg(f).toLatin1();
    writeBytes(path, bytes);
    Module1 m;
    m.RecordPath = path;
    ASSERT_TRUE(LoadRecordFile(m));
    EXPECT_EQ(m.EmployeeInfo[HeaderName], u"Bob");
    EXPECT_EQ(m.StubCount, 2);
    EXPECT_EQ(m.stub(32, 2), u"2.32");
    EXPECT_EQ(m.stub(33, 1), QString());
    // The fraction .13 is 7.8 minutes, which rounds to 8.
    EXPECT_EQ(m.stub(13, 1), u"1:08"); // "1.13" is a number of hours
    ASSERT_TRUE(SaveRecordFile(m));
    const QByteArray saved = readBytes(path);
    EXPECT_TRUE(saved.startsWith("expanded\r\nBob\r\n"));
    EXPECT_EQ(saved.count("\r\n"), 7 + 80);
}

TEST_F(RecordFile, MarkerMustMatchExactly) {
    // With a capital E the first line is not a marker but the name of a short-form record. The six
    // lines are then exactly its header, which leaves no stubs.
    QByteArray bytes = "Expanded\r\nA\r\nC\r\nSS\r\nH\r\nN\r\n";
    writeBytes(path, bytes);
    Module1 m;
    m.RecordPath = path;
    ASSERT_TRUE(LoadRecordFile(m));
    EXPECT_EQ(m.EmployeeInfo[HeaderName], u"Expanded");
    EXPECT_EQ(m.StubCount, 0);
}

TEST_F(RecordFile, LoadingClearsEverySlotOfTheEarlierRecord) {
    Module1 m = sampleRecord(5);
    Module1 two = sampleRecord(2);
    two.RecordPath = path;
    ASSERT_TRUE(SaveRecordFile(two));
    m.RecordPath = path;
    ASSERT_TRUE(LoadRecordFile(m));
    EXPECT_EQ(m.StubCount, 2);
    // Stub 3 held text from the five-stub record and lies past the new count of 2. It must be
    // emptied, or its old cells would still be there if the count grew again.
    for (int f = 1; f <= 40; ++f)
        EXPECT_EQ(m.stub(f, 3), QString()) << f;
}

TEST_F(RecordFile, AcceptsLoneLfAndLoneCrLineEnds) {
    for (const char* eol : {"\n", "\r"}) {
        QByteArray bytes = QByteArray("expanded") + eol;
        for (int i = 0; i < kHeaderCells; ++i)
            bytes += QByteArray("h") + QByteArray::number(i) + eol;
        for (int f = 1; f <= 40; ++f)
            bytes += QByteArray::number(f) + "x" + eol;
        const auto parsed = ParseRecord(bytes);
        ASSERT_TRUE(parsed);
        ASSERT_EQ(parsed->stubs.size(), 1u);
        // Stubs are indexed from 0 but fields by their own number from 1, so the last of the 40
        // lines is at index 40.
        EXPECT_EQ(parsed->stubs[0][40], u"40x");
        EXPECT_EQ(parsed->header[HeaderNextAdjustment], u"h5");
    }
}

TEST_F(RecordFile, DamagedEndings) {
    const QByteArray header = "expanded\r\nA\r\nB\r\nC\r\nD\r\nE\r\nF\r\n";
    QByteArray oneStub = header;
    for (int f = 1; f <= 40; ++f)
        oneStub += "x\r\n";

    // One empty line too many is padding, not a stub.
    auto parsed = ParseRecord(oneStub + "\r\n");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->stubs.size(), 1u);
    EXPECT_FALSE(parsed->endedInsideStub);

    // A whole stub of empty lines is still a stub.
    parsed = ParseRecord(header + QByteArray(40, ' ').replace(' ', "\r\n"));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->stubs.size(), 1u);

    // Ending inside a stub with text keeps it and says so.
    writeBytes(path, oneStub + "2.1\r\n2.2\r\n");
    Module1 m;
    m.RecordPath = path;
    auto loaded = LoadRecordFile(m);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded,
              DisplayName(path) + " ended inside a stub; its missing entries are left empty.");
    // The partly filled stub counts as the second one, so its two entries are kept.
    EXPECT_EQ(m.StubCount, 2);
    EXPECT_EQ(m.stub(2, 2), u"2.2");
    EXPECT_EQ(m.stub(3, 2), QString());
}

TEST_F(RecordFile, RefusedFilesLeaveTheRecordAsItWas) {
    const QByteArray header = "expanded\r\nA\r\nB\r\nC\r\nD\r\nE\r\nF\r\n";
    // 40 × 61 empty lines form 61 whole stubs. Even blank stubs count toward the limit of 60.
    const QByteArray tooMany = header + QByteArray(40 * 61, ' ').replace(' ', "\r\n");
    const QByteArray stub = QByteArray(40, ' ').replace(' ', "x\n");
    // One character past the limit, to test the boundary itself: 4,096 characters are the longest
    // line accepted, and the message gives the length found, 4,097.
    const QByteArray longLine(kLongestRecordLine + 1, 'x');
    const QString tooLong = " holds a line of 4,097 characters, longer than any pay-year record's.";
    const struct {
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"expanded\r\nA\r\nB\r\n", " is not a complete pay-year record."},
        {"", " is not a complete pay-year record."},
        {tooMany, " holds more than 60 stubs; a record holds at most 60."},
        // A line too long anywhere: in the header, in a stub (lone LF line
        // ends), the last line without a line end, after the last stub.
        {"expanded\r\n" + longLine + "\r\nB\r\nC\r\nD\r\nE\r\nF\r\n" + stub, tooLong},
        {header + stub + longLine + "\n" + stub, tooLong},
        {header + stub + longLine, tooLong},
        {header + stub + "\r\n\r\n" + longLine + "\r", tooLong},
        {header + QByteArray(15 << 20, 'n'),
         " holds a line of 15,728,640 characters, longer than any pay-year record's."},
    };
    for (const auto& c : cases) {
        writeBytes(path, c.bytes);
        Module1 m = sampleRecord(3);
        m.RecordPath = path;
        const auto result = LoadRecordFile(m);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), DisplayName(path) + c.message);
        // The expected record is built afresh, so a partial load into m cannot alter both sides.
        // It has no path set, which does not matter because the helper ignores RecordPath.
        expectSameRecord(m, [] {
            auto r = sampleRecord(3);
            return r;
        }());
        EXPECT_EQ(readBytes(path), c.bytes) << "loading never writes";
    }
}

TEST_F(RecordFile, MissingFileAndFolderCannotBeOpened) {
    for (const QString& p : {dir.file("missing.pch"), dir.path()}) {
        Module1 m = sampleRecord(1);
        m.RecordPath = p;
        const auto result = LoadRecordFile(m);
        ASSERT_FALSE(result);
        // The reason after the colon comes from outside the test, so the comparison stops at the
        // prefix.
        EXPECT_TRUE(result.error().startsWith("Could not open " + DisplayName(p) + ": "))
            << result.error().toStdString();
        EXPECT_EQ(m.StubCount, 1);
    }
}

TEST_F(RecordFile, FailedSaveKeepsTheOldFileAndSaysWhy) {
    Module1 m = sampleRecord(2);
    m.RecordPath = path;
    ASSERT_TRUE(SaveRecordFile(m));
    const QByteArray before = readBytes(path);
    // Makes the record in memory differ from the file, so that a save that got through in spite of
    // its error would show in the byte comparisons below.
    m.stub(1, 1) = QStringLiteral("changed");

    // A folder that does not exist, and (when not running as root, who may
    // write anywhere) a folder that cannot be written.
    m.RecordPath = dir.file("no such folder/smith.pch");
    auto saved = SaveRecordFile(m);
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().startsWith("Could not save " + DisplayName(m.RecordPath) + ": "));
    if (geteuid() != 0) {
        m.RecordPath = path;
        ASSERT_TRUE(
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        saved = SaveRecordFile(m);
        // Write permission is restored before the ASSERT, because a failing ASSERT leaves the test
        // at once and would leave the folder read-only.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
        ASSERT_FALSE(saved);
        EXPECT_TRUE(saved.error().startsWith("Could not save " + DisplayName(path) + ": "));
    }
    EXPECT_EQ(readBytes(path), before);

    // A path that is a folder.
    m.RecordPath = dir.path();
    saved = SaveRecordFile(m);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "Could not save " + DisplayName(dir.path()) + ": it is a folder.");
    EXPECT_EQ(readBytes(path), before);
}

TEST_F(RecordFile, CellsCannotBreakTheLineStructure) {
    Module1 m = sampleRecord(1);
    m.RecordPath = path;
    m.EmployeeInfo[HeaderAddress] = QStringLiteral("line\r\nbreak");
    m.stub(Holder1, 1) = QStringLiteral("a\nb\rc");
    ASSERT_TRUE(SaveRecordFile(m));
    Module1 loaded;
    loaded.RecordPath = path;
    ASSERT_TRUE(LoadRecordFile(loaded));
    // CR and LF are replaced one by one, so a CR LF pair becomes two spaces.
    EXPECT_EQ(loaded.EmployeeInfo[HeaderAddress], u"line  break");
    EXPECT_EQ(loaded.stub(Holder1, 1), u"a b c");
    // The neighbouring cell still holds its own text, which it would not if a line break had got
    // into the file and pushed later cells down.
    EXPECT_EQ(loaded.stub(Holder2, 1), u"s1f4");
}

// Only the character that Windows-1252 cannot hold becomes "?", wherever it
// stands: every other character keeps its byte, before it and after it, in
// the header and in the stubs, and reads back as itself.
struct CodePageCase {
    const char* text; // UTF-8
    const char* bytes;
    const char* readBack; // UTF-8
};

// The emoji takes two UTF-16 units yet must give a single "?". The literal "? 8\x96" is split from
// the following "5" because a hex escape takes in as many hex digits as follow it and would
// swallow the 5.
const CodePageCase kCodePageCases[] = {
    {"José Müller € Ω", "Jos\xe9 M\xfcller \x80 ?", "José Müller € ?"},
    {"Ω José Müller", "? Jos\xe9 M\xfcller", "? José Müller"},
    {"Ω Café", "? Caf\xe9", "? Café"},
    {"→ 8–5 € é",
     "? 8\x96"
     "5 \x80 \xe9",
     "? 8–5 € é"},
    {"😀é", "?\xe9", "?é"},
    {"a→b→c “quoted” ‰", "a?b?c \x93quoted\x94 \x89", "a?b?c “quoted” ‰"},
};

TEST_F(RecordFile, OnlyTheCharacterTheCodePageLacksBecomesAQuestionMark) {
    for (const CodePageCase& c : kCodePageCases) {
        SCOPED_TRACE(c.text);
        Module1 m = sampleRecord(1);
        m.RecordPath = path;
        m.EmployeeInfo[HeaderName] = QString::fromUtf8(c.text);
        m.stub(Holder4, 1) = QString::fromUtf8(c.text);
        ASSERT_TRUE(SaveRecordFile(m));
        const QByteArray line = QByteArray(c.bytes) + "\r\n";
        const QByteArray file = readBytes(path);
        EXPECT_TRUE(file.startsWith("expanded\r\n" + line)) << file.left(40).toHex().toStdString();
        // The line must occur once for the name and once for Holder4, so header and stub cells are
        // encoded alike.
        EXPECT_EQ(file.count(line), 2);
        Module1 loaded;
        loaded.RecordPath = path;
        ASSERT_TRUE(LoadRecordFile(loaded));
        EXPECT_EQ(loaded.EmployeeInfo[HeaderName], QString::fromUtf8(c.readBack));
        EXPECT_EQ(loaded.stub(Holder4, 1), QString::fromUtf8(c.readBack));
    }
}

// Every byte value, alone and next to ASCII, reads as the code-page converter
// has it and is written back as the same byte, whether the text is all ASCII
// (taken as it is) or not; so is every byte after a character the code page
// lacks.
TEST(Windows1252, EveryByteReadsAsTheConverterHasItAndWritesBackAsItself) {
    QStringDecoder decoder("windows-1252");
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const QByteArray bytes = QByteArray("a") + char(b) + "z";
        const QString expected = decoder.decode(bytes);
        // The decoder keeps state between calls; clearing it makes the expected text of one byte
        // independent of the byte before.
        decoder.resetState();
        EXPECT_EQ(DecodeWindows1252(bytes), expected);
        EXPECT_EQ(EncodeWindows1252(expected).toHex(), bytes.toHex());
        // The leading Ω makes the text one that cannot be encoded in full. It must cost a single
        // "?" and leave the three bytes after it as they were.
        EXPECT_EQ(EncodeWindows1252(QString::fromUtf8("Ω") + expected).toHex(),
                  ("?" + bytes).toHex());
    }
}

} // namespace
