// Following a path to its file one name at a time, each symbolic link on the
// way followed only as the kernel's protected-links rule
// (fs.protected_symlinks = 1) would follow it. Brenvik keeps to the rule
// itself because the machine may not: with the setting off, a link planted
// in a shared folder by another user would lead a save into the saver's
// private files.

#include "records/SafeSaveParts.h"

#include <QDir>
#include <QStringList>
#include <climits>
#include <deque>
#include <linux/magic.h>
#include <pwd.h>
#include <sys/vfs.h>

namespace safe_save {

namespace {

// As many links as the kernel follows in one path (MAXSYMLINKS).
constexpr int kMostLinks = 40;

// A descriptor closed when it goes, or handed on with release().
class OwnedFd {
public:
    explicit OwnedFd(int fd = -1) : fd_(fd) {}
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    ~OwnedFd() { reset(-1); }
    void reset(int fd) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

QString joined(const QString& folder, const QString& name) {
    return folder == u"/" ? u'/' + name : folder + u'/' + name;
}

QString parentOf(const QString& folder) {
    const qsizetype slash = folder.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : folder.left(slash);
}

void prependNames(std::deque<QString>& rest, const QString& path) {
    const QStringList names = path.split(u'/', Qt::SkipEmptyParts);
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        rest.push_front(*name);
}

std::expected<QString, int> linkText(int folder, const QByteArray& name) {
    QByteArray text(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlinkat(folder, name.constData(), text.data(), text.size());
    if (n < 0)
        return std::unexpected(errno);
    if (n >= text.size())
        return std::unexpected(ENAMETOOLONG);
    text.truncate(n);
    return QFile::decodeName(text);
}

// The rule of fs.protected_symlinks: a link may be followed unless it sits
// in a sticky folder that everyone may write to and belongs neither to the
// user following it nor to the folder's owner.
bool mayFollow(const struct stat& link, const struct stat& folder) {
    const bool sharedSticky = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !sharedSticky || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// The file named itself is "it"; a link met on the way is named.
QString refusedLink(const QString& link, bool isTheFileNamed, uid_t owner) {
    return QStringLiteral("%1 a symbolic link that belongs to %2, in a folder that everyone may "
                          "write to; Brenvik follows such a link only for its owner or the "
                          "folder's owner")
        .arg(isTheFileNamed ? QStringLiteral("it is") : DisplayName(link) + QStringLiteral(" is"),
             userName(owner));
}

bool onProc(int folder) {
    struct statfs fs {};
    return ::fstatfs(folder, &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

std::expected<FoundFile, QString> found(OwnedFd& folder, const QString& folderPath,
                                        const QString& name, FolderUse use, bool kernelLink) {
    if (use == FolderUse::Change) {
        folder.reset(::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0)
            return std::unexpected(systemReason(errno));
    }
    return FoundFile{std::make_unique<Folder>(folderPath, folder.release()), name, kernelLink};
}

} // namespace

QString FoundFile::path() const {
    return joined(folder->path(), fileName);
}

QString userName(uid_t uid) {
    if (const passwd* user = ::getpwuid(uid))
        return QString::fromLocal8Bit(user->pw_name);
    return QStringLiteral("user %1").arg(uid);
}

std::expected<FoundFile, QString> findFile(const QString& path, FolderUse use) {
    std::deque<QString> rest;
    prependNames(rest, path);
    if (QDir::isRelativePath(path))
        prependNames(rest, QDir::currentPath());
    OwnedFd folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    QString at = QStringLiteral("/");
    // Moves on to the folder `name` of the one reached so far.
    const auto enter = [&folder](const char* name, int flags) {
        const int next = ::openat(folder.get(), name, O_PATH | O_DIRECTORY | O_CLOEXEC | flags);
        const int error = errno;
        folder.reset(next);
        errno = error;
        return next >= 0;
    };
    if (folder.get() < 0)
        return std::unexpected(systemReason(errno));
    for (int links = 0; !rest.empty();) {
        const QString name = rest.front();
        rest.pop_front();
        if (name == u".")
            continue;
        if (name == u"..") {
            if (!enter("..", 0))
                return std::unexpected(systemReason(errno));
            at = parentOf(at);
            continue;
        }
        const QByteArray native = QFile::encodeName(name);
        struct stat st {};
        if (::fstatat(folder.get(), native.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && rest.empty())
                return found(folder, at, name, use, false);
            return std::unexpected(systemReason(errno));
        }
        if (S_ISLNK(st.st_mode)) {
            if (++links > kMostLinks)
                return std::unexpected(QStringLiteral("it leads round a loop of symbolic links"));
            struct stat holder {};
            if (::fstat(folder.get(), &holder) != 0)
                return std::unexpected(systemReason(errno));
            if (!mayFollow(st, holder))
                return std::unexpected(
                    refusedLink(joined(at, name), links == 1 && rest.empty(), st.st_uid));
            const auto target = linkText(folder.get(), native);
            if (!target || target->isEmpty())
                return std::unexpected(systemReason(target ? ENOENT : target.error()));
            // "pipe:[1234]" names no file: only the kernel can open it.
            if (rest.empty() && !target->startsWith(u'/') && onProc(folder.get()))
                return found(folder, at, name, use, true);
            prependNames(rest, *target);
            if (target->startsWith(u'/')) {
                if (!enter("/", 0))
                    return std::unexpected(systemReason(errno));
                at = QStringLiteral("/");
            }
            continue;
        }
        if (rest.empty())
            return found(folder, at, name, use, false);
        if (!S_ISDIR(st.st_mode))
            return std::unexpected(systemReason(ENOTDIR));
        if (!enter(native.constData(), O_NOFOLLOW))
            return std::unexpected(systemReason(errno));
        at = joined(at, name);
    }
    // The path ends at a folder ("/", "records/..").
    return std::unexpected(notAFile(S_IFDIR));
}

} // namespace safe_save
