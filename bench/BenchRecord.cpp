/*
 * Builds the sample pay record in memory, filling its stubs with the same texts except for the pay
 * date, which moves on a week per stub.
 */
#include "BenchRecord.h"

#include "records/TextForms.h"

Module1 SixtyStubRecord() {
    Module1 m;
    m.EmployeeInfo = {"Ann Smith",   "1 Main St",  "Springfield, IL 62701",
                      "123-45-6789", "01-02-2010", "06-30-2026"};
    m.StubCount = kMaxStubs;
    // Stubs count from 1, so n - 1 weeks puts stub 1 on January 2, 2026 and stub 60, 413 days
    // later, on February 19, 2027.
    for (int n = 1; n <= kMaxStubs; ++n) {
        // The withheld texts follow from the 1080.00 salary: 6.2% gives 66.96 and 1.45% gives
        // 15.66.
        const auto set = [&](int f, const QString& t) { m.stub(f, n) = t; };
        set(Amount1, "25.00");
        set(Holder1, "Union dues");
        set(Amount2, "10.00");
        set(Holder2, "Parking");
        set(StateTax, "30.00");
        set(FedTax, "100.00");
        set(MedWithheld, "15.66");
        set(SSwithheld, "66.96");
        set(SalAmount, "1080.00");
        set(HoursWorked, "44:00");
        set(PrevHours, "16:00");
        set(Holiday, "8:00");
        set(VacMax, "80:00");
        set(VacAllotted, "4:00");
        set(VacEarned, "4:00");
        set(VacLeft, "20:00");
        set(AssignedHours, "40:00");
        set(SalRate, "20.00");
        set(Paydate, FormatDate(QDate(2026, 1, 2).addDays(7 * (n - 1))));
        set(HireDate, "01-02-2010");
        set(SocSec, "123-45-6789");
        set(EmployeeName, "Ann Smith");
        set(SalaryBasis, "1");
        set(OT, "4:00");
        set(NetCheck, "842.38");
        set(Range, "Mon-Fri");
    }
    return m;
}
