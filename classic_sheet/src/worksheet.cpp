/*
 * Builds the worksheet with the window's layout of ten-row, ten-column grids, and resizes its
 * grids together to a new problem size.
 */
#include "classic_sheet/worksheet.h"

namespace classic_sheet {

// Counts, options and visibility as the solution window's layout creates them.
Worksheet::Worksheet()
    : StringGrid1(10, 10, kInputOptions, true),
      StringGrid2(1, 10, kInputOptions, true),
      StringGrid3(10, 1, kInputOptions, true),
      StringGrid4(10, 10, kDisplayOptions, true),
      StringGrid5(10, 10, kDisplayOptions, false),
      StringGrid6(10, 1, kDisplayOptions, true),
      StringGrid7(1, 10, kDisplayOptions, true),
      Label2{kInitialResultCaption} {}

void Worksheet::SizeTo(int rows, int cols) {
    StringGrid1.SetRowCount(rows);
    StringGrid1.SetColCount(cols);
    StringGrid2.SetRowCount(rows);
    StringGrid3.SetColCount(cols);
    StringGrid7.SetRowCount(rows);
    StringGrid6.SetColCount(cols);
    // The plan and work grid copy the cost grid's counts after it has clamped them to at least
    // one, so all three stay the same shape.
    StringGrid4.SetRowCount(StringGrid1.RowCount());
    StringGrid4.SetColCount(StringGrid1.ColCount());
    StringGrid5.SetRowCount(StringGrid1.RowCount());
    StringGrid5.SetColCount(StringGrid1.ColCount());
}

}  // namespace classic_sheet
