/*
 * Holds entered cells as three lists of optional numbers, plus problem::Conditions whose per-route
 * and per-line lists are kept in step as lines are inserted or removed. Storage and shortage cells
 * live in the conditions rather than in the cell lists, so At and Set route them there. ToProblem
 * turns a complete table into its shortest problem form. Rescale, FitsDecimals and ScaleBack move
 * every tariff between decimal scales. TableOfTexts reads a grid of texts in two passes so that
 * every tariff ends on the finest scale.
 */
#include "document/entered_table.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <span>

#include "problem/cell_grammar.h"

namespace document {

namespace {

std::size_t Count(int n) { return static_cast<std::size_t>(n); }

// Rows of width cols: removes count rows from at, or inserts rows of fill.
template <typename T>
void SpliceRows(std::vector<T>& cells, int cols, int at, int count, bool insert, T fill = T{}) {
    // Elements are counted in cells, so a width of 1 serves the one-per-line lists. For example,
    // removing one row at 1 from a 3 x 4 list erases elements 4 to 7.
    const auto first = cells.begin() + static_cast<std::ptrdiff_t>(Count(at) * Count(cols));
    if (insert)
        cells.insert(first, Count(count) * Count(cols), fill);
    else
        cells.erase(first, first + static_cast<std::ptrdiff_t>(Count(count) * Count(cols)));
}

// Columns of a rows x cols list, likewise. Column by column would move the
// whole list once per column: it is built again instead.
template <typename T>
void SpliceCols(std::vector<T>& cells, int rows, int cols, int at, int count, bool insert, T fill = T{}) {
    std::vector<T> result;
    // Needs the column count from before the change. For example, 2 rows of 3 with one column
    // inserted at 1 reserves 8, and each row becomes a, fill, b, c.
    result.reserve(Count(rows) * Count(insert ? cols + count : cols - count));
    for (int row = 0; row < rows; ++row) {
        const auto line = cells.begin() + static_cast<std::ptrdiff_t>(Count(row) * Count(cols));
        result.insert(result.end(), line, line + at);
        if (insert) {
            result.insert(result.end(), Count(count), fill);
            result.insert(result.end(), line + at, line + cols);
        } else {
            result.insert(result.end(), line + at + count, line + cols);
        }
    }
    cells = std::move(result);
}

template <typename T>
bool HoldsOnly(const std::vector<T>& cells, T none) {
    // An empty list holds only none as well.
    return std::all_of(cells.begin(), cells.end(), [none](T value) { return value == none; });
}

template <typename T>
void DropIfNone(std::vector<T>& cells, T none) {
    if (HoldsOnly(cells, none)) cells.clear();
}

constexpr std::int64_t kTen = 10;

// value * 10^digits when it stays within 32 bits.
bool Scaled(std::int32_t value, int digits, std::int32_t& result) {
    std::int64_t scaled = value;
    for (int k = 0; k < digits; ++k) {
        scaled *= kTen;
        if (scaled > std::numeric_limits<std::int32_t>::max() || scaled < std::numeric_limits<std::int32_t>::min())
            return false;
    }
    result = static_cast<std::int32_t>(scaled);
    return true;
}

}  // namespace

EnteredTable::EnteredTable(int rows, int cols)
    : rows_(rows), cols_(cols), costs_(Count(rows) * Count(cols)), supplies_(Count(rows)), demands_(Count(cols)) {}

EnteredTable EnteredTable::Of(const problem::Problem& problem) {
    EnteredTable table(problem.rows, problem.cols);
    std::copy(problem.cost.begin(), problem.cost.end(), table.costs_.begin());
    std::copy(problem.supply.begin(), problem.supply.end(), table.supplies_.begin());
    std::copy(problem.demand.begin(), problem.demand.end(), table.demands_.begin());
    // Conditions whose lists do not match the problem's size are refused, leaving the defaults.
    table.SetConditions(problem.conditions);
    return table;
}

bool EnteredTable::Contains(const Place& place) const {
    // Supplies and storage are one column wide, demands and shortage one row high. In a 3 x 4
    // table, demand (0, 2) is inside but (1, 2) is not.
    const bool oneRow = place.part == Part::Demands || place.part == Part::Shortage;
    const bool oneCol = place.part == Part::Supplies || place.part == Part::Storage;
    const bool row = oneRow ? place.row == 0 : place.row >= 0 && place.row < rows_;
    const bool col = oneCol ? place.col == 0 : place.col >= 0 && place.col < cols_;
    return row && col;
}

std::vector<std::int32_t>& EnteredTable::AddedTariffs(Part part) {
    return part == Part::Storage ? conditions_.storage : conditions_.shortage;
}

std::vector<EnteredTable::Value>& EnteredTable::Cells(Part part) {
    return part == Part::Costs ? costs_ : part == Part::Supplies ? supplies_ : demands_;
}

const std::vector<EnteredTable::Value>& EnteredTable::Cells(Part part) const {
    return part == Part::Costs ? costs_ : part == Part::Supplies ? supplies_ : demands_;
}

std::size_t EnteredTable::Routes() const { return Count(rows_) * Count(cols_); }

std::size_t EnteredTable::Index(const Place& place) const {
    switch (place.part) {
        case Part::Costs: return Count(place.row) * Count(cols_) + Count(place.col);
        case Part::Supplies:
        case Part::Storage: return Count(place.row);
        case Part::Demands:
        case Part::Shortage: return Count(place.col);
    }
    return 0;
}

EnteredTable::Value EnteredTable::At(const Place& place) const {
    if (place.part == Part::Storage || place.part == Part::Shortage) {
        const std::vector<std::int32_t>& tariffs =
            place.part == Part::Storage ? conditions_.storage : conditions_.shortage;
        // A table without that list reads 0 for every line.
        return tariffs.empty() ? 0 : tariffs[Index(place)];
    }
    return Cells(place.part)[Index(place)];
}

void EnteredTable::Set(const Place& place, Value value) {
    if (place.part == Part::Storage || place.part == Part::Shortage) {
        std::vector<std::int32_t>& tariffs = AddedTariffs(place.part);
        // The list is made whole on first use: storage 5 on row 1 of three rows gives [0, 5, 0].
        // An empty value is stored as 0.
        if (tariffs.empty()) tariffs.assign(Count(place.part == Part::Storage ? rows_ : cols_), 0);
        tariffs[Index(place)] = value.value_or(0);
        // None left: the list goes, as a table that never had one holds it.
        DropIfNone<std::int32_t>(tariffs, 0);
        return;
    }
    Cells(place.part)[Index(place)] = value;
}

void EnteredTable::InsertRows(int at, int count) {
    // Supplies are a one-wide row list, so the same splice serves them.
    SpliceRows(costs_, cols_, at, count, true);
    SpliceRows(supplies_, 1, at, count, true);
    SpliceConditionRows(at, count, true);
    rows_ += count;
}

void EnteredTable::RemoveRows(int at, int count) {
    SpliceRows(costs_, cols_, at, count, false);
    SpliceRows(supplies_, 1, at, count, false);
    SpliceConditionRows(at, count, false);
    rows_ -= count;
}

// A condition no cell has keeps its empty list.
void EnteredTable::SpliceConditionRows(int at, int count, bool insert) {
    problem::Conditions& c = conditions_;
    if (!c.forbidden.empty()) SpliceRows(c.forbidden, cols_, at, count, insert);
    if (!c.minimum.empty()) SpliceRows(c.minimum, cols_, at, count, insert);
    // Inserted routes get no upper limit rather than a limit of 0.
    if (!c.capacity.empty()) SpliceRows(c.capacity, cols_, at, count, insert, problem::kNoCapacity);
    if (!c.storage.empty()) SpliceRows(c.storage, 1, at, count, insert);
}

void EnteredTable::SpliceConditionCols(int at, int count, bool insert) {
    problem::Conditions& c = conditions_;
    // Reads rows_ and cols_ before InsertCols or RemoveCols changes cols_, which is why those
    // methods update cols_ last.
    if (!c.forbidden.empty()) SpliceCols(c.forbidden, rows_, cols_, at, count, insert);
    if (!c.minimum.empty()) SpliceCols(c.minimum, rows_, cols_, at, count, insert);
    if (!c.capacity.empty()) SpliceCols(c.capacity, rows_, cols_, at, count, insert, problem::kNoCapacity);
    // Shortage holds one tariff per column, so it splices as a list of width 1.
    if (!c.shortage.empty()) SpliceRows(c.shortage, 1, at, count, insert);
}

void EnteredTable::InsertCols(int at, int count) {
    // The splices need the old width; cols_ grows only after them.
    SpliceCols(costs_, rows_, cols_, at, count, true);
    SpliceRows(demands_, 1, at, count, true);
    SpliceConditionCols(at, count, true);
    cols_ += count;
}

void EnteredTable::RemoveCols(int at, int count) {
    SpliceCols(costs_, rows_, cols_, at, count, false);
    SpliceRows(demands_, 1, at, count, false);
    SpliceConditionCols(at, count, false);
    cols_ -= count;
}

bool EnteredTable::IsBlank() const {
    // Only costs, supplies and demands count; storage and shortage tariffs do not.
    const auto empty = [](const Value& value) { return !value; };
    return std::all_of(costs_.begin(), costs_.end(), empty) && std::all_of(supplies_.begin(), supplies_.end(), empty) &&
           std::all_of(demands_.begin(), demands_.end(), empty);
}

std::optional<Place> EnteredTable::FirstEmpty() const {
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col)
            if (!At({Part::Costs, row, col}) && !conditions_.Forbidden(Index({Part::Costs, row, col})))
                return Place{Part::Costs, row, col};
    for (int row = 0; row < rows_; ++row)
        if (!supplies_[Count(row)]) return Place{Part::Supplies, row, 0};
    for (int col = 0; col < cols_; ++col)
        if (!demands_[Count(col)]) return Place{Part::Demands, 0, col};
    return std::nullopt;
}

