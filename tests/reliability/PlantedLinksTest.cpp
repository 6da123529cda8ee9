// Links planted where a save puts its backup or stages its bytes: the save
// never writes through them. What a link points to keeps its bytes, and the
// backup ends as a real file holding the replaced record.

#include "Child.h"
#include "Fixtures.h"
#include "TempFolder.h"
#include "records/BackupVersions.h"

#include <QFileInfo>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Module1 recordAt(const QString& path, int seed) {
    Module1 m = SixtyStubRecord(seed);
    m.RecordPath = path;
    return m;
}

bool isRealFile(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

struct PlantedLink {
    const char* what;
    const char* name;   // planted beside garcia.pch
    const char* target; // relative to the test folder; "" for the record itself
};

const PlantedLink kLinks[] = {
    {"the backup, to an unrelated file", "garcia.pch.bak", "elsewhere/notes.txt"},
    {"the backup, to another employee's record", "garcia.pch.bak", "records/oneil.pch"},
    {"the backup, to the record itself", "garcia.pch.bak", ""},
    {"the backup, to a file not there yet", "garcia.pch.bak", "elsewhere/new.txt"},
    {"the staging name, to an unrelated file", "garcia.pch.brenvik-save", "elsewhere/notes.txt"},
    {"the backup's staging name, to another record", "garcia.pch.bak.brenvik-save",
     "records/oneil.pch"},
};

TEST(PlantedLinks, NoSaveWritesThroughALinkInTheBackupsOrTheStagingsPlace) {
    for (const PlantedLink& c : kLinks) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        ASSERT_TRUE(QDir(dir.path()).mkpath("records") && QDir(dir.path()).mkpath("elsewhere"));
        const QString path = dir.file("records/garcia.pch");
        const QString oneil = dir.file("records/oneil.pch");
        const QString notes = dir.file("elsewhere/notes.txt");
        ASSERT_TRUE(SaveRecordFile(recordAt(oneil, 7)));
        ASSERT_TRUE(WriteBytes(notes, "private notes"));
        ASSERT_TRUE(SaveRecordFile(recordAt(path, 1)));
        const QByteArray oldBytes = ReadBytes(path);
        const QByteArray oneilBytes = ReadBytes(oneil);
        const QString planted = dir.file(QStringLiteral("records/") + c.name);
        const QString target = *c.target ? dir.file(c.target) : path;
        ASSERT_TRUE(QFile::link(target, planted));

        const auto saved = SaveRecordFile(recordAt(path, 2));
        ASSERT_TRUE(saved) << saved.error().toStdString();
        EXPECT_EQ(*saved, QString());
        EXPECT_EQ(ReadBytes(path), SerializeRecord(recordAt(path, 2)));
        EXPECT_TRUE(isRealFile(path));
        EXPECT_EQ(ReadBytes(oneil), oneilBytes) << "another employee's record was written";
        EXPECT_EQ(ReadBytes(notes), "private notes") << "an unrelated file was written";
        EXPECT_FALSE(QFileInfo::exists(dir.file("elsewhere/new.txt")));
        EXPECT_TRUE(isRealFile(BackupPathOf(path))) << "the backup is not a real file";
        EXPECT_EQ(ReadBytes(BackupPathOf(path)), oldBytes);
        EXPECT_EQ(FolderEntries(dir.file("records")),
                  (QStringList{"Brenvik backups", "garcia.pch", "garcia.pch.bak", "oneil.pch"}));
    }
}

