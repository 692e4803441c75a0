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
#include <algorithm>
#include <numeric>
#include <optional>

#include "solver/first_plans.h"

namespace solver {

namespace {

// The cells of one line, cheapest first. Lines only ever close, so the first
// and the second open cell of a line only ever move forward in this order,
// and finding them costs nothing more than one walk over the line in all.
struct LineByTariff {
    std::vector<int> across;  // indices along the line
    std::size_t first = 0;
    std::size_t second = 0;
};

class VogelMethod {
public:
    explicit VogelMethod(const BalancedTable& table)
        : table_(table),
          supplyLeft_(table.supply.begin(), table.supply.end()),
          demandLeft_(table.demand.begin(), table.demand.end()),
          rowLines_(static_cast<std::size_t>(table.shape.rows)),
          colLines_(static_cast<std::size_t>(table.shape.cols)) {
        for (int row = 0; row < table.shape.rows; ++row)
            Sort(rowLines_[static_cast<std::size_t>(row)], table.shape.cols, [&](int col) { return table.Cost(row, col); });
        for (int col = 0; col < table.shape.cols; ++col)
            Sort(colLines_[static_cast<std::size_t>(col)], table.shape.rows, [&](int row) { return table.Cost(row, col); });
    }

    std::vector<FirstPlanStep> Run(std::vector<VogelChoice>* account) {
        std::vector<FirstPlanStep> taken;
        for (;;) {
            VogelChoice choice;
            if (!ChooseLine(choice, account != nullptr)) break;
            const LineByTariff& line = Line(choice.chosen);
            const int across = line.across[line.first];
            const CellPosition cell = choice.chosen.isRow ? CellPosition{choice.chosen.line, across}
                                                          : CellPosition{across, choice.chosen.line};
            auto& supply = supplyLeft_[static_cast<std::size_t>(cell.row)];
            auto& demand = demandLeft_[static_cast<std::size_t>(cell.col)];
            const std::int64_t amount = std::min(supply, demand);
            // When both run out at once both lines close: the plan is then one
            // cell short and the degenerate completion adds the zero.
            supply -= amount;
            demand -= amount;
            choice.take = {cell, amount};
            taken.push_back(choice.take);
            if (account) account->push_back(std::move(choice));
        }
        return taken;
    }

private:
    template <typename TariffOf>
    static void Sort(LineByTariff& line, int length, TariffOf tariff) {
        line.across.resize(static_cast<std::size_t>(length));
        std::iota(line.across.begin(), line.across.end(), 0);
        std::stable_sort(line.across.begin(), line.across.end(), [&](int a, int b) { return tariff(a) < tariff(b); });
    }

    bool RowOpen(int row) const { return supplyLeft_[static_cast<std::size_t>(row)] > 0; }
    bool ColOpen(int col) const { return demandLeft_[static_cast<std::size_t>(col)] > 0; }

    LineByTariff& Line(const LinePenalty& line) {
        return line.isRow ? rowLines_[static_cast<std::size_t>(line.line)] : colLines_[static_cast<std::size_t>(line.line)];
    }

    // Moves both pointers of an open line onto its first two open cells.
    template <typename AcrossOpen>
    static void SkipClosed(LineByTariff& line, AcrossOpen open) {
        const std::size_t end = line.across.size();
        while (line.first < end && !open(line.across[line.first])) ++line.first;
        line.second = std::max(line.second, line.first + 1);
        while (line.second < end && !open(line.across[line.second])) ++line.second;
    }

    // None for a line with no open cell, which a balanced table never has:
    // what is left to ship always equals what is left to receive.
    std::optional<std::int64_t> Penalty(bool isRow, int index) {
        LineByTariff& line = isRow ? rowLines_[static_cast<std::size_t>(index)] : colLines_[static_cast<std::size_t>(index)];
        auto tariff = [&](std::size_t at) -> std::int64_t {
            const int across = line.across[at];
            return isRow ? table_.Cost(index, across) : table_.Cost(across, index);
        };
        if (isRow)
            SkipClosed(line, [&](int col) { return ColOpen(col); });
        else
            SkipClosed(line, [&](int row) { return RowOpen(row); });
        if (line.first >= line.across.size()) return std::nullopt;
        if (line.second >= line.across.size()) return tariff(line.first);
        return tariff(line.second) - tariff(line.first);
    }

    bool ChooseLine(VogelChoice& choice, bool keepPenalties) {
        bool found = false;
        auto consider = [&](bool isRow, int index) {
            const std::optional<std::int64_t> penalty = Penalty(isRow, index);
            if (!penalty) return;
            const LinePenalty line{isRow, index, *penalty};
            if (keepPenalties) choice.penalties.push_back(line);
            if (!found || line.penalty > choice.chosen.penalty) choice.chosen = line;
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
};

}  // namespace

std::vector<FirstPlanStep> VogelPlan(const BalancedTable& table, std::vector<VogelChoice>* account) {
    return VogelMethod(table).Run(account);
}

}  // namespace solver
