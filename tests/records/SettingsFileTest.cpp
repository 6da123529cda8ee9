// Brenvik's settings file: what QSettings wrote reads the same, what this
// writes QSettings reads the same, and a change keeps every other line.

#include "records/SettingsFile.h"

#include "TempFolder.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Texts whose writing takes QSettings' quotes and escapes: the separators
// of a list and of a key, blanks at the ends, quotes and backslashes,
// control characters (a hex escape followed by a hex digit), letters past
// ASCII and past 16 bits, and the @ that marks QSettings' own forms.
const QString kTexts[] = {
    QStringLiteral("/home/pat/Payroll"),
    QStringLiteral("/home/pat/a, b; c=d"),
    QStringLiteral("  blanks at both ends  "),
    QStringLiteral("say \"hi\" C:\\temp\\"),
    QStringLiteral("line\nbreak\ttab\rend"),
    QString::fromUtf8("M\xc3\xbcller/\xc3\xa9t\xc3\xa9/\xe6\x97\xa5\xe6\x9c\xac/\xf0\x9f\x98\x80"),
    QStringLiteral("@Invalid()"),
    QString(u'\x01') + QStringLiteral("1f") + QChar(u'\0') + QStringLiteral("7"),
    QString(),
};

const QStringList kLists[] = {
    {},
    {QStringLiteral("/home/pat/2026")},
    {QStringLiteral("/a"), QStringLiteral("/b, c"), QStringLiteral(" d "), QStringLiteral("@e")},
};

TEST(SettingsFile, ReadsWhatQSettingsWroteAndQSettingsReadsWhatItWrote) {
    TempFolder dir;
    const QString byQt = dir.file("qt.ini");
    const QString byUs = dir.file("us.ini");
    {
        QSettings qt(byQt, QSettings::IniFormat);
        for (int i = 0; i < int(std::size(kTexts)); ++i)
            qt.setValue(QStringLiteral("Text%1").arg(i), kTexts[i]);
        for (int i = 0; i < int(std::size(kLists)); ++i)
            qt.setValue(QStringLiteral("Lists/List%1").arg(i), kLists[i]);
        qt.setValue("Lists/On", true);
        qt.setValue("Lists/Off", false);
    }
    const auto read = SettingsFile::Load(byQt);
    ASSERT_TRUE(read) << read.error().toStdString();
    ASSERT_TRUE(UpdateSettingsFile(byUs, [](SettingsFile& us) {
        for (int i = 0; i < int(std::size(kTexts)); ++i)
            us.setText("General", QStringLiteral("Text%1").arg(i), kTexts[i]);
        for (int i = 0; i < int(std::size(kLists)); ++i)
            us.setItems("Lists", QStringLiteral("List%1").arg(i), kLists[i]);
        us.setFlag("Lists", "On", true);
        us.setFlag("Lists", "Off", false);
    }));
    const QSettings qt(byUs, QSettings::IniFormat);
    for (int i = 0; i < int(std::size(kTexts)); ++i) {
        SCOPED_TRACE(kTexts[i].toStdString());
        EXPECT_EQ(read->text("General", QStringLiteral("Text%1").arg(i), "missing"), kTexts[i]);
        EXPECT_EQ(qt.value(QStringLiteral("Text%1").arg(i)).toString(), kTexts[i]);
    }
    for (int i = 0; i < int(std::size(kLists)); ++i) {
        SCOPED_TRACE(kLists[i].join('|').toStdString());
        EXPECT_EQ(read->items("Lists", QStringLiteral("List%1").arg(i)), kLists[i]);
        EXPECT_EQ(qt.value(QStringLiteral("Lists/List%1").arg(i)).toStringList(), kLists[i]);
    }
    EXPECT_TRUE(read->flag("Lists", "On", false));
    EXPECT_FALSE(read->flag("Lists", "Off", true));
    EXPECT_TRUE(qt.value("Lists/On").toBool());
    EXPECT_FALSE(qt.value("Lists/Off", true).toBool());
    EXPECT_EQ(read->items("Lists", "Missing"), std::nullopt);
    EXPECT_EQ(read->text("Lists", "List2", "a list is no text"), "a list is no text");
}

// A file written by hand or by an older Brenvik: CR LF line ends, comments,
// a group of another program, a key written twice. Setting a key replaces
// its own line; a new key joins its group, a new group goes at the end.
TEST(SettingsFile, AChangeReplacesItsOwnLineAndKeepsEveryOther) {
    TempFolder dir;
    const QString path = dir.file("brenvik.ini");
    ASSERT_TRUE(writeBytes(path, "; kept by hand\r\n"
                                 "[General]\r\n"
                                 "RecordFolder=/old\r\n"
                                 "RecordFolder=/newer\r\n"
                                 "Other=1\r\n"
                                 "\r\n"
                                 "[Someone Else]\r\n"
                                 "x = y \r\n"));
    const auto before = SettingsFile::Load(path);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->text("General", "RecordFolder"), "/newer") << "the last line counts";
    EXPECT_EQ(before->text("Someone Else", "x"), "y");

    ASSERT_TRUE(UpdateSettingsFile(path, [](SettingsFile& s) {
        s.setText("General", "RecordFolder", "/home/pat");
        s.setText("General", "Added", "z");
        s.setItems("EmployerReport", "Records", {"/a", "/b"});
    }));
    EXPECT_EQ(readBytes(path), "; kept by hand\n"
                               "[General]\n"
                               "RecordFolder=/old\n"
                               "RecordFolder=/home/pat\n"
                               "Other=1\n"
                               "Added=z\n"
                               "\n"
                               "[Someone Else]\n"
                               "x = y \n"
                               "\n"
                               "[EmployerReport]\n"
                               "Records=/a, /b\n");

    // Nothing changed: the file is not written again.
    const QFileInfo info(path);
    const QDateTime written = info.lastModified();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) &&
                file.setFileTime(written.addSecs(-100), QFileDevice::FileModificationTime));
    file.close();
    ASSERT_TRUE(
        UpdateSettingsFile(path, [](SettingsFile& s) { s.setText("General", "Added", "z"); }));
    EXPECT_EQ(QFileInfo(path).lastModified(), written.addSecs(-100));
}

} // namespace
