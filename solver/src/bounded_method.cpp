// The method of potentials with bounded parts and a symbolic M (bounded_method.h).
#include "bounded_method.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>

namespace solver {

namespace {

constexpr std::int64_t kUnbounded = -1;

WithM Plus(WithM a, WithM b) { return {a.m + b.m, a.number + b.number}; }
WithM Minus(WithM a, WithM b) { return {a.m - b.m, a.number - b.number}; }
WithM Negated(WithM a) { return {-a.m, -a.number}; }
bool Positive(WithM a) { return a > WithM{}; }

// Lines joined so far, for the first plan's tree and the degenerate completion.
class LineSets {
public:
    explicit LineSets(int lines) : parent_(static_cast<std::size_t>(lines)) {
        std::iota(parent_.begin(), parent_.end(), 0);
    }
    int Find(int line) {
        while (parent_[line] != line) line = parent_[line] = parent_[parent_[line]];
        return line;
    }
    // false when the two were joined already (the part would close a cycle).
    bool Join(int a, int b) {
        a = Find(a);
        b = Find(b);
        if (a == b) return false;
        parent_[a] = b;
        return true;
    }

private:
    std::vector<int> parent_;
};

class BoundedMethod {
public:
    BoundedMethod(const BoundedTable& table, const SolveOptions& options, int termsSign, SolveRecord* record)
        : table_(table),
          rows_(table.shape.rows),
          cols_(table.shape.cols),
          nodes_(rows_ + cols_),
          rule_(options.entering),
          firstPlanMethod_(options.firstPlan),
          smallestIndexOnly_(options.smallestIndexRuleOnly),
          sign_(termsSign),
          record_(record) {
        MakeParts();
    }

    BoundedPlan Run() {
        BuildFirstPlan();
        CompleteTree();
        BuildPotentials();
        if (record_ && record_->detailed) record_->startingPlan = Table();
        Improve();
        return Result();
    }

private:
    enum State : std::uint8_t { kLower, kUpper, kTree };

    // ---- the parts --------------------------------------------------------

    void MakeParts() {
        const std::size_t cells = table_.shape.Cells();
        std::size_t parts = 0;  // at most this many
        for (std::size_t cell = 0; cell < cells; ++cell) parts += 1 + (table_.capacity[cell] > 0 ? 1 : 0);
        row_.reserve(parts);
        col_.reserve(parts);
        overflow_.reserve(parts);
        for (int row = 0; row < rows_; ++row)
            for (int col = 0; col < cols_; ++col) {
                const std::size_t cell = table_.shape.Index(row, col);
                const bool forbidden = table_.forbidden[cell] != 0;
                const std::int64_t capacity = forbidden ? 0 : table_.capacity[cell];
                // A part that can carry nothing never enters: a pivot by it
                // would only swap its bounds.
                if (capacity != 0) AddPart(row, col, false);
                if (capacity != kUnbounded) AddPart(row, col, true);
            }
        flow_.assign(row_.size(), 0);
        state_.assign(row_.size(), kLower);
    }

    int AddPart(int row, int col, bool overflow) {
        row_.push_back(row);
        col_.push_back(col);
        overflow_.push_back(overflow ? 1 : 0);
        return static_cast<int>(row_.size() - 1);
    }

