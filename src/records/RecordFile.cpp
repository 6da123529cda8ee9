#include "records/RecordFile.h"

#include "records/BackupVersions.h"
#include "records/FileIO.h"
#include "records/StubFields.h"
#include "records/TextForms.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace {

constexpr int kHeaderLines = 6;
constexpr int kFullStubLines = 40;
constexpr int kShortStubLines = 32;
const QString kMarker = QStringLiteral("expanded");

// Where the lines of a record file go, found by counting them: the form,
// the number of stubs, and whether the bytes are all ASCII.
struct RecordLayout {
    bool full = false;
    int perStub = kShortStubLines;
    qsizetype stubCount = 0;
    bool endedInsideStub = false;
    bool ascii = true;
};

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The lines of a record file, one after another, each decoded straight from
// its bytes. A line ends at CR LF, LF or CR, the last one also at the end of
// the bytes; past the last line every line is empty.
class RecordLines {
public:
    RecordLines(const QByteArray& bytes, bool ascii)
        : at_(bytes.constData()), end_(at_ + bytes.size()), ascii_(ascii) {}

    QByteArrayView nextBytes() {
        const char* start = at_;
        while (at_ != end_ && !isLineEnd(*at_))
            ++at_;
        const QByteArrayView line(start, at_ - start);
        if (at_ != end_ && *at_++ == '\r' && at_ != end_ && *at_ == '\n')
            ++at_;
        return line;
    }

    // An empty cell costs no allocation.
    QString next() {
        const QByteArrayView line = nextBytes();
        if (line.isEmpty())
            return QString();
        return ascii_ ? QString::fromLatin1(line) : DecodeWindows1252(line);
    }

private:
    const char* at_;
    const char* end_;
    bool ascii_;
};

std::expected<RecordLayout, RecordReadError> layoutOf(const QByteArray& bytes) {
    // The count of lines, and the count of lines up to the last one with text.
    qsizetype lines = 0, withText = 0;
    uchar high = 0;
    const char* const end = bytes.constData() + bytes.size();
    for (const char* p = bytes.constData(); p != end;) {
        const char* start = p;
        while (p != end && !isLineEnd(*p))
            high |= static_cast<uchar>(*p++);
        if (p - start > kLongestRecordLine)
            return std::unexpected(RecordReadError{RecordReadError::LineTooLong, p - start});
        ++lines;
        if (p != start)
            withText = lines;
        if (p != end && *p++ == '\r' && p != end && *p == '\n')
            ++p;
    }
    RecordLayout layout;
    layout.ascii = high < 0x80;
    layout.full = lines > 0 && RecordLines(bytes, true).nextBytes() == QByteArrayView("expanded");
    layout.perStub = layout.full ? kFullStubLines : kShortStubLines;
    const qsizetype first = (layout.full ? 1 : 0) + kHeaderLines;
    if (lines < first)
        return std::unexpected(RecordReadError{RecordReadError::IncompleteHeader});
    layout.stubCount = (lines - first) / layout.perStub;
    // Blank lines too few for a whole stub are trailing padding, not a stub.
    if (withText > first + layout.stubCount * layout.perStub) {
        ++layout.stubCount;
        layout.endedInsideStub = true;
    }
    if (layout.stubCount > kMaxStubs)
        return std::unexpected(RecordReadError{RecordReadError::TooManyStubs});
    return layout;
}

// The reader's lines, past the marker of the full form.
RecordLines linesOf(const QByteArray& bytes, const RecordLayout& layout) {
    RecordLines lines(bytes, layout.ascii);
    if (layout.full)
        lines.nextBytes();
    return lines;
}

// A line of the file must never hold a line break of its own.
QString singleLine(QString cell) {
    cell.replace(u'\r', u' ');
    cell.replace(u'\n', u' ');
    return cell;
}

} // namespace