// Links planted in the backup folder, and as the folder itself: at the name
// a version is staged under, as twenty old versions of the record (the
// oldest is removed as the save keeps a new one), as the newest version,
// pointing at a file that holds the record as it is now (it does not stand
// for a version kept). None is read or written through.
TEST(PlantedLinks, NoLinkInTheBackupFolderIsFollowed) {
    const auto plantVersions = [](const QString& backups, const QString& target, int count,
                                  const char* date) {
        QDir().mkpath(backups);
        for (int i = 0; i < count; ++i)
            QFile::link(target, backups + QStringLiteral("/garcia %1 00-00-%2.pch")
                                              .arg(QLatin1String(date))
                                              .arg(i, 2, 10, QLatin1Char('0')));
    };
    struct Case {
        const char* what;
        std::function<void(const QString& backups, const QString& dir)> plant;
        bool versionKept;
        int linksLeft;
    };
    const Case cases[] = {
        {"the version's staging name, to an unrelated file",
         [](const QString& backups, const QString& dir) {
             QDir().mkpath(backups);
             QFile::link(dir + "/elsewhere/notes.txt",
                         backups + "/garcia.pch.version.brenvik-save");
         },
         true, 0},
        {"twenty old versions, to another employee's record",
         [&](const QString& backups, const QString& dir) {
             plantVersions(backups, dir + "/records/oneil.pch", 20, "2000-01-01");
         },
         true, 19},
        {"the newest version, to a copy of the record as it is",
         [&](const QString& backups, const QString& dir) {
             QFile::copy(dir + "/records/garcia.pch", dir + "/elsewhere/copy.pch");
             plantVersions(backups, dir + "/elsewhere/copy.pch", 1, "2999-01-01");
         },
         true, 1},
        {"the backup folder itself, to another folder",
         [](const QString& backups, const QString& dir) {
             QFile::link(dir + "/elsewhere", backups);
         },
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        ASSERT_TRUE(QDir(dir.path()).mkpath("records") && QDir(dir.path()).mkpath("elsewhere"));
        const QString path = dir.file("records/garcia.pch");
        const QString oneil = dir.file("records/oneil.pch");
        const QString backups = BackupFolderOf(path);
        ASSERT_TRUE(SaveRecordFile(recordAt(oneil, 7)));
        ASSERT_TRUE(WriteBytes(dir.file("elsewhere/notes.txt"), "private notes"));
        ASSERT_TRUE(SaveRecordFile(recordAt(path, 1)));
        const QByteArray oldBytes = ReadBytes(path);
        const QByteArray oneilBytes = ReadBytes(oneil);
        c.plant(backups, dir.path());
        const QStringList elsewhere = FolderEntries(dir.file("elsewhere"));

        const auto saved = SaveRecordFile(recordAt(path, 2));
        ASSERT_TRUE(saved) << saved.error().toStdString();
        EXPECT_EQ(ReadBytes(path), SerializeRecord(recordAt(path, 2)));
        EXPECT_EQ(ReadBytes(oneil), oneilBytes) << "another employee's record was written";
        EXPECT_EQ(ReadBytes(dir.file("elsewhere/notes.txt")), "private notes");
        EXPECT_EQ(FolderEntries(dir.file("elsewhere")), elsewhere) << "a file was made elsewhere";
        if (!c.versionKept) {
            EXPECT_EQ(*saved, "The previous version of " + DisplayName(path) +
                                  " could not be kept in " + DisplayName(backups) +
                                  ": it is a symbolic link, which Brenvik does not follow.");
            EXPECT_TRUE(QFileInfo(backups).isSymLink());
            continue;
        }
        EXPECT_EQ(*saved, QString());
        int real = 0, links = 0;
        for (const QString& name : FolderEntries(backups)) {
            const QString version = backups + u'/' + name;
            EXPECT_TRUE(ParseBackupVersion(name, "garcia.pch")) << name.toStdString();
            if (QFileInfo(version).isSymLink()) {
                ++links;
                continue;
            }
            ++real;
            EXPECT_EQ(ReadBytes(version), oldBytes);
        }
        EXPECT_EQ(real, 1) << "the replaced record was not kept as a real file";
        EXPECT_EQ(links, c.linksLeft);
    }
}

// The record itself may be a link: it stays one, and its backup is a real
// file beside the record it leads to, also when a link to the record stands
// in the backup's place there; a link beside the link is left alone.
TEST(PlantedLinks, ARecordThatIsALinkStaysOneWithARealBackup) {
    TempFolder dir;
    const QString target = dir.file("target.pch");
    const QString link = dir.file("garcia.pch");
    ASSERT_TRUE(SaveRecordFile(recordAt(target, 1)));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(QFile::link(target, BackupPathOf(link)));
    ASSERT_TRUE(QFile::link(target, BackupPathOf(target)));
    const QByteArray oldBytes = ReadBytes(target);
    ASSERT_TRUE(SaveRecordFile(recordAt(link, 2)));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadBytes(target), SerializeRecord(recordAt(link, 2)));
    EXPECT_TRUE(isRealFile(BackupPathOf(target)));
    EXPECT_EQ(ReadBytes(BackupPathOf(target)), oldBytes);
    EXPECT_EQ(QFile::symLinkTarget(BackupPathOf(link)), target);
}

