// Phase D: the improvement loop of the method of potentials. The tree of the
// plan gives the potentials and so every free cell's estimate; while one is
// positive the pricing rule chooses the entering cell and the plan is shifted
// along that cell's cycle (phase_d_cycle.cpp).
#include <algorithm>
#include <bit>
#include <deque>

#include "potentials_method.h"

namespace solver {

PotentialsMethod::PotentialsMethod(SolveState& state, EnteringRule rule)
    : state_(state),
      shape_(state.Shape()),
      rows_(state.rows),
      cols_(state.cols),
      nodes_(state.rows + state.cols),
      links_(static_cast<std::size_t>(nodes_)),
      parent_(static_cast<std::size_t>(nodes_), -1),
      parentLink_(static_cast<std::size_t>(nodes_), 0),
      depth_(static_cast<std::size_t>(nodes_), 0),
      potentials_(nodes_, state.cost, state.options.narrowPotentialLimit),
      inCutOff_(static_cast<std::size_t>(nodes_), 0) {
    smallestIndexRule_ = state.options.smallestIndexRuleOnly;
    BuildAdjacency();
    BuildTree();
    ComputePotentials();
    potentials_.Refresh();
    pricing_ = MakePricingRule(rule, state_, potentials_);
    if (state_.record) currentCost_ = PlanTotal(state_);
}

void PotentialsMethod::BuildAdjacency() {
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col)
            if (state_.Occupied(row, col)) {
                const std::size_t cell = shape_.Index(row, col);
                links_[static_cast<std::size_t>(row)].push_back({cell, rows_ + col});
                links_[static_cast<std::size_t>(rows_ + col)].push_back({cell, row});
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
            potentials_.Set(static_cast<std::size_t>(other),
                            state_.cost[cell] - potentials_[static_cast<std::size_t>(node)]);
            order.push_back(other);
        }
    }
}

// Used only to break a cycle of degenerate pivots: the first free cell with
// a positive estimate in row-major order.
bool PotentialsMethod::ChooseEnteringBySmallestIndex(Cell& entering) const {
    for (int row = 0; row < rows_; ++row) {
        const std::size_t first = shape_.Index(row, 0);
        for (int start = 0; start < cols_; start += kMaskRun) {
            const int count = std::min(kMaskRun, cols_ - start);
            std::uint64_t mask = potentials_.MarkPositive(static_cast<std::size_t>(row),
                                                          static_cast<std::size_t>(rows_ + start),
                                                          &state_.cost[first + static_cast<std::size_t>(start)], count);
            for (; mask != 0; mask &= mask - 1) {
                const int col = start + std::countr_zero(mask);
                if (state_.occupied[first + static_cast<std::size_t>(col)]) continue;
                entering = {row, col};
                return true;
            }
        }
    }
    return false;
}

int PotentialsMethod::Run() {
    int pivots = 0;
    for (;;) {
        Cell entering{};
        const bool found = smallestIndexRule_ ? ChooseEnteringBySmallestIndex(entering)
                                              : pricing_->ChooseEntering(entering);
        if (!found) return pivots;
        Pivot(entering);
        ++pivots;
    }
}

void PotentialsMethod::FinishResults() {
    // Row 0 is the root and never moved, so u(0) = 0 already.
    const auto& potential = potentials_.Values();
    state_.u.assign(potential.begin(), potential.begin() + rows_);
    state_.v.assign(potential.begin() + rows_, potential.end());
    if (!state_.record) return;
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col)
            if (!state_.Occupied(row, col) && ReducedCost(row, col) == 0) RecordZeroEstimate(row, col);
    state_.record->u = state_.u;
    state_.record->v = state_.v;
    state_.record->finalPlan = state_.CurrentPlan();
}

// A free cell with a zero estimate could enter without changing the cost:
// another plan is optimal too. Small records list them all, larger ones one.
void PotentialsMethod::RecordZeroEstimate(int row, int col) {
    auto& cells = state_.record->zeroEstimates;
    if (state_.record->detailed || cells.empty()) cells.push_back({row, col});
}

void RunPhaseD(SolveState& state) {
    const EnteringRule rule = ResolveRule(state.options.entering, state.rows, state.cols);
    if (state.record) state.record->rule = rule;
    PotentialsMethod method(state, rule);
    state.pivots = method.Run();
    method.FinishResults();
}

}  // namespace solver
