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

// Both ends of the entering cell climb the tree to where their paths meet.
// The cycle alternates from the entering cell (+): the first cell met from
// either end loses, the next gains, and so on. Returns the meeting node.
int PotentialsMethod::FindCycle(Cell entering, Cycle& cycle) const {
    cycle.fromCol.clear();
    cycle.fromRow.clear();
    return tree_.Join(
        entering.row, rows_ + entering.col, [&](int node) { cycle.fromRow.push_back(node); },
        [&](int node) { cycle.fromCol.push_back(node); });
}

// Of the losing cells with the least amount: the search starts from the last
// losing cell in row-major order and moves only to a strictly smaller amount,
// so that cell leaves when it holds the least amount; otherwise the first
// such cell in row-major order does. Under the smallest-index rule, used only
// to break cycling, the first always does.
int PotentialsMethod::ChooseLeaving(const Cycle& cycle, std::int64_t theta) const {
    std::size_t firstCell = std::numeric_limits<std::size_t>::max();
    std::size_t lastCell = 0;
    int first = -1;
    int last = -1;
    cycle.ForEachLink([&](int node, int sign) {
        if (sign > 0) return;
        const std::size_t cell = tree_.ParentLink(node);
        if (cell >= lastCell) {
            lastCell = cell;
            last = node;
        }
        if (tree_.LinkAmount(node) == theta && cell < firstCell) {
            firstCell = cell;
            first = node;
        }
    });
    if (!smallestIndexRule_ && tree_.LinkAmount(last) == theta) return last;
    return first;
}

void PotentialsMethod::Pivot(Entering chosen) {
    if (!direction_.empty()) return PivotBounded(chosen);
    const Cell entering = chosen.cell;
    const std::size_t enteringCell = shape_.Index(entering);
    Cycle& cycle = cycle_;
    const int join = FindCycle(entering, cycle);
    std::int64_t theta = std::numeric_limits<std::int64_t>::max();
    cycle.ForEachLink([&](int node, int sign) {
        if (sign < 0) theta = std::min(theta, tree_.LinkAmount(node));
    });
    // The leaving cell links this node to its parent: the node is cut off
    // with the subtree below it.
    const int uOut = ChooseLeaving(cycle, theta);
    const std::size_t leaving = tree_.ParentLink(uOut);
    const std::int64_t delta = chosen.estimate;
    std::vector<std::int64_t> u;
    std::vector<std::int64_t> v;
    if (record_ && record_->detailed) NormalizedPotentials(u, v);
    // Taken before the pivot moves the links among the nodes. Only a
    // detailed account draws the cycle; a larger one tells a pass in a line
    // without it, and at 1000 x 1000 the cycles of 9,400 passes were a
    // quarter of the solution window's solve and most of its memory.
    std::vector<SignedCell> orderedCycle;
    if (record_ && record_->detailed) orderedCycle = CycleInOrder(entering, cycle);

    // Other losing cells that reach 0 stay in the plan as "0"; a theta of 0
    // still makes the entering cell occupied.
    if (theta != 0) cycle.ForEachLink([&](int node, int sign) { tree_.AddToLink(node, sign * theta); });
    Rehang(entering, enteringCell, theta, theta, join, uOut, delta);
    if (record_) RecordStep(entering, delta, std::move(orderedCycle), theta, leaving, std::move(u), std::move(v));
}

