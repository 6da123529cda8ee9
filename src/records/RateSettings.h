#pragma once
// The six rate values that hold for every employee, and their settings file:
// one line of six quoted, comma-separated texts.

#include <QByteArray>
#include <QString>
#include <expected>

// The live rate values. The main screen's boxes edit them directly, and the
// calculation, the wage-base split and the printouts read them from here, so
// an edited value takes effect at once, saved or not. Members are named after
// the boxes that show them; these are the texts before any file is read.
struct RateValues {
    QString TxtSSpercent;
    QString TxtMedpercent;
    QString TxtSSmax;
    QString TxtCompany;
    QString TxtMedMax = QStringLiteral(" ");
    QString TxtMedMaxRate;
};

// "c:\paystub.ini" on Windows; elsewhere paystub.ini in the user's
// configuration folder for Brenvik (honours XDG_CONFIG_HOME).
QString RateSettingsPath();

// Reads the settings file into `values`. A missing, empty or short file
// leaves the values it lacks at their start texts and reports nothing. A
// file that cannot be read (a named pipe, a device, more than kMaxReadBytes)
// is left as it is and read as a missing one; the result is then the message
// to show ("Could not open <file>: <reason>." or "<file> is too large to be a
// rate settings file."), else the empty text.
QString LoadRateSettings(RateValues& values, const QString& path = RateSettingsPath());

// True when the values hold nothing but blanks: no rate settings were ever
// saved (no file, an empty file, or a file of empty values).
bool NoRatesSaved(const RateValues& values);

// What a printout or report that needs the saved rates says without them:
// "Brenvik has no rate settings (<file>); set the rates on the main screen
// and save them first."
QString NoRateSettingsMessage(const QString& path = RateSettingsPath());

// The same reading, over the bytes of a settings file already in memory.
void ReadRateSettings(RateValues& values, const QByteArray& bytes);

// The one line of the settings file, as SaveRateSettings writes it.
QByteArray SerializeRateSettings(const RateValues& values);

// Writes the six values, each between double quotes, as one line.
std::expected<void, QString> SaveRateSettings(const RateValues& values,
                                              const QString& path = RateSettingsPath());
