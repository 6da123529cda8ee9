/*
 * Runs test bodies in forked processes and brings back what happened to them. A plain child
 * gathers lines in a ChildReport and sends them through a pipe once its body has returned, and
 * parse turns them and the exit status into a ChildOutcome. The variants that change user are
 * wrappers that switch identity inside such a child before calling the body. A traced child
 * instead stops before its body, and the parent moves it from one system-call stop to the next,
 * recording, killing, failing or merely watching the calls it enters. In those loops a call is
 * identified by its number and a running count for that number.
 */
#include "Child.h"

#include "Fixtures.h"

#include <csignal>
#include <cstdlib>
#include <grp.h>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Reads the sample record before the first test, in the process that every
// child is forked from, so a child that has become another user has it.
class SampleRecordEnvironment : public ::testing::Environment {
public:
    void SetUp() override { GarciaSample(); }
};

// The initializer registers the environment before main runs, and GoogleTest takes ownership of
// the object. The pointer is kept only to give the call a place at namespace scope.
[[maybe_unused]] const ::testing::Environment* const kSampleRecordEnvironment =
    ::testing::AddGlobalTestEnvironment(new SampleRecordEnvironment);

} // namespace

// Ends each entry with a newline, which is where parse splits, so an entry has to be a single
// line.
std::string ChildReport::text() const {
    std::string out;
    for (const std::string& line : lines_)
        out += line + "\n";
    return out;
}

long long ChildOutcome::count(const std::string& name) const {
    // The -1 marks that no count of this name was seen and is dropped at the first match. Counts
    // of 3 and 4 give 3, then 7, while a single count of 0 gives 0 and not -1.
    long long sum = -1;
    for (const auto& [key, n] : counts)
        if (key == name)
            sum = (sum < 0 ? 0 : sum) + n;
    return sum;
}

namespace {

void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    // write may accept only part of the text, so the loop goes on from the first byte not yet
    // sent. On an error it gives up, and the reader gets what was sent before.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

std::string readAll(int fd) {
    std::string out;
    char buf[4096];
    ssize_t n;
    // read returns 0 only when every write end of the pipe is closed. The parent must therefore
    // close its own copy before calling this, or it would wait forever.
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        out.append(buf, static_cast<std::size_t>(n));
    return out;
}

ChildOutcome parse(const std::string& text, int status) {
    ChildOutcome outcome;
    outcome.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // An unclean exit is also listed as a failure, so a test that looks only at the failures still
    // notices a crashed child.
    if (!outcome.exitedCleanly)
        outcome.failures.push_back("the child did not exit cleanly (status " +
                                   std::to_string(status) + ")");
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("fail ", 0) == 0) {
            outcome.failures.push_back(line.substr(5));
        } else if (line.rfind("note ", 0) == 0) {
            outcome.notes.push_back(line.substr(5));
        } else if (line.rfind("skip ", 0) == 0) {
            outcome.skipReason = line.substr(5);
        } else if (line.rfind("count ", 0) == 0) {
            // The last space separates name and number, so a name may contain spaces. In "count
            // limits 812" it is at index 12, which gives the 6 characters "limits" from index 6
            // and the number 812.
            const std::size_t space = line.rfind(' ');
            outcome.counts.emplace_back(line.substr(6, space - 6),
                                        std::stoll(line.substr(space + 1)));
        }
    }
    return outcome;
}

} // namespace

ChildOutcome RunInChild(const std::function<void(ChildReport&)>& body) {
    int pipeFds[2];
    // Status 0 decodes as a clean exit, so the outcome lists the pipe's failure and nothing about
    // a child that was never started.
    if (::pipe(pipeFds) != 0)
        return parse("fail pipe() failed\n", 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        ChildReport report;
        // The report is sent only after the body returns, so a child that dies in the body sends
        // nothing and is judged by its status. Leaving through _exit skips the exit handlers and
        // stream buffers inherited from the test process.
        body(report);
        writeAll(pipeFds[1], report.text());
        ::close(pipeFds[1]);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    // The pipe is drained before the wait. A report larger than the pipe's buffer would otherwise
    // block the child in write while the parent waited for it to end.
    const std::string text = readAll(pipeFds[0]);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return parse(text, status);
}

ChildOutcome RunUnprivileged(const std::function<void(ChildReport&)>& body) {
    return RunInChild([&body](ChildReport& report) {
        if (::geteuid() == 0) {
            const uid_t nobody = 65534;
            // The order matters: changing groups needs the privilege that setuid gives up, so
            // setuid comes last. If a step fails, the body is not run and the child still exits
            // with 0, carrying only the skip reason.
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
                report.skip(QStringLiteral("running as root, and the user cannot be changed to "
                                           "uid 65534, under whom permission bits would hold"));
                return;
            }
        }
        body(report);
    });
}

ChildOutcome RunAsUser(unsigned uid, const std::function<void(ChildReport&)>& body) {
    return RunAsUserInGroups(uid, uid, {}, body);
}

