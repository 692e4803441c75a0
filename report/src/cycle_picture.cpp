/*
 * Draws the plan grid of an improvement pass: consumer names above, supplier names to the left,
 * cells with their tariffs, the entering cell filled and framed, the cycle as a closed line
 * through cell centres, amounts, and signs in rings. All geometry comes from CellRect and the
 * fixed sizes below. Scale shrinks a grid wider than kMaxWidth, and the size, the cell centres and
 * the painting all use that same factor, so they agree. PaintCyclePicture fixes the drawing order:
 * later layers cover earlier ones.
 */
#include "report/cycle_picture.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

namespace report {

namespace {

// Unscaled sizes in logical pixels; DrawnSize and CellRect derive every position from them.
constexpr int kCellWidth = 64;
constexpr int kCellHeight = 48;
constexpr int kHeadWidth = 40;   // supplier names
constexpr int kHeadHeight = 24;  // consumer names
constexpr int kMargin = 6;
constexpr qreal kSignRadius = 8;
// Wider tables are drawn smaller, to fit the width of a page.
constexpr qreal kMaxWidth = 680;

const QColor kLineColour(0xc0, 0x10, 0x10);
const QColor kEnteringColour(0xff, 0xf0, 0xa0);
const QColor kGridColour(0x90, 0x90, 0x90);

QFont Font(int pixelSize, bool bold = false, bool italic = false) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Cell (1, 2) has its top left at x = 6 + 40 + 2·64 = 174 and y = 6 + 24 + 48 = 78.
QRectF CellRect(int row, int col) {
    return {static_cast<qreal>(kMargin + kHeadWidth + col * kCellWidth),
            static_cast<qreal>(kMargin + kHeadHeight + row * kCellHeight), kCellWidth, kCellHeight};
}

// Fictitious rows and columns, those at or past realRows or realCols, get grey italic names.
void DrawHeads(QPainter& painter, const PlanGrid& grid) {
    for (int col = 0; col < grid.cols; ++col) {
        const bool fictitious = col >= grid.realCols;
        painter.setFont(Font(12, true, fictitious));
        painter.setPen(fictitious ? Qt::darkGray : Qt::black);
        const QRectF cell = CellRect(0, col);
        painter.drawText(QRectF(cell.left(), kMargin, kCellWidth, kHeadHeight), Qt::AlignCenter,
                         QString::fromStdString(ConsumerName(col)));
    }
    for (int row = 0; row < grid.rows; ++row) {
        const bool fictitious = row >= grid.realRows;
        painter.setFont(Font(12, true, fictitious));
        painter.setPen(fictitious ? Qt::darkGray : Qt::black);
        const QRectF cell = CellRect(row, 0);
        painter.drawText(QRectF(kMargin, cell.top(), kHeadWidth, kCellHeight), Qt::AlignCenter,
                         QString::fromStdString(SupplierName(row)));
    }
}

// The tariff sits at the top right, 2 px down and 4 px in, leaving the middle for the cycle line
// and the amount.
void DrawCells(QPainter& painter, const PlanGrid& grid) {
    painter.setFont(Font(10));
    for (int row = 0; row < grid.rows; ++row)
        for (int col = 0; col < grid.cols; ++col) {
            const QRectF rect = CellRect(row, col);
            const TableCell& cell = grid.At(row, col);
            painter.fillRect(rect, cell.entering ? kEnteringColour : QColor(Qt::white));
            painter.setPen(QPen(kGridColour, 1));
            painter.drawRect(rect);
            painter.setPen(QColor(0x55, 0x55, 0x55));
            painter.drawText(rect.adjusted(0, 2, -4, 0), Qt::AlignRight | Qt::AlignTop,
                             QString::fromStdString(cell.tariff));
        }
}

// drawPolygon closes the line from the last cell back to the first, which is the entering cell.
void DrawCycleLine(QPainter& painter, const PlanGrid& grid) {
    QPolygonF corners;
    for (const solver::CellPosition& cell : grid.cycle) corners << CellRect(cell.row, cell.col).center();
    painter.setPen(QPen(kLineColour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(corners);
}

// Amounts on their cell's ground where the cycle line crosses them.
void DrawAmounts(QPainter& painter, const PlanGrid& grid) {
    const QFont font = Font(15, true);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (int row = 0; row < grid.rows; ++row)
        for (int col = 0; col < grid.cols; ++col) {
            const TableCell& cell = grid.At(row, col);
            // A free cell with an amount, one held at its capacity, is still written.
            if (!cell.occupied && cell.amount == 0) continue;
            const QString text = QString::fromStdString(AmountText(cell));
            // Below the middle, where the line runs along a row.
            const QPointF centre = CellRect(row, col).center() + QPointF(0, kCellHeight / 4.0);
            QRectF box(0, 0, metrics.horizontalAdvance(text) + 6, metrics.height());
            box.moveCenter(centre);
            // Only cycle cells get a filled box, in their own cell's colour, so the amount covers
            // the line beneath it.
            if (cell.sign != 0) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(cell.entering ? kEnteringColour : QColor(Qt::white));
                painter.drawRoundedRect(box, 3, 3);
            }
            painter.setPen(Qt::black);
            painter.drawText(box, Qt::AlignCenter, text);
        }
}

// A sign in a ring at the top left corner of each cycle cell, drawn as
// strokes so that it looks the same with any font.
void DrawSigns(QPainter& painter, const PlanGrid& grid) {
    for (const solver::CellPosition& position : grid.cycle) {
        const TableCell& cell = grid.At(position.row, position.col);
        // The ring is centred 11 px in from the cell's top left corner, with radius 8.
        const QPointF centre = CellRect(position.row, position.col).topLeft() + QPointF(kSignRadius + 3, kSignRadius + 3);
        painter.setPen(QPen(kLineColour, 1.5));
        painter.setBrush(Qt::white);
        painter.drawEllipse(centre, kSignRadius, kSignRadius);
        painter.setPen(QPen(kLineColour, 2, Qt::SolidLine, Qt::FlatCap));
        const qreal arm = kSignRadius - 3.5;
        painter.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
        // The horizontal stroke alone reads as minus; a positive sign adds the vertical stroke to
        // make plus.
        if (cell.sign > 0) painter.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
    }
}

// The 1.5 px inset keeps the 3 px frame inside the cell, over the grid lines.
void MarkEntering(QPainter& painter, const PlanGrid& grid) {
    for (int row = 0; row < grid.rows; ++row)
        for (int col = 0; col < grid.cols; ++col)
            if (grid.At(row, col).entering) {
                painter.setPen(QPen(QColor(0xd0, 0x80, 0x00), 3));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(CellRect(row, col).adjusted(1.5, 1.5, -1.5, -1.5));
            }
}

// A 3 × 4 grid measures 12 + 40 + 256 + 1 = 309 by 12 + 24 + 144 + 1 = 181. The extra pixel fits
// the last border line.
QSizeF DrawnSize(const PlanGrid& grid) {
    return {static_cast<qreal>(2 * kMargin + kHeadWidth + grid.cols * kCellWidth + 1),
            static_cast<qreal>(2 * kMargin + kHeadHeight + grid.rows * kCellHeight + 1)};
}

// Never enlarges. With 12 columns the width is 821, so the factor is 680 / 821 ≈ 0.83.
qreal Scale(const PlanGrid& grid) { return std::min(1.0, kMaxWidth / DrawnSize(grid).width()); }

}  // namespace

// Multiplied by the same factor the painter uses, so a point given here lands on the drawn cell.
QPointF CyclePictureCellCentre(const PlanGrid& grid, solver::CellPosition cell) {
    return CellRect(cell.row, cell.col).center() * Scale(grid);
}

QSize CyclePictureSize(const PlanGrid& grid) { return (DrawnSize(grid) * Scale(grid)).toSize(); }

QImage CyclePicture(const PlanGrid& grid, qreal pixelRatio) {
    // The pixel buffer is pixelRatio times the logical size. Setting the ratio keeps the image's
    // logical size at CyclePictureSize.
    QImage image(CyclePictureSize(grid) * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintCyclePicture(painter, grid);
    return image;
}

void PaintCyclePicture(QPainter& painter, const PlanGrid& grid) {
    painter.save();
    // Scaling before drawing shrinks every CellRect coordinate. Restore returns the caller's
    // painter state.
    painter.scale(Scale(grid), Scale(grid));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawHeads(painter, grid);
    DrawCells(painter, grid);
    MarkEntering(painter, grid);
    // A line needs at least two corners; with fewer, the picture has no line.
    if (grid.cycle.size() >= 2) DrawCycleLine(painter, grid);
    DrawAmounts(painter, grid);
    DrawSigns(painter, grid);
    painter.restore();
}

}  // namespace report