std::optional<problem::Problem> EnteredTable::ToProblem() const {
    // Past this check every supply and demand holds a value, and only forbidden routes may lack a
    // cost, which becomes 0.
    if (FirstEmpty()) return std::nullopt;
    problem::Problem problem;
    problem.rows = rows_;
    problem.cols = cols_;
    problem.cost.resize(costs_.size());
    std::transform(costs_.begin(), costs_.end(), problem.cost.MutableWide().begin(),
                   [](const Value& value) { return value.value_or(0); });
    for (const Value& supply : supplies_) problem.supply.push_back(*supply);
    for (const Value& demand : demands_) problem.demand.push_back(*demand);
    problem.conditions = conditions_;
    problem::Conditions& c = problem.conditions;
    // Lists holding only their none value are dropped, so an unused condition leaves no list
    // behind.
    DropIfNone<std::uint8_t>(c.forbidden, 0);
    DropIfNone<std::int32_t>(c.minimum, 0);
    DropIfNone<std::int32_t>(c.capacity, problem::kNoCapacity);
    DropIfNone<std::int32_t>(c.storage, 0);
    DropIfNone<std::int32_t>(c.shortage, 0);
    // A forbidden route's tariff is none: 0, as a file's M reads.
    for (std::size_t cell = 0; cell < c.forbidden.size(); ++cell)
        if (c.forbidden[cell] != 0) problem.cost.Set(cell, 0);
    // Decimals no tariff needs are dropped: "4,5" typed and then "4" again
    // leaves the problem as plain as before.
    const auto allTenfold = [&] {
        const auto tenfold = [](std::int32_t value) { return value % kTen == 0; };
        for (std::size_t cell = 0; cell < problem.cost.size(); ++cell)
            if (!tenfold(problem.cost[cell])) return false;
        return std::all_of(c.storage.begin(), c.storage.end(), tenfold) &&
               std::all_of(c.shortage.begin(), c.shortage.end(), tenfold);
    };
    // For example, decimals 2 with costs 450 and 120 become 45 and 12 at decimals 1, and the loop
    // stops since 45 is not tenfold. Zeros count as tenfold, so an all-zero table drops every
    // decimal.
    while (c.decimals > 0 && allTenfold()) {
        // Exact division, because allTenfold held for every value.
        const auto tenth = [](std::int32_t& value) { value = static_cast<std::int32_t>(value / kTen); };
        const std::span<std::int32_t> costs = problem.cost.MutableWide();
        std::for_each(costs.begin(), costs.end(), tenth);
        std::for_each(c.storage.begin(), c.storage.end(), tenth);
        std::for_each(c.shortage.begin(), c.shortage.end(), tenth);
        --c.decimals;
    }
    return problem;
}

