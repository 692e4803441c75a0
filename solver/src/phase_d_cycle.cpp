// The pivot of the method of potentials: the cycle that the entering cell
// closes with the tree of occupied cells, the shift of the plan along it, the
// leaving cell, and the potentials and prices that change with it.
#include <algorithm>
#include <limits>

#include "potentials_method.h"

namespace solver {

namespace {

std::uint64_t SplitMix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Two independent random keys per cell; a plan's hash is the XOR over its
// occupied cells, so a pivot updates it with two XORs.
std::pair<std::uint64_t, std::uint64_t> CellHash(std::size_t cell) {
    return {SplitMix64(cell * 2), SplitMix64(cell * 2 + 1)};
}

}  // namespace

// Both ends of the entering cell climb the tree to their common ancestor. The
// cycle alternates from the entering cell (+): the first cell met from either
// end loses, the next gains, and so on.
void PotentialsMethod::FindCycle(Cell entering, Cycle& cycle) const {
    cycle.fromCol.clear();
    cycle.fromRow.clear();
    int fromRow = entering.row;
    int fromCol = rows_ + entering.col;
    auto climb = [&](int& node, std::vector<std::size_t>& path) {
        path.push_back(parentLink_[static_cast<std::size_t>(node)]);
        node = parent_[static_cast<std::size_t>(node)];
    };
    while (depth_[static_cast<std::size_t>(fromRow)] > depth_[static_cast<std::size_t>(fromCol)])
        climb(fromRow, cycle.fromRow);
    while (depth_[static_cast<std::size_t>(fromCol)] > depth_[static_cast<std::size_t>(fromRow)])
        climb(fromCol, cycle.fromCol);
    while (fromRow != fromCol) {
        climb(fromRow, cycle.fromRow);
        climb(fromCol, cycle.fromCol);
    }
}

// Of the losing cells with the least amount: the search starts from the last
// losing cell in row-major order and moves only to a strictly smaller amount,
// so that cell leaves when it holds the least amount; otherwise the first
// such cell in row-major order does. Under the smallest-index rule, used only
// to break cycling, the first always does.
std::size_t PotentialsMethod::ChooseLeaving(const Cycle& cycle, std::int64_t theta) const {
    std::size_t first = std::numeric_limits<std::size_t>::max();
    std::size_t last = 0;
    cycle.ForEachCell([&](std::size_t cell, int sign) {
        if (sign > 0) return;
        last = std::max(last, cell);
        if (state_.amount[cell] == theta) first = std::min(first, cell);
    });
    if (!smallestIndexRule_ && state_.amount[last] == theta) return last;
    return first;
}

void PotentialsMethod::Pivot(Cell entering) {
    const std::size_t enteringCell = shape_.Index(entering);
    Cycle& cycle = cycle_;
    FindCycle(entering, cycle);
    std::int64_t theta = std::numeric_limits<std::int64_t>::max();
    cycle.ForEachCell([&](std::size_t cell, int sign) {
        if (sign < 0) theta = std::min(theta, state_.amount[cell]);
    });
    const std::size_t leaving = ChooseLeaving(cycle, theta);
    const std::int64_t delta = ReducedCost(entering.row, entering.col);
    std::vector<std::int64_t> u;
    std::vector<std::int64_t> v;
    if (state_.record && state_.record->detailed) {
        u.assign(potentials_.Values().begin(), potentials_.Values().begin() + rows_);
        v.assign(potentials_.Values().begin() + rows_, potentials_.Values().end());
    }

    cycle.ForEachCell([&](std::size_t cell, int sign) { state_.amount[cell] += sign * theta; });
    state_.amount[enteringCell] = theta;  // a theta of 0 still makes the cell occupied
    state_.occupied[enteringCell] = 1;
    state_.occupied[leaving] = 0;         // other losing cells that reach 0 stay as "0"
    state_.storage.Theta = theta;
    const Cell leavingCell = shape_.CellOf(leaving);
    state_.storage.PickRow = leavingCell.row;
    state_.storage.PickCol = leavingCell.col;

    CollectCutOffSide(leaving);
    ShiftPotentials(entering, delta);
    ReplaceLink(leaving, enteringCell);
    RehangCutOffSide(entering);
    pricing_->AfterPivot({entering, leavingCell, shiftedRows_, shiftedCols_});
    WatchForCycling(theta, leaving, enteringCell);
    if (state_.record) RecordStep(entering, delta, cycle, theta, leaving, std::move(u), std::move(v));
}

// Removing the leaving cell cuts off the subtree below it.
void PotentialsMethod::CollectCutOffSide(std::size_t leaving) {
    for (int node : cutOff_) inCutOff_[static_cast<std::size_t>(node)] = 0;
    const Cell leavingCell = shape_.CellOf(leaving);
    const int leavingRow = leavingCell.row;
    const int leavingColNode = rows_ + leavingCell.col;
    const bool colIsChild = parent_[static_cast<std::size_t>(leavingColNode)] == leavingRow &&
                            parentLink_[static_cast<std::size_t>(leavingColNode)] == leaving;
    const int child = colIsChild ? leavingColNode : leavingRow;
    cutOff_.assign(1, child);
    inCutOff_[static_cast<std::size_t>(child)] = 1;
    for (std::size_t next = 0; next < cutOff_.size(); ++next) {
        const int node = cutOff_[next];
        for (const auto [cell, other] : links_[static_cast<std::size_t>(node)]) {
            if (cell == leaving || inCutOff_[static_cast<std::size_t>(other)]) continue;
            inCutOff_[static_cast<std::size_t>(other)] = 1;
            cutOff_.push_back(other);
        }
    }
}

// The entering cell joins the two sides again with an estimate of 0.
// Shifting the cut-off side's potentials by the entering cell's estimate
// (rows one way, columns the other) achieves that and keeps every cell within
// a side as it was. That side never holds the root, so u(0) stays 0 and the
// potentials cannot drift however many pivots follow.
void PotentialsMethod::ShiftPotentials(Cell entering, std::int64_t delta) {
    shiftedRows_.clear();
    shiftedCols_.clear();
    for (int node : cutOff_) {
        if (node < rows_) shiftedRows_.push_back(node);
        else shiftedCols_.push_back(node - rows_);
    }
    const bool enteringRowMoves = inCutOff_[static_cast<std::size_t>(entering.row)] != 0;
    potentials_.Shift(shiftedRows_, shiftedCols_, rows_, enteringRowMoves ? -delta : delta);
}

// The cut-off side hangs from the entering cell now: its end on that side
// becomes the side's root, under the other end.
void PotentialsMethod::RehangCutOffSide(Cell entering) {
    const int rowNode = entering.row;
    const int colNode = rows_ + entering.col;
    const bool rowInside = inCutOff_[static_cast<std::size_t>(rowNode)] != 0;
    const int top = rowInside ? rowNode : colNode;
    const int above = rowInside ? colNode : rowNode;
    parent_[static_cast<std::size_t>(top)] = above;
    parentLink_[static_cast<std::size_t>(top)] = shape_.Index(entering);
    depth_[static_cast<std::size_t>(top)] = depth_[static_cast<std::size_t>(above)] + 1;
    std::vector<int>& order = rehangOrder_;
    order.assign(1, top);
    for (std::size_t next = 0; next < order.size(); ++next) {
        const int node = order[next];
        for (const auto [cell, other] : links_[static_cast<std::size_t>(node)]) {
            if (cell == parentLink_[static_cast<std::size_t>(node)]) continue;
            parent_[static_cast<std::size_t>(other)] = node;
            parentLink_[static_cast<std::size_t>(other)] = cell;
            depth_[static_cast<std::size_t>(other)] = depth_[static_cast<std::size_t>(node)] + 1;
            order.push_back(other);
        }
    }
}

void PotentialsMethod::ReplaceLink(std::size_t leaving, std::size_t entering) {
    auto unlink = [&](int node) {
        auto& links = links_[static_cast<std::size_t>(node)];
        links.erase(std::find_if(links.begin(), links.end(), [&](const Link& link) { return link.cell == leaving; }));
    };
    const Cell leavingCell = shape_.CellOf(leaving);
    unlink(leavingCell.row);
    unlink(rows_ + leavingCell.col);
    const Cell enteringCell = shape_.CellOf(entering);
    const int enteringColNode = rows_ + enteringCell.col;
    links_[static_cast<std::size_t>(enteringCell.row)].push_back({entering, enteringColNode});
    links_[static_cast<std::size_t>(enteringColNode)].push_back({entering, enteringCell.row});
}

void PotentialsMethod::WatchForCycling(std::int64_t theta, std::size_t leaving, std::size_t entering) {
    const auto before = planHash_;
    const auto [leaving1, leaving2] = CellHash(leaving);
    const auto [entering1, entering2] = CellHash(entering);
    planHash_.first ^= leaving1 ^ entering1;
    planHash_.second ^= leaving2 ^ entering2;
    if (theta > 0) {
        // The cost fell, so no earlier plan can come back.
        seenInStretch_.clear();
        smallestIndexRule_ = state_.options.smallestIndexRuleOnly;
        return;
    }
    if (seenInStretch_.empty()) seenInStretch_.insert(before);
    if (!seenInStretch_.insert(planHash_).second) smallestIndexRule_ = true;
}

// Around the cycle: the entering cell, then along its column to the first
// cell met from the column's end, up that path, and back down the path from
// the row's end, so that each cell shares a row or a column with the next.
std::vector<SignedCell> PotentialsMethod::CycleInOrder(Cell entering, const Cycle& cycle) const {
    std::vector<SignedCell> ordered{{{entering.row, entering.col}, +1}};
    for (std::size_t k = 0; k < cycle.fromCol.size(); ++k)
        ordered.push_back({shape_.CellOf(cycle.fromCol[k]), k % 2 == 0 ? -1 : +1});
    for (std::size_t k = cycle.fromRow.size(); k-- > 0;)
        ordered.push_back({shape_.CellOf(cycle.fromRow[k]), k % 2 == 0 ? -1 : +1});
    return ordered;
}

void PotentialsMethod::RecordStep(Cell entering, std::int64_t estimate, const Cycle& cycle, std::int64_t theta,
                                  std::size_t leaving, std::vector<std::int64_t> u, std::vector<std::int64_t> v) {
    SolveRecord& record = *state_.record;
    ImprovementStep step;
    step.u = std::move(u);
    step.v = std::move(v);
    step.entering = {entering.row, entering.col};
    step.estimate = estimate;
    step.cycle = CycleInOrder(entering, cycle);
    step.theta = theta;
    step.leaving = shape_.CellOf(leaving);
    step.costBefore = currentCost_;
    step.costAfter = currentCost_ - static_cast<Int128>(theta) * estimate;
    currentCost_ = step.costAfter;
    if (record.detailed) {
        step.planAfter = state_.CurrentPlan();
        step.costChecked = PlanTotal(state_) == step.costAfter;
    }
    record.steps.push_back(std::move(step));
}

}  // namespace solver