std::expected<RecordContents, RecordReadError> ParseRecord(const QByteArray& bytes) {
    const auto layout = layoutOf(bytes);
    if (!layout)
        return std::unexpected(layout.error());
    RecordLines lines = linesOf(bytes, *layout);
    RecordContents contents;
    for (QString& cell : contents.header)
        cell = lines.next();
    contents.stubs.resize(layout->stubCount);
    for (auto& stub : contents.stubs)
        for (int f = 1; f <= layout->perStub; ++f)
            stub[f] = lines.next();
    contents.endedInsideStub = layout->endedInsideStub;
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

namespace {

QString refusal(const QString& path, const RecordReadError& error) {
    switch (error.kind) {
    case RecordReadError::TooManyStubs:
        return QStringLiteral("%1 holds more than 60 stubs; a record holds at most 60.")
            .arg(DisplayName(path));
    case RecordReadError::LineTooLong:
        return QStringLiteral("%1 holds a line of %2 characters, longer than any pay-year "
                              "record's.")
            .arg(DisplayName(path), QLocale(QLocale::English).toString(error.lineLength));
    case RecordReadError::IncompleteHeader:
        break;
    }
    return QStringLiteral("%1 is not a complete pay-year record.").arg(DisplayName(path));
}

} // namespace

std::expected<QString, QString> LoadRecordBytes(Module1& state, const QByteArray& bytes) {
    const QString path = state.RecordPath;
    const auto layout = layoutOf(bytes);
    if (!layout)
        return std::unexpected(refusal(path, layout.error()));

    // The layout is known to fit, so the cells go straight into the record.
    std::array<bool, kFieldCount> hours{};
    for (int f : kHoursFields)
        hours[f] = true;
    RecordLines lines = linesOf(bytes, *layout);
    for (QString& cell : state.EmployeeInfo)
        cell = lines.next();
    const int count = static_cast<int>(layout->stubCount);
    for (int n = 1; n <= kMaxStubs; ++n)
        for (int f = 1; f <= kLastStoredField; ++f) {
            QString cell = n <= count && f <= layout->perStub ? lines.next() : QString();
            state.stub(f, n) =
                hours[f] && !cell.isEmpty() ? FormatHours(std::move(cell)) : std::move(cell);
        }
    state.StubCount = static_cast<std::int16_t>(count);
    if (layout->endedInsideStub)
        return QStringLiteral("%1 ended inside a stub; its missing entries are left empty.")
            .arg(DisplayName(path));
    return QString();
}

namespace {

// What a save keeps of the file it replaces, so that a wrong click (Delete
// Last Stub saves at once) can be undone: the file as it was as
// "<name>.bak", and as a version in the backup folder, both beside the file
// itself (a link to a record elsewhere is followed, so its backups are never
// left where the link is). Both are staged once the new bytes are complete
// and take their names once the new record is in place, so a save that
// fails leaves them as they were. Neither may stop the save: what could not
// be kept is said after it.
class PreviousVersions : public AroundTheRename {
public:
    explicit PreviousVersions(const QByteArray& newBytes) : newBytes_(newBytes) {}

    void beforeRename(const SaveTarget& target) override {
        path_ = target.path();
        if (auto backup = PrepareBackupOf(target); backup)
            backup_ = std::move(*backup);
        else
            tellBackupNotKept(backup.error());
        if (auto prepared = PrepareBackupVersion(target, newBytes_); prepared)
            version_ = std::move(*prepared);
        else
            tellVersionNotKept(prepared.error());
    }

    void afterRename() override {
        if (const auto kept = backup_.keep(); !kept)
            tellBackupNotKept(kept.error());
        if (const auto kept = version_.keep(QDateTime::currentDateTime()); !kept)
            tellVersionNotKept(kept.error());
    }

    // What to tell after the save `saved`: its own notice first, then what
    // could not be kept; the empty text when all is well.
    QString toTellAfter(const SavedFile& saved) const {
        QStringList all{saved.notice, backupProblem_, versionProblem_};
        all.removeAll(QString());
        return all.join(u' ');
    }

private:
    void tellBackupNotKept(const QString& reason) {
        backupProblem_ =
            QStringLiteral("The previous version of %1 could not be kept as a backup: %2.")
                .arg(DisplayName(path_), reason);
    }
    void tellVersionNotKept(const QString& reason) {
        versionProblem_ = QStringLiteral("The previous version of %1 could not be kept in %2: %3.")
                              .arg(DisplayName(path_), DisplayName(BackupFolderOf(path_)), reason);
    }

    QByteArray newBytes_;
    QString path_;
    QString backupProblem_, versionProblem_;
    PendingBackup backup_;
    PendingVersion version_;
};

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
    const QByteArray bytes = SerializeRecord(state);
    PreviousVersions previous(bytes);
    const auto saved = ReplaceFile(state.RecordPath, bytes, false, false, &previous);
    if (!saved)
        return std::unexpected(saved.error());
    return previous.toTellAfter(*saved);
}

std::expected<void, QString> SaveRecordFile(Module1& state, MessageBoxes& messages) {
    const QString path = state.RecordPath;
    const QByteArray bytes = SerializeRecord(state);
    PreviousVersions previous(bytes);
    auto saved = ReplaceFile(path, bytes, false, true, &previous);
    if (!saved)
        return std::unexpected(saved.error());
    const QString toTell = previous.toTellAfter(*saved);
    state.OnDisk =
        std::make_shared<RecordOnDisk>(RecordOnDisk{path, saved->stamp, std::move(saved->lock)});
    if (!toTell.isEmpty())
        messages.inform(toTell);
    return {};
}

SaveOutcome SaveRecordAndTell(Module1& state, MessageBoxes& messages,
                              IfChangedElsewhere ifChanged) {
    if (ifChanged == IfChangedElsewhere::Keep && changedOnDisk(state))
        return SaveOutcome::ChangedElsewhere;
    return DoneOrTold(messages, SaveRecordFile(state, messages)) ? SaveOutcome::Saved
                                                                 : SaveOutcome::Failed;
}
