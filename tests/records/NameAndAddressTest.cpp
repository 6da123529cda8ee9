// Names and "City, State zip" lines as people type them into a record's
// header, split into the parts of the SSA's wage file.

#include "records/NameAndAddress.h"

#include <gtest/gtest.h>

namespace {

// Empty parts mark a header that must be refused.
struct NameCase {
    const char* header;
    PersonName parts; // first, middle, last, suffix
};

// Titles are dropped, even two in a row, and suffixes lose their dot and turn to capitals. A comma
// usually puts the last name first, but in "John Smith, Jr." it merely sets off the suffix. "de
// la" and "Van" belong to the last name, so "Maria Elena de la Cruz" has the middle name Elena.
// "Dr. Mary" fails because one word is left once the title is gone.
const NameCase kNames[] = {
    {"Mary Larsen", {"Mary", "", "Larsen", ""}},
    {"  John   A.  Berg ", {"John", "A", "Berg", ""}},
    {"Rev. Karl Dahl", {"Karl", "", "Dahl", ""}},
    {"Pastor Ann Marie Lee", {"Ann", "Marie", "Lee", ""}},
    {"Rev. Dr. Martin Luther King Jr.", {"Martin", "Luther", "King", "JR"}},
    {"Mrs. Ingrid Holm", {"Ingrid", "", "Holm", ""}},
    {"Ms Sofie Lund", {"Sofie", "", "Lund", ""}},
    {"Mr. Per Aas Sr", {"Per", "", "Aas", "SR"}},
    {"Thomas Hale III", {"Thomas", "", "Hale", "III"}},
    {"John Smith, Jr.", {"John", "", "Smith", "JR"}},
    {"Smith, John A.", {"John", "A", "Smith", ""}},
    {"Smith Jr., John", {"John", "", "Smith", "JR"}},
    {"Smith, Rev. John, IV", {"John", "", "Smith", "IV"}},
    {"O'Neil-Barnes, Mary Kate", {"Mary", "Kate", "O'Neil-Barnes", ""}},
    {"Maria Elena de la Cruz", {"Maria", "Elena", "de la Cruz", ""}},
    {"Anna Van Dyke", {"Anna", "", "Van Dyke", ""}},
    {"Dr. Mary", {}},
    {"Cher", {}},
    {"Smith,", {}},
    {"", {}},
};

TEST(NameAndAddress, NamesSplitIntoFirstMiddleLastAndSuffix) {
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.header);
        const auto name = SplitPersonName(QString::fromUtf8(c.header));
        // A name that splits has a first name in this table, so an empty one stands for a refusal,
        // which must also carry a message.
        if (c.parts.first.isEmpty()) {
            ASSERT_FALSE(name.has_value());
            EXPECT_FALSE(name.error().isEmpty());
            continue;
        }
        ASSERT_TRUE(name.has_value()) << name.error().toStdString();
        EXPECT_EQ(name->first, c.parts.first);
        EXPECT_EQ(name->middle, c.parts.middle);
        EXPECT_EQ(name->last, c.parts.last);
        EXPECT_EQ(name->suffix, c.parts.suffix);
    }
}

// The reason alone decides which way a row is checked; the parts of a refused row are not looked
// at.
struct PlaceCase {
    const char* header;
    PlaceParts parts;   // city, state, zip, extension
    const char* reason; // the refusal names this, when the line does not split
};

// The state is looked for next to the ZIP code: "New York NY 10001" keeps New York as the city,
// and the Mt of "Mt Vernon" is not taken for a state. Full names work after a comma, even "New
// Mexico", yet "Washington 98101" is refused. Nine digits split five and four, so 627011234 gives
// 62701 and 1234. "IL 62701" lacks a state, while the comma in ", IL 62701" makes the city the
// missing part.
const PlaceCase kPlaces[] = {
    {"Springfield, IL 62701", {"Springfield", "IL", "62701", ""}, nullptr},
    {"Springfield IL 62701-1234", {"Springfield", "IL", "62701", "1234"}, nullptr},
    {"Springfield, il. 627011234", {"Springfield", "IL", "62701", "1234"}, nullptr},
    {"St. Louis, Missouri 63101", {"St. Louis", "MO", "63101", ""}, nullptr},
    {"New York NY 10001", {"New York", "NY", "10001", ""}, nullptr},
    {"Santa Fe, New Mexico, 87501", {"Santa Fe", "NM", "87501", ""}, nullptr},
    {"Washington, DC 20001", {"Washington", "DC", "20001", ""}, nullptr},
    {"Portland  ME  04101", {"Portland", "ME", "04101", ""}, nullptr},
    {"San Juan, PR 00901", {"San Juan", "PR", "00901", ""}, nullptr},
    {"Mt Vernon 43050", {}, "no two-letter state"},
    {"Springfield, XX 62701", {}, "no two-letter state"},
    {"Washington 98101", {}, "no two-letter state"},
    {"Springfield, IL", {}, "no ZIP code"},
    {"Springfield, IL 6270", {}, "no ZIP code"},
    {"IL 62701", {}, "no two-letter state"},
    {", IL 62701", {}, "no city"},
    {"", {}, "empty"},
};

TEST(NameAndAddress, CityStateAndZipSplitOrSayWhatIsMissing) {
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE(c.header);
        const auto place = SplitCityStateZip(QString::fromUtf8(c.header));
        if (c.reason) {
            ASSERT_FALSE(place.has_value());
            // A part of the message is enough, so its wording can change round the words in the
            // table.
            EXPECT_TRUE(place.error().contains(QLatin1String(c.reason)))
                << place.error().toStdString();
            continue;
        }
        ASSERT_TRUE(place.has_value()) << place.error().toStdString();
        EXPECT_EQ(place->city, c.parts.city);
        EXPECT_EQ(place->state, c.parts.state);
        // ZIP codes are compared as text, which keeps the leading zero of 04101.
        EXPECT_EQ(place->zip, c.parts.zip);
        EXPECT_EQ(place->zipExtension, c.parts.zipExtension);
    }
}

TEST(NameAndAddress, WageFileTextDropsAccentsAndFindsWhatAKeyboardCannotType) {
    // Capitals are the default; passing false, as for an e-mail address, keeps the case as typed.
    EXPECT_EQ(WageFileText(QStringLiteral("José Álvarez-Núñez")), u"JOSE ALVAREZ-NUNEZ");
    EXPECT_EQ(WageFileText(QStringLiteral("Ann.T@Example.org"), false), u"Ann.T@Example.org");
    EXPECT_TRUE(HoldsOnlyKeyboardText(WageFileText(QStringLiteral("Zoë O'Brien"))));
    // Accents can be dropped where a letter decomposes into a base letter and a mark. Ł has no
    // such decomposition and 李 no keyboard form, so they remain for the check to find. A tab is
    // refused as well, being a control character.
    EXPECT_FALSE(HoldsOnlyKeyboardText(WageFileText(QStringLiteral("Łukasz 李"))));
    EXPECT_FALSE(HoldsOnlyKeyboardText(QStringLiteral("tab\there")));
}

} // namespace
