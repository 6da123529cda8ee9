// A record that another program rewrites in place while the employer
// report reads it: a read that sees the file change is made once more, a
// file changed a moment ago is taken only once it has stayed as it was for
// a while, and a file that keeps changing is refused with a note. The
// report so never counts part of a record's stubs in silence. The other
// program is the test itself: it changes the file while the traced child
// waits on entry to one of its calls.

#include "Child.h"
#include "Fixtures.h"
#include "TempFolder.h"
#include "calc/EmployerReport.h"
#include "records/TextForms.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A year of 60 weekly stubs of 2024; `version` changes its last net check.
Module1 datedRecord(int version) {
    Module1 m = SixtyStubRecord(version);
    for (int n = 1; n <= m.StubCount; ++n)
        m.stub(Paydate, n) = FormatDate(QDate(2024, 1, 5).addDays(7 * (n - 1)));
    return m;
}

// The record's first 30 stubs: what a rewrite has put in place half-way.
QByteArray halfOf(int version) {
    Module1 m = datedRecord(version);
    m.StubCount = 30;
    const QByteArray half = SerializeRecord(m);
    EXPECT_TRUE(SerializeRecord(datedRecord(version)).startsWith(half));
    return half;
}

// Writes `bytes` into the file at `path` in place, as a program that
// truncates and rewrites a file does.
void rewriteInPlace(const QString& path, const QByteArray& bytes) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(WriteAllBytes(fd, bytes), 0);
    ::close(fd);
}

// When the other program writes: on entry to one of the child's calls on
// the record (or to its sleep), the first time or every time.
struct Case {
    const char* name;
    const char* halfAt;  // the file becomes its first half: nullptr never
    const char* wholeAt; // the file becomes the new version whole
    bool everyTime;
    int counted; // the version counted whole, 0 when the record is refused
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

bool isCall(const CallEntry& entry, const char* name) {
    const std::string& call = entry.call.name;
    if (qstrcmp(name, "fstat") == 0)
        return call == "fstat" || call == "newfstatat";
    if (qstrcmp(name, "sleep") == 0)
        return call == "nanosleep" || call == "clock_nanosleep";
    return call == name;
}

class ChangedWhileRead : public ::testing::TestWithParam<Case> {};

TEST_P(ChangedWhileRead, TheReportNeverCountsPartOfARecord) {
    const Case& c = GetParam();
    const TempFolder dir;
    const QString path = dir.file("garcia.pch");
    const QByteArray first = SerializeRecord(datedRecord(1));
    const QByteArray second = SerializeRecord(datedRecord(2));
    const QByteArray half = halfOf(2);
    ASSERT_TRUE(WriteBytes(path, first));
    const QString result = dir.file("result.txt");

    const std::string record = QFile::encodeName(path).toStdString();
    int halves = 0, wholes = 0;
    const auto atEntry = [&](const CallEntry& entry) {
        const bool onRecord = entry.fdPath == record;
        if (c.halfAt && onRecord && isCall(entry, c.halfAt) && (c.everyTime || halves == 0)) {
            ++halves;
            rewriteInPlace(path, half);
        }
        // The sleep names no file; a rewrite left half-way is finished then.
        const bool wholeNow = isCall(entry, c.wholeAt) && (onRecord || isCall(entry, "sleep"));
        if (halves > wholes && wholeNow && (c.everyTime || wholes == 0)) {
            ++wholes;
            rewriteInPlace(path, second);
        }
    };
    const int status = RunTracedChanging(atEntry, [&] {
        const RateValues rates{"6.2", "1.45", "168600.00", "Test", "200000.00", "0.9"};
        const EmployerReport report = BuildEmployerReport(
            {path}, QDate(2000, 1, 1), QDate(2099, 12, 31), rates, {}, QDate(2024, 6, 1));
        QStringList lines;
        for (const EmployeeFigures& e : report.employees)
            lines << QStringLiteral("stubs %1 net %2").arg(e.stubs).arg(FormatAmount(e.netCheck));
        for (const QString& note : report.notes)
            if (note.startsWith(u"Not counted"))
                lines << note;
        return WriteBytes(result, lines.join(u'\n').toUtf8()) ? 0 : 1;
    });
    if (status == -1)
        GTEST_SKIP() << "the child cannot be traced here (ptrace refused)";
    ASSERT_EQ(status, 0);
    ASSERT_EQ(halves > 0, c.halfAt != nullptr) << "the child never reached the call";
    const QString said = QString::fromUtf8(ReadBytes(result));
    if (c.counted > 0) {
        // Sixty stubs of the version read whole: its net checks.
        Module1 record = datedRecord(c.counted);
        Exact net;
        for (int n = 1; n <= 60; ++n)
            net += LenientNumber(record.stub(NetCheck, n));
        EXPECT_EQ(said.toStdString(),
                  QStringLiteral("stubs 60 net %1").arg(FormatAmount(net)).toStdString());
    } else {
        EXPECT_EQ(said.toStdString(), ("Not counted: Could not read " + DisplayName(path) +
                                       ": another program changed it while it was being read.")
                                          .toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rewrites, ChangedWhileRead,
    ::testing::Values(Case{"LeftAlone", nullptr, "close", false, 1},
                      // Half-way through a rewrite as the child reads, done by its close.
                      Case{"RewrittenOnceWhileRead", "read", "close", false, 2},
                      Case{"RewrittenOnEveryRead", "read", "close", true, 0},
                      // Half-way when the child opens it, and at rest until after the
                      // read (size and time unchanged around it), done a moment later.
                      Case{"PausedHalfWayThroughARewrite", "fstat", "sleep", false, 2}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