// In a shared folder with the sticky bit (as /tmp), a second user plants
// links in the backup's place and at both staging names, pointing into the
// saving user's private folder. The save still goes through; the private
// files keep their bytes; the planted links, which the saving user may not
// remove, stay links, and the backup that could not be kept is reported; a
// link planted as the backup folder is not followed either.
TEST(PlantedLinks, AnotherUsersLinksInAStickyFolderReachNothing) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "two users are needed, and only root can become them";
    const unsigned saver = 65534, planter = 65533;
    TempFolder dir;
    const QString shared = dir.file("shared");
    const QString home = dir.file("home");
    ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(home));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(home).constData(), saver, saver), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 0700), 0);
    const QString path = shared + "/ann.pch";
    const QString privateFile = home + "/private.pch";
    const QString privateNew = home + "/planted.txt";

    ChildOutcome outcome = RunAsUser(saver, [&](ChildReport& report) {
        report.expect(WriteBytes(privateFile, "the saver's own record"), "cannot write at home");
        report.expect(SaveRecordFile(recordAt(path, 1)).has_value(), "first save failed");
    });
    ASSERT_EQ(outcome.skipReason, "");
    ASSERT_EQ(outcome.failures, std::vector<std::string>{});
    const QByteArray oldBytes = ReadBytes(path);

    outcome = RunAsUser(planter, [&](ChildReport& report) {
        report.expect(QFile::link(privateFile, BackupPathOf(path)), "cannot plant the backup");
        report.expect(QFile::link(privateFile, path + ".brenvik-save"), "cannot plant staging");
        report.expect(QFile::link(privateNew, path + ".bak.brenvik-save"),
                      "cannot plant the backup's staging");
        report.expect(QFile::link(home, shared + "/" + kBackupFolderName),
                      "cannot plant the backup folder");
    });
    ASSERT_EQ(outcome.failures, std::vector<std::string>{});

    outcome = RunAsUser(saver, [&](ChildReport& report) {
        const auto saved = SaveRecordFile(recordAt(path, 2));
        report.expect(saved.has_value(), "the save failed: " + (saved ? QString() : saved.error()));
        if (saved)
            report.note(*saved);
        report.expect(ReadBytes(path) == SerializeRecord(recordAt(path, 2)),
                      "the record was not saved");
        report.expect(ReadBytes(privateFile) == "the saver's own record",
                      "the private file was written");
        report.expect(!QFileInfo::exists(privateNew), "a file was made in the private folder");
    });
    EXPECT_EQ(outcome.failures, std::vector<std::string>{});
    ASSERT_EQ(outcome.notes.size(), 1u);
    EXPECT_EQ(outcome.notes[0],
              ("The previous version of " + DisplayName(path) +
               " could not be kept as a backup: Operation not permitted. The previous version of " +
               DisplayName(path) + " could not be kept in " + DisplayName(BackupFolderOf(path)) +
               ": it is a symbolic link, which Brenvik does not follow.")
                  .toStdString());
    EXPECT_EQ(ReadBytes(privateFile), "the saver's own record");
    EXPECT_TRUE(QFileInfo(BackupPathOf(path)).isSymLink());
    EXPECT_NE(ReadBytes(path), oldBytes);
    // Only the saver's staged files could have been left, and none was.
    QStringList entries = FolderEntries(shared);
    EXPECT_EQ(entries, (QStringList{"Brenvik backups", "ann.pch", "ann.pch.bak",
                                    "ann.pch.bak.brenvik-save", "ann.pch.brenvik-save"}));
    EXPECT_EQ(FolderEntries(home), QStringList{"private.pch"})
        << "the link as the backup folder was followed";
}

} // namespace

