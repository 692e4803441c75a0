// The cells of a table: one cell type and the one row-major numbering of the
// cells that the solver, its record and its callers share. Rows, columns and
// the tree's nodes are ints, never negative where they index an array kept
// per line; the conversions of a cell's row and column to its number are
// made here.
#pragma once

#include <cstddef>

namespace solver {

struct Cell {
    int row = 0;
    int col = 0;
    bool operator==(const Cell&) const = default;
};

// Cells are numbered row after row: (row, col) is row * cols + col.
struct GridShape {
    int rows = 0;
    int cols = 0;

    std::size_t Cells() const { return static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols); }
    std::size_t Index(int row, int col) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col);
    }
    std::size_t Index(Cell cell) const { return Index(cell.row, cell.col); }
    Cell CellOf(std::size_t index) const {
        const auto width = static_cast<std::size_t>(cols);
        return {static_cast<int>(index / width), static_cast<int>(index % width)};
    }
    bool operator==(const GridShape&) const = default;
};

}  // namespace solver