void PotentialsMethod::Rehang(Cell entering, std::size_t enteringCell, std::int64_t enteringAmount,
                              std::int64_t theta, int join, int uOut, std::int64_t delta) {
    const Cycle& cycle = cycle_;
    const std::size_t leaving = tree_.ParentLink(uOut);
    plan_.occupied[enteringCell] = true;
    plan_.occupied[leaving] = false;
    const Cell leavingCell = shape_.CellOf(leaving);

    // The leaving cell lies on the path up from one end of the entering cell:
    // that end is cut off with the subtree below the leaving cell.
    const auto cutAt = std::find(cycle.fromRow.begin(), cycle.fromRow.end(), uOut);
    const bool rowEndCutOff = cutAt != cycle.fromRow.end();
    const std::vector<int>& cutPath = rowEndCutOff ? cycle.fromRow : cycle.fromCol;
    const auto uOutAt = rowEndCutOff ? cutAt : std::find(cycle.fromCol.begin(), cycle.fromCol.end(), uOut);
    const int colNode = rows_ + entering.col;
    const int uIn = rowEndCutOff ? entering.row : colNode;
    const int vIn = rowEndCutOff ? colNode : entering.row;
    // The stem from uIn up to uOut: the nodes whose parents the exchange changes.
    const std::span<const int> stem(cutPath.begin(), uOutAt + 1);
    for (const int node : stem) potentials_.Detach(node);
    tree_.Exchange({.uIn = uIn,
                    .vIn = vIn,
                    .enteringCell = enteringCell,
                    .enteringAmount = enteringAmount,
                    .uOut = uOut,
                    .join = join,
                    .vInPath = rowEndCutOff ? cycle.fromCol : cycle.fromRow,
                    .vOutPath = {uOutAt + 1, cutPath.end()}});
    for (const int node : stem) potentials_.Attach(node);
    ShiftPotentials(uIn, rowEndCutOff, delta);
    // The rule asked for keeps up while the smallest-index rule chooses, so
    // that it can take over again once the cost falls.
    pricing_->AfterPivot({entering, leavingCell, shiftedRows_, shiftedCols_});
    WatchForCycling(theta, leaving, enteringCell);
}

std::int64_t PotentialsMethod::LinkRange(int node, int way) const {
    const std::int64_t amount = tree_.LinkAmount(node);
    if (way < 0) return amount;
    const std::int64_t limit = problem_.bounds.LimitAtM(tree_.ParentLink(node));
    return limit == RouteBounds::kUncapped ? std::numeric_limits<std::int64_t>::max() : limit - amount;
}

int PotentialsMethod::ChooseLeavingBounded(const Cycle& cycle, int way, std::int64_t theta) const {
    std::size_t firstCell = std::numeric_limits<std::size_t>::max();
    int first = -1;
    cycle.ForEachLink([&](int node, int sign) {
        const std::size_t cell = tree_.ParentLink(node);
        if (cell < firstCell && LinkRange(node, sign * way) == theta) {
            firstCell = cell;
            first = node;
        }
    });
    return first;
}

// A cycle alternates losing and gaining links, so whichever way the entering
// cell moves some link loses and theta is finite. A pivot by a positive
// theta lowers the cost, so the watch against cycling needs only the tree.
void PotentialsMethod::PivotBounded(Entering chosen) {
    const Cell entering = chosen.cell;
    const std::size_t enteringCell = shape_.Index(entering);
    const int way = EnteringWay(enteringCell);  // +1: its amount grows from 0; -1: falls from its capacity
    Cycle& cycle = cycle_;
    const int join = FindCycle(entering, cycle);
    std::int64_t theta = std::numeric_limits<std::int64_t>::max();
    cycle.ForEachLink([&](int node, int sign) { theta = std::min(theta, LinkRange(node, sign * way)); });
    const int uOut = textbookOrder_ && !smallestIndexRule_ ? ChooseLeavingAlongCycle(cycle, way, theta)
                                                            : ChooseLeavingBounded(cycle, way, theta);
    // The entering cell's own capacity (never 0: such a cell never enters)
    // counts only when strictly nearer, so that a tie changes the tree as a
    // textbook pivot does; the smallest-index rule takes the earlier cell.
    const std::int64_t capacity = problem_.bounds.LimitAtM(enteringCell);
    const bool ownBoundFirst =
        capacity != RouteBounds::kUncapped &&
        (capacity < theta || (capacity == theta && smallestIndexRule_ && enteringCell < tree_.ParentLink(uOut)));
    if (ownBoundFirst) theta = capacity;
    if (record_) BeginBoundedStep(entering, way, chosen.estimate, cycle);
    if (theta != 0) cycle.ForEachLink([&](int node, int sign) { tree_.AddToLink(node, sign * way * theta); });
    if (ownBoundFirst) {
        // The tree and the potentials stay; only the cell's bound changes.
        direction_[enteringCell] = static_cast<std::int8_t>(-way);
        shiftedRows_.clear();
        shiftedCols_.clear();
        pricing_->AfterPivot({entering, entering, shiftedRows_, shiftedCols_});
        WatchForCycling(theta, enteringCell, enteringCell);
        if (record_) EndBoundedStep(theta, enteringCell, true);
        return;
    }
    // The leaving cell stays at the bound it reached: 0 when it lost, its
    // capacity when it gained (a capacity of 0 is never in the tree).
    const std::size_t leaving = tree_.ParentLink(uOut);
    direction_[leaving] = WayOutside(leaving, tree_.LinkAmount(uOut));
    direction_[enteringCell] = 0;
    Rehang(entering, enteringCell, way > 0 ? theta : capacity - theta, theta, join, uOut, chosen.estimate);
    if (record_) EndBoundedStep(theta, leaving, false);
}

