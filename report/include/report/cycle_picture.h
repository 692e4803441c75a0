// The picture of an improvement pass: the plan table with the cycle drawn as
// a closed line through its cells, "+" and "−" at its corners and the
// entering cell marked. Drawing text needs a QGuiApplication.
#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>

class QPainter;

#include "report/steps.h"

namespace report {

// Size in logical pixels (96 per inch). A table too wide for a page is drawn
// smaller.
QSize CyclePictureSize(const PlanGrid& grid);

// Where the middle of a cell lies, in logical pixels: the corners of the
// cycle line.
QPointF CyclePictureCellCentre(const PlanGrid& grid, solver::CellPosition cell);

// Drawn at the given device pixel ratio, so that print and PDF stay sharp.
QImage CyclePicture(const PlanGrid& grid, qreal pixelRatio = 2.0);

// Draws the picture at the painter's origin in logical pixels, as lines and
// text: sharp at any scale, and small in a PDF.
void PaintCyclePicture(QPainter& painter, const PlanGrid& grid);

}  // namespace report
