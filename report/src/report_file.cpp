#include "report/report_file.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "open_document.h"
#include "page_layout.h"
#include "report/html.h"
#include "texts/files.h"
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

// The account as the window shows it, written by Qt's OpenDocument writer:
// the tables real tables, the pictures of the cycles images in the file; the
// headings made real headings after it (open_document.h). Qt's writer wants
// a device it can seek in; the text is made in memory and handed over whole.
bool WriteOdt(const std::vector<Step>& steps, QIODevice& file, const Progress& progress, int& systemError) {
    const auto html = ReportHtml(steps, Pictures::Resources, progress);
    if (!html) return false;
    const RewrittenArchive text = OpenDocumentOf(*html, QString::fromUtf8(texts::kSolutionSteps));
    systemError = text.systemError;
    return text.archive && file.write(*text.archive) == text.archive->size();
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
    if (suffix == QStringLiteral("odt")) return ReportFormat::Odt;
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
    bool made = false;
    int systemError = 0;  // of a step before the file itself, which told its own
    {
        SafeWriterDevice device(writer);
        switch (format) {
            case ReportFormat::Html: made = WriteHtml(steps, device, watched); break;
            case ReportFormat::Pdf: made = WritePdf(steps, device, watched); break;
            case ReportFormat::Odt: made = WriteOdt(steps, device, watched, systemError); break;
        }
    }
    if (cancelled) return files::WriteStatus::Cancelled();  // the writer drops what it holds
    // A writer of Qt's that gave up without a failed write: the old file stays.
    if (!made && writer.Status().ok())
        return systemError != 0 ? files::WriteStatus::SystemFailure(systemError)
                                : files::WriteStatus::Failed(texts::kDocumentNotMade);
    return writer.Commit();
}

}  // namespace report
