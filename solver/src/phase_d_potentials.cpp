// Phase D: the improvement loop of the method of potentials. Each pass finds
// the potentials of the plan and the reduced costs of its free cells; while
// one is positive it chooses the entering cell and shifts the plan along that
// cell's cycle (phase_d_cycle.cpp).
#include <algorithm>
#include <cstring>
#include <deque>

#include "positive_cells.h"
#include "potentials_method.h"

namespace solver {

using worksheet::IntToStr;

PotentialsMethod::PotentialsMethod(SolveState& state)
    : state_(state),
      rows_(state.rows),
      cols_(state.cols),
      nodes_(state.rows + state.cols),
      links_(static_cast<std::size_t>(nodes_)),
      parent_(static_cast<std::size_t>(nodes_), -1),
      parentLink_(static_cast<std::size_t>(nodes_), 0),
      depth_(static_cast<std::size_t>(nodes_), 0),
      potential_(static_cast<std::size_t>(nodes_), 0),
      rowBest_(static_cast<std::size_t>(rows_)),
      occupiedInRow_(static_cast<std::size_t>(rows_), 0),
      costByColumn_(state.cost.size()),
      occupiedByColumn_(state.cost.size()),
      inCutOff_(static_cast<std::size_t>(nodes_), 0),
      rowMoved_(static_cast<std::size_t>(rows_), 0),
      colMoved_(static_cast<std::size_t>(cols_), 0),
      rowNeedsChangedColumns_(static_cast<std::size_t>(rows_), 0) {
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col) {
            const std::size_t byColumn = static_cast<std::size_t>(col) * static_cast<std::size_t>(rows_) +
                                         static_cast<std::size_t>(row);
            costByColumn_[byColumn] = state.cost[state.Index(row, col)];
            occupiedByColumn_[byColumn] = state.occupied[state.Index(row, col)];
        }
    smallestIndexRule_ = state.smallestIndexRuleOnly;
    BuildAdjacency();
    BuildTree();
    ComputePotentials();
    narrowLimit_ = std::min(state.narrowPotentialLimit, std::int64_t{1} << 29);
    narrowCosts_ = std::all_of(state.cost.begin(), state.cost.end(), [&](std::int32_t cost) {
        return cost > -2 * narrowLimit_ && cost < 2 * narrowLimit_;
    });
    RefreshNarrowPotentials();
    for (int row = 0; row < rows_; ++row) RescanRow(row);
    if (state_.record) currentCost_ = PlanTotal(state_);
}

void PotentialsMethod::BuildAdjacency() {
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col)
            if (state_.Occupied(row, col)) {
                const std::size_t cell = state_.Index(row, col);
                links_[static_cast<std::size_t>(row)].push_back({cell, rows_ + col});
                links_[static_cast<std::size_t>(rows_ + col)].push_back({cell, row});
                ++occupiedInRow_[static_cast<std::size_t>(row)];
            }
}

// Breadth-first from row 0, so every node knows the link to its parent.
void PotentialsMethod::BuildTree() {
    std::fill(parent_.begin(), parent_.end(), -1);
    std::deque<int> queue{0};
    parent_[0] = 0;
    depth_[0] = 0;
    while (!queue.empty()) {
        const int node = queue.front();
        queue.pop_front();
        for (const auto [cell, other] : links_[static_cast<std::size_t>(node)]) {
            if (parent_[static_cast<std::size_t>(other)] != -1) continue;
            parent_[static_cast<std::size_t>(other)] = node;
            parentLink_[static_cast<std::size_t>(other)] = cell;
            depth_[static_cast<std::size_t>(other)] = depth_[static_cast<std::size_t>(node)] + 1;
            queue.push_back(other);
        }
    }
}

