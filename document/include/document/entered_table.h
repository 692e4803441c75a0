// The table of a problem as the user enters it: costs, a supply per row and a
// demand per column, each cell either a whole number or still empty, and the
// conditions of the problem (problem::Conditions: maximisation, forbidden
// routes, least and most amounts, the tariffs of the added line). Rows and
// columns can be inserted and removed without retyping the rest; the
// conditions of a line go with it.
//
// Tariffs with decimals are held as the problem holds them: whole numbers of
// 10^-Decimals(), the same scale for every tariff of the table (the costs,
// storage and shortage). A tariff typed with more decimals than the table
// has rescales the table (Rescale). Amounts are always whole.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <optional>
#include <vector>

#include "document/conditions_change.h"
#include "problem/problem.h"

namespace document {

// The parts of the table a cell belongs to. Storage and Shortage are the
// tariffs of the line balancing adds (problem::Conditions::storage and
// shortage): no cell of theirs is ever empty, 0 standing for none.
enum class Part { Costs, Supplies, Demands, Storage, Shortage };

// A cell of the table: in the costs (row, col), in the supplies or storage
// (row, 0), in the demands or shortage (0, col).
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

    // A storage or shortage tariff is never empty: 0 for none.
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
    // The problem when every cell holds a number. A forbidden route needs
    // no tariff. The conditions come with it in their shortest form: lists
    // that hold nothing dropped, decimals no more than the tariffs need, so
    // that a table with no condition gives a Plain() problem.
    std::optional<problem::Problem> ToProblem() const;

    const problem::Conditions& Conditions() const { return conditions_; }
    // Routes numbered row after row, as the lists of the conditions hold them.
    std::size_t Routes() const;
    std::size_t RouteIndex(int row, int col) const { return Index({Part::Costs, row, col}); }
    // Lists of the wrong length are not taken: per route rows x cols, storage
    // rows, shortage cols, or empty.
    void SetConditions(problem::Conditions conditions);
    int Decimals() const { return conditions_.decimals; }
    // Every tariff as a whole number of 10^-decimals, decimals at least the
    // table's; false, the table untouched, when a tariff would leave 32 bits.
    bool Rescale(int decimals);
    // Whether Rescale(decimals) would keep every tariff within 32 bits.
    bool FitsDecimals(int decimals) const;
    // Every tariff back to fewer decimals, as it was before a Rescale to the
    // table's: each is a whole number of 10^-decimals again.
    void ScaleBack(int decimals);
    // The conditions changed as an edit changed them, or back.
    void Change(const ConditionsChange& change, bool redo) {
        redo ? change.Redo(conditions_) : change.Undo(conditions_);
    }

    // What the table holds in memory.
    std::size_t Bytes() const;

    bool operator==(const EnteredTable&) const = default;

private:
    std::vector<Value>& Cells(Part part);
    const std::vector<Value>& Cells(Part part) const;
    std::size_t Index(const Place& place) const;
    std::vector<std::int32_t>& AddedTariffs(Part part);
    void SpliceConditionRows(int at, int count, bool insert);
    void SpliceConditionCols(int at, int count, bool insert);

    int rows_ = 0;
    int cols_ = 0;
    std::vector<Value> costs_;     // rows x cols, row after row
    std::vector<Value> supplies_;  // one per row
    std::vector<Value> demands_;   // one per column
    problem::Conditions conditions_;
};

// The table whose cells hold these texts, as a window's grids hold them:
// each read by the grammar of its part (problem/cell_grammar.h), every
// tariff on the scale of the finest. A text that is no number there, or a
// tariff that leaves 32 bits on that scale, leaves its cell empty and
// allRead false.
using CellTexts = std::function<std::string(const Place& place)>;
EnteredTable TableOfTexts(int rows, int cols, const CellTexts& textAt, bool& allRead);

}  // namespace document
