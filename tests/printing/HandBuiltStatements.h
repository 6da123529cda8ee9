#pragma once
// The wage statements of a small firm, written out by hand for the tests of
// the W-2 copies: Jane Smith, salaried, at the wage base, with state tax;
// José Álvarez Jr., hourly, with 65.00 of qualified overtime; the Rev. John
// Wesley Carter III, a minister, with a housing allowance and no Social
// Security or Medicare, in a retirement plan. Every figure is given, none
// computed, so that a copy shows exactly these at their boxes; the W-3
// totals are their sums, added by hand.

#include "GraceChapel.h"
#include "calc/WageStatements.h"
#include "records/TextForms.h"

#include <QString>

inline Exact Money(const char* text) {
    return LenientNumber(QString::fromLatin1(text));
}

inline W2Statement Statement(const char* employee, const char* ssn, PersonName name,
                             const char* street, PlaceParts place) {
    W2Statement w;
    w.employee = QString::fromUtf8(employee);
    w.file = QStringLiteral("/records/%1 2026.pch").arg(w.employee);
    w.socialSecurityNumber = QString::fromUtf8(ssn);
    for (QChar c : w.socialSecurityNumber)
        if (c.isDigit())
            w.ssnDigits += c;
    w.name = std::move(name);
    w.street = QString::fromUtf8(street);
    w.place = std::move(place);
    w.cityStateZip = QStringLiteral("%1, %2 %3").arg(w.place.city, w.place.state, w.place.zip);
    return w;
}

inline WageStatements HandBuiltStatements() {
    WageStatements s;
    s.year = 2026;
    s.employer = GraceChapel();
    s.employer->EIN = QStringLiteral("361234567");

    W2Statement jane = Statement("Dr. Jane Q. Smith", "123 45 6789", {"Jane", "Q", "Smith", ""},
                                 "12 Oak Lane", {"Springfield", "IL", "62701", "1234"});
    jane.box1 = Money("192000.00");
    jane.box2 = Money("24000.00");
    jane.hasSocialSecurityAndMedicare = true;
    jane.box3 = Money("184500.00");
    jane.box4 = Money("11439.00");
    jane.box5 = Money("192000.00");
    jane.box6 = Money("2784.00");
    jane.hasStateLine = true;
    jane.box15State = QStringLiteral("IL");
    jane.box15StateID = QStringLiteral("1234-5678");
    jane.box16 = Money("192000.00");
    jane.box17 = Money("6000.00");

    W2Statement jose = Statement("José Álvarez Jr.", "234-56-7890", {"José", "", "Álvarez", "JR"},
                                 "400 Elm St Apt 2", {"Chicago", "IL", "60601", ""});
    jose.box1 = Money("2595.00");
    jose.box2 = Money("150.00");
    jose.hasSocialSecurityAndMedicare = true;
    jose.box3 = Money("2595.00");
    jose.box4 = Money("160.89");
    jose.box5 = Money("2595.00");
    jose.box6 = Money("37.63");
    jose.box12TT = Money("65.00");
    jose.hasStateLine = true;
    jose.box15State = QStringLiteral("IL");
    jose.box15StateID = QStringLiteral("1234-5678");
    jose.box16 = Money("2595.00");

    W2Statement john =
        Statement("Rev. John Wesley Carter III", "345-67-8901", {"John", "Wesley", "Carter", "III"},
                  "1 Church Rd", {"Peoria", "IL", "61602", ""});
    john.box1 = Money("36000.00");
    john.box2 = Money("3600.00");
    john.box14Housing = Money("12000.00");
    john.retirementPlan = true;
    john.hasStateLine = true;
    john.box15State = QStringLiteral("IL");
    john.box15StateID = QStringLiteral("1234-5678");
    john.box16 = Money("36000.00");

    s.employees = {jane, jose, john};
    s.totals.forms = 3;
    s.totals.box1 = Money("230595.00");
    s.totals.box2 = Money("27750.00");
    s.totals.box3 = Money("187095.00");
    s.totals.box4 = Money("11599.89");
    s.totals.box5 = Money("194595.00");
    s.totals.box6 = Money("2821.63");
    s.totals.box16 = Money("230595.00");
    s.totals.box17 = Money("6000.00");
    s.totals.box12TT = Money("65.00");
    return s;
}
