// Vogel's approximation. Each step finds the penalty of every open line (the
// difference of its two smallest tariffs among open cells; a line with one
// open cell has that tariff as its penalty), takes the line with the largest
// penalty and ships through its cheapest open cell as much as the row and the
// column both allow. A line is open while it has something left to ship or to
// receive. The zero tariffs of an added consumer or supplier count as any other.
//
// Ties are decided where they arise, in this order: between lines of equal
// penalty a row before a column, then the smaller index (the scan below keeps
// the first strictly largest); within the chosen line the cheapest cell, and
// of equal tariffs the smaller index (the order each line is sorted in).
//
// Under route bounds a line's cells are only the routes that may carry
// something (never a forbidden one or one of capacity 0), a cell ships no
// more than its capacity, and a cell filled to it is no longer open though
// both its lines may be: a line's penalty is then over the cells that can
// still take something, and a line open with none of them has no penalty
// and is passed over. Once no line has one, what is left to ship is the
// caller's to place.
#include <algorithm>
#include <optional>

#include "solver/first_plans.h"

namespace solver {

namespace {

// The cells of one line, cheapest first. Lines only ever close (and cells
// only fill to their capacity), so the first and the second open cell of a
// line only ever move forward in this order, and finding them costs nothing
// more than one walk over the line in all.
// Most lines never need more than their few cheapest cells, so only those are
// sorted at first, the rest when a pointer reaches them.
struct LineByTariff {
    static constexpr std::size_t kSortedFirst = 32;

    std::vector<int> across;  // indices along the line
    std::size_t sorted = 0;   // across[0, sorted) is in order, and below the rest
    std::size_t first = 0;
    std::size_t second = 0;
    // The penalty holds until the first or the second open cell closes.
    std::int64_t penalty = 0;
    bool hasOpenCell = true;
    bool stale = true;

    bool HoldsAmongTwoCheapest(int index) const {
        return (first < across.size() && across[first] == index) || (second < across.size() && across[second] == index);
    }
};

// kWithinBounds: the table has route bounds; a plain table's method never
// reads them.
template <bool kWithinBounds>
class VogelMethod {
public:
    explicit VogelMethod(const BalancedTable& table)
        : table_(table),
          supplyLeft_(table.supply.begin(), table.supply.end()),
          demandLeft_(table.demand.begin(), table.demand.end()),
          rowLines_(static_cast<std::size_t>(table.shape.rows)),
          colLines_(static_cast<std::size_t>(table.shape.cols)) {
        for (int row = 0; row < table.shape.rows; ++row)
            Sort(rowLines_[row], table.shape.cols, [&](int col) { return table.Cost(row, col); },
                 [&](int col) { return MayCarry(row, col); });
        for (int col = 0; col < table.shape.cols; ++col)
            Sort(colLines_[col], table.shape.rows, [&](int row) { return table.Cost(row, col); },
                 [&](int row) { return MayCarry(row, col); });
        if constexpr (kWithinBounds) filled_.assign(table.shape.Cells(), false);
    }

    std::vector<FirstPlanStep> Run(std::vector<VogelChoice>* account, int accountSign) {
        std::vector<FirstPlanStep> taken;
        for (;;) {
            VogelChoice choice;
            if (!ChooseLine(choice, account != nullptr, accountSign)) break;
            const LineByTariff& line = Line(choice.chosen);
            const int across = line.across[line.first];
            const CellPosition cell = choice.chosen.isRow ? CellPosition{choice.chosen.line, across}
                                                          : CellPosition{across, choice.chosen.line};
            auto& supply = supplyLeft_[cell.row];
            auto& demand = demandLeft_[cell.col];
            std::int64_t amount = std::min(supply, demand);
            if constexpr (kWithinBounds) amount = WithinCapacity(cell, amount);
            // When both run out at once both lines close: the plan is then one
            // cell short and the degenerate completion adds the zero.
            supply -= amount;
            demand -= amount;
            if (supply == 0) MarkStale(colLines_, cell.row, [&](int col) { return ColOpen(col); });
            if (demand == 0) MarkStale(rowLines_, cell.col, [&](int row) { return RowOpen(row); });
            choice.take = {cell, amount};
            taken.push_back(choice.take);
            if (account) account->push_back(std::move(choice));
        }
        return taken;
    }

private:
    // Packed keys order by tariff, and of equal tariffs by index.
    static std::uint64_t Key(std::int32_t tariff, int at) {
        // Flipping the sign bit makes the signed tariff order an unsigned one.
        const auto tariffKey = static_cast<std::uint32_t>(tariff) ^ 0x80000000u;
        return std::uint64_t{tariffKey} << 32 | static_cast<std::uint32_t>(at);
    }