ChildOutcome RunAsUserInGroups(unsigned uid, unsigned gid, const std::vector<unsigned>& groups,
                               const std::function<void(ChildReport&)>& body) {
    return RunInChild([&](ChildReport& report) {
        // Unlike RunUnprivileged, which runs the body as the current user when that is not root,
        // this skips, because the body needs the particular uid asked for.
        if (::geteuid() != 0) {
            report.skip(QStringLiteral("two users are needed, and the tests do not run as root, "
                                       "who alone can become another user"));
            return;
        }
        const std::vector<gid_t> members(groups.begin(), groups.end());
        // setgroups replaces the whole list, so none of root's supplementary groups remain. As
        // above, the uid is changed last.
        if (::setgroups(members.size(), members.data()) != 0 || ::setgid(gid) != 0 ||
            ::setuid(uid) != 0) {
            report.skip(QStringLiteral("the user cannot be changed to uid %1").arg(uid));
            return;
        }
        body(report);
    });
}

namespace {

std::string callName(unsigned long long nr) {
    static const std::pair<long, const char*> names[] = {
        {SYS_write, "write"},
        {SYS_pwrite64, "pwrite64"},
        {SYS_writev, "writev"},
        {SYS_fsync, "fsync"},
        {SYS_fdatasync, "fdatasync"},
        {SYS_rename, "rename"},
        {SYS_renameat, "renameat"},
        {SYS_renameat2, "renameat2"},
        {SYS_linkat, "linkat"},
        {SYS_link, "link"},
        {SYS_unlink, "unlink"},
        {SYS_unlinkat, "unlinkat"},
        {SYS_openat, "openat"},
        {SYS_open, "open"},
        {SYS_close, "close"},
        {SYS_fchmod, "fchmod"},
        {SYS_chmod, "chmod"},
        {SYS_statx, "statx"},
        {SYS_newfstatat, "newfstatat"},
        {SYS_access, "access"},
        {SYS_getdents64, "getdents64"},
        {SYS_lseek, "lseek"},
        {SYS_ftruncate, "ftruncate"},
        {SYS_exit_group, "exit_group"},
        {SYS_mmap, "mmap"},
        {SYS_munmap, "munmap"},
        {SYS_brk, "brk"},
        {SYS_getrandom, "getrandom"},
        {SYS_futex, "futex"},
        {SYS_readlink, "readlink"},
        {SYS_sigaltstack, "sigaltstack"},
        {SYS_fstat, "fstat"},
        {SYS_lstat, "lstat"},
        {SYS_stat, "stat"},
        {SYS_faccessat, "faccessat"},
        {SYS_faccessat2, "faccessat2"},
        {SYS_flock, "flock"},
        {SYS_fcntl, "fcntl"},
        {SYS_read, "read"},
        {SYS_geteuid, "geteuid"},
        {SYS_mkdirat, "mkdirat"},
        {SYS_fchown, "fchown"},
        {SYS_readlinkat, "readlinkat"},
        {SYS_fstatfs, "fstatfs"},
        {SYS_nanosleep, "nanosleep"},
        {SYS_clock_nanosleep, "clock_nanosleep"},
        {SYS_pipe, "pipe"},
        {SYS_pipe2, "pipe2"},
    };
    // A number not in the table still gets a usable name, such as "syscall 999". SystemCall's
    // equality ignores names, but a test that picks calls by name, as isCall does, needs the call
    // listed here.
    for (const auto& [number, name] : names)
        if (static_cast<unsigned long long>(number) == nr)
            return name;
    return "syscall " + std::to_string(nr);
}

// Forks a child that stops itself under this process's trace and then runs
// `body`, its status the child's exit status. The child's pid once it is
// stopped and traced; -1 when the kernel refused the trace (the child exited
// with 3).
pid_t ForkTracedChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(3);
        ::raise(SIGSTOP);
        ::_exit(body());
    }
    // The child's SIGSTOP holds it before the body until the options are set.
    // PTRACE_O_TRACESYSGOOD marks system-call stops so that they differ from real traps, and
    // PTRACE_O_EXITKILL kills the child if the tracer exits. A child that ended instead of
    // stopping has been reaped by this wait.
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFSTOPPED(status))
        return -1;
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    return pid;
}

// Lets the traced child run to its next system-call stop (entry or exit),
// passing on any signal of the child's own. False when the child has ended
// (its status in `status`) or cannot be waited for.
bool NextSystemCallStop(pid_t pid, int& status) {
    // The first resume passes no signal, which discards the SIGSTOP the child raised on itself and
    // lets it run on into the body.
    int pendingSignal = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(long(pendingSignal)));
        pendingSignal = 0;
        if (::waitpid(pid, &status, 0) < 0) {
            status = -1;
            return false;
        }
        if (WIFEXITED(status) || WIFSIGNALED(status))
            return false;
        if (!WIFSTOPPED(status))
            continue;
        // SIGTRAP is 5, so a system-call stop shows as 5 | 0x80 = 133. A plain 5 is a trap of the
        // child's own and is passed on like its other signals.
        if (WSTOPSIG(status) == (SIGTRAP | 0x80))
            return true;
        pendingSignal = WSTOPSIG(status); // a signal of the child's own: pass it on
    }
}

