// The employer file: what it reads and writes, what it keeps of lines it does
// not know, and the checks of each value as the dialog makes them.

#include "records/EmployerFile.h"

#include "GraceChapel.h"
#include "TempFolder.h"
#include "records/FileIO.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The name must match in exact case, unlike keys in the file. An unknown name throws, so a
// misspelt key in the table fails the test instead of checking some other value. The reference
// points into kEmployerKeys itself and outlives the call.
const EmployerKey& key(const char* name) {
    for (const EmployerKey& k : kEmployerKeys)
        if (qstrcmp(k.key, name) == 0)
            return k;
    throw std::logic_error(name);
}

// A file that cannot be opened gives no bytes, so the comparisons that follow fail without a
// crash.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(EmployerFile, SavedDetailsReadBackAsAPersonCanReadThem) {
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("new folder/employer.ini"));
    ASSERT_TRUE(SaveEmployerFile(GraceChapel(), path));
    const QByteArray bytes = readBytes(path);
    // The first and last lines pin the order of writing: the header, EIN and Name at the top,
    // BSOUserID at the end.
    EXPECT_TRUE(bytes.startsWith("[Employer]\r\nEIN=36-1234567\r\nName=Grace Chapel\r\n"));
    EXPECT_TRUE(bytes.endsWith("BSOUserID=GRCE0001\r\n"));
    const auto loaded = LoadEmployerFile(path);
    ASSERT_TRUE(loaded && *loaded);
    // The first star unwraps the result of the read, the second the details that are absent when
    // there is no file.
    EXPECT_EQ(**loaded, GraceChapel());
}

TEST(EmployerFile, KeysMatchInAnyCaseAndOtherLinesAreKept) {
    // The group's header and keys are in the wrong case on purpose, blanks surround the EIN, and
    // the line ends are bare \n, so both reading and rewriting have something to put right.
    const QByteArray typed = "; the church's details\n"
                             "[Deductions]\n"
                             "403(b)=403b\n"
                             "\n"
                             "[employer]\n"
                             "  ein = 36-1234567  \n"
                             "NAME=Old Name\n"
                             "Remark=kept\n";
    const EmployerDetails read = ReadEmployerFile(typed);
    EXPECT_EQ(read.EIN, u"36-1234567");
    EXPECT_EQ(read.Name, u"Old Name");
    EXPECT_TRUE(read.City.isEmpty());

    EmployerDetails changed = GraceChapel();
    // A line break inside a value would start a new line in the file and lose the rest of the
    // name. Each of the two characters becomes a blank, hence the two blanks before "of
    // Springfield" below.
    changed.Name = QStringLiteral("Grace Chapel\r\nof Springfield");
    // The old bytes are passed along with the new details, because the comment, the other group
    // and the Remark line can come from nowhere else.
    const QString written = QString::fromLatin1(SerializeEmployerFile(changed, typed));
    EXPECT_TRUE(written.startsWith(u"; the church's details\r\n[Deductions]\r\n403(b)=403b\r\n"));
    EXPECT_TRUE(written.contains(u"Name=Grace Chapel  of Springfield\r\n"));
    EXPECT_FALSE(written.contains(u"Old Name"));
    EXPECT_TRUE(written.contains(u"Remark=kept\r\n"));
    // The count heeds case, so the typed "[employer]" would not be found. The header has to be
    // respelled and must appear once.
    EXPECT_EQ(written.count(u"[Employer]"), 1);
    // The typed text had no City line, so this shows that keys it lacked are added.
    EXPECT_EQ(ReadEmployerFile(written.toLatin1()).City, u"Springfield");
}

TEST(EmployerFile, NoFileIsNoDetailsAndAFileThatCannotBeReadIsSaid) {
    TempFolder folder;
    // The outer result holds, the inner one is empty: having no file yet is not a failure.
    const auto missing = LoadEmployerFile(folder.file(QStringLiteral("employer.ini")));
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->has_value());

    const QString fifo = folder.file(QStringLiteral("fifo.ini"));
    // A plain open of a pipe for reading waits until something opens the other end. The load has
    // to come back with an error naming the file; a version that just opened it would hang the
    // test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const auto pipe = LoadEmployerFile(fifo);
    ASSERT_FALSE(pipe);
    EXPECT_TRUE(pipe.error().contains(u"fifo.ini")) << pipe.error().toStdString();
    const auto saved = SaveEmployerFile(GraceChapel(), fifo);
    EXPECT_FALSE(saved);
}