// u(0) = 0, then u(i) + v(j) = cost(i, j) down the tree.
void PotentialsMethod::ComputePotentials() {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(nodes_));
    order.push_back(0);
    for (std::size_t next = 0; next < order.size(); ++next) {
        const int node = order[next];
        for (const auto [cell, other] : links_[static_cast<std::size_t>(node)]) {
            if (parent_[static_cast<std::size_t>(other)] != node ||
                parentLink_[static_cast<std::size_t>(other)] != cell)
                continue;
            potential_[static_cast<std::size_t>(other)] = state_.cost[cell] - potential_[static_cast<std::size_t>(node)];
            order.push_back(other);
        }
    }
}

// Only differences of potentials matter, so they are brought back to u(0) = 0
// before a copy in 32 bits is judged too large.
void PotentialsMethod::RefreshNarrowPotentials() {
    const std::int64_t shift = potential_[0];
    for (int node = 0; node < nodes_; ++node)
        potential_[static_cast<std::size_t>(node)] += node < rows_ ? -shift : shift;
    const bool fits = std::all_of(potential_.begin(), potential_.end(), [&](std::int64_t value) {
        return value > -narrowLimit_ && value < narrowLimit_;
    });
    narrow_ = narrowCosts_ && fits;
    if (!narrow_) return;
    potential32_.assign(potential_.begin(), potential_.end());
}

void PotentialsMethod::RescanRow(int row) {
    RowCandidates& candidates = rowBest_[static_cast<std::size_t>(row)];
    candidates.Clear();
    const std::size_t first = state_.Index(row, 0);
    const std::int64_t u = potential_[static_cast<std::size_t>(row)];
    const std::int64_t* v = &potential_[static_cast<std::size_t>(rows_)];
    for (int start = 0; start < cols_; start += kMaskRun) {
        const int count = std::min(kMaskRun, cols_ - start);
        const std::uint64_t mask = MarkPositive(static_cast<std::size_t>(row), static_cast<std::size_t>(rows_ + start),
                                                &state_.cost[first + static_cast<std::size_t>(start)], count);
        ForEachMarked(mask, [&](int k) {
            const int col = start + k;
            if (state_.occupied[first + static_cast<std::size_t>(col)]) return;
            candidates.Offer({KeyOfPositive(u + v[col] - state_.cost[first + static_cast<std::size_t>(col)]), col});
        });
    }
}

// Only the given columns changed in the marked rows, whose lists no longer
// hold those columns. Column by column, so the cells are read in order.
void PotentialsMethod::RescanChangedColumns(const std::vector<int>& changedCols) {
    const std::int64_t* u = potential_.data();
    for (int col : changedCols) {
        const std::size_t offset = static_cast<std::size_t>(col) * static_cast<std::size_t>(rows_);
        const std::int32_t* cost = &costByColumn_[offset];
        const std::uint8_t* occupied = &occupiedByColumn_[offset];
        const std::int64_t v = potential_[static_cast<std::size_t>(rows_ + col)];
        for (int start = 0; start < rows_; start += kMaskRun) {
            const int count = std::min(kMaskRun, rows_ - start);
            const std::uint64_t mask = MarkPositive(static_cast<std::size_t>(rows_ + col), static_cast<std::size_t>(start),
                                                    cost + start, count);
            ForEachMarked(mask, [&](int k) {
                const int row = start + k;
                if (occupied[row] || !rowNeedsChangedColumns_[static_cast<std::size_t>(row)]) return;
                rowBest_[static_cast<std::size_t>(row)].Offer({KeyOfPositive(u[row] + v - cost[row]), col});
            });
        }
    }
}

