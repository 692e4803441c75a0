// The worksheet of the solution window: the seven text grids that hold the
// problem and its solution, and the result line. The windows show it; the solve
// action reads and writes it.
#pragma once

#include <string>

#include "classic_sheet/string_grid.h"

namespace classic_sheet {

struct Label {
    std::string Caption;
};

struct Worksheet {
    Worksheet();

    StringGrid StringGrid1;  // costs: cell (j, i) is the cost from row i to column j
    StringGrid StringGrid2;  // supplies: cell (0, i)
    StringGrid StringGrid3;  // demands: cell (j, 0)
    StringGrid StringGrid4;  // the plan, shown in place of the costs once solved
    StringGrid StringGrid5;  // work grid, never shown: reduced costs of free cells
    StringGrid StringGrid6;  // column potentials v: cell (j, 0)
    StringGrid StringGrid7;  // row potentials u: cell (0, i)
    Label Label2;            // the result line

    // The supplier (row) or consumer (column) that balancing added, -1 if none.
    // Its amount may exceed what a user can type, and a later solve action
    // must read it back all the same.
    int AddedRow = -1;
    int AddedColumn = -1;

    // Sizes every grid to a problem of rows x cols, as the problem-size window does.
    void SizeTo(int rows, int cols);

    // The grids and the result line by what they hold, for the code that is
    // not the window's form.
    StringGrid& Costs() { return StringGrid1; }
    StringGrid& Supplies() { return StringGrid2; }
    StringGrid& Demands() { return StringGrid3; }
    StringGrid& Plan() { return StringGrid4; }
    StringGrid& Estimates() { return StringGrid5; }
    StringGrid& V() { return StringGrid6; }
    StringGrid& U() { return StringGrid7; }
    std::string& ResultLine() { return Label2.Caption; }
    const StringGrid& Costs() const { return StringGrid1; }
    const StringGrid& Supplies() const { return StringGrid2; }
    const StringGrid& Demands() const { return StringGrid3; }
    const StringGrid& Plan() const { return StringGrid4; }
    const StringGrid& Estimates() const { return StringGrid5; }
    const StringGrid& V() const { return StringGrid6; }
    const StringGrid& U() const { return StringGrid7; }
    const std::string& ResultLine() const { return Label2.Caption; }
};

// The caption the result line has before the first completed solve action.
inline const std::string kInitialResultCaption(25, ' ');

}  // namespace classic_sheet
