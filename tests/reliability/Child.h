#pragma once
// Child processes for the reliability tests: a save that must be cut off, a
// file-size limit or a change of user must not touch the test process
// itself. The child writes what it finds as lines into a pipe; the test reads
// them back and judges them.

#include <QString>
#include <functional>
#include <string>
#include <vector>

// What a child found: failures to report, and counts for the test to show.
class ChildReport {
public:
    void fail(const QString& what) { lines_.push_back("fail " + what.toStdString()); }
    void skip(const QString& why) { lines_.push_back("skip " + why.toStdString()); }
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
    std::string skipReason; // set when the child could not do its work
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

// A save cut off by SIGKILL: the child stops itself, the test steps it system
// call by system call with ptrace and kills it on entry to call `killAt`
// (counted from 0 after the stop), so that call and everything after it never
// runs. Gives the name of the call it was killed at, or an empty text when the
// child finished first (it ran fewer calls than `killAt`).
struct KillOutcome {
    bool traced = false; // false: ptrace is not available here
    bool killed = false;
    bool finishedCleanly = false;
    std::string callName;
};
KillOutcome KillAtSystemCall(int killAt, const std::function<void()>& body);
