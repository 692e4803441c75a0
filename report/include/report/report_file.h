// The whole account as a file, PDF or HTML, chosen by the file's extension,
// and as a document for the printer.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "report/steps.h"

class QPagedPaintDevice;
class QTextDocument;

namespace report {

enum class ReportFormat { Pdf, Html };

// ".pdf", ".html" or ".htm" in any case; nothing for any other name.
std::optional<ReportFormat> ReportFormatOf(const QString& path);

// The whole account with its pictures as resources: what PDF and print show.
void LoadReport(QTextDocument& document, const std::vector<Step>& steps);

// Paginates the account onto a printer or a PDF writer.
void PrintReport(const std::vector<Step>& steps, QPagedPaintDevice& device);

// Writes the file whole or not at all; false when it cannot be written. Both
// formats draw pictures, so a QGuiApplication must exist.
bool WriteReport(const std::vector<Step>& steps, const QString& path, ReportFormat format);

}  // namespace report
