#pragma once
// The employer report on paper: one document of landscape pages in
// "Courier New" 10 point (an employee's row is wider than a portrait page):
// the employee rows and their totals, the Form 941 worksheet, the notes,
// Schedule B (Form 941) on a page of its own when it is asked for, and the
// W-2 blocks of a whole calendar year.

#include "calc/EmployerReport.h"
#include "printing/Printout.h"
#include "printing/TextPage.h"

#include <expected>

// Lines of 10 point that a page holds below its top, with room to spare for
// a printer's own margins.
inline constexpr int kReportLinesPerPage = 44;

// Prints the report and ends the document; gives the page's failure.
std::expected<void, QString> PrintEmployerReport(const EmployerReport& report, TextPage& page);

// The report's print job, the employer's, named by its range ("employer
// report 07-01-2026 to 09-30-2026"). The report must outlive the job.
PrintJob EmployerReportPrintJob(const EmployerReport& report);