struct ValueCase {
    const char* key;
    const char* value;
    const char* problem; // a word of the message, or nullptr when the value will do
};

// Near misses matter most here. "361-234567" has nine digits but a misplaced hyphen, and
// "36-12345O7" holds a letter O. The phone number has 16 digits, one too many; the name has 61
// characters against 57, the address 33 against 22. An empty EIN passes, since a missing value is
// reported for the details as a whole. Lower case is accepted for the state, the kind of employer
// and the user ID.
const ValueCase kValues[] = {
    {"EIN", "36-1234567", nullptr},
    {"EIN", "361234567", nullptr},
    {"EIN", "", nullptr},
    {"EIN", "36-123456", "nine digits"},
    {"EIN", "361-234567", "nine digits"},
    {"EIN", "36-12345O7", "nine digits"},
    {"EIN", "00-1234567", "begins with 00"},
    {"EIN", "07-1234567", "begins with 07"},
    {"EIN", "89-1234567", "begins with 89"},
    {"EIN", "49-1234567", "begins with 49"},
    {"State", "il", nullptr},
    {"State", "ILL", "two-letter"},
    {"State", "XX", "two-letter"},
    {"ZIP", "62701", nullptr},
    {"ZIP", "62701-1234", nullptr},
    {"ZIP", "6270", "five digits"},
    {"ZIP", "627011234", "five digits"},
    {"KindOfEmployer", "t", nullptr},
    {"KindOfEmployer", "C", "one letter"},
    {"ContactPhone", "(217) 555-0100", nullptr},
    {"ContactPhone", "217 555 O100", "digits"},
    {"ContactPhone", "2175550100217555", "at most 15"},
    {"ContactEmail", "Ann.T@grace.example.org", nullptr},
    {"ContactEmail", "ann@grace", "name@example.org"},
    {"ContactEmail", "ann grace@example.org", "name@example.org"},
    {"ContactEmail", "ann@@example.org", "name@example.org"},
    {"ContactEmail", "a@b.c", nullptr},
    {"BSOUserID", "grce0001", nullptr},
    {"BSOUserID", "GRCE001", "eight letters"},
    {"BSOUserID", "GRCE-001", "eight letters"},
    {"Name", "Grace Chapel of the Holy Spirit and All Saints of Springfield", "at most 57"},
    {"Address", "1234 North Lincoln Avenue Suite 5", "at most 22"},
    {"City", "Łódź", "cannot hold"},
};

TEST(EmployerFile, EachValueIsCheckedAsItIsEntered) {
    for (const ValueCase& c : kValues) {
        // The std::string comes first because two plain character pointers cannot be added.
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        const auto problem = EmployerValueProblem(key(c.key), QString::fromUtf8(c.value));
        if (!c.problem) {
            EXPECT_FALSE(problem) << problem->toStdString();
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_TRUE(problem->contains(QLatin1String(c.problem))) << problem->toStdString();
    }
}

TEST(EmployerFile, TheWageFileNeedsEveryRequiredValue) {
    EXPECT_TRUE(EmployerDetailsProblems(GraceChapel()).isEmpty());
    // Starting from details without problems means that each sentence below stems from a change
    // made here. Comparing whole lists also proves that the cleared StateID adds nothing and that
    // the EIN is reported before the e-mail address.
    EmployerDetails e = GraceChapel();
    e.EIN.clear();
    e.StateID.clear(); // may be empty
    e.ContactEmail = QStringLiteral("nobody");
    EXPECT_EQ(EmployerDetailsProblems(e),
              (QStringList{QStringLiteral("The EIN is missing."),
                           QStringLiteral("The e-mail address must be written as "
                                          "name@example.org, without blanks.")}));
}

TEST(EmployerFile, ThePaystubsAddressLines) {
    EXPECT_EQ(EmployerAddressLines(GraceChapel()),
              (QStringList{QStringLiteral("100 Main Street"),
                           QStringLiteral("Springfield, IL 62701-1234")}));
    // Without details there are no lines at all, not a stray ", " from joining an empty city and
    // state.
    EXPECT_TRUE(EmployerAddressLines(EmployerDetails{}).isEmpty());
}

} // namespace