// The greatest reduced cost in text order. A scan of the work grid starts from
// its last non-empty cell (the last free cell) and moves only on a strictly
// greater text, so among equal greatest texts that last cell wins if it holds
// one; otherwise the first in row-major order does.
bool PotentialsMethod::ChooseEnteringByTextOrder(Cell& entering) const {
    int bestRow = -1;
    for (int row = 0; row < rows_; ++row) {
        const RowCandidates& candidates = rowBest_[static_cast<std::size_t>(row)];
        if (candidates.Empty()) continue;
        // Strictly greater only: of equal texts the first row stays.
        if (bestRow < 0 || candidates.Best().key > rowBest_[static_cast<std::size_t>(bestRow)].Best().key)
            bestRow = row;
    }
    if (bestRow < 0) return false;
    const Candidate& best = rowBest_[static_cast<std::size_t>(bestRow)].Best();
    entering = {bestRow, best.col};
    Cell seed{};
    if (LastFreeCell(seed)) {
        const std::int64_t reduced = ReducedCost(seed.row, seed.col);
        if (reduced > 0 && KeyOfPositive(reduced) == best.key) entering = seed;
    }
    return true;
}

// Used only to break a cycle of degenerate pivots: the first positive cell in
// row-major order.
bool PotentialsMethod::ChooseEnteringBySmallestIndex(Cell& entering) const {
    for (int row = 0; row < rows_; ++row) {
        if (rowBest_[static_cast<std::size_t>(row)].Empty()) continue;
        for (int col = 0; col < cols_; ++col)
            if (!state_.Occupied(row, col) && ReducedCost(row, col) > 0) {
                entering = {row, col};
                return true;
            }
    }
    return false;
}

bool PotentialsMethod::LastFreeCell(Cell& seed) const {
    for (int row = rows_ - 1; row >= 0; --row) {
        if (occupiedInRow_[static_cast<std::size_t>(row)] == cols_) continue;
        for (int col = cols_ - 1; col >= 0; --col)
            if (!state_.Occupied(row, col)) {
                seed = {row, col};
                return true;
            }
    }
    return false;
}

int PotentialsMethod::Run() {
    int pivots = 0;
    for (;;) {
        Cell entering{};
        const bool found = smallestIndexRule_ ? ChooseEnteringBySmallestIndex(entering)
                                              : ChooseEnteringByTextOrder(entering);
        if (!found) return pivots;
        Pivot(entering);
        ++pivots;
    }
}

void PotentialsMethod::WriteResults() {
    auto& sheet = state_.sheet;
    // Only differences of potentials mean anything; show them with u(0) = 0.
    const std::int64_t shift = potential_[0];
    state_.u.assign(static_cast<std::size_t>(rows_), 0);
    state_.v.assign(static_cast<std::size_t>(cols_), 0);
    for (int row = 0; row < rows_; ++row) {
        state_.u[static_cast<std::size_t>(row)] = potential_[static_cast<std::size_t>(row)] - shift;
        sheet.StringGrid7.SetCell(0, row, IntToStr(state_.u[static_cast<std::size_t>(row)]));
    }
    for (int col = 0; col < cols_; ++col) {
        state_.v[static_cast<std::size_t>(col)] = potential_[static_cast<std::size_t>(rows_ + col)] + shift;
        sheet.StringGrid6.SetCell(col, 0, IntToStr(state_.v[static_cast<std::size_t>(col)]));
    }
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col) {
            if (state_.Occupied(row, col)) {
                sheet.StringGrid4.SetCell(col, row, IntToStr(state_.amount[state_.Index(row, col)]));
                continue;
            }
            const std::int64_t reduced = ReducedCost(row, col);
            sheet.StringGrid5.SetCell(col, row, IntToStr(reduced));
            if (reduced == 0 && state_.record) RecordZeroEstimate(row, col);
        }
    if (state_.record) {
        state_.record->u = state_.u;
        state_.record->v = state_.v;
        state_.record->finalPlan = state_.CurrentPlan();
    }
}

// A free cell with a zero estimate could enter without changing the cost:
// another plan is optimal too. Small records list them all, larger ones one.
void PotentialsMethod::RecordZeroEstimate(int row, int col) {
    auto& cells = state_.record->zeroEstimates;
    if (state_.record->detailed || cells.empty()) cells.push_back({row, col});
}

void RunPhaseD(SolveState& state) {
    PotentialsMethod method(state);
    state.pivots = method.Run();
    method.WriteResults();
}

}  // namespace solver
