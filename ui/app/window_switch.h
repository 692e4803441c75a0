// The application above its windows, which know no other kind of window:
// the problem-size and solution windows made and wired to each other, the
// program's one workbook window, the menu items that carry a problem from
// one kind of window to the other, and the window the program starts with
// (the one the user last chose; the problem-size window at the first start).
#pragma once

#include <QStringList>

namespace ui {
class Application;
}

namespace workbook {
class WorkbookWindow;
}

namespace app {

using workbook::WorkbookWindow;

// Makes the problem-size window (the first made, so the main window) and the
// solution window, hidden until the hand-over, and connects their requests.
void CreateWindows(ui::Application& application);

// The program's command line: "Project1 FILE" opens the problem of the file
// straight into the solution window, which then takes the place of the
// problem-size window. A file that cannot be read is reported, and the
// program starts as without it.
void OpenFromCommandLine(ui::Application& application, const QStringList& arguments);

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

}  // namespace app
