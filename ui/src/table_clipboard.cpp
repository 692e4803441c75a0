/*
 * Puts a tab-separated table on the clipboard both as that plain text and as an HTML table with
 * one row per line and one cell per tab-separated field.
 */
#include "ui/table_clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace ui {

std::unique_ptr<QMimeData> TableMimeData(const QString& tabSeparated) {
    QString html = QStringLiteral("<html><body><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">");
    QStringList lines = tabSeparated.split(QLatin1Char('\n'));
    // The last line end closes the last row; it opens none.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    for (const QString& line : lines) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : line.split(QLatin1Char('\t')))
            html += QStringLiteral("<td>%1</td>").arg(cell.trimmed().toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></body></html>");
    auto data = std::make_unique<QMimeData>();
    data->setText(tabSeparated);
    data->setHtml(html);
    return data;
}

// The clipboard takes the released data as its own.
void CopyTable(const QString& tabSeparated) { QApplication::clipboard()->setMimeData(TableMimeData(tabSeparated).release()); }

}  // namespace ui