    int Parts() const { return static_cast<int>(row_.size()); }
    std::size_t CellOf(int part) const { return table_.shape.Index(row_[part], col_[part]); }
    // A part's tariff and capacity are its cell's: a bounded part is never
    // forbidden (a forbidden route has none), an overflow part has tariff M
    // and no bound. Read from the table rather than copied per part, which
    // kept 16 bytes a part (17 MiB at 1000 x 1000) that the pivots never need.
    std::int64_t Cost(int part) const { return overflow_[part] ? 0 : table_.cost[CellOf(part)]; }
    std::int64_t Capacity(int part) const { return overflow_[part] ? kUnbounded : table_.capacity[CellOf(part)]; }
    WithM Tariff(int part) const { return overflow_[part] ? WithM{1, 0} : WithM{0, Cost(part)}; }
    // How much more the part can take; kUnbounded for an overflow part or an uncapped route.
    std::int64_t Room(int part) const { return Capacity(part) == kUnbounded ? kUnbounded : Capacity(part) - flow_[part]; }
    int ColNode(int col) const { return rows_ + col; }
    WithM Potential(int node) const { return {potentialM_[node], potential_[node]}; }
    WithM Estimate(int part) const {
        return Minus(Plus(Potential(row_[part]), Potential(ColNode(col_[part]))), Tariff(part));
    }
    // How much a unit through the part lowers the cost, when it may enter.
    bool Violation(int part, WithM& violation) const {
        if (state_[part] == kTree) return false;
        if (!anyM_) {
            // Without an M part in the potentials an overflow part's
            // estimate is -M and more: it never enters.
            if (overflow_[part]) return false;
            const std::int64_t estimate = potential_[row_[part]] + potential_[ColNode(col_[part])] - Cost(part);
            violation = {0, state_[part] == kLower ? estimate : -estimate};
            return violation.number > 0;
        }
        const WithM estimate = Estimate(part);
        violation = state_[part] == kLower ? estimate : Negated(estimate);
        return Positive(violation);
    }

    // ---- the first plan ---------------------------------------------------

    void BuildFirstPlan() {
        supplyLeft_ = table_.supply;
        demandLeft_ = table_.demand;
        if (record_) record_->firstPlanMethod = firstPlanMethod_;
        switch (firstPlanMethod_) {
            case FirstPlanMethod::NorthWestCorner: TakeInCellOrder(false); break;
            case FirstPlanMethod::MinimumElement: TakeCheapestFirst(); break;
            case FirstPlanMethod::Vogel: TakeByVogel(); break;
            case FirstPlanMethod::DoublePreference: TakeByDoublePreference(); break;
        }
        // What no bounded part could take goes to overflow parts, at M: every
        // pair of a supplier and a consumer both left open has one, since an
        // uncapped route between them would have taken it.
        TakeInCellOrder(true);
        for (int part = 0; part < Parts(); ++part) {
            if (flow_[part] == 0) continue;
            // A part filled to its capacity stays outside the tree.
            state_[part] = Capacity(part) != kUnbounded && flow_[part] == Capacity(part) ? kUpper : kTree;
        }
        if (record_) {
            record_->firstPlanCost = static_cast<Int128>(sign_) * CostNumber();
            record_->occupiedInFirstPlan =
                static_cast<int>(std::count(state_.begin(), state_.end(), static_cast<std::uint8_t>(kTree)));
            record_->basisSize = nodes_ - 1;
        }
    }

    // The most the part can take now: both lines open and room left.
    std::int64_t Takes(int part) const {
        std::int64_t amount = std::min(supplyLeft_[row_[part]], demandLeft_[col_[part]]);
        // Most parts met in the minimum element's order find a line closed:
        // their capacity and amount, far apart in memory, are not read then.
        if (amount <= 0) return 0;
        const std::int64_t room = Room(part);
        if (room != kUnbounded) amount = std::min(amount, room);
        return std::max<std::int64_t>(amount, 0);
    }

    void Take(int part, std::int64_t amount) {
        flow_[part] += amount;
        supplyLeft_[row_[part]] -= amount;
        demandLeft_[col_[part]] -= amount;
        if (record_) record_->firstPlan.push_back({{row_[part], col_[part]}, amount, overflow_[part] != 0});
    }

    void TakeIfAny(int part) {
        const std::int64_t amount = Takes(part);
        if (amount > 0) Take(part, amount);
    }

    // Cell after cell, row after row: the north-west corner method, for a
    // table without bounds the very staircase of it (a cell off the staircase
    // finds its row or its column closed). Also the overflow parts' turn.
    void TakeInCellOrder(bool overflowParts) {
        for (int part = 0; part < Parts(); ++part)
            if ((overflow_[part] != 0) == overflowParts) TakeIfAny(part);
    }

