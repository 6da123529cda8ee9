#pragma once
// Grace Chapel, the employer of the wage-statement and employer-file tests:
// every detail the W-2 copies and the SSA's wage file take, each one valid.

#include "records/EmployerFile.h"

inline EmployerDetails GraceChapel() {
    EmployerDetails e;
    e.EIN = QStringLiteral("36-1234567");
    e.Name = QStringLiteral("Grace Chapel");
    e.Address = QStringLiteral("100 Main Street");
    e.City = QStringLiteral("Springfield");
    e.State = QStringLiteral("IL");
    e.ZIP = QStringLiteral("62701-1234");
    e.StateID = QStringLiteral("1234-5678");
    e.KindOfEmployer = QStringLiteral("T");
    e.ContactName = QStringLiteral("Ann Treasurer");
    e.ContactPhone = QStringLiteral("2175550100");
    e.ContactEmail = QStringLiteral("Ann.T@grace.example.org");
    e.BSOUserID = QStringLiteral("GRCE0001");
    return e;
}
