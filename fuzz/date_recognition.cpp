// Date recognition over any text and two "today"s: nothing crashes, a
// recognised date is valid and its "mm-dd-yyyy" text is recognised as the
// same date, and the date rule applied twice gives what it gives once.

#include "FuzzCheck.h"
#include "records/TextForms.h"

namespace {

void checkDate(const QString& text, QDate today) {
    if (const auto date = RecognizeDate(text, today)) {
        FUZZ_CHECK(date->isValid(), text);
        const QString written = FormatDate(*date);
        const auto again = RecognizeDate(written, today);
        FUZZ_CHECK(
            again && *again == *date,
            QStringLiteral("'%1' gave '%2', which reads back differently").arg(text, written));
    }
    const QString once = DateRule(text, today);
    FUZZ_CHECK(DateRule(once, today) == once, QStringLiteral("'%1' gave '%2'").arg(text, once));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(FuzzBytes(data, size));
    // "today" gives the year of a date typed without one.
    checkDate(text, QDate(2013, 3, 15));
    checkDate(text, QDate(1999, 12, 31));
    return 0;
}