    // The cheapest bounded part first; of equal tariffs the first row after
    // row, as a textbook reads the table (the parts are in that order).
    void TakeCheapestFirst() {
        std::size_t bounded = 0;
        std::int64_t low = 0;
        std::int64_t high = 0;
        for (int part = 0; part < Parts(); ++part) {
            if (overflow_[part]) continue;
            const std::int64_t cost = Cost(part);
            if (bounded == 0 || cost < low) low = cost;
            if (bounded == 0 || cost > high) high = cost;
            ++bounded;
        }
        if (bounded == 0) return;
        const std::int64_t span = high - low;
        std::vector<int> order(bounded);
        if (span <= 4 * static_cast<std::int64_t>(bounded)) {
            // Few distinct tariffs (the usual table): counted into place
            // straight from the parts, each tariff's parts in their order.
            std::vector<int> start(static_cast<std::size_t>(span) + 2, 0);
            for (int part = 0; part < Parts(); ++part)
                if (!overflow_[part]) ++start[static_cast<std::size_t>(Cost(part) - low) + 1];
            std::partial_sum(start.begin(), start.end(), start.begin());
            for (int part = 0; part < Parts(); ++part)
                if (!overflow_[part]) order[static_cast<std::size_t>(start[static_cast<std::size_t>(Cost(part) - low)]++)] = part;
        } else {
            std::size_t at = 0;
            for (int part = 0; part < Parts(); ++part)
                if (!overflow_[part]) order[at++] = part;
            std::sort(order.begin(), order.end(),
                      [&](int a, int b) { return Cost(a) != Cost(b) ? Cost(a) < Cost(b) : a < b; });
        }
        for (int part : order) TakeIfAny(part);
    }

    // A line's bounded parts, cheapest first (of equal tariffs the earlier
    // cell). A part that cannot take anything now never can again (lines
    // only close, capacities only fill), so the pointers to the line's two
    // cheapest parts that still can only move forward: over the whole
    // method each line is walked once.
    struct VogelLine {
        std::vector<int> parts;
        std::size_t first = 0;
        std::size_t second = 0;
    };

    // The line's penalty and its cheapest part; false when no part can take.
    bool Penalty(VogelLine& line, std::int64_t& penalty, int& cheapest) const {
        auto available = [&](std::size_t at) { return Takes(line.parts[at]) > 0; };
        while (line.first < line.parts.size() && !available(line.first)) ++line.first;
        if (line.first == line.parts.size()) return false;
        line.second = std::max(line.second, line.first + 1);
        while (line.second < line.parts.size() && !available(line.second)) ++line.second;
        cheapest = line.parts[line.first];
        penalty = line.second == line.parts.size() ? Cost(cheapest) : Cost(line.parts[line.second]) - Cost(cheapest);
        return true;
    }

    // Vogel's approximation over the bounded parts, with the plain method's
    // conventions: a line's penalty is the difference of its two smallest
    // tariffs among parts that can still take something (the tariff itself
    // for a single one); the largest penalty wins, a row before a column and
    // then the smaller index; within the line the cheapest part, then the
    // smaller index. A part filled to its capacity drops out, its lines stay.
    void TakeByVogel() {
        std::vector<VogelLine> lines(static_cast<std::size_t>(nodes_));
        for (int part = 0; part < Parts(); ++part) {
            if (overflow_[part]) continue;
            lines[row_[part]].parts.push_back(part);
            lines[ColNode(col_[part])].parts.push_back(part);
        }
        for (VogelLine& line : lines)
            std::stable_sort(line.parts.begin(), line.parts.end(), [&](int a, int b) { return Cost(a) < Cost(b); });
        for (;;) {
            VogelChoice choice;
            bool any = false;
            std::int64_t best = 0;
            int bestPart = -1;
            // Rows first, then columns, each by index: the first strictly
            // largest penalty wins.
            for (int node = 0; node < nodes_; ++node) {
                const bool isRow = node < rows_;
                if ((isRow ? supplyLeft_[node] : demandLeft_[node - rows_]) <= 0) continue;
                std::int64_t penalty = 0;
                int cheapest = -1;
                if (!Penalty(lines[node], penalty, cheapest)) continue;
                const bool single = lines[node].second == lines[node].parts.size();
                const LinePenalty linePenalty{isRow, isRow ? node : node - rows_, single ? sign_ * penalty : penalty};
                if (record_ && record_->detailed) choice.penalties.push_back(linePenalty);
                if (!any || penalty > best) {
                    any = true;
                    best = penalty;
                    bestPart = cheapest;
                    choice.chosen = linePenalty;
                }
            }
            if (!any) return;
            const std::int64_t amount = Takes(bestPart);
            Take(bestPart, amount);
            if (record_ && record_->detailed) {
                choice.take = {{row_[bestPart], col_[bestPart]}, amount};
                record_->vogelChoices.push_back(std::move(choice));
            }
        }
    }