bool EndedWithStatusZero(int status) {
    // The -1 is NextSystemCallStop's own mark for a failed wait and not a wait status, so it is
    // ruled out before the macros decode anything.
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TraceOutcome TraceInChild(const std::optional<SystemCall>& killAt,
                          const std::function<void()>& body) {
    TraceOutcome outcome;
    const pid_t pid = ForkTracedChild([&] {
        body();
        return 0;
    });
    if (pid < 0)
        return outcome;
    outcome.traced = true;
    std::map<long, int> seen;
    int status = 0;
    for (;;) {
        if (!NextSystemCallStop(pid, status)) {
            outcome.finishedCleanly = EndedWithStatusZero(status);
            return outcome;
        }
        __ptrace_syscall_info info{};
        ::ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof info), &info);
        // Each call that returns stops the child twice, at entry and at exit. Taking only the
        // entries keeps a call from being counted twice.
        if (info.op != PTRACE_SYSCALL_INFO_ENTRY)
            continue;
        const long number = static_cast<long>(info.entry.nr);
        // The count is read before it is raised: write, fsync, write become write 0, fsync 0 and
        // write 1. A call listed by a run without killAt can be given back as killAt in a later
        // run.
        const SystemCall call{number, seen[number]++, callName(info.entry.nr)};
        outcome.calls.push_back(call);
        // The call is already in the list, so the one killed is its last element. The wait after
        // the kill reaps the child.
        if (killAt && call == *killAt) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            outcome.killed = true;
            return outcome;
        }
    }
}

InjectionOutcome FailCallsInChild(
    const std::function<bool(const SystemCall&, const std::vector<SystemCall>&)>& fails, int error,
    const std::function<int()>& body) {
    InjectionOutcome outcome;
    const pid_t pid = ForkTracedChild(body);
    if (pid < 0)
        return outcome;
    outcome.traced = true;
    std::map<long, int> seen;
    bool failing = false; // the call entered last is one to fail at its exit
    for (;;) {
        int status = 0;
        if (!NextSystemCallStop(pid, status)) {
            // The status stays -1 when the child was ended by a signal or could not be waited for.
            if (status != -1)
                outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return outcome;
        }
        user_regs_struct regs{};
        ::ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
        // The stop that follows a changed entry is that call's exit, so it is handled before the
        // test for entries. With error 28 (ENOSPC) rax becomes -28, which the C library turns into
        // a result of -1 with errno 28.
        if (failing) {
            // The exit of the call made into no call: its result is the error.
            regs.rax = static_cast<unsigned long long>(-static_cast<long long>(error));
            ::ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
            failing = false;
            continue;
        }
        __ptrace_syscall_info info{};
        ::ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof info), &info);
        if (info.op != PTRACE_SYSCALL_INFO_ENTRY)
            continue;
        const long number = static_cast<long>(info.entry.nr);
        const SystemCall call{number, seen[number]++, callName(info.entry.nr)};
        // The predicate is asked before this call is added, so the list it sees holds only earlier
        // calls, including those already made to fail.
        if (fails(call, outcome.calls)) {
            // On x86-64 the kernel takes the call's number from orig_rax at this stop. No call has
            // the number -1, so nothing runs.
            regs.orig_rax = static_cast<unsigned long long>(-1);
            ::ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
            failing = true;
            ++outcome.failedCalls;
        }
        outcome.calls.push_back(call);
    }
}

int RunTracedChanging(const std::function<void(const CallEntry&)>& atEntry,
                      const std::function<int()>& body) {
    const pid_t pid = ForkTracedChild(body);
    if (pid < 0)
        return -1;
    std::map<long, int> seen;
    for (;;) {
        int status = 0;
        if (!NextSystemCallStop(pid, status))
            return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        __ptrace_syscall_info info{};
        ::ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof info), &info);
        if (info.op != PTRACE_SYSCALL_INFO_ENTRY)
            continue;
        const long number = static_cast<long>(info.entry.nr);
        CallEntry entry{{number, seen[number]++, callName(info.entry.nr)}, {}};
        char target[4096];
        // The first argument is tried as a descriptor whatever the call is. A pointer or AT_FDCWD
        // prints as a large number without a link, leaving fdPath empty, but a small number of
        // another kind can match an open descriptor, so callers should check the call's name too.
        const std::string fdLink =
            "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(info.entry.args[0]);
        // readlink adds no terminating zero, so the path is taken by its length. On entry to close
        // the descriptor is still open, and its file can still be named.
        const ssize_t length = ::readlink(fdLink.c_str(), target, sizeof target);
        if (length > 0)
            entry.fdPath.assign(target, static_cast<std::size_t>(length));
        // The child stays stopped until the next turn of the loop, so whatever atEntry changes is
        // in place before the call runs.
        atEntry(entry);
    }
}
