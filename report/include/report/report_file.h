// The whole account as a file, PDF, HTML or an OpenDocument text for a word
// processor, chosen by the file's extension, and as a document for the
// printer.
#pragma once

#include <QPageLayout>
#include <QString>
#include <optional>
#include <vector>

#include "files/safe_write.h"
#include "report/html.h"
#include "report/steps.h"

class QPagedPaintDevice;

namespace report {

enum class ReportFormat { Pdf, Html, Odt };

// ".pdf", ".html", ".htm" or ".odt" in any case; nothing for any other name.
std::optional<ReportFormat> ReportFormatOf(const QString& path);

// Landscape when some table is too wide for a portrait page.
QPageLayout::Orientation PreferredOrientation(const std::vector<Step>& steps);

// Paginates the account onto a printer or a PDF writer, page numbers at the
// foot of each page; false when the progress callback stopped it.
bool PrintReport(const std::vector<Step>& steps, QPagedPaintDevice& device, const Progress& progress = {});

// Writes the file whole or not at all (files/safe_write.h): a failed or
// cancelled write leaves whatever was there before, and a failure tells its
// reason. Every format draws pictures, so a QGuiApplication must exist.
files::WriteStatus WriteReport(const std::vector<Step>& steps, const QString& path, ReportFormat format,
                               const Progress& progress = {});

}  // namespace report
