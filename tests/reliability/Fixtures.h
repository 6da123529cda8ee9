#pragma once
// Records and files shared by the reliability tests.

#include "records/FileIO.h"
#include "records/Module1.h"
#include "records/RecordFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <csignal>
#include <sys/resource.h>

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray Sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

inline QString FixturePath(const QString& name) {
    return QStringLiteral(BRENVIK_TEST_DATA "/") + name;
}

// Every name in a folder, hidden ones included.
inline QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A year of 60 paystubs, made from the three stubs of the sample record;
// `version` changes the net check of the last stub, so that two versions
// differ in their bytes.
// The sample record, read once. The suite reads it before any test runs
// (Child.cpp), in the process every child is forked from: a child that has
// become another user may not be able to reach the source tree (a clone in
// a private home folder such as /root).
inline const Module1& GarciaSample() {
    static const Module1 sample = [] {
        Module1 m;
        m.RecordPath = FixturePath(QStringLiteral("garcia-2024.pch"));
        if (!LoadRecordFile(m))
            m.EmployeeInfo[HeaderName] = QStringLiteral("fixture missing");
        return m;
    }();
    return sample;
}

inline Module1 SixtyStubRecord(int version) {
    const Module1& sample = GarciaSample();
    Module1 m;
    m.EmployeeInfo = sample.EmployeeInfo;
    m.StubCount = kMaxStubs;
    for (int n = 1; n <= kMaxStubs; ++n) {
        for (int f = 1; f <= kLastStoredField; ++f)
            m.stub(f, n) = sample.stub(f, 1 + (n - 1) % 3);
        m.stub(Paydate, n) = QStringLiteral("stub %1").arg(n);
    }
    m.stub(NetCheck, kMaxStubs) = QStringLiteral("%1.00").arg(900 + version);
    return m;
}

inline bool SameRecord(const Module1& a, const Module1& b) {
    if (a.EmployeeInfo != b.EmployeeInfo || a.StubCount != b.StubCount)
        return false;
    for (int n = 1; n <= a.StubCount; ++n)
        for (int f = 1; f <= kLastStoredField; ++f)
            if (a.stub(f, n) != b.stub(f, n))
                return false;
    return true;
}

// A file-size limit (RLIMIT_FSIZE) of `bytes` while it lives, with SIGXFSZ
// ignored, so that a write past the limit fails with EFBIG instead of ending
// the process.
class LimitedFileSize {
public:
    explicit LimitedFileSize(qsizetype bytes) {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &original_);
        rlimit limited = original_;
        limited.rlim_cur = static_cast<rlim_t>(bytes);
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~LimitedFileSize() { ::setrlimit(RLIMIT_FSIZE, &original_); }
    LimitedFileSize(const LimitedFileSize&) = delete;
    LimitedFileSize& operator=(const LimitedFileSize&) = delete;

private:
    rlimit original_{};
};

// For every file-size limit k from 0 to `count` - 1 bytes: `prepare(k)`,
// then `save()` under the limit, then `check(k)` without it again.
template <typename Prepare, typename Save, typename Check>
void ForEveryFileSizeLimit(qsizetype count, Prepare&& prepare, Save&& save, Check&& check) {
    for (qsizetype k = 0; k < count; ++k) {
        prepare(k);
        {
            const LimitedFileSize limited(k);
            save();
        }
        check(k);
    }
}
