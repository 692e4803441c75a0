// The improvement loop of the method of potentials. The tree of the
// plan gives the potentials and so every free cell's estimate; while one is
// positive the pricing rule chooses the entering cell and the plan is shifted
// along that cell's cycle (potentials_pivot.cpp).
#include <algorithm>
#include <bit>
#include <cmath>

#include "potentials_method.h"

namespace solver {

PotentialsMethod::PotentialsMethod(const BalancedProblem& problem, Plan& plan, const SolveOptions& options,
                                   SolveRecord* record, const RuleMaker& makeRule)
    : problem_(problem),
      plan_(plan),
      record_(record),
      shape_(problem.shape),
      rows_(problem.shape.rows),
      cols_(problem.shape.cols),
      nodes_(rows_ + cols_),
      tree_(problem.shape, plan.amounts),
      potentials_(rows_, cols_, problem.cost, options.narrowPotentialLimit),
      smallestIndexOnly_(options.smallestIndexRuleOnly),
      smallestIndexRule_(options.smallestIndexRuleOnly) {
    if (problem.bounds.Any()) MarkDirections();
    if (problem.bounds.forbiddenAtM && !problem.bounds.forbidden.empty()) {
        potentialM_.assign(static_cast<std::size_t>(nodes_), 0);
        const std::size_t cells = shape_.Cells();
        mBlock_ = options.entering == EnteringRule::BlockSearch
                      ? std::max<std::size_t>(16, static_cast<std::size_t>(4.0 * std::sqrt(static_cast<double>(cells))))
                      : cells;
    }
    ComputePotentials();
    potentials_.Refresh();
    pricing_ = makeRule ? makeRule(PricingView()) : MakePricingRule(options.entering, PricingView());
    smallestIndex_ = std::make_unique<SmallestIndexPricing>(PricingView());
    // A skinny table's long side is left behind by shifts and brought up to
    // date where it is read (potentials.h); never under a rule that lists
    // the moved lines, which reads every moved value at once anyway.
    if (std::min(rows_, cols_) <= kMaxParents && !pricing_->WantsShiftedLines() && CanShiftByParent())
        potentials_.KeepLongSideBehind(tree_.Parents());
    if (record_) currentCost_ = TotalWithCapacities();
}

// From the lists of bounds in plain passes, then the few cells of the tree
// and at capacity (a test of the plan's bit per cell was most of the pass).
void PotentialsMethod::MarkDirections() {
    const RouteBounds& bounds = problem_.bounds;
    const std::size_t cells = shape_.Cells();
    direction_.assign(cells, 1);
    std::int8_t* direction = direction_.data();
    if (!bounds.forbidden.empty())
        for (std::size_t cell = 0; cell < cells; ++cell) direction[cell] &= static_cast<std::int8_t>(bounds.forbidden[cell] ^ 1);
    if (!bounds.capacity.empty())
        for (std::size_t cell = 0; cell < cells; ++cell)
            direction[cell] = bounds.capacity[cell] == 0 ? std::int8_t{0} : direction[cell];
    for (int node = 1; node < nodes_; ++node) direction[tree_.ParentLink(node)] = 0;
    for (const std::size_t cell : plan_.atCapacity) direction[cell] = -1;
}

// u(0) = 0, then u(i) + v(j) = cost(i, j) down the tree: a parent comes
// before its children in the tree's thread.
void PotentialsMethod::ComputePotentials() {
    if (!potentialM_.empty()) return ComputePotentialsWithM();
    tree_.ForEachInSubtree(0, [&](int node) {
        if (node == 0) return;
        potentials_.Set(node, problem_.cost[tree_.ParentLink(node)] - potentials_[tree_.Parent(node)]);
    });
}

int PotentialsMethod::Run() {
    int pivots = 0;
    for (;;) {
        Entering entering;
        const bool withM = WithMParts();
        PricingRule& rule = smallestIndexRule_ ? *smallestIndex_ : *pricing_;
        const bool found = withM ? ChooseEnteringWithM(entering) : rule.ChooseEntering(entering);
        if (!found) return pivots;
        Pivot(entering);
        if (withM) SettleMParts(entering.cell);
        ++pivots;
    }
}

void PotentialsMethod::WritePlanFromTree() {
    plan_.amounts.Reset(static_cast<std::size_t>(nodes_));
    for (int node = 1; node < nodes_; ++node) plan_.amounts.Set(tree_.ParentLink(node), tree_.LinkAmount(node));
    if (direction_.empty()) return;
    plan_.atCapacity.clear();
    for (std::size_t cell = 0; cell < direction_.size(); ++cell)
        if (direction_[cell] < 0) plan_.atCapacity.push_back(cell);
}

void PotentialsMethod::FinishResults(std::vector<std::int64_t>& u, std::vector<std::int64_t>& v) {
    WritePlanFromTree();
    // Only differences of potentials mean anything; they are given with u(0) = 0.
    NormalizedPotentials(u, v);
    if (!record_) return;
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col)
            if (!plan_.Occupied(shape_.Index(row, col)) && ReducedCost(row, col) == 0) RecordZeroEstimate(row, col);
    record_->u = u;
    record_->v = v;
    record_->finalPlan = plan_.Table();
}

// A free cell with a zero estimate could enter without changing the cost:
// another plan is optimal too. Small records list them all, larger ones one.
void PotentialsMethod::RecordZeroEstimate(int row, int col) {
    auto& cells = record_->zeroEstimates;
    if (record_->detailed || cells.empty()) cells.push_back({row, col});
}

ImprovedPlan Improve(const BalancedProblem& problem, Plan plan, const SolveOptions& options, SolveRecord* record) {
    ImprovedPlan improved;
    improved.plan = std::move(plan);
    PotentialsMethod method(problem, improved.plan, options, record);
    improved.pivots = method.Run();
    method.FinishResults(improved.u, improved.v);
    method.MParts(improved.uM, improved.vM);
    return improved;
}

}  // namespace solver
