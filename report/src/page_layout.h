// The account laid out on pages by hand, for the printer and the PDF alike:
// a table row never breaks across pages, a table that does repeats its head
// rows on the next page, a picture is never cut. Painting goes page by page,
// so even a long account takes no more than a few seconds.
#pragma once

#include <string>
#include <vector>

#include "report/report_file.h"
#include "report/steps.h"

class QPagedPaintDevice;

namespace report {

// What heads the pages: the account's title, numbered steps and the legend
// of its tables; a teacher's handout has a title of its own and neither.
struct PageOptions {
    std::string title;        // empty: the account's
    bool numberedSteps = true;
    bool legend = true;       // when some step has a table
    // Two untitled steps in a row that open with a heading (a handout's
    // variants) stand side by side, each in half the page's width.
    bool sideBySide = false;
};

// False when the progress callback asked to stop.
bool PaintPages(const std::vector<Step>& steps, QPagedPaintDevice& device, const Progress& progress,
                const PageOptions& options = {});

}  // namespace report