    // Whether the route may carry anything at all.
    bool MayCarry(int row, int col) const {
        if constexpr (kWithinBounds) return table_.bounds.Limit(table_.shape.Index(row, col)) != 0;
        return true;
    }

    // The amount the cell ships, held to its capacity. A cell filled to it
    // closes, its lines stay open: both lines' penalties are found again
    // where it was among their two cheapest open cells.
    std::int64_t WithinCapacity(CellPosition cell, std::int64_t amount) {
        const std::size_t index = table_.shape.Index(cell.row, cell.col);
        const std::int64_t limit = table_.bounds.Limit(index);
        if (limit == RouteBounds::kUncapped || amount < limit) return amount;
        filled_[index] = true;
        LineByTariff& row = rowLines_[cell.row];
        LineByTariff& col = colLines_[cell.col];
        if (row.HoldsAmongTwoCheapest(cell.col)) row.stale = true;
        if (col.HoldsAmongTwoCheapest(cell.row)) col.stale = true;
        return limit;
    }

    // Whether the cell can still ship, seen from one of its lines: the line
    // across is open and the cell is not filled to its capacity.
    bool RowCellOpen(int row, int col) const {
        if constexpr (kWithinBounds) return ColOpen(col) && !filled_[table_.shape.Index(row, col)];
        return ColOpen(col);
    }
    bool ColCellOpen(int row, int col) const {
        if constexpr (kWithinBounds) return RowOpen(row) && !filled_[table_.shape.Index(row, col)];
        return RowOpen(row);
    }

    template <typename TariffOf, typename Carries>
    static void Sort(LineByTariff& line, int length, TariffOf tariff, Carries carries) {
        std::vector<std::uint64_t> keys;
        if constexpr (kWithinBounds) {
            // A route that may carry nothing is no cell of its lines.
            for (int at = 0; at < length; ++at)
                if (carries(at)) keys.push_back(Key(tariff(at), at));
        } else {
            keys.resize(static_cast<std::size_t>(length));
            for (int at = 0; at < length; ++at) keys[at] = Key(tariff(at), at);
        }
        line.sorted = std::min(LineByTariff::kSortedFirst, keys.size());
        const auto sortedEnd = keys.begin() + static_cast<std::ptrdiff_t>(line.sorted);
        std::nth_element(keys.begin(), sortedEnd, keys.end());
        std::sort(keys.begin(), sortedEnd);
        line.across.resize(keys.size());
        for (std::size_t k = 0; k < keys.size(); ++k) line.across[k] = static_cast<int>(keys[k] & 0xFFFFFFFFu);
    }

    // A pointer reached the unsorted rest of the line.
    void SortRest(LineByTariff& line, bool isRow, int index) const {
        const auto key = [&](int across) {
            return Key(isRow ? table_.Cost(index, across) : table_.Cost(across, index), across);
        };
        std::sort(line.across.begin() + static_cast<std::ptrdiff_t>(line.sorted), line.across.end(),
                  [&](int a, int b) { return key(a) < key(b); });
        line.sorted = line.across.size();
    }

    bool RowOpen(int row) const { return supplyLeft_[row] > 0; }
    bool ColOpen(int col) const { return demandLeft_[col] > 0; }

    LineByTariff& Line(const LinePenalty& line) {
        return line.isRow ? rowLines_[line.line] : colLines_[line.line];
    }

