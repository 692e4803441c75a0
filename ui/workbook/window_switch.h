// Between the workbook and the problem-size and solution windows: the
// program's one workbook window, the menu items that carry a problem from
// one to the other, and the window the program starts with (the one the
// user last chose; the problem-size window at the first start).
#pragma once

#include <QStringList>

#include "document/entered_table.h"

namespace workbook {

class WorkbookWindow;

// The program's workbook, made when first asked for; it goes when closed.
WorkbookWindow* TheWorkbook();

// The item of the problem-size and solution windows: the workbook takes
// their place with their problem.
void OpenWorkbookFromOldWindows();

// «Project1 --workbook [FILE]», or the user's last choice: shows the
// workbook (with the file's problem) and returns true; false when the
// program starts as it always has.
bool StartWorkbook(const QStringList& arguments);

// Whether the next start shows the workbook.
bool StartsInWorkbook();

}  // namespace workbook