void EnteredTable::SetConditions(problem::Conditions conditions) {
    const std::size_t cells = Count(rows_) * Count(cols_);
    // For example, in a 2 x 3 table per-route lists must hold 0 or 6 items, storage 0 or 2,
    // shortage 0 or 3. A refused set keeps the current conditions.
    const auto fits = [](std::size_t size, std::size_t wanted) { return size == 0 || size == wanted; };
    if (!fits(conditions.forbidden.size(), cells) || !fits(conditions.minimum.size(), cells) ||
        !fits(conditions.capacity.size(), cells) || !fits(conditions.storage.size(), Count(rows_)) ||
        !fits(conditions.shortage.size(), Count(cols_)))
        return;
    conditions_ = std::move(conditions);
}

bool EnteredTable::FitsDecimals(int decimals) const {
    const int digits = decimals - conditions_.decimals;
    // Lowering the scale is ScaleBack's work, so it never blocks.
    if (digits <= 0) return true;
    std::int32_t unused = 0;
    const auto fits = [&](std::int32_t tariff) { return Scaled(tariff, digits, unused); };
    // Empty cost cells are skipped; they take a scale when typed.
    return std::all_of(costs_.begin(), costs_.end(), [&](const Value& cost) { return !cost || fits(*cost); }) &&
           std::all_of(conditions_.storage.begin(), conditions_.storage.end(), fits) &&
           std::all_of(conditions_.shortage.begin(), conditions_.shortage.end(), fits);
}