    // Moves both pointers of an open line onto its first two open cells.
    template <typename AcrossOpen>
    void SkipClosed(LineByTariff& line, bool isRow, int index, AcrossOpen open) const {
        const std::size_t end = line.across.size();
        auto skip = [&](std::size_t& at) {
            for (;; ++at) {
                if (at == line.sorted && at < end) SortRest(line, isRow, index);
                if (at >= end || open(line.across[at])) return;
            }
        };
        skip(line.first);
        line.second = std::max(line.second, line.first + 1);
        skip(line.second);
    }

    // A line closed: the open lines across it whose two cheapest open cells
    // held it need their penalty again.
    template <typename LineOpen>
    static void MarkStale(std::vector<LineByTariff>& lines, int closed, LineOpen open) {
        for (std::size_t index = 0; index < lines.size(); ++index)
            if (open(static_cast<int>(index)) && lines[index].HoldsAmongTwoCheapest(closed)) lines[index].stale = true;
    }

    // None for a line with no open cell, which a balanced table without
    // bounds never has: what is left to ship always equals what is left to
    // receive. Under bounds the routes left to an open line may all be
    // forbidden or filled.
    std::optional<std::int64_t> Penalty(bool isRow, int index) {
        LineByTariff& line = isRow ? rowLines_[index] : colLines_[index];
        if (!line.stale) return line.hasOpenCell ? std::optional(line.penalty) : std::nullopt;
        line.stale = false;
        auto tariff = [&](std::size_t at) -> std::int64_t {
            const int across = line.across[at];
            return isRow ? table_.Cost(index, across) : table_.Cost(across, index);
        };
        if (isRow)
            SkipClosed(line, isRow, index, [&](int col) { return RowCellOpen(index, col); });
        else
            SkipClosed(line, isRow, index, [&](int row) { return ColCellOpen(row, index); });
        line.hasOpenCell = line.first < line.across.size();
        if (!line.hasOpenCell) return std::nullopt;
        line.penalty = line.second < line.across.size() ? tariff(line.second) - tariff(line.first) : tariff(line.first);
        return line.penalty;
    }

    // The account's penalty: a line with one open cell has that cell's
    // tariff, told times accountSign; a difference of two tariffs as it is.
    std::int64_t Told(bool isRow, int index, std::int64_t penalty, int accountSign) const {
        const LineByTariff& line = isRow ? rowLines_[index] : colLines_[index];
        return line.second < line.across.size() ? penalty : accountSign * penalty;
    }

    bool ChooseLine(VogelChoice& choice, bool keepPenalties, int accountSign) {
        bool found = false;
        std::int64_t best = 0;  // in tariffs, whatever the account tells
        auto consider = [&](bool isRow, int index) {
            const std::optional<std::int64_t> penalty = Penalty(isRow, index);
            if (!penalty) return;
            const LinePenalty line{isRow, index, Told(isRow, index, *penalty, accountSign)};
            if (keepPenalties) choice.penalties.push_back(line);
            if (!found || *penalty > best) {
                best = *penalty;
                choice.chosen = line;
            }
            found = true;
        };
        for (int row = 0; row < table_.shape.rows; ++row)
            if (RowOpen(row)) consider(true, row);
        for (int col = 0; col < table_.shape.cols; ++col)
            if (ColOpen(col)) consider(false, col);
        return found;
    }

    const BalancedTable& table_;
    std::vector<std::int64_t> supplyLeft_;
    std::vector<std::int64_t> demandLeft_;
    std::vector<LineByTariff> rowLines_;
    std::vector<LineByTariff> colLines_;
    std::vector<bool> filled_;  // under bounds, per cell: shipped its whole capacity
};

}  // namespace

std::vector<FirstPlanStep> VogelPlan(const BalancedTable& table, std::vector<VogelChoice>* account, int accountSign) {
    if (table.bounds.Any()) return VogelMethod<true>(table).Run(account, accountSign);
    return VogelMethod<false>(table).Run(account, accountSign);
}

}  // namespace solver