    // Double preference over the bounded parts, with the plain method's
    // conventions: a part gets a mark for being the cheapest of its row's
    // bounded parts and one more for its column's (every part of a line's
    // least tariff is marked; a forbidden route has no bounded part, so it
    // is never marked); parts of two marks are taken first, then of one,
    // then the rest, each group by increasing tariff and of equal tariffs
    // the earlier cell. Marks are given once, before anything ships.
    void TakeByDoublePreference() {
        std::vector<std::int64_t> least(static_cast<std::size_t>(nodes_), std::numeric_limits<std::int64_t>::max());
        for (int part = 0; part < Parts(); ++part) {
            if (overflow_[part]) continue;
            least[row_[part]] = std::min(least[row_[part]], Cost(part));
            least[ColNode(col_[part])] = std::min(least[ColNode(col_[part])], Cost(part));
        }
        std::vector<int> order;
        std::vector<int> group(static_cast<std::size_t>(Parts()), 0);
        for (int part = 0; part < Parts(); ++part) {
            if (overflow_[part]) continue;
            const int marks = (Cost(part) == least[row_[part]] ? 1 : 0) + (Cost(part) == least[ColNode(col_[part])] ? 1 : 0);
            group[part] = 2 - marks;
            order.push_back(part);
        }
        if (record_ && record_->detailed) {
            record_->preferenceMarks.assign(table_.shape.Cells(), 0);
            for (int part : order) record_->preferenceMarks[CellOf(part)] = static_cast<std::uint8_t>(2 - group[part]);
        }
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return std::tuple(group[a], Cost(a), a) < std::tuple(group[b], Cost(b), b);
        });
        for (int part : order) TakeIfAny(part);
    }

    // ---- the tree ---------------------------------------------------------

    // Zero shipments join the parts of a degenerate plan into a spanning tree:
    // the first bounded part, row after row, that links two of them, and an
    // overflow part (tariff M: a forbidden route or one at its capacity) only
    // where no bounded part can.
    void CompleteTree() {
        LineSets sets(nodes_);
        for (int part = 0; part < Parts(); ++part)
            if (state_[part] == kTree) sets.Join(row_[part], ColNode(col_[part]));
        for (bool overflowParts : {false, true})
            for (int part = 0; part < Parts(); ++part) {
                if (state_[part] != kLower || (overflow_[part] != 0) != overflowParts) continue;
                if (!sets.Join(row_[part], ColNode(col_[part]))) continue;
                state_[part] = kTree;
                if (record_) record_->zeros.push_back({{row_[part], col_[part]}, true, row_[part], false, overflowParts});
            }
        treeParts_.assign(static_cast<std::size_t>(nodes_), {});
        for (int part = 0; part < Parts(); ++part)
            if (state_[part] == kTree) {
                Link(row_[part], ColNode(col_[part]), part);
            }
    }

    int OtherEnd(int part, int node) const { return node == row_[part] ? ColNode(col_[part]) : row_[part]; }

    void BuildPotentials() {
        parent_.assign(static_cast<std::size_t>(nodes_), -1);
        parentPart_.assign(static_cast<std::size_t>(nodes_), -1);
        depth_.assign(static_cast<std::size_t>(nodes_), 0);
        potential_.assign(static_cast<std::size_t>(nodes_), 0);
        potentialM_.assign(static_cast<std::size_t>(nodes_), 0);
        Hang(0, -1, -1);
        NoteMParts();
    }

