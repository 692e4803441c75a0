// The account laid out on pages by hand, for the printer and the PDF alike:
// a table row never breaks across pages, a table that does repeats its head
// rows on the next page, a picture is never cut. Painting goes page by page,
// so even a long account takes no more than a few seconds.
#pragma once

#include <vector>

#include "report/report_file.h"
#include "report/steps.h"

class QPagedPaintDevice;

namespace report {

// False when the progress callback asked to stop.
bool PaintPages(const std::vector<Step>& steps, QPagedPaintDevice& device, const Progress& progress);

}  // namespace report
