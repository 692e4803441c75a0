// The first plan against the method the student names. The method is
// replayed on the balanced table; where it leaves a choice (equal tariffs,
// equal penalties) every choice a textbook allows is tried, and the plan is
// the method's when some order of those choices builds it. Otherwise the
// mistake is the first step where the student's plan departs from the
// replay that went furthest, told by the program's own choice there.
#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <unordered_set>

#include "texts/format.h"
#include "texts/methods.h"
#include "texts/names.h"
#include "texts/tutor.h"
#include "tree.h"
#include "tutor/words.h"

namespace tutor {

namespace {

using texts::Format;
using solver::FirstPlanMethod;

// A cell the method may fill next, and for Vogel's approximation the line
// whose penalty chose it.
struct Candidate {
    Cell cell;
    std::int64_t penalty = 0;
    bool byRow = true;
    int line = -1;
};

// Where the replay that went furthest stopped: the program's next cell and
// what was left in its row and column, or a cell of the student's plan that
// the method leaves free.
struct Departure {
    int depth = -1;
    Candidate next;
    std::int64_t supplyLeft = 0;
    std::int64_t demandLeft = 0;
    bool extraCell = false;
};

class MethodReplay {
public:
    MethodReplay(const Task& task, const Plan& student, FirstPlanMethod method, bool addedLast)
        : task_(task), student_(student), method_(method), addedLast_(addedLast),
          supplyLeft_(task.supply), demandLeft_(task.demand), taken_(task.Shape().Cells(), 0) {
        for (const std::int64_t amount : supplyLeft_) unplaced_ += amount;
        std::int64_t largest = 0;
        for (const std::int64_t cost : task.cost) largest = std::max(largest, cost < 0 ? -cost : cost);
        // Larger than any difference of two tariffs: a forbidden route
        // costs M, above every tariff, as textbooks take it.
        bigM_ = 4 * largest + 1;
        if (method == FirstPlanMethod::DoublePreference) MarkLeastTariffs();
    }

    bool Run() { return Search(0); }
    const Departure& Furthest() const { return furthest_; }

private:
    // A textbook table is small; a table of one tariff throughout still ends
    // in time, with the departure found so far.
    static constexpr int kSearchBudget = 50000;

    std::int64_t MethodCost(Cell cell) const {
        return task_.Forbidden(cell) ? bigM_ : task_.MinimisedCost(cell);
    }
    bool Open(Cell cell) const {
        return supplyLeft_[static_cast<std::size_t>(cell.row)] > 0 && demandLeft_[static_cast<std::size_t>(cell.col)] > 0;
    }
    bool InAddedLine(Cell cell) const {
        return (task_.balancing == solver::Balancing::AddedConsumer && cell.col == task_.cols - 1) ||
               (task_.balancing == solver::Balancing::AddedSupplier && cell.row == task_.rows - 1);
    }

    std::vector<Candidate> Candidates() const {
        switch (method_) {
            case FirstPlanMethod::NorthWestCorner: return NorthWest();
            case FirstPlanMethod::Vogel: return Vogel();
            case FirstPlanMethod::DoublePreference: return DoublePreference();
            case FirstPlanMethod::MinimumElement: break;
        }
        return MinimumElement();
    }

    // Double preference marks, once, every cell of its row's least tariff
    // and every cell of its column's (a cell least in both has two marks);
    // forbidden routes count as M, as in the other methods.
    void MarkLeastTariffs() {
        const auto limit = std::numeric_limits<std::int64_t>::max();
        std::vector<std::int64_t> rowLeast(static_cast<std::size_t>(task_.rows), limit);
        std::vector<std::int64_t> colLeast(static_cast<std::size_t>(task_.cols), limit);
        for (int row = 0; row < task_.rows; ++row)
            for (int col = 0; col < task_.cols; ++col) {
                const std::int64_t cost = MethodCost({row, col});
                rowLeast[static_cast<std::size_t>(row)] = std::min(rowLeast[static_cast<std::size_t>(row)], cost);
                colLeast[static_cast<std::size_t>(col)] = std::min(colLeast[static_cast<std::size_t>(col)], cost);
            }
        marks_.assign(task_.Shape().Cells(), 0);
        for (int row = 0; row < task_.rows; ++row)
            for (int col = 0; col < task_.cols; ++col) {
                const std::int64_t cost = MethodCost({row, col});
                marks_[task_.Shape().Index(row, col)] =
                    static_cast<std::uint8_t>((cost == rowLeast[static_cast<std::size_t>(row)] ? 1 : 0) +
                                              (cost == colLeast[static_cast<std::size_t>(col)] ? 1 : 0));
            }
    }