    // Hangs the tree below `top` (reached through `through`, -1 for the
    // root): parents, depths and potentials, u + v = tariff on every part.
    void Hang(int top, int above, int through) {
        stack_.clear();
        stack_.push_back(top);
        SetParent(top, above, through, through < 0 ? WithM{} : Tariff(through));
        while (!stack_.empty()) {
            const int node = stack_.back();
            stack_.pop_back();
            // Read once: the stores below could alias it for the compiler.
            const int nodeParent = parent_[node];
            for (const TreeLink& link : treeParts_[node]) {
                if (link.other == nodeParent) continue;
                SetParent(link.other, node, link.part, link.tariff);
                stack_.push_back(link.other);
            }
        }
    }

    void NoteMParts() {
        anyM_ = std::any_of(potentialM_.begin(), potentialM_.end(), [](std::int64_t m) { return m != 0; });
    }

    void SetParent(int node, int above, int through, WithM tariff) {
        parent_[node] = above;
        parentPart_[node] = through;
        if (above < 0) {
            depth_[node] = 0;
            potential_[node] = 0;
            potentialM_[node] = 0;
            return;
        }
        depth_[node] = depth_[above] + 1;
        const WithM value = Minus(tariff, Potential(above));
        potential_[node] = value.number;
        potentialM_[node] = value.m;
    }

    // ---- pricing ------------------------------------------------------------

    bool ChooseEntering(int& entering, WithM& violation) {
        if (smallestIndexOnly_ || smallestIndexRule_) return FirstImproving(entering, violation);
        if (rule_ == EnteringRule::BlockSearch) return BlockSearch(entering, violation);
        return Largest(entering, violation);
    }

    bool FirstImproving(int& entering, WithM& violation) const {
        for (int part = 0; part < Parts(); ++part)
            if (Violation(part, violation)) {
                entering = part;
                return true;
            }
        return false;
    }

    // Of equal violations the first part, row after row.
    bool Largest(int& entering, WithM& violation) const {
        bool found = false;
        WithM candidate;
        for (int part = 0; part < Parts(); ++part)
            if (Violation(part, candidate) && (!found || candidate > violation)) {
                found = true;
                violation = candidate;
                entering = part;
            }
        return found;
    }

    bool BlockSearch(int& entering, WithM& violation) {
        const int parts = Parts();
        if (parts == 0) return false;
        const int block = std::max(10, static_cast<int>(std::sqrt(static_cast<double>(parts))));
        if (!anyM_) return BlockSearchNumbers(block, entering, violation);
        bool found = false;
        WithM candidate;
        int inBlock = 0;
        for (int seen = 0; seen < parts; ++seen) {
            const int part = cursor_;
            cursor_ = cursor_ + 1 == parts ? 0 : cursor_ + 1;
            if (Violation(part, candidate) && (!found || candidate > violation)) {
                found = true;
                violation = candidate;
                entering = part;
            }
            if (++inBlock == block) {
                if (found) return true;
                inBlock = 0;
            }
        }
        return found;
    }

    // The block search while no potential has an M part: the same choice as
    // the general loop (the largest violation of the first block that has
    // one, the earliest of equal ones), read in runs without a wrap test and
    // with the part's direction as a factor instead of two branches. Nearly
    // every pivot of a feasible table is priced here; it was half the
    // method's time at 1000 x 1000.
    bool BlockSearchNumbers(int block, int& entering, WithM& violation) {
        const int parts = Parts();
        const std::int64_t* potential = potential_.data();
        const std::int64_t* rowPotential = potential;
        const std::int64_t* colPotential = potential + rows_;
        const int* row = row_.data();
        const int* col = col_.data();
        const std::int64_t* cellCost = table_.cost.data();
        const std::size_t cols = static_cast<std::size_t>(cols_);
        const std::int8_t* direction = direction_.data();
        std::int64_t best = 0;
        int bestPart = -1;
        int left = parts;
        while (left > 0) {
            // One block, or what is left of the ring, in at most two runs.
            int inBlock = std::min(block, left);
            left -= inBlock;
            while (inBlock > 0) {
                const int from = cursor_;
                const int to = std::min(parts, from + inBlock);
                for (int part = from; part < to; ++part) {
                    // An overflow part's direction is 0: its cell's tariff is read
                    // and multiplied away.
                    const std::int64_t estimate = rowPotential[row[part]] + colPotential[col[part]] -
                                                  cellCost[static_cast<std::size_t>(row[part]) * cols + col[part]];
                    const std::int64_t candidate = direction[part] * estimate;
                    if (candidate > best) {
                        best = candidate;
                        bestPart = part;
                    }
                }
                inBlock -= to - from;
                cursor_ = to == parts ? 0 : to;
            }
            if (bestPart >= 0) {
                entering = bestPart;
                violation = {0, best};
                return true;
            }
        }
        return false;
    }

