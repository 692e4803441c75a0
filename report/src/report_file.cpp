#include "report/report_file.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "page_layout.h"
#include "report/html.h"
#include "texts/russian.h"

namespace report {

namespace {

// What Qt's writers hand over, in the order they do, into the file being
// written; a write that failed fails every later one.
class SafeWriterDevice : public QIODevice {
public:
    explicit SafeWriterDevice(files::SafeWriter& writer) : writer_(writer) { open(QIODevice::WriteOnly); }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        return writer_.Stream().write(data, size) ? size : -1;
    }

private:
    files::SafeWriter& writer_;
};

bool WriteHtml(const std::vector<Step>& steps, QIODevice& file, const Progress& progress) {
    const auto html = ReportHtml(steps, Pictures::Embedded, progress);
    return html && file.write(html->text.toUtf8()) >= 0;
}

bool WritePdf(const std::vector<Step>& steps, QIODevice& file, const Progress& progress) {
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

files::WriteStatus WriteReport(const std::vector<Step>& steps, const QString& path, ReportFormat format,
                               const Progress& progress) {
    files::SafeWriter writer(QFile::encodeName(path).toStdString());
    if (!writer.Status().ok()) return writer.Status();
    bool cancelled = false;
    const Progress watched = [&](std::size_t done, std::size_t total) {
        cancelled = progress && !progress(done, total);
        return !cancelled;
    };
    {
        SafeWriterDevice device(writer);
        if (format == ReportFormat::Html)
            WriteHtml(steps, device, watched);
        else
            WritePdf(steps, device, watched);
    }
    if (cancelled) return files::WriteStatus::Cancelled();  // the writer drops what it holds
    return writer.Commit();
}

}  // namespace report
