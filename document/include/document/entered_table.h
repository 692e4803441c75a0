// The table of a problem as the user enters it: costs, a supply per row and a
// demand per column, each cell either a whole number or still empty. Rows and
// columns can be inserted and removed without retyping the rest.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "problem/problem.h"

namespace document {

// The three parts of the table a cell belongs to.
enum class Part { Costs, Supplies, Demands };

// A cell of the table: in the costs (row, col), in the supplies (row, 0) or in
// the demands (0, col).
struct Place {
    Part part = Part::Costs;
    int row = 0;
    int col = 0;
    bool operator==(const Place&) const = default;
};

class EnteredTable {
public:
    using Value = std::optional<std::int32_t>;

    EnteredTable() = default;
    // Empty cells.
    EnteredTable(int rows, int cols);
    static EnteredTable Of(const problem::Problem& problem);

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    bool Contains(const Place& place) const;

    Value At(const Place& place) const;
    void Set(const Place& place, Value value);

    // Empty rows (columns) before the one at the index; rows and columns
    // removed take their supplies or demands with them.
    void InsertRows(int at, int count);
    void RemoveRows(int at, int count);
    void InsertCols(int at, int count);
    void RemoveCols(int at, int count);

    // No cell holds a number.
    bool IsBlank() const;
    // The first empty cell, the costs row after row first, then the supplies,
    // then the demands; none when the table is complete.
    std::optional<Place> FirstEmpty() const;
    // The problem when every cell holds a number.
    std::optional<problem::Problem> ToProblem() const;

    bool operator==(const EnteredTable&) const = default;

private:
    std::vector<Value>& Cells(Part part);
    const std::vector<Value>& Cells(Part part) const;
    std::size_t Index(const Place& place) const;

    int rows_ = 0;
    int cols_ = 0;
    std::vector<Value> costs_;     // rows x cols, row after row
    std::vector<Value> supplies_;  // one per row
    std::vector<Value> demands_;   // one per column
};

}  // namespace document
