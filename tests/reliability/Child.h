#pragma once
// Child processes for the reliability tests: a save that must be cut off, a
// file-size limit or a change of user must not touch the test process
// itself. The child writes what it finds as lines into a pipe; the test reads
// them back and judges them.

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What a child found: failures to report, and counts for the test to show.
class ChildReport {
public:
    void fail(const QString& what) { lines_.push_back("fail " + what.toStdString()); }
    void skip(const QString& why) { lines_.push_back("skip " + why.toStdString()); }
    // A line for the test to show, such as a message the child saw.
    void note(const QString& text) { lines_.push_back("note " + text.toStdString()); }
    void count(const std::string& name, long long n) {
        lines_.push_back("count " + name + " " + std::to_string(n));
    }
    void expect(bool condition, const QString& what) {
        if (!condition)
            fail(what);
    }
    std::string text() const;

private:
    std::vector<std::string> lines_;
};

// What came back from a child.
struct ChildOutcome {
    bool exitedCleanly = false; // exit status 0
    std::vector<std::string> failures;
    std::string skipReason;         // set when the child could not do its work
    std::vector<std::string> notes; // lines the child gave the test to show
    // The sum of the counts of that name, or -1 when the child gave none.
    long long count(const std::string& name) const;
    std::vector<std::pair<std::string, long long>> counts;
};

// Runs `body` in a forked child that ends with _exit, and collects its report.
ChildOutcome RunInChild(const std::function<void(ChildReport&)>& body);

// Like RunInChild, as an unprivileged user (uid and gid 65534) when the test
// runs as root, because root passes every permission check; the report holds
// a skip reason when the user cannot be changed.
ChildOutcome RunUnprivileged(const std::function<void(ChildReport&)>& body);

// The same as any unprivileged user `uid` (group the same number), for tests
// where two users share a folder; skipped unless the tests run as root.
ChildOutcome RunAsUser(unsigned uid, const std::function<void(ChildReport&)>& body);
// The same with groups: `gid` the user's own, `groups` those it is also a
// member of.
ChildOutcome RunAsUserInGroups(unsigned uid, unsigned gid, const std::vector<unsigned>& groups,
                               const std::function<void(ChildReport&)>& body);

// A save cut off by SIGKILL: the child stops itself, the test steps it system
// call by system call with ptrace, and kills it on entry to the chosen call,
// so that call and everything after it never runs. A call is named by its
// number and by how many calls of that number came before it, because the
// calls in between (memory mappings of the sanitizers) vary from run to run.
struct SystemCall {
    long number = -1;
    int occurrence = 0; // 0 for the first call of that number
    std::string name;
    bool operator==(const SystemCall& o) const {
        return number == o.number && occurrence == o.occurrence;
    }
};
struct TraceOutcome {
    bool traced = false; // false: ptrace is not available here
    bool killed = false;
    bool finishedCleanly = false;  // ran to its end and exited with 0
    std::vector<SystemCall> calls; // every call entered, the one killed at last
};
// Runs `body` traced in a child; kills it on entry to `killAt`, or lets it run
// to its end when `killAt` is nothing.
TraceOutcome TraceInChild(const std::optional<SystemCall>& killAt,
                          const std::function<void()>& body);

// Runs `body` traced in a child, and makes every call for which `fails`
// holds (given the call and the calls entered before it) fail with `error`
// without running: the tracer turns the call into no call and gives the
// child -error as its result, as the kernel would. The child's exit status
// comes back in `status`.
struct InjectionOutcome {
    bool traced = false;
    int failedCalls = 0;
    int status = -1; // the child's exit status, -1 when it did not exit
    std::vector<SystemCall> calls;
};
InjectionOutcome FailCallsInChild(
    const std::function<bool(const SystemCall&, const std::vector<SystemCall>&)>& fails, int error,
    const std::function<int()>& body);

// Runs `body` traced in a child and calls `atEntry` on entry to each of the
// child's system calls while the child waits there, so that the test can
// change a file between two of the child's calls on it, as another program
// would. `fdPath` is what the call's first argument names as a descriptor
// of the child (/proc/<pid>/fd), empty when it names none. Gives the
// child's exit status; -1 when it could not be traced or did not exit.
struct CallEntry {
    SystemCall call;
    std::string fdPath;
};
int RunTracedChanging(const std::function<void(const CallEntry&)>& atEntry,
                      const std::function<int()>& body);
