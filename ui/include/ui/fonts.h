// The fonts the windows were designed with. Sizes are character heights in
// pixels at 96 pixels per inch, so the layout keeps its proportions.
#pragma once

#include <QFont>

namespace ui {

// Maps the design's faces to installed ones of the same metrics: "Arial" to
// Liberation Sans, "MS Sans Serif" to the nearest sans serif at hand.
void RegisterFontSubstitutes();

// "MS Sans Serif", regular, 11 pixels: the windows' own font.
QFont WindowFont();

// "Arial", bold, of the given character height.
QFont ArialBold(int pixelHeight);

}  // namespace ui