    // +1 for a part that may enter from 0, -1 from its capacity, 0 for a part
    // of the tree and for an overflow part (which enters only when the
    // potentials hold an M part, and is priced by the general loop then).
    std::int8_t Direction(int part) const {
        if (overflow_[part] || state_[part] == kTree) return 0;
        return state_[part] == kLower ? 1 : -1;
    }

    // ---- a pivot ------------------------------------------------------------

    struct CyclePart {
        int part;
        int sign;  // +1 gains, -1 loses
    };

    // The cycle the entering part closes, from it: down its consumer's side
    // of the tree to the common ancestor and back to its supplier. The signs
    // are those of a unit more through the entering part.
    void FindCycle(int entering, std::vector<CyclePart>& cycle) {
        cycle.clear();
        backPath_.clear();
        int colSide = ColNode(col_[entering]);
        int rowSide = row_[entering];
        // Going up from a node: a part left from a column loses, from a row gains.
        auto signUp = [&](int child) { return child >= rows_ ? -1 : 1; };
        while (colSide != rowSide) {
            if (depth_[colSide] >= depth_[rowSide]) {
                cycle.push_back({parentPart_[colSide], signUp(colSide)});
                colSide = parent_[colSide];
            } else {
                // Walked back down towards the supplier afterwards: the part
                // is left from the parent's side, the reverse sign.
                backPath_.push_back({parentPart_[rowSide], -signUp(rowSide)});
                rowSide = parent_[rowSide];
            }
        }
        cycle.insert(cycle.end(), backPath_.rbegin(), backPath_.rend());
    }

    // How far a part can move in the direction of its sign; kUnbounded for no limit.
    std::int64_t Range(int part, int sign) const { return sign < 0 ? flow_[part] : Room(part); }

    void Pivot(int entering, WithM violation) {
        const int enteringSign = state_[entering] == kLower ? 1 : -1;
        FindCycle(entering, cycle_);
        // theta and the leaving part: the first along the cycle to reach its
        // bound (the textbook's reading of the cycle); under the
        // smallest-index rule the first in row-major order of equal ones. The
        // entering part's own range counts only when strictly smaller, so
        // that a tie changes the tree as a textbook pivot does.
        std::int64_t theta = kUnbounded;
        int leaving = -1;
        int leavingSign = 0;
        const bool smallestIndex = smallestIndexOnly_ || smallestIndexRule_;
        for (const CyclePart& along : cycle_) {
            const int sign = along.sign * enteringSign;
            const std::int64_t range = Range(along.part, sign);
            if (range == kUnbounded) continue;
            if (theta == kUnbounded || range < theta || (smallestIndex && range == theta && along.part < leaving)) {
                theta = range;
                leaving = along.part;
                leavingSign = sign;
            }
        }
        const std::int64_t own = enteringSign > 0 ? Room(entering) : flow_[entering];
        if (own != kUnbounded && (theta == kUnbounded || own < theta || (smallestIndex && own == theta && entering < leaving))) {
            theta = own;
            leaving = entering;
        }
        // A cycle alternates gaining and losing parts, and a losing part is
        // bounded by what it holds: theta is always finite.
        ImprovementStep* step = BeginStep(entering, enteringSign, violation);
        for (const CyclePart& along : cycle_) flow_[along.part] += along.sign * enteringSign * theta;
        flow_[entering] += enteringSign * theta;
        costNumber_ -= static_cast<Int128>(theta) * violation.number;
        costM_ -= static_cast<Int128>(theta) * violation.m;
        if (leaving == entering) {
            state_[entering] = enteringSign > 0 ? kUpper : kLower;
        } else {
            state_[leaving] = leavingSign < 0 ? kLower : kUpper;
            state_[entering] = kTree;
            direction_[leaving] = Direction(leaving);
            Retree(entering, leaving);
        }
        direction_[entering] = Direction(entering);
        ++pivots_;
        if (theta == 0) {
            if (++zeroRun_ >= nodes_) smallestIndexRule_ = true;
        } else {
            zeroRun_ = 0;
            smallestIndexRule_ = false;
        }
        if (step) EndStep(*step, theta, leaving, leaving == entering);
    }

