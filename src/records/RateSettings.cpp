#include "records/RateSettings.h"

#include "records/FileIO.h"
#include "records/TextForms.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <array>

namespace {

// The delimited reading: a value in double quotes runs to the next double
// quote (a comma inside belongs to it); an unquoted value runs to the next
// comma or line end. The comma or line end after a value is consumed.
class DelimitedReader {
public:
    explicit DelimitedReader(QString text) : text_(std::move(text)) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    std::optional<QString> next() {
        skipBlanks();
        if (atEnd())
            return std::nullopt;
        QString value;
        if (text_[pos_] == u'"') {
            const qsizetype close = text_.indexOf(u'"', pos_ + 1);
            const qsizetype end = close < 0 ? text_.size() : close;
            value = text_.mid(pos_ + 1, end - pos_ - 1);
            pos_ = close < 0 ? text_.size() : close + 1;
            skipToDelimiter();
        } else {
            const qsizetype start = pos_;
            while (!atEnd() && !isDelimiter(text_[pos_]))
                ++pos_;
            value = text_.mid(start, pos_ - start).trimmed();
        }
        consumeDelimiter();
        return value;
    }

private:
    static bool isDelimiter(QChar c) { return c == u',' || c == u'\r' || c == u'\n'; }

    void skipBlanks() {
        while (!atEnd() && (text_[pos_] == u' ' || text_[pos_] == u'\t'))
            ++pos_;
    }
    void skipToDelimiter() {
        while (!atEnd() && !isDelimiter(text_[pos_]))
            ++pos_;
    }
    void consumeDelimiter() {
        if (atEnd())
            return;
        if (text_[pos_] == u'\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n')
            ++pos_;
        ++pos_;
    }

    QString text_;
    qsizetype pos_ = 0;
};

} // namespace

QString RateSettingsPath() {
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\paystub.ini");
#else
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/paystub.ini");
#endif
}

QString LoadRateSettings(RateValues& values, const QString& path) {
    // A missing file is the usual start and says nothing; anything else
    // that keeps the file from being read (a named pipe, a device, a file
    // far too large) reads as a missing file and is reported.
    const bool missing = !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
    const auto contents = ReadBoundedFile(path, FileKind::RateSettings);
    ReadRateSettings(values, contents ? contents->bytes : QByteArray());
    if (contents || missing)
        return QString();
    return contents.error();
}

bool NoRatesSaved(const RateValues& values) {
    const QString* texts[] = {&values.TxtSSpercent, &values.TxtMedpercent, &values.TxtSSmax,
                              &values.TxtCompany,   &values.TxtMedMax,     &values.TxtMedMaxRate};
    return std::all_of(std::begin(texts), std::end(texts),
                       [](const QString* text) { return text->trimmed().isEmpty(); });
}

QString NoRateSettingsMessage(const QString& path) {
    return QStringLiteral("Brenvik has no rate settings (%1); set the rates on the main screen "
                          "and save them first.")
        .arg(DisplayName(path));
}

void ReadRateSettings(RateValues& values, const QByteArray& bytes) {
    DelimitedReader reader(DecodeWindows1252(bytes));
    const std::array<QString*, 4> first = {&values.TxtSSpercent, &values.TxtMedpercent,
                                           &values.TxtSSmax, &values.TxtCompany};
    // The first four values are always set, to the empty text when missing.
    for (QString* box : first)
        *box = reader.next().value_or(QString());
    // A four-value file ends here; the last two keep their texts.
    if (!reader.atEnd()) {
        if (auto v = reader.next())
            values.TxtMedMax = *v;
        if (auto v = reader.next())
            values.TxtMedMaxRate = *v;
    }
    // Every reader of the rates takes them leniently, which cuts a figure at
    // its thousands separator: a figure saved with separators is read without
    // them (168,600.00 as 168600.00), the employer's name as it stands. A line
    // break inside a quoted figure is read as the blank that saving writes for
    // it, so a figure reads the same before and after a save.
    for (QString* figure : {&values.TxtSSpercent, &values.TxtMedpercent, &values.TxtSSmax,
                            &values.TxtMedMax, &values.TxtMedMaxRate})
        *figure = WithoutThousandsSeparators(figure->replace(u'\r', u' ').replace(u'\n', u' '));
}

QByteArray SerializeRateSettings(const RateValues& values) {
    const QStringList texts = {values.TxtSSpercent, values.TxtMedpercent, values.TxtSSmax,
                               values.TxtCompany,   values.TxtMedMax,     values.TxtMedMaxRate};
    QString line;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            line += u',';
        QString value = texts[i];
        value.replace(u'\r', u' ').replace(u'\n', u' ');
        line += u'"' + value + u'"';
    }
    line += QStringLiteral("\r\n");
    return EncodeWindows1252(line);
}

std::expected<void, QString> SaveRateSettings(const RateValues& values, const QString& path) {
    return SaveFileSafely(path, SerializeRateSettings(values), true);
}