    // The open cells of the most marks there are, of them those of the least
    // tariff, row after row (the program takes the first; a textbook may
    // take any of equal tariff).
    std::vector<Candidate> DoublePreference() const {
        std::vector<Candidate> least;
        std::pair<int, std::int64_t> best{};
        for (int row = 0; row < task_.rows; ++row)
            for (int col = 0; col < task_.cols; ++col) {
                const Cell cell{row, col};
                if (!Open(cell)) continue;
                const std::pair<int, std::int64_t> key{2 - marks_[task_.Shape().Index(cell)], MethodCost(cell)};
                if (least.empty() || key < best) {
                    least.clear();
                    best = key;
                }
                if (key == best) least.push_back({cell});
            }
        return least;
    }

    // The top-left open cell: the walk never turns back.
    std::vector<Candidate> NorthWest() const {
        int row = 0;
        int col = 0;
        while (row < task_.rows && supplyLeft_[static_cast<std::size_t>(row)] == 0) ++row;
        while (col < task_.cols && demandLeft_[static_cast<std::size_t>(col)] == 0) ++col;
        if (row == task_.rows || col == task_.cols) return {};
        return {{{row, col}}};
    }

    // The open cells of the least tariff, row after row (the program takes
    // the first). Forbidden routes come last, and with addedLast the added
    // line's cells after all others, as some textbooks take them.
    std::vector<Candidate> MinimumElement() const {
        std::vector<Candidate> least;
        std::tuple<bool, bool, std::int64_t> best{};
        for (int row = 0; row < task_.rows; ++row)
            for (int col = 0; col < task_.cols; ++col) {
                const Cell cell{row, col};
                if (!Open(cell)) continue;
                const std::tuple<bool, bool, std::int64_t> key{task_.Forbidden(cell), addedLast_ && InAddedLine(cell),
                                                               MethodCost(cell)};
                if (least.empty() || key < best) {
                    least.clear();
                    best = key;
                }
                if (key == best) least.push_back({cell});
            }
        return least;
    }

    // Every open line of the largest penalty (rows first, then columns, by
    // index: the program takes the first) and its cheapest open cells.
    std::vector<Candidate> Vogel() const {
        std::vector<Candidate> lines;
        std::int64_t largest = std::numeric_limits<std::int64_t>::min();
        auto consider = [&](bool byRow, int line) {
            const int count = byRow ? task_.cols : task_.rows;
            std::vector<std::int64_t> costs;
            for (int across = 0; across < count; ++across) {
                const Cell cell = byRow ? Cell{line, across} : Cell{across, line};
                if (Open(cell)) costs.push_back(MethodCost(cell));
            }
            if (costs.empty()) return;
            std::sort(costs.begin(), costs.end());
            const std::int64_t penalty = costs.size() > 1 ? costs[1] - costs[0] : costs[0];
            if (penalty > largest) {
                lines.clear();
                largest = penalty;
            }
            if (penalty == largest) lines.push_back({{}, penalty, byRow, line});
        };
        for (int row = 0; row < task_.rows; ++row)
            if (supplyLeft_[static_cast<std::size_t>(row)] > 0) consider(true, row);
        for (int col = 0; col < task_.cols; ++col)
            if (demandLeft_[static_cast<std::size_t>(col)] > 0) consider(false, col);
        std::vector<Candidate> cells;
        for (const Candidate& line : lines) {
            const int count = line.byRow ? task_.cols : task_.rows;
            std::int64_t cheapest = std::numeric_limits<std::int64_t>::max();
            for (int across = 0; across < count; ++across) {
                const Cell cell = line.byRow ? Cell{line.line, across} : Cell{across, line.line};
                if (Open(cell)) cheapest = std::min(cheapest, MethodCost(cell));
            }
            for (int across = 0; across < count; ++across) {
                const Cell cell = line.byRow ? Cell{line.line, across} : Cell{across, line.line};
                if (!Open(cell) || MethodCost(cell) != cheapest) continue;
                const bool seen = std::any_of(cells.begin(), cells.end(), [&](const Candidate& c) { return c.cell == cell; });
                if (!seen) cells.push_back({cell, line.penalty, line.byRow, line.line});
            }
        }
        return cells;
    }

    void Take(Cell cell, std::int64_t amount, int direction) {
        supplyLeft_[static_cast<std::size_t>(cell.row)] -= direction * amount;
        demandLeft_[static_cast<std::size_t>(cell.col)] -= direction * amount;
        unplaced_ -= direction * amount;
        taken_[task_.Shape().Index(cell)] = direction > 0 ? 1 : 0;
    }

    // The student's shipments the method never made, when it has placed everything.
    std::optional<Cell> ExtraCell() const {
        for (int row = 0; row < task_.rows; ++row)
            for (int col = 0; col < task_.cols; ++col)
                if (student_.Amount({row, col}) != 0 && !taken_[task_.Shape().Index(row, col)]) return Cell{row, col};
        return std::nullopt;
    }