    // The leaving part cuts a subtree off; the entering part hangs it back
    // from its other end, and only that subtree's potentials move.
    void Retree(int entering, int leaving) {
        const int a = row_[leaving];
        const int b = ColNode(col_[leaving]);
        const int cutTop = parent_[a] == b && parentPart_[a] == leaving ? a : b;
        Unlink(a, leaving);
        Unlink(b, leaving);
        // The entering part's end inside the cut subtree: the one whose path
        // to the root ran through the leaving part.
        const int inside = InSubtree(row_[entering], cutTop) ? row_[entering] : ColNode(col_[entering]);
        const int outside = OtherEnd(entering, inside);
        Link(inside, outside, entering);
        Hang(inside, outside, entering);
        NoteMParts();
    }

    bool InSubtree(int node, int top) const {
        while (depth_[node] > depth_[top]) node = parent_[node];
        return node == top;
    }

    void Link(int a, int b, int part) {
        treeParts_[a].push_back({part, b, Tariff(part)});
        treeParts_[b].push_back({part, a, Tariff(part)});
    }

    void Unlink(int node, int part) {
        auto& parts = treeParts_[node];
        const auto at = std::find_if(parts.begin(), parts.end(), [&](const TreeLink& link) { return link.part == part; });
        *at = parts.back();
        parts.pop_back();
    }

    void Improve() {
        costNumber_ = CostNumber();
        costM_ = CostM();
        direction_.resize(row_.size());
        for (int part = 0; part < Parts(); ++part) direction_[part] = Direction(part);
        int entering = -1;
        WithM violation;
        while (ChooseEntering(entering, violation)) Pivot(entering, violation);
    }

    // ---- what the record keeps ----------------------------------------------

    Int128 CostNumber() const {
        Int128 total = 0;
        for (int part = 0; part < Parts(); ++part)
            if (!overflow_[part]) total += static_cast<Int128>(flow_[part]) * Cost(part);
        return total;
    }
    Int128 CostM() const {
        Int128 total = 0;
        for (int part = 0; part < Parts(); ++part)
            if (overflow_[part]) total += flow_[part];
        return total;
    }

    ImprovementStep* BeginStep(int entering, int enteringSign, WithM violation) {
        if (!record_) return nullptr;
        ImprovementStep& step = record_->steps.emplace_back();
        if (record_->detailed) {
            PotentialsInTerms(step.u, step.v, step.uM, step.vM);
        }
        step.entering = {row_[entering], col_[entering]};
        const WithM estimate = enteringSign > 0 ? violation : Negated(violation);
        step.estimate = sign_ * estimate.number;
        step.estimateM = sign_ * estimate.m;
        step.enteringFromCapacity = enteringSign < 0;
        step.cycle.push_back({step.entering, enteringSign, overflow_[entering] != 0});
        for (const CyclePart& along : cycle_)
            step.cycle.push_back(
                {{row_[along.part], col_[along.part]}, along.sign * enteringSign, overflow_[along.part] != 0});
        step.costBefore = sign_ * costNumber_;
        return &step;
    }

    void EndStep(ImprovementStep& step, std::int64_t theta, int leaving, bool boundReached) {
        step.theta = theta;
        step.leaving = {row_[leaving], col_[leaving]};
        step.boundReached = boundReached;
        step.costAfter = sign_ * costNumber_;
        if (record_->detailed) {
            step.costChecked = CostNumber() == costNumber_;
            step.planAfter = Table();
        }
    }

