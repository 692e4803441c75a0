// Each row's and each column's few cheapest cells, found in one pass over
// the costs: the cells an optimal plan of a large table mostly ships along,
// and so the start of the sparse core (sparse_core.h).
#pragma once

#include <cstddef>
#include <vector>

#include "problem/cost_table.h"
#include "solver/grid_shape.h"

namespace solver {

// The perLine cheapest cells of every row and of every column (all of a
// line shorter than that), as row-major cell numbers, a cell cheapest in its
// row and in its column twice, in no order (SortCells). Of equal costs a
// line keeps those met first in row-major order, so the cells do not depend
// on how many costs a vector compares at once.
std::vector<std::size_t> CheapestCells(problem::CostView cost, GridShape shape, int perLine);

// Cells of the table into increasing order, each once.
void SortCells(std::vector<std::size_t>& cells, GridShape shape);

}  // namespace solver
