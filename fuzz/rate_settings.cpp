// The rate settings reader over any bytes: it never crashes, and the values
// it reads save and read back unchanged (a line break inside a quoted value
// is saved as a space; a value that holds a double quote is written as it
// stands, which no reading can tell from its closing quote, so it is left out
// of the comparison).

#include "FuzzCheck.h"
#include "records/RateSettings.h"

#include <array>

namespace {

std::array<QString, 6> texts(const RateValues& v) {
    return {v.TxtSSpercent, v.TxtMedpercent, v.TxtSSmax,
            v.TxtCompany,   v.TxtMedMax,     v.TxtMedMaxRate};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RateValues read;
    ReadRateSettings(read, FuzzBytes(data, size));
    const std::array<QString, 6> values = texts(read);
    for (const QString& v : values)
        if (v.contains(u'"'))
            return 0;

    RateValues again;
    ReadRateSettings(again, SerializeRateSettings(read));
    const std::array<QString, 6> back = texts(again);
    for (int i = 0; i < 6; ++i) {
        QString expected = values[i];
        expected.replace(u'\r', u' ').replace(u'\n', u' ');
        FUZZ_CHECK(
            back[i] == expected,
            QStringLiteral("value %1: '%2' read back as '%3'").arg(i).arg(expected, back[i]));
    }
    return 0;
}