// The entering cell joins the two sides again with an estimate of 0.
// Shifting one side's potentials by the entering cell's estimate (rows one
// way, columns the other) achieves that and keeps every cell within a side as
// it was. The smaller side moves: the subtree just hung from the entering
// cell, or the rest of the tree, each one run of the thread.
void PotentialsMethod::ShiftPotentials(int movedTop, bool enteringRowMoves, std::int64_t delta) {
    shiftedRows_.clear();
    shiftedCols_.clear();
    std::vector<int>* rows = pricing_->WantsShiftedLines() ? &shiftedRows_ : nullptr;
    std::vector<int>* cols = rows ? &shiftedCols_ : nullptr;
    const std::int64_t rowShift = enteringRowMoves ? -delta : delta;
    const int moved = tree_.SubtreeSize(movedTop);
    const bool kept = ShiftsBesideParents(std::min(moved, nodes_ - moved), rowShift, rows)
                          ? potentials_.ShiftBesideParents(MovedShortLines(movedTop), movedTop, rowShift,
                                                           tree_.Parents())
                      : 2 * moved <= nodes_
                          ? potentials_.Shift([&](auto visit) { tree_.ForEachInSubtree(movedTop, visit); }, rowShift,
                                              rows, cols)
                          : potentials_.Shift([&](auto visit) { tree_.ForEachOutsideSubtree(movedTop, visit); },
                                              -rowShift, rows, cols);
    if (kept) return;
    // Only the estimates across the two sides changed, however far every
    // value moved, so the lists of moved lines still hold.
    ComputePotentials();
    potentials_.Refresh();
}

// A walk down the thread waits on every node it visits; the pass over the
// long side reads every one of its nodes but sixteen to a vector, without
// waiting. The pass is taken when the walk would visit more than one node in
// kWalkOverPass of the long side. Measured on 10 x 10000 and 10000 x 10
// (AVX-512, whole process, paired medians against 8): 3 took 1.20 and 1.06
// times as long, 20 the same within the noise (0.99, 1.00). With the long
// side left behind the shift touches only the short side's lines, and is
// always taken.
bool PotentialsMethod::ShiftsBesideParents(int walked, std::int64_t rowShift, const std::vector<int>* lists) const {
    const int shortSide = std::min(rows_, cols_);
    const int longSide = nodes_ - shortSide;
    constexpr std::int64_t kNarrowShift = std::int64_t{1} << 30;
    return lists == nullptr && shortSide <= kMaxParents && potentials_.Narrow() && rowShift > -kNarrowShift &&
           rowShift < kNarrowShift &&
           (potentials_.LongSideBehind() || std::int64_t{walked} * kWalkOverPass > longSide) && CanShiftByParent();
}

// The short side's lines in the subtree of top: a line is in it when top is
// met climbing from the line to the root. Every other node on a climb is a
// short-side line, whose answer is then known too, so each line is decided
// once.
std::span<const int> PotentialsMethod::MovedShortLines(int top) {
    const bool shortIsRows = rows_ <= cols_;
    const int firstShort = shortIsRows ? 0 : rows_;
    const int shortSide = shortIsRows ? rows_ : cols_;
    enum : std::uint8_t { kUnknown, kMoved, kStays };
    std::uint8_t state[kMaxParents] = {};
    int climbed[2 * kMaxParents + 2];
    movedShort_.clear();
    // A leaf cut off alone, a fifth of the pivots at 10 x 10000: it is the
    // one short line that moves, or there is none.
    if (tree_.SubtreeSize(top) == 1) {
        if (top >= firstShort && top < firstShort + shortSide) movedShort_.push_back(top);
        return movedShort_;
    }
    for (int line = 0; line < shortSide; ++line) {
        int count = 0;
        std::uint8_t answer = kStays;
        for (int node = firstShort + line; node != -1; node = tree_.Parent(node)) {
            const int index = node - firstShort;
            const bool isShort = index >= 0 && index < shortSide;
            if (isShort && state[index] != kUnknown) {
                answer = state[index];
                break;
            }
            if (isShort) climbed[count++] = index;
            if (node == top) {
                answer = kMoved;
                break;
            }
        }
        for (int k = 0; k < count; ++k) state[climbed[k]] = answer;
    }
    for (int line = 0; line < shortSide; ++line)
        if (state[line] == kMoved) movedShort_.push_back(firstShort + line);
    return movedShort_;
}