    // The cells taken, a bit each: the memory of the search stays small on a large table.
    std::string TakenKey() const {
        std::string key((taken_.size() + 7) / 8, '\0');
        for (std::size_t cell = 0; cell < taken_.size(); ++cell)
            if (taken_[cell]) key[cell / 8] = static_cast<char>(key[cell / 8] | (1 << (cell % 8)));
        return key;
    }

    void NoteDeparture(int depth, const Departure& departure) {
        if (depth <= furthest_.depth) return;
        furthest_ = departure;
        furthest_.depth = depth;
    }

    bool Search(int depth) {
        if (unplaced_ == 0) {
            const std::optional<Cell> extra = ExtraCell();
            if (!extra) return true;
            NoteDeparture(depth, {0, {*extra}, 0, 0, true});
            return false;
        }
        if (failed_.count(TakenKey()) != 0 || --budget_ < 0) return false;
        const std::vector<Candidate> candidates = Candidates();
        if (candidates.empty()) return false;
        const Cell first = candidates.front().cell;
        NoteDeparture(depth, {0, candidates.front(), supplyLeft_[static_cast<std::size_t>(first.row)],
                              demandLeft_[static_cast<std::size_t>(first.col)], false});
        for (const Candidate& candidate : candidates) {
            const Cell cell = candidate.cell;
            const std::int64_t amount =
                std::min(supplyLeft_[static_cast<std::size_t>(cell.row)], demandLeft_[static_cast<std::size_t>(cell.col)]);
            if (student_.Amount(cell) != amount) continue;
            Take(cell, amount, +1);
            if (Search(depth + 1)) return true;
            Take(cell, amount, -1);
        }
        failed_.insert(TakenKey());
        return false;
    }

    const Task& task_;
    const Plan& student_;
    FirstPlanMethod method_;
    bool addedLast_;
    std::vector<std::int64_t> supplyLeft_;
    std::vector<std::int64_t> demandLeft_;
    std::vector<std::uint8_t> taken_;
    std::int64_t unplaced_ = 0;
    std::int64_t bigM_ = 1;
    int budget_ = kSearchBudget;
    std::vector<std::uint8_t> marks_;  // by double preference: each cell's marks
    std::unordered_set<std::string> failed_;  // cells taken from which no order of choices builds the plan
    Departure furthest_;
};

Mistake DepartureMistake(const Task& task, const Plan& student, FirstPlanMethod method, const Departure& departure) {
    const Cell cell = departure.next.cell;
    const Place place{cell.row, cell.col};
    const std::string route = words::Route(cell);
    const std::string written =
        student.Amount(cell) != 0 || student.InTree(cell) ? words::Amount(student.Amount(cell)) : texts::kCheckFreeCell;
    if (departure.extraCell)
        return {place, Format(texts::kCheckMethodLeavesFree, {route, solver::FirstPlanWords(method), written})};
    const std::string amount = words::Amount(std::min(departure.supplyLeft, departure.demandLeft));
    if (method == FirstPlanMethod::Vogel) {
        const std::string line = departure.next.byRow
                                     ? Format(texts::kCheckRowGenitive, {texts::SupplierName(departure.next.line)})
                                     : Format(texts::kCheckColumnGenitive, {texts::ConsumerName(departure.next.line)});
        return {place, Format(texts::kCheckMethodNextCellVogel,
                              {solver::FirstPlanWords(method), route, words::Tariff(task, cell),
                               words::Money(departure.next.penalty, task.decimals),
                               line, words::Amount(departure.supplyLeft), words::Amount(departure.demandLeft), amount,
                               written})};
    }
    return {place, Format(texts::kCheckMethodNextCell,
                          {solver::FirstPlanWords(method), route, words::Tariff(task, cell), words::Amount(departure.supplyLeft),
                           words::Amount(departure.demandLeft), amount, written})};
}

}  // namespace

Verdict CheckFirstPlan(const Task& task, const StudentPlan& student, FirstPlanMethod method) {
    PlanCheck checked = CheckPlan(task, student);
    // Bounds on routes change the method itself; only the plan is checked then.
    if (checked.plan.amount.empty() || !task.minimum.empty() || !task.capacity.empty()) return checked.verdict;
    MethodReplay replay(task, checked.plan, method, false);
    if (replay.Run()) return checked.verdict;
    Departure departure = replay.Furthest();
    // Many textbooks take the added line's zero tariffs last in the
    // minimum-element method: that plan is the method's too.
    if (method == FirstPlanMethod::MinimumElement && task.balancing != solver::Balancing::Balanced) {
        MethodReplay addedLast(task, checked.plan, method, true);
        if (addedLast.Run()) return checked.verdict;
        if (addedLast.Furthest().depth > departure.depth) departure = addedLast.Furthest();
    }
    Verdict verdict;
    verdict.mistakes.push_back(DepartureMistake(task, checked.plan, method, departure));
    verdict.mistakes.insert(verdict.mistakes.end(), checked.verdict.mistakes.begin(), checked.verdict.mistakes.end());
    return verdict;
}

}  // namespace tutor
