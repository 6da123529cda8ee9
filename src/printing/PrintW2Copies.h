#pragma once
// The year's Forms W-2 on plain paper, as the substitute forms the IRS
// allows for the employee's copies and the employer's (IRS General
// Instructions for Forms W-2 and W-3; Publication 1141): for each employee
// one page of Copy B, Copy C and two of Copy 2; then the employer's Copy D,
// two to a page; then one page of the W-3 figures for the employer's
// records. Every copy has each box of the form with its number and caption,
// the tax year and the form's name. Copy A and the W-3 for mailing are never
// printed: they go to the SSA in the wage file or on the red-ink forms.
// While a problem of the statements stands, every page says "Draft" in its
// top margin. One document, one print job.

#include "calc/WageStatements.h"
#include "printing/Printout.h"
#include "printing/TextPage.h"

#include <QRectF>
#include <expected>

// The pages are laid out on US Letter's printable area within half-inch
// margins, 540 by 720 points; the top band of each page is its margin for
// "Draft", the rest holds the copies.
inline constexpr double kW2PageWidth = 540;
inline constexpr double kW2PageHeight = 720;
inline constexpr double kW2DraftBand = 12;

enum class W2Copy { B, C, Two, D };

// The copy's caption on the form, as "Copy B—To Be Filed With Employee's
// FEDERAL Tax Return".
QString W2CopyCaption(W2Copy copy);

// Where copy `place` of a page stands: on an employee's page 0 is Copy B
// (top left), 1 Copy C (top right), 2 and 3 the two of Copy 2; on a page of
// Copy D, 0 is the upper and 1 the lower.
QRectF W2CopyPlace(bool copyD, int place);

// Prints the copies and the W-3 page and ends the document, telling
// `progress` of each page done (of all the pages); gives the page's failure.
std::expected<void, QString> PrintW2Copies(const WageStatements& statements, TextPage& page,
                                           const ReportProgress& progress = {});

// The copies' print job, the employer's, named "W-2 copies 2026" ("W-2
// copies 2026 draft" while a problem stands); refused, with the reason,
// for a tax year whose form Brenvik does not hold or without a W-2 to print.
// The statements must outlive the job.
std::expected<PrintJob, QString> W2CopiesPrintJob(const WageStatements& statements,
                                                  const ReportProgress& progress = {});
