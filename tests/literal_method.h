// A slow, literal model of the classic method, kept only to check the fast
// solver against: zero shipments by counting single rows and columns, the
// potentials by repeated sweeps over the plan grid, the entering cell by text
// order in the work grid, the cycle by crossing out and sign passes, every
// value read from and written to the text grids.
#pragma once

#include "classic_sheet/worksheet.h"

namespace testing_support {

struct LiteralOutcome {
    bool tree = false;   // the zero shipments left a spanning tree
    bool ended = false;  // the improvement loop ended
    int pivots = 0;
};

// Starts from the first plan in the plan grid and the cell the first plan
// took last, where the counting of single rows and columns starts; stops
// early (ended = false) on a plan where the classic method would run for ever.
LiteralOutcome RunLiteralMethod(classic_sheet::Worksheet& sheet, int pickRow, int pickCol, int pivotLimit);

}  // namespace testing_support