void PotentialsMethod::WatchForCycling(std::int64_t theta, std::size_t leaving, std::size_t entering) {
    if (textbookOrder_) return CountDegenerateRun(theta);
    const auto before = planHash_;
    const auto [leaving1, leaving2] = CellHash(leaving);
    const auto [entering1, entering2] = CellHash(entering);
    planHash_.first ^= leaving1 ^ entering1;
    planHash_.second ^= leaving2 ^ entering2;
    if (theta > 0) {
        // The cost fell, so no earlier plan can come back.
        ForgetStretch();
        smallestIndexRule_ = smallestIndexOnly_;
        return;
    }
    if (seenInStretch_.empty()) seenInStretch_.insert(before);
    if (!seenInStretch_.insert(planHash_).second) smallestIndexRule_ = true;
}

// Clearing keeps the buckets, and every later clear would sweep them all: a
// set grown in one long stretch is given up instead, so that the many short
// stretches after it stay cheap.
void PotentialsMethod::ForgetStretch() {
    if (seenInStretch_.empty()) return;
    if (seenInStretch_.bucket_count() > 4 * seenInStretch_.size() + 64) seenInStretch_ = {};
    else seenInStretch_.clear();
}

void PotentialsMethod::NormalizedPotentials(std::vector<std::int64_t>& u, std::vector<std::int64_t>& v) const {
    const std::int64_t shift = potentials_[0];
    u.assign(potentials_.Values().begin(), potentials_.Values().begin() + rows_);
    v.assign(potentials_.Values().begin() + rows_, potentials_.Values().end());
    for (auto& value : u) value -= shift;
    for (auto& value : v) value += shift;
}

// Around the cycle: the entering cell, then along its column to the first
// cell met from the column's end, up that path, and back down the path from
// the row's end, so that each cell shares a row or a column with the next.
std::vector<SignedCell> PotentialsMethod::CycleInOrder(Cell entering, const Cycle& cycle) const {
    std::vector<SignedCell> ordered{{{entering.row, entering.col}, +1}};
    const auto cellOf = [&](int node) { return shape_.CellOf(tree_.ParentLink(node)); };
    for (std::size_t k = 0; k < cycle.fromCol.size(); ++k)
        ordered.push_back({cellOf(cycle.fromCol[k]), k % 2 == 0 ? -1 : +1});
    for (std::size_t k = cycle.fromRow.size(); k-- > 0;)
        ordered.push_back({cellOf(cycle.fromRow[k]), k % 2 == 0 ? -1 : +1});
    return ordered;
}

void PotentialsMethod::RecordStep(Cell entering, std::int64_t estimate, std::vector<SignedCell> cycle, std::int64_t theta,
                                  std::size_t leaving, std::vector<std::int64_t> u, std::vector<std::int64_t> v) {
    SolveRecord& record = *record_;
    ImprovementStep step;
    step.u = std::move(u);
    step.v = std::move(v);
    step.entering = {entering.row, entering.col};
    step.estimate = estimate;
    step.cycle = std::move(cycle);
    step.theta = theta;
    step.leaving = shape_.CellOf(leaving);
    step.costBefore = currentCost_;
    step.costAfter = currentCost_ - static_cast<Int128>(theta) * estimate;
    currentCost_ = step.costAfter;
    if (record.detailed) {
        WritePlanFromTree();
        step.planAfter = plan_.Table();
        step.costChecked = PlanTotal(problem_.cost, plan_.amounts) == step.costAfter;
    }
    record.steps.push_back(std::move(step));
}

}  // namespace solver
