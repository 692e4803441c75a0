#include "report/report_file.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include "report/html.h"
#include "texts/russian.h"

namespace report {

namespace {

bool WriteHtml(const std::vector<Step>& steps, QSaveFile& file) {
    return file.write(ReportHtml(steps, Pictures::Embedded).text.toUtf8()) >= 0;
}

void WritePdf(const std::vector<Step>& steps, QSaveFile& file) {
    QPdfWriter writer(&file);
    writer.setTitle(QString::fromUtf8(texts::kSolutionSteps));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    PrintReport(steps, writer);
}

}  // namespace

std::optional<ReportFormat> ReportFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("pdf")) return ReportFormat::Pdf;
    if (suffix == QStringLiteral("html") || suffix == QStringLiteral("htm")) return ReportFormat::Html;
    return std::nullopt;
}

void LoadReport(QTextDocument& document, const std::vector<Step>& steps) {
    document.setDefaultFont(ReportFont());
    LoadInto(document, ReportHtml(steps, Pictures::Resources));
}

void PrintReport(const std::vector<Step>& steps, QPagedPaintDevice& device) {
    QTextDocument document;
    LoadReport(document, steps);
    document.print(&device);
}

bool WriteReport(const std::vector<Step>& steps, const QString& path, ReportFormat format) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (format == ReportFormat::Html) {
        if (!WriteHtml(steps, file)) return false;
    } else {
        WritePdf(steps, file);
    }
    return file.commit();
}

}  // namespace report
