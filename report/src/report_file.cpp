#include "report/report_file.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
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
    writer.setPageOrientation(PreferredOrientation(steps));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    PrintReport(steps, writer);
}

// Table cells a printed part may hold. Laying out a page costs more the
// longer its document, so a long account is printed in parts of about this
// size, each from a new page; a short one stays one part.
constexpr std::size_t kCellsInPart = 4000;

std::size_t Cells(const Step& step) {
    std::size_t cells = 0;
    for (const Block& block : step.blocks)
        if (block.kind == Block::Kind::Table || block.kind == Block::Kind::CyclePicture)
            cells += static_cast<std::size_t>(block.table.rows) * static_cast<std::size_t>(block.table.cols);
    return cells;
}

std::vector<std::pair<std::size_t, std::size_t>> PrintParts(const std::vector<Step>& steps) {
    std::vector<std::pair<std::size_t, std::size_t>> parts;
    std::size_t cells = 0;
    for (std::size_t step = 0; step < steps.size(); ++step) {
        if (parts.empty() || (cells > 0 && cells + Cells(steps[step]) > kCellsInPart)) {
            parts.emplace_back(step, step);
            cells = 0;
        }
        cells += Cells(steps[step]);
        parts.back().second = step + 1;
    }
    return parts;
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

void PrintReport(const std::vector<Step>& steps, QPagedPaintDevice& device) {
    QPainter painter(&device);
    const QFont font(ReportFont(), &device);
    const qreal footer = 2 * QFontMetricsF(font).height();
    const QRectF body(0, 0, device.width(), device.height() - footer);
    int pageNumber = 0;
    for (const auto& [first, last] : PrintParts(steps)) {
        QTextDocument document;
        document.documentLayout()->setPaintDevice(&device);
        document.setDefaultFont(font);
        LoadInto(document, StepsHtml(steps, first, last, Pictures::Resources));
        document.setPageSize(body.size());
        for (int page = 0; page < document.pageCount(); ++page) {
            if (pageNumber++ > 0) device.newPage();
            painter.save();
            painter.translate(0, -page * body.height());
            document.drawContents(&painter, body.translated(0, page * body.height()));
            painter.restore();
            painter.setFont(font);
            painter.drawText(QRectF(0, body.height(), body.width(), footer), Qt::AlignRight | Qt::AlignBottom,
                             QString::number(pageNumber));
        }
    }
}

bool WriteReport(const std::vector<Step>& steps, const QString& path, ReportFormat format, QString* error) {
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written && format == ReportFormat::Html) written = WriteHtml(steps, file);
    if (written && format == ReportFormat::Pdf) WritePdf(steps, file);
    written = written && file.commit();
    if (!written && error) *error = file.errorString();
    return written;
}

}  // namespace report
