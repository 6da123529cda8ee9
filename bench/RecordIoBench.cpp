// Load plus save of a 60-stub record, against the limit for a safe save of
// the same bytes: read them with read(), and write them durably with write(),
// fsync() and rename(). The save alone, in a near-empty folder and among
// 1,500 other files, against the durable replace in each: a firm keeps all
// its records in one folder, and a save must not cost more for that.

#include "BenchRecord.h"
#include "records/RecordFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

void BM_RecordLoadSave(benchmark::State& state) {
    Module1 record = SixtyStubRecord();
    record.RecordPath = folder().filePath("bench.pch");
    if (!SaveRecordFile(record))
        state.SkipWithError("cannot save");
    for (auto _ : state) {
        auto loaded = LoadRecordFile(record);
        auto saved = SaveRecordFile(record);
        if (!loaded || !saved)
            state.SkipWithError("load or save failed");
    }
}
BENCHMARK(BM_RecordLoadSave)->Unit(benchmark::kMicrosecond);

// A folder of its own holding `files` other records besides the one saved.
QTemporaryDir& folderOf(int files) {
    static QTemporaryDir empty, crowded;
    QTemporaryDir& dir = files == 0 ? empty : crowded;
    for (int i = 0; i < files; ++i) {
        const QString name = dir.filePath(QStringLiteral("employee-%1.pch").arg(i));
        if (QFile::exists(name))
            break;
        QFile f(name);
        if (f.open(QIODevice::WriteOnly))
            f.write("a record");
    }
    return dir;
}

void BM_RecordSave(benchmark::State& state) {
    Module1 record = SixtyStubRecord();
    record.RecordPath = folderOf(static_cast<int>(state.range(0))).filePath("bench.pch");
    if (!SaveRecordFile(record))
        state.SkipWithError("cannot save");
    for (auto _ : state)
        if (!SaveRecordFile(record))
            state.SkipWithError("save failed");
}
BENCHMARK(BM_RecordSave)->ArgName("files")->Arg(0)->Arg(1500)->Unit(benchmark::kMicrosecond);

void BM_PlainReadWriteFsyncRename(benchmark::State& state) {
    const QByteArray bytes = SerializeRecord(SixtyStubRecord());
    const std::string path = folder().filePath("plain.pch").toStdString();
    const std::string temp = path + ".tmp";
    std::vector<char> buffer(bytes.size() + 4096);
    {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != bytes.size())
            state.SkipWithError("cannot write");
        ::close(fd);
    }
    for (auto _ : state) {
        int in = ::open(path.c_str(), O_RDONLY);
        ssize_t got = ::read(in, buffer.data(), buffer.size());
        ::close(in);
        int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ssize_t put = ::write(out, buffer.data(), static_cast<size_t>(got));
        ::fsync(out);
        ::close(out);
        ::rename(temp.c_str(), path.c_str());
        benchmark::DoNotOptimize(put);
    }
}
BENCHMARK(BM_PlainReadWriteFsyncRename)->Unit(benchmark::kMicrosecond);

// The least a save that survives a power cut costs on this disk: the bytes
// written and synced under another name, renamed over the file, and the
// folder synced so that the rename itself is on the disk. Delete Last Stub
// saves the record, so this is the floor under that command.
void BM_PlainDurableReplace(benchmark::State& state) {
    const QByteArray bytes = SerializeRecord(SixtyStubRecord());
    QTemporaryDir& dir = state.range(0) == 0 ? folder() : folderOf(int(state.range(0)));
    const std::string folderPath = dir.path().toStdString();
    const std::string path = dir.filePath("durable.pch").toStdString();
    const std::string temp = path + ".tmp";
    for (auto _ : state) {
        int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ssize_t put = ::write(out, bytes.data(), static_cast<size_t>(bytes.size()));
        ::fdatasync(out);
        ::close(out);
        ::rename(temp.c_str(), path.c_str());
        int dir = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(dir);
        ::close(dir);
        benchmark::DoNotOptimize(put);
    }
}
BENCHMARK(BM_PlainDurableReplace)
    ->ArgName("files")
    ->Arg(0)
    ->Arg(1500)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