// Checked first, then scaled in place: no second copy of a large table.
bool EnteredTable::Rescale(int decimals) {
    const int digits = decimals - conditions_.decimals;
    // A scale no finer than the table's is a no-op reported as done.
    if (digits <= 0) return true;
    if (!FitsDecimals(decimals)) return false;
    for (Value& cost : costs_)
        if (cost) Scaled(*cost, digits, *cost);
    for (std::vector<std::int32_t>* line : {&conditions_.storage, &conditions_.shortage})
        for (std::int32_t& tariff : *line) Scaled(tariff, digits, tariff);
    conditions_.decimals = decimals;
    return true;
}

std::size_t EnteredTable::Bytes() const {
    // Capacity, not size, as in ConditionsChange::Bytes.
    const auto bytes = [](const auto& values) { return values.capacity() * sizeof(values[0]); };
    const problem::Conditions& c = conditions_;
    return sizeof(*this) + bytes(costs_) + bytes(supplies_) + bytes(demands_) + bytes(c.forbidden) + bytes(c.minimum) +
           bytes(c.capacity) + bytes(c.storage) + bytes(c.shortage);
}

void EnteredTable::ScaleBack(int decimals) {
    const int digits = conditions_.decimals - decimals;
    if (digits <= 0) return;
    std::int32_t power = 1;
    for (int k = 0; k < digits; ++k) power *= static_cast<std::int32_t>(kTen);
    // Integer division, exact after a Rescale: decimals 1 to 3 turned 45 into 4500, and
    // ScaleBack(1) divides by 100, giving 45. A tariff that is no multiple of power is truncated
    // toward zero.
    const auto back = [power](std::int32_t& tariff) { tariff /= power; };
    for (Value& cost : costs_)
        if (cost) back(*cost);
    std::for_each(conditions_.storage.begin(), conditions_.storage.end(), back);
    std::for_each(conditions_.shortage.begin(), conditions_.shortage.end(), back);
    conditions_.decimals = decimals;
}

EnteredTable TableOfTexts(int rows, int cols, const CellTexts& textAt, bool& allRead) {
    EnteredTable table(rows, cols);
    allRead = true;
    const auto takeAmount = [&](const Place& place) {
        problem::CellValue value;
        // A read fault leaves the cell empty and clears allRead. A read that is not of the Number
        // kind leaves it empty without clearing it.
        if (problem::ReadAmountCell(textAt(place), value) != problem::CellFault::None)
            allRead = false;
        else if (value.kind == problem::CellValue::Kind::Number)
            table.Set(place, static_cast<std::int32_t>(value.number.digits));
    };
    for (int row = 0; row < rows; ++row) takeAmount({Part::Supplies, row, 0});
    for (int col = 0; col < cols; ++col) takeAmount({Part::Demands, 0, col});

    // The tariffs are read before any is set: the finest may come last.
    std::vector<problem::CellValue> tariffs(Count(rows) * Count(cols));
    problem::Conditions conditions;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            problem::CellValue& value = tariffs[table.RouteIndex(row, col)];
            if (problem::ReadTariffCell(textAt({Part::Costs, row, col}), value) != problem::CellFault::None) {
                allRead = false;
                // Reset so that nothing from the failed text reaches the passes below.
                value = {};
            }
            // For example, "4,5" (decimals 1) beside "12" (decimals 0) makes the table's decimals
            // 1.
            conditions.decimals = std::max(conditions.decimals, value.number.decimals);
            if (value.kind == problem::CellValue::Kind::Forbidden) {
                // The forbidden list is made only when the first forbidden cell is met.
                if (conditions.forbidden.empty()) conditions.forbidden.assign(tariffs.size(), 0);
                conditions.forbidden[table.RouteIndex(row, col)] = 1;
            }
        }
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            const problem::CellValue& value = tariffs[table.RouteIndex(row, col)];
            if (value.kind != problem::CellValue::Kind::Number) continue;
            std::int32_t scaled = 0;
            // Shifts each number to the finest scale: in the example above, 45 takes no extra
            // digit and 12 takes one, becoming 120.
            if (Scaled(static_cast<std::int32_t>(value.number.digits), conditions.decimals - value.number.decimals, scaled))
                table.Set({Part::Costs, row, col}, scaled);
            else
                allRead = false;
        }
    // Set last, with a forbidden list of rows x cols or none, so the lengths are accepted; the
    // decimals arrive only once the costs are on that scale.
    table.SetConditions(std::move(conditions));
    return table;
}

}  // namespace document