  public:
    // u and v in the record's terms, M parts empty when all are 0.
    void PotentialsInTerms(std::vector<std::int64_t>& u, std::vector<std::int64_t>& v, std::vector<std::int64_t>& uM,
                           std::vector<std::int64_t>& vM) const {
        u.assign(potential_.begin(), potential_.begin() + rows_);
        v.assign(potential_.begin() + rows_, potential_.end());
        for (auto& value : u) value *= sign_;
        for (auto& value : v) value *= sign_;
        uM.clear();
        vM.clear();
        if (std::any_of(potentialM_.begin(), potentialM_.end(), [](std::int64_t m) { return m != 0; })) {
            uM.assign(potentialM_.begin(), potentialM_.begin() + rows_);
            vM.assign(potentialM_.begin() + rows_, potentialM_.end());
            for (auto& value : uM) value *= sign_;
            for (auto& value : vM) value *= sign_;
        }
    }

  private:
    // Amounts of both parts together; a cell is occupied when one of its
    // parts is in the tree.
    PlanTable Table() const {
        PlanTable table;
        table.amount.assign(table_.shape.Cells(), 0);
        table.occupied.assign(table_.shape.Cells(), 0);
        for (int part = 0; part < Parts(); ++part) {
            table.amount[CellOf(part)] += flow_[part];
            if (state_[part] == kTree) table.occupied[CellOf(part)] = 1;
        }
        return table;
    }

    BoundedPlan Result() const {
        BoundedPlan plan;
        PlanTable table = Table();
        plan.amount = std::move(table.amount);
        plan.inTree = std::move(table.occupied);
        for (int part = 0; part < Parts(); ++part)
            if (overflow_[part] && flow_[part] > 0) plan.overflowCells.push_back(CellOf(part));
        for (int node = 0; node < nodes_; ++node)
            (node < rows_ ? plan.u : plan.v).push_back(Potential(node));
        plan.pivots = pivots_;
        return plan;
    }

    const BoundedTable& table_;
    const int rows_;
    const int cols_;
    const int nodes_;  // rows, then columns
    const EnteringRule rule_;
    const FirstPlanMethod firstPlanMethod_;
    const bool smallestIndexOnly_;
    const std::int64_t sign_;
    SolveRecord* record_;

    // The parts, cell after cell, a cell's bounded part before its overflow part.
    std::vector<int> row_;
    std::vector<int> col_;
    std::vector<std::uint8_t> overflow_;
    std::vector<std::int64_t> flow_;
    std::vector<std::uint8_t> state_;
    std::vector<std::int8_t> direction_;  // Direction(part), kept with state_ while improving

    std::vector<std::int64_t> supplyLeft_;
    std::vector<std::int64_t> demandLeft_;

    // A part of the tree seen from one of its lines: what a walk over the
    // tree reads, kept together so that it never looks the part up.
    struct TreeLink {
        int part;
        int other;  // the line at its other end
        WithM tariff;
    };
    std::vector<std::vector<TreeLink>> treeParts_;  // per line, the tree's parts at it
    std::vector<int> parent_;
    std::vector<int> parentPart_;
    std::vector<int> depth_;
    std::vector<std::int64_t> potential_;
    std::vector<std::int64_t> potentialM_;
    std::vector<int> stack_;

    std::vector<CyclePart> cycle_;
    std::vector<CyclePart> backPath_;
    int cursor_ = 0;
    int pivots_ = 0;
    int zeroRun_ = 0;
    bool smallestIndexRule_ = false;
    bool anyM_ = false;  // some potential has an M part
    Int128 costNumber_ = 0;
    Int128 costM_ = 0;
};

}  // namespace

BoundedPlan SolveBounded(const BoundedTable& table, const SolveOptions& options, int termsSign, SolveRecord* record) {
    BoundedMethod method(table, options, termsSign, record);
    BoundedPlan plan = method.Run();
    if (record) method.PotentialsInTerms(record->u, record->v, record->uM, record->vM);
    return plan;
}

}  // namespace solver
