// Where the outputs of the command line may not go, run as the installed
// program is run: not over a record's backups, and not through a link that
// another user planted in a shared folder. Each output form is tried: the
// CSV export, a paystub's PDF and the employer report's CSV.

#include "RunBrenvik.h"
#include "TempFolder.h"
#include "records/BackupVersions.h"
#include "records/FileIO.h"
#include "records/RateSettings.h"
#include "records/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr unsigned kRunner = 65534, kPlanter = 65533, kRoot = 0;

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

bool Chmod(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

class OutputTargets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Chmod(base.path(), 0755));
        ASSERT_TRUE(QDir().mkpath(records));
        Module1 m;
        m.EmployeeInfo = {"Ann Lee", "1 Main St", "Springfield", "123-45-6789", "", ""};
        m.StubCount = 1;
        m.stub(SalAmount, 1) = QStringLiteral("1000.00");
        m.stub(SalaryBasis, 1) = QStringLiteral("2");
        m.stub(Paydate, 1) = QStringLiteral("01-31-2013");
        m.RecordPath = record;
        ASSERT_TRUE(SaveRecordFile(m));
        RateValues rates;
        rates.TxtCompany = QStringLiteral("Acme Tools");
        rates.TxtSSpercent = QStringLiteral("6.2");
        rates.TxtMedpercent = QStringLiteral("1.45");
        rates.TxtSSmax = QStringLiteral("10000.00");
        rates.TxtMedMax = QStringLiteral("20000.00");
        rates.TxtMedMaxRate = QStringLiteral("0.9");
        ASSERT_TRUE(SaveRateSettings(rates, base.file("config/brenvik/paystub.ini")));
        for (const QString& folder : {records, base.file("config"), base.file("config/brenvik")})
            ASSERT_TRUE(Chmod(folder, 0755));
        for (const QString& file : {record, base.file("config/brenvik/paystub.ini")})
            ASSERT_TRUE(Chmod(file, 0644));
    }

    // The program run as `uid` (root runs it as itself).
    Outcome brenvik(const QStringList& args, unsigned uid = kRoot) {
        QStringList command = {QStringLiteral(BRENVIK_EXE)};
        if (uid != kRoot)
            command = QStringList{"setpriv", QStringLiteral("--reuid=%1").arg(uid),
                                  QStringLiteral("--regid=%1").arg(uid), "--clear-groups"} +
                      command;
        QProcessEnvironment env = BrenvikEnvironment(base.file("config"));
        env.insert(QStringLiteral("HOME"), base.file("nohome"));
        return RunBrenvik(command.mid(1) + args, env, command.first());
    }

    // The three output forms, each writing `out`.
    static std::vector<QStringList> formsWriting(const QString& record, const QString& out) {
        return {{"--export-csv", record, out},
                {"--print-stub", "1", record, "--pdf", out},
                {"--employer-report", "01-01-2013", "12-31-2013", record, "--csv", out}};
    }

    TempFolder base;
    QString records = base.file("records");
    QString record = base.file("records/Ann Lee 2013.pch");
};

