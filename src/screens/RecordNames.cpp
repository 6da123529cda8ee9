#include "screens/RecordNames.h"

#include "records/FileIO.h"
#include "records/TextForms.h"

#include <QFileInfo>

namespace {

// Whether the name the user chose for a file to be written may be taken:
// nothing is there, or a file is and the user agreed to replace it. A file
// open in another Brenvik is never replaced. A folder is left to the save,
// which says it cannot replace one.
bool mayTake(const QString& name, QuestionBoxes& messages, NameChecks checks,
             const QString& ownFile) {
    const QFileInfo info(name);
    if ((!info.exists() && !info.isSymLink()) || info.isDir())
        return true;
    const bool own = SameFile(name, ownFile);
    // The roll-over refuses the old year's own file with its own message.
    if (own && checks == NameChecks::NewYear)
        return true;
    if (!own && IsOpenInAnotherBrenvik(name)) {
        messages.inform(QStringLiteral("%1 is open in another Brenvik window, so it cannot be "
                                       "replaced. Choose another name.")
                            .arg(DisplayName(name)));
        return false;
    }
    return messages.askYesNo(
        QStringLiteral("%1 already exists. Replace it?").arg(DisplayName(name)));
}

} // namespace

std::optional<QString> ChooseRecordPath(FileDialog& dialog, QuestionBoxes& messages,
                                        const RecordNameDialog& request, const QString& ownFile) {
    const QString initial = QStringLiteral("*.pch");
    QString proposal = request.proposal;
    for (;;) {
        const std::optional<QString> name = CheckRecordName(
            dialog.chooseFile(request.title, initial, initial, request.mode, proposal), messages,
            request.checks);
        if (!name || request.mode != FileDialogMode::Save ||
            mayTake(*name, messages, request.checks, ownFile))
            return name;
        proposal = *name;
    }
}

std::optional<QString> CheckRecordName(QString name, QuestionBoxes& messages, NameChecks checks) {
    const auto endsInPch = [&name] { return name.right(4).toLower() == u".pch"; };
    if (checks == NameChecks::NewYear) {
        if (name.contains(u'*')) {
            messages.inform(QStringLiteral("Invalid file name!"));
            return std::nullopt;
        }
        if (!endsInPch())
            name += QStringLiteral(".pch");
        return name;
    }
    if (!name.right(4).contains(u'.'))
        name += QStringLiteral(".pch");
    if (name.contains(u'*') || !endsInPch()) {
        messages.inform(QStringLiteral("invalid file name"));
        return std::nullopt;
    }
    return name;
}

std::optional<QString> ChooseRecordName(ScreenContext& context, const RecordNameDialog& request) {
    return ChooseRecordPath(context.fileDialog, context.messages, request,
                            context.record.RecordPath);
}

QString ProposedRecordName(const QString& employeeName, int year) {
    QString name;
    for (const QChar c : employeeName)
        if (c.isPrint() && !QStringView(u"/\\:*?\"<>|").contains(c))
            name += c;
    name = name.simplified();
    // A leading dot would hide the file; a trailing one or a space is
    // dropped by other systems.
    while (name.startsWith(u'.'))
        name = name.mid(1).trimmed();
    while (name.endsWith(u'.'))
        name = name.chopped(1).trimmed();
    if (name.isEmpty())
        return QString();
    return QStringLiteral("%1 %2.pch").arg(name).arg(year);
}

QString ProposedNewYearName(const Module1& record, QDate today) {
    const std::optional<QDate> lastPaycheck =
        record.StubCount > 0 ? RecognizeDate(record.stub(Paydate, record.StubCount), today)
                             : std::nullopt;
    return ProposedRecordName(record.EmployeeInfo[HeaderName],
                              lastPaycheck ? lastPaycheck->year() + 1 : today.year());
}
