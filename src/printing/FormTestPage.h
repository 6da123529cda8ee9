#pragma once
// The form test page: one page of boxes with captions and right-aligned
// figures, a bold title, thin rules and an inch scale, each box saying where
// it stands, so that the way a printer places a form (its margins, its
// scale, its smallest type) can be checked on paper before forms are printed.

#include "printing/Printout.h"

// Its layout on US Letter's printable area, 7.5 by 10 inches (540 by 720
// points) within half-inch margins.
inline constexpr double kFormTestPageWidth = 540;
inline constexpr double kFormTestPageHeight = 720;

// The test page, one document.
std::expected<void, QString> PrintFormTestPage(TextPage& page);

// Its print job, named "form test page".
PrintJob FormTestPageJob();