// A record's backup "<name>.pch.bak" and its versions in "Brenvik backups"
// are refused as outputs as the record itself is, under their own names, in
// other letter cases and through a link, before anything is read or written.
TEST_F(OutputTargets, NoOutputReplacesARecordsBackup) {
    Module1 second;
    second.RecordPath = record;
    ASSERT_TRUE(LoadRecordFile(second));
    second.stub(SalAmount, 1) = QStringLiteral("1100.00");
    ASSERT_TRUE(SaveRecordFile(second));
    const QString backup = BackupPathOf(record);
    const QStringList versions = Entries(BackupFolderOf(record));
    ASSERT_EQ(versions.size(), 1);
    const QString version = BackupFolderOf(record) + u'/' + versions[0];
    ASSERT_TRUE(QFile::link(backup, base.file("records/to-backup.csv")));
    ASSERT_TRUE(QFile::link(version, base.file("records/to-version.csv")));
    const QByteArray backupBytes = Contents(backup), versionBytes = Contents(version);
    const QStringList before = Entries(records);

    const QStringList outputs = {backup, records + "/ann lee 2013.PCH.BAK", version,
                                 base.file("records/to-backup.csv"),
                                 base.file("records/to-version.csv")};
    const QStringList articles = {"a CSV", "a PDF", "the report"};
    for (const QString& out : outputs) {
        const auto forms = formsWriting(record, out);
        for (std::size_t f = 0; f < forms.size(); ++f) {
            const Outcome run = brenvik(forms[f]);
            const std::string what = forms[f].join(' ').toStdString();
            EXPECT_EQ(run.status, 1) << what;
            EXPECT_EQ(run.err, "brenvik: " + DisplayName(out) +
                                   " is a backup of a pay-year record; " + articles[int(f)] +
                                   " must not replace one.\n")
                << what;
        }
    }
    EXPECT_EQ(Contents(backup), backupBytes);
    EXPECT_EQ(Contents(version), versionBytes);
    EXPECT_EQ(Entries(records), before);
    EXPECT_EQ(Entries(BackupFolderOf(record)), versions);
}

QString OwnerText(uid_t uid) {
    const passwd* user = ::getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QStringLiteral("user %1").arg(uid);
}

// In a shared folder with the sticky bit (as /tmp), another user plants the
// names of the outputs as links into the runner's private folder: to a file
// there, and to a name not there yet. Every output form refuses to follow
// them, for the runner and for root, naming the link and its owner; the
// private folder stays as it was. The runner's own link there is followed.
TEST_F(OutputTargets, AnotherUsersLinkInASharedFolderLeadsNoOutputAnywhere) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "two users are needed, and only root can become them";
    const QString shared = base.file("shared"), home = base.file("home");
    ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(home));
    ASSERT_TRUE(Chmod(shared, 01777));
    ASSERT_EQ(::chown(QFile::encodeName(home).constData(), kRunner, kRunner), 0);
    ASSERT_TRUE(Chmod(home, 0700));
    const QString secret = home + "/secret.txt";
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the runner's own notes\n");
    }
    ASSERT_EQ(::chown(QFile::encodeName(secret).constData(), kRunner, kRunner), 0);
    const auto plant = [](unsigned uid, const QString& target, const QString& link) {
        QProcess p;
        p.start("setpriv",
                {QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(uid),
                 "--clear-groups", "ln", "-s", target, link});
        return p.waitForFinished(10000) && p.exitCode() == 0;
    };
    ASSERT_TRUE(plant(kPlanter, secret, shared + "/out"));
    ASSERT_TRUE(plant(kPlanter, home + "/new", shared + "/new"));
    const QStringList sharedBefore = Entries(shared);

    const QString why = ": it is a symbolic link that belongs to " + OwnerText(kPlanter) +
                        ", in a folder that everyone may write to; Brenvik follows such a link "
                        "only for its owner or the folder's owner.\n";
    for (const unsigned runner : {kRunner, kRoot})
        for (const QString& link : {shared + "/out", shared + "/new"})
            for (const QStringList& form : formsWriting(record, link)) {
                const Outcome run = brenvik(form, runner);
                const std::string what =
                    form.join(' ').toStdString() + " as uid " + std::to_string(runner);
                EXPECT_EQ(run.status, 1) << what;
                EXPECT_EQ(run.err, "brenvik: Could not save " + DisplayName(link) + why) << what;
                EXPECT_EQ(Contents(secret), "the runner's own notes\n") << what;
                EXPECT_EQ(Entries(home), QStringList{"secret.txt"}) << what;
            }
    EXPECT_EQ(Entries(shared), sharedBefore);

    ASSERT_TRUE(plant(kRunner, home + "/mine.csv", shared + "/mine"));
    const Outcome own = brenvik({"--export-csv", record, shared + "/mine"}, kRunner);
    EXPECT_EQ(own.status, 0) << own.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(Contents(home + "/mine.csv")),
              brenvik({"--export-csv", record}).out)
        << "the runner's own link was not followed";
}

} // namespace
