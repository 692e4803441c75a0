// Phase D: the improvement loop of the method of potentials. The tree of the
// plan gives the potentials and so every free cell's estimate; while one is
// positive the pricing rule chooses the entering cell and the plan is shifted
// along that cell's cycle (phase_d_cycle.cpp).
#include <algorithm>
#include <bit>

#include "potentials_method.h"

namespace solver {

PotentialsMethod::PotentialsMethod(SolveState& state, EnteringRule rule)
    : state_(state),
      shape_(state.Shape()),
      rows_(state.rows),
      cols_(state.cols),
      nodes_(state.rows + state.cols),
      tree_(state.Shape(), state.amounts),
      potentials_(rows_, cols_, state.cost, state.options.narrowPotentialLimit) {
    smallestIndexRule_ = state.options.smallestIndexRuleOnly;
    ComputePotentials();
    potentials_.Refresh();
    pricing_ = MakePricingRule(rule, state_, potentials_);
    if (state_.record) currentCost_ = PlanTotal(state_);
}

// u(0) = 0, then u(i) + v(j) = cost(i, j) down the tree: a parent comes
// before its children in the tree's thread.
void PotentialsMethod::ComputePotentials() {
    tree_.ForEachInSubtree(0, [&](int node) {
        if (node == 0) return;
        const auto parent = static_cast<std::size_t>(tree_.Parent(node));
        potentials_.Set(static_cast<std::size_t>(node), state_.cost[tree_.ParentLink(node)] - potentials_[parent]);
    });
}

// Used only to break a cycle of degenerate pivots: the first free cell with
// a positive estimate in row-major order.
bool PotentialsMethod::ChooseEnteringBySmallestIndex(Entering& entering) const {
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
                entering = {{row, col}, ReducedCost(row, col)};
                return true;
            }
        }
    }
    return false;
}

int PotentialsMethod::Run() {
    int pivots = 0;
    for (;;) {
        Entering entering;
        const bool found = smallestIndexRule_ ? ChooseEnteringBySmallestIndex(entering)
                                              : pricing_->ChooseEntering(entering);
        if (!found) return pivots;
        Pivot(entering);
        ++pivots;
    }
}

void PotentialsMethod::WritePlanFromTree() {
    state_.amounts.Reset(static_cast<std::size_t>(nodes_));
    for (int node = 1; node < nodes_; ++node) state_.amounts.Set(tree_.ParentLink(node), tree_.LinkAmount(node));
}

void PotentialsMethod::FinishResults() {
    WritePlanFromTree();
    // Only differences of potentials mean anything; they are given with u(0) = 0.
    NormalizedPotentials(state_.u, state_.v);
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
    // Balancing has resolved an automatic rule by the balanced size.
    PotentialsMethod method(state, state.options.entering);
    state.pivots = method.Run();
    method.FinishResults();
}

}  // namespace solver
