#include "report/report_file.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include "page_layout.h"
#include "report/html.h"
#include "texts/russian.h"

namespace report {

namespace {

bool WriteHtml(const std::vector<Step>& steps, QSaveFile& file, const Progress& progress) {
    const auto html = ReportHtml(steps, Pictures::Embedded, progress);
    return html && file.write(html->text.toUtf8()) >= 0;
}

bool WritePdf(const std::vector<Step>& steps, QSaveFile& file, const Progress& progress) {
    QPdfWriter writer(&file);
    writer.setTitle(QString::fromUtf8(texts::kSolutionSteps));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(PreferredOrientation(steps));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    return PrintReport(steps, writer, progress);
}

}  // namespace

std::optional<ReportFormat> ReportFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("pdf")) return ReportFormat::Pdf;
    if (suffix == QStringLiteral("html") || suffix == QStringLiteral("htm")) return ReportFormat::Html;
    return std::nullopt;
}

QPageLayout::Orientation PreferredOrientation(const std::vector<Step>& steps) {
    for (const Step& step : steps)
        for (const Block& block : step.blocks)
            if (block.kind == Block::Kind::Table && block.table.cols > kColumnsInPortrait) return QPageLayout::Landscape;
    return QPageLayout::Portrait;
}

bool PrintReport(const std::vector<Step>& steps, QPagedPaintDevice& device, const Progress& progress) {
    return PaintPages(steps, device, progress);
}

WriteOutcome WriteReport(const std::vector<Step>& steps, const QString& path, ReportFormat format,
                         const Progress& progress, QString* error) {
    QSaveFile file(path);
    const auto failed = [&] {
        if (error) *error = file.errorString();
        return WriteOutcome::Failed;
    };
    if (!file.open(QIODevice::WriteOnly)) return failed();
    bool cancelled = false;
    const Progress watched = [&](std::size_t done, std::size_t total) {
        cancelled = progress && !progress(done, total);
        return !cancelled;
    };
    const bool written = format == ReportFormat::Html ? WriteHtml(steps, file, watched) : WritePdf(steps, file, watched);
    if (cancelled) return WriteOutcome::Cancelled;  // QSaveFile drops what it holds
    return written && file.commit() ? WriteOutcome::Written : failed();
}

}  // namespace report