namespace {

// How a message names the owner of a link: the user's name, or its number.
QString ownerText(uid_t uid) {
    const passwd* user = ::getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QStringLiteral("user %1").arg(uid);
}

// Another user plants a link in a sticky folder that everyone may write to
// (as /tmp), named as a record and leading into the saver's private folder
// (to the saver's own record "mary.pch", to a file not there yet, or, as
// a folder, to the private folder itself). The saver then saves a new
// record and loads one under that name. The link is followed only as the
// kernel's protected-links rule would follow it, whatever the machine's own
// setting: it must belong to the saver or to the folder's owner (root).
// Refused, the save and the load name the link and its owner, Mary's record
// keeps its bytes and nothing appears in either folder; followed, the save
// replaces what the link leads to and keeps its backups beside it there.
TEST(PlantedLinks, ALinkPlantedAsTheRecordIsFollowedOnlyAsTheProtectedLinksRuleDoes) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "two users are needed, and only root can become them";
    const unsigned victim = 65534, planter = 65533, root = 0;
    struct Case {
        const char* what;
        unsigned linkOwner, saver;
        const char* link;   // in the shared folder
        const char* target; // in the private folder ("" for the folder itself)
        const char* named;  // the record's name in the shared folder
        bool followed;
    };
    const Case cases[] = {
        {"another user's link to the saver's record", planter, victim, "bob.pch", "mary.pch",
         "bob.pch", false},
        {"the same, saved by root", planter, root, "bob.pch", "mary.pch", "bob.pch", false},
        {"another user's link to a file not there yet", planter, victim, "bob.pch", "new.pch",
         "bob.pch", false},
        {"another user's link as a folder on the way", planter, victim, "bob", "", "bob/mary.pch",
         false},
        {"the saver's own link", victim, victim, "bob.pch", "mary.pch", "bob.pch", true},
        {"the shared folder's owner's link", root, victim, "bob.pch", "mary.pch", "bob.pch", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const QString shared = dir.file("shared"), home = dir.file("home");
        ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(home));
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        ASSERT_EQ(::chown(QFile::encodeName(home).constData(), victim, victim), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 0700), 0);
        const QString mary = home + "/mary.pch";
        ChildOutcome outcome = RunAsUser(victim, [&](ChildReport& report) {
            report.expect(SaveRecordFile(recordAt(mary, 1)).has_value(), "Mary's record");
        });
        ASSERT_EQ(outcome.skipReason, "");
        ASSERT_EQ(outcome.failures, std::vector<std::string>{});
        const QByteArray maryBytes = ReadBytes(mary);
        const QString link = shared + u'/' + c.link;
        const QString target = *c.target ? home + u'/' + c.target : home;
        const auto plant = [&](ChildReport& report) {
            report.expect(QFile::link(target, link), "cannot plant the link");
        };
        outcome = c.linkOwner == root ? RunInChild(plant) : RunAsUser(c.linkOwner, plant);
        ASSERT_EQ(outcome.failures, std::vector<std::string>{});

