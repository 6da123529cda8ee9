// Faults that the fuzz targets found, kept as plain cases beside the inputs
// in fuzz/corpus/.

#include "TextForms.h"

#include <gtest/gtest.h>

namespace {

TEST(FoundFaults, ASignedYearIsNotADate) {
    const QDate today(2013, 3, 15);
    for (const char* text : {"5-Mar--2013", "March 15, -2013", "15 March -1"}) {
        EXPECT_FALSE(RecognizeDate(QString::fromLatin1(text), today)) << text;
        EXPECT_EQ(DateRule(QString::fromLatin1(text), today), QString::fromLatin1(text));
    }
    EXPECT_EQ(DateRule(QStringLiteral("5-Mar-2013"), today), u"03-05-2013");
}

} // namespace
