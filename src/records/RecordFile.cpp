#include "records/RecordFile.h"

#include "records/FileIO.h"
#include "records/StubFields.h"
#include "records/TextForms.h"

#include <QFileInfo>
#include <algorithm>

namespace {

constexpr int kHeaderLines = 6;
constexpr int kFullStubLines = 40;
constexpr int kShortStubLines = 32;
const QString kMarker = QStringLiteral("expanded");

QStringList splitLines(const QString& text) {
    QStringList lines;
    // One allocation for the list: a record has thousands of lines.
    const ushort* units = text.utf16();
    lines.reserve(std::count_if(units, units + text.size(),
                                [](ushort c) { return c == u'\r' || c == u'\n'; }) +
                  1);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

bool allEmpty(const QStringList& lines, qsizetype from) {
    for (qsizetype i = from; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            return false;
    return true;
}

// A line of the file must never hold a line break of its own.
QString singleLine(QString cell) {
    cell.replace(u'\r', u' ');
    cell.replace(u'\n', u' ');
    return cell;
}

} // namespace

std::expected<RecordContents, RecordReadError> ParseRecord(const QByteArray& bytes) {
    QStringList lines = splitLines(DecodeWindows1252(bytes));
    const bool full = !lines.isEmpty() && lines.first() == kMarker;
    const qsizetype headerStart = full ? 1 : 0;
    const int perStub = full ? kFullStubLines : kShortStubLines;
    if (lines.size() < headerStart + kHeaderLines)
        return std::unexpected(RecordReadError::IncompleteHeader);

    RecordContents contents;
    for (int k = 0; k < kHeaderLines; ++k)
        contents.header[k] = lines[headerStart + k];

    const qsizetype first = headerStart + kHeaderLines;
    const qsizetype body = lines.size() - first;
    qsizetype stubCount = body / perStub;
    const qsizetype rest = body % perStub;
    // Blank lines too few for a whole stub are trailing padding, not a stub.
    if (rest > 0 && !allEmpty(lines, first + stubCount * perStub)) {
        ++stubCount;
        contents.endedInsideStub = true;
    }
    if (stubCount > kMaxStubs)
        return std::unexpected(RecordReadError::TooManyStubs);

    contents.stubs.resize(stubCount);
    for (qsizetype n = 0; n < stubCount; ++n)
        for (int f = 1; f <= perStub; ++f) {
            const qsizetype line = first + n * perStub + (f - 1);
            if (line < lines.size())
                contents.stubs[n][f] = std::move(lines[line]);
        }
    return contents;
}

QByteArray SerializeRecord(const Module1& state) {
    QString text;
    text.reserve(2048 + state.StubCount * 40 * 12);
    const auto line = [&text](const QString& cell) {
        text += singleLine(cell);
        text += QStringLiteral("\r\n");
    };
    line(kMarker);
    for (const QString& cell : state.EmployeeInfo)
        line(cell);
    for (int n = 1; n <= state.StubCount; ++n)
        for (int f = 1; f <= kLastStoredField; ++f)
            line(state.stub(f, n));
    return EncodeWindows1252(text);
}

namespace {

std::expected<QString, QString> loadRecord(Module1& state, bool lock) {
    auto contents = ReadBoundedFile(state.RecordPath, FileKind::PayYearRecord, lock);
    if (!contents)
        return std::unexpected(contents.error());
    auto loaded = LoadRecordBytes(state, contents->bytes);
    if (!loaded)
        return loaded;
    state.OnDisk = std::make_shared<RecordOnDisk>(
        RecordOnDisk{state.RecordPath, contents->stamp, std::move(contents->lock)});
    if (contents->lockedElsewhere) {
        const QString open =
            QStringLiteral("%1 is already open in another Brenvik window; a save here will ask "
                           "before it replaces what is saved there.")
                .arg(DisplayName(state.RecordPath));
        *loaded = loaded->isEmpty() ? open : *loaded + u' ' + open;
    }
    return loaded;
}

} // namespace

std::expected<QString, QString> LoadRecordFile(Module1& state) {
    return loadRecord(state, false);
}

std::expected<QString, QString> OpenRecordFile(Module1& state) {
    return loadRecord(state, true);
}

std::expected<QString, QString> LoadRecordBytes(Module1& state, const QByteArray& bytes) {
    const QString path = state.RecordPath;
    auto contents = ParseRecord(bytes);
    if (!contents) {
        if (contents.error() == RecordReadError::TooManyStubs)
            return std::unexpected(
                QStringLiteral("%1 holds more than 60 stubs; a record holds at most 60.")
                    .arg(DisplayName(path)));
        return std::unexpected(
            QStringLiteral("%1 is not a complete pay-year record.").arg(DisplayName(path)));
    }

    for (int n = 1; n <= kMaxStubs; ++n)
        for (int f = 1; f <= kLastStoredField; ++f)
            state.stub(f, n).clear();
    state.EmployeeInfo = std::move(contents->header);
    const int count = static_cast<int>(contents->stubs.size());
    for (int n = 1; n <= count; ++n) {
        for (int f = 1; f <= kLastStoredField; ++f)
            state.stub(f, n) = std::move(contents->stubs[n - 1][f]);
        for (int f : kHoursFields)
            state.stub(f, n) = FormatHours(state.stub(f, n));
    }
    state.StubCount = static_cast<std::int16_t>(count);
    if (contents->endedInsideStub)
        return QStringLiteral("%1 ended inside a stub; its missing entries are left empty.")
            .arg(DisplayName(path));
    return QString();
}

namespace {

// The file as it was before this save is kept beside it, so a wrong click
// (Delete Last Stub saves at once) can be undone by hand. A backup that
// cannot be written must not stop the save itself, and a file that cannot be
// replaced gets none: the save will refuse it. Gives the message to show.
QString keepBackup(const QString& path) {
    if (const QFileInfo existing(path); !existing.isFile() || !existing.isWritable())
        return QString();
    if (const auto kept = WriteBackupOf(path); !kept)
        return QStringLiteral("The previous version of %1 could not be kept as a backup: %2.")
            .arg(DisplayName(path), kept.error());
    return QString();
}

// Whether the record's file is there and no longer the one this record was
// read from or last saved as. A file that has gone loses nothing when the
// save makes it again.
bool changedOnDisk(const Module1& state) {
    if (!state.OnDisk || state.OnDisk->path != state.RecordPath)
        return false;
    const std::optional<FileStamp> now = StampOf(state.RecordPath);
    return now && *now != state.OnDisk->stamp;
}

} // namespace

std::expected<QString, QString> SaveRecordFile(const Module1& state) {
    const QString backupProblem = keepBackup(state.RecordPath);
    if (const auto saved = SaveFileSafely(state.RecordPath, SerializeRecord(state)); !saved)
        return std::unexpected(saved.error());
    return backupProblem;
}

std::expected<void, QString> SaveRecordFile(Module1& state, MessageBoxes& messages) {
    const QString path = state.RecordPath;
    if (changedOnDisk(state) &&
        !messages.askYesNo(QStringLiteral("%1 was changed by another program since it was "
                                          "opened. Replace it with the record on screen?")
                               .arg(DisplayName(path))))
        return std::unexpected(QStringLiteral("%1 was not saved; the record on screen is kept.")
                                   .arg(DisplayName(path)));
    const QString backupProblem = keepBackup(path);
    auto saved = ReplaceFile(path, SerializeRecord(state), false, true);
    if (!saved)
        return std::unexpected(saved.error());
    state.OnDisk =
        std::make_shared<RecordOnDisk>(RecordOnDisk{path, saved->stamp, std::move(saved->lock)});
    if (!backupProblem.isEmpty())
        messages.inform(backupProblem);
    return {};
}

bool SaveRecordAndTell(Module1& state, MessageBoxes& messages) {
    return DoneOrTold(messages, SaveRecordFile(state, messages));
}