        const QString named = shared + u'/' + c.named;
        const Module1 newRecord = recordAt(named, 2);
        outcome = RunInChild([&](ChildReport& report) {
            if (c.saver != root && ::setgroups(0, nullptr) + ::setgid(c.saver) + ::setuid(c.saver))
                return report.skip("the user cannot be changed");
            Module1 loaded;
            loaded.RecordPath = named;
            const auto load = LoadRecordFile(loaded);
            const auto saved = SaveRecordFile(newRecord);
            report.note(load ? QStringLiteral("loaded") : load.error());
            report.note(saved ? QStringLiteral("saved") : saved.error());
        });
        ASSERT_EQ(outcome.skipReason, "");
        ASSERT_EQ(outcome.notes.size(), 2u);
        EXPECT_EQ(FolderEntries(shared), QStringList{c.link}) << "something was made beside it";
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        if (c.followed) {
            EXPECT_EQ(outcome.notes[0], "loaded");
            EXPECT_EQ(outcome.notes[1], "saved");
            EXPECT_EQ(ReadBytes(mary), SerializeRecord(newRecord));
            EXPECT_EQ(ReadBytes(BackupPathOf(mary)), maryBytes) << "no backup beside the record";
            EXPECT_EQ(FolderEntries(home),
                      (QStringList{"Brenvik backups", "mary.pch", "mary.pch.bak"}));
            continue;
        }
        // The record's own name is "it"; a folder on the way is named.
        const QString why = (named == link ? QStringLiteral("it") : DisplayName(link)) +
                            " is a symbolic link that belongs to " + ownerText(c.linkOwner) +
                            ", in a folder that everyone may write to; Brenvik follows such a "
                            "link only for its owner or the folder's owner.";
        EXPECT_EQ(QString::fromStdString(outcome.notes[0]),
                  "Could not open " + DisplayName(named) + ": " + why);
        EXPECT_EQ(QString::fromStdString(outcome.notes[1]),
                  "Could not save " + DisplayName(named) + ": " + why);
        EXPECT_EQ(ReadBytes(mary), maryBytes) << "Mary's record was replaced";
        EXPECT_EQ(FolderEntries(home), QStringList{"mary.pch"});
    }
}

// In a sticky folder that everyone may write to, another user makes
// "Brenvik backups" first, open to all, to be handed the versions (and to
// crowd them out with names of its own). The saver keeps none there and
// says so; the record and its .bak are saved as ever. A backup folder of
// the saver's own in the same place is used.
TEST(PlantedLinks, AnotherUsersBackupFolderInAStickyFolderIsNotUsed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "two users are needed, and only root can become them";
    const unsigned saver = 65534, planter = 65533;
    for (const unsigned maker : {planter, saver}) {
        SCOPED_TRACE(maker == saver ? "the saver's own folder" : "another user's folder");
        TempFolder dir;
        const QString shared = dir.file("shared");
        ASSERT_TRUE(QDir().mkpath(shared));
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        const QString path = shared + "/ann.pch";
        const QString backups = BackupFolderOf(path);
        ChildOutcome outcome = RunAsUser(maker, [&](ChildReport& report) {
            report.expect(QDir().mkpath(backups), "cannot make the folder");
            report.expect(QFile::setPermissions(backups, QFileDevice::Permissions(0x7777)),
                          "cannot open the folder to all");
        });
        ASSERT_EQ(outcome.skipReason, "");
        ASSERT_EQ(outcome.failures, std::vector<std::string>{});
        outcome = RunAsUser(saver, [&](ChildReport& report) {
            report.expect(SaveRecordFile(recordAt(path, 1)).has_value(), "first save failed");
            const auto saved = SaveRecordFile(recordAt(path, 2));
            report.note(saved ? *saved : saved.error());
        });
        ASSERT_EQ(outcome.failures, std::vector<std::string>{});
        ASSERT_EQ(outcome.notes.size(), 1u);
        EXPECT_EQ(ReadBytes(path), SerializeRecord(recordAt(path, 2)));
        EXPECT_EQ(ReadBytes(BackupPathOf(path)), SerializeRecord(recordAt(path, 1)));
        if (maker == saver) {
            EXPECT_EQ(outcome.notes[0], "");
            EXPECT_EQ(FolderEntries(backups).size(), 1);
            continue;
        }
        EXPECT_EQ(QString::fromStdString(outcome.notes[0]),
                  "The previous version of " + DisplayName(path) + " could not be kept in " +
                      DisplayName(backups) + ": it belongs to " + ownerText(planter) +
                      ", in a folder that everyone may write to.");
        EXPECT_EQ(FolderEntries(backups), QStringList()) << "a version went to the other user";
    }
}

} // namespace
