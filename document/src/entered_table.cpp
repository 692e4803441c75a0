#include "document/entered_table.h"

#include <algorithm>
#include <cstddef>

namespace document {

namespace {

std::size_t Count(int n) { return static_cast<std::size_t>(n); }

// Rows of width cols: removes count rows from at, or inserts empty ones.
template <typename T>
void SpliceRows(std::vector<T>& cells, int cols, int at, int count, bool insert) {
    const auto first = cells.begin() + static_cast<std::ptrdiff_t>(Count(at) * Count(cols));
    if (insert)
        cells.insert(first, Count(count) * Count(cols), T{});
    else
        cells.erase(first, first + static_cast<std::ptrdiff_t>(Count(count) * Count(cols)));
}

}  // namespace

EnteredTable::EnteredTable(int rows, int cols)
    : rows_(rows), cols_(cols), costs_(Count(rows) * Count(cols)), supplies_(Count(rows)), demands_(Count(cols)) {}

EnteredTable EnteredTable::Of(const problem::Problem& problem) {
    EnteredTable table(problem.rows, problem.cols);
    std::copy(problem.cost.begin(), problem.cost.end(), table.costs_.begin());
    std::copy(problem.supply.begin(), problem.supply.end(), table.supplies_.begin());
    std::copy(problem.demand.begin(), problem.demand.end(), table.demands_.begin());
    return table;
}

bool EnteredTable::Contains(const Place& place) const {
    const bool row = place.part == Part::Demands ? place.row == 0 : place.row >= 0 && place.row < rows_;
    const bool col = place.part == Part::Supplies ? place.col == 0 : place.col >= 0 && place.col < cols_;
    return row && col;
}

std::vector<EnteredTable::Value>& EnteredTable::Cells(Part part) {
    return part == Part::Costs ? costs_ : part == Part::Supplies ? supplies_ : demands_;
}

const std::vector<EnteredTable::Value>& EnteredTable::Cells(Part part) const {
    return part == Part::Costs ? costs_ : part == Part::Supplies ? supplies_ : demands_;
}

std::size_t EnteredTable::Index(const Place& place) const {
    switch (place.part) {
        case Part::Costs: return Count(place.row) * Count(cols_) + Count(place.col);
        case Part::Supplies: return Count(place.row);
        case Part::Demands: return Count(place.col);
    }
    return 0;
}

EnteredTable::Value EnteredTable::At(const Place& place) const { return Cells(place.part)[Index(place)]; }

void EnteredTable::Set(const Place& place, Value value) { Cells(place.part)[Index(place)] = value; }

void EnteredTable::InsertRows(int at, int count) {
    SpliceRows(costs_, cols_, at, count, true);
    SpliceRows(supplies_, 1, at, count, true);
    rows_ += count;
}

void EnteredTable::RemoveRows(int at, int count) {
    SpliceRows(costs_, cols_, at, count, false);
    SpliceRows(supplies_, 1, at, count, false);
    rows_ -= count;
}

// Column by column would move the whole table once per column: the table is
// built again instead.
void EnteredTable::InsertCols(int at, int count) {
    std::vector<Value> costs;
    costs.reserve(Count(rows_) * Count(cols_ + count));
    for (int row = 0; row < rows_; ++row) {
        const auto line = costs_.begin() + static_cast<std::ptrdiff_t>(Count(row) * Count(cols_));
        costs.insert(costs.end(), line, line + at);
        costs.insert(costs.end(), Count(count), Value{});
        costs.insert(costs.end(), line + at, line + cols_);
    }
    costs_ = std::move(costs);
    SpliceRows(demands_, 1, at, count, true);
    cols_ += count;
}

void EnteredTable::RemoveCols(int at, int count) {
    std::vector<Value> costs;
    costs.reserve(Count(rows_) * Count(cols_ - count));
    for (int row = 0; row < rows_; ++row) {
        const auto line = costs_.begin() + static_cast<std::ptrdiff_t>(Count(row) * Count(cols_));
        costs.insert(costs.end(), line, line + at);
        costs.insert(costs.end(), line + at + count, line + cols_);
    }
    costs_ = std::move(costs);
    SpliceRows(demands_, 1, at, count, false);
    cols_ -= count;
}

bool EnteredTable::IsBlank() const {
    const auto empty = [](const Value& value) { return !value; };
    return std::all_of(costs_.begin(), costs_.end(), empty) && std::all_of(supplies_.begin(), supplies_.end(), empty) &&
           std::all_of(demands_.begin(), demands_.end(), empty);
}

std::optional<Place> EnteredTable::FirstEmpty() const {
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col)
            if (!At({Part::Costs, row, col})) return Place{Part::Costs, row, col};
    for (int row = 0; row < rows_; ++row)
        if (!supplies_[Count(row)]) return Place{Part::Supplies, row, 0};
    for (int col = 0; col < cols_; ++col)
        if (!demands_[Count(col)]) return Place{Part::Demands, 0, col};
    return std::nullopt;
}

std::optional<problem::Problem> EnteredTable::ToProblem() const {
    if (FirstEmpty()) return std::nullopt;
    problem::Problem problem;
    problem.rows = rows_;
    problem.cols = cols_;
    problem.cost.resize(costs_.size());
    std::transform(costs_.begin(), costs_.end(), problem.cost.begin(), [](const Value& value) { return *value; });
    for (const Value& supply : supplies_) problem.supply.push_back(*supply);
    for (const Value& demand : demands_) problem.demand.push_back(*demand);
    return problem;
}

}  // namespace document
