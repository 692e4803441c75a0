// A table put on the clipboard so that both kinds of program take it as a
// table: tab-separated text for a spreadsheet (and for the program's own
// paste), and the same cells as an HTML table for a word processor.
#pragma once

#include <QString>
#include <memory>

class QMimeData;

namespace ui {

// Lines of tab-separated cells as text and as an HTML table; the text is
// kept as it is given.
std::unique_ptr<QMimeData> TableMimeData(const QString& tabSeparated);

// Puts them on the clipboard.
void CopyTable(const QString& tabSeparated);

}  // namespace ui
