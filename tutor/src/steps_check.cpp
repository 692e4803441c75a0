// The steps of the method of potentials as the student wrote them: the
// potentials, the estimates and the claim of optimality, the cycle, θ and the
// shifted plan.
#include <algorithm>

#include "texts/format.h"
#include "texts/names.h"
#include "texts/tutor.h"
#include "tree.h"
#include "tutor/words.h"

namespace tutor {

namespace {

using texts::Format;

Place PlaceOf(Cell cell) { return {cell.row, cell.col}; }

std::string Money(const Task& task, Int128 value) { return words::Money(value, task.decimals); }

// "A1 → B3: Δ13 = u1 + v3 − c13 = 0 + 7 − 8 = −1" and its like: the
// pattern takes the route, the subscripts, the terms and the estimate, then
// whatever follows.
std::string EstimateFormula(const char* pattern, const Task& task, const TreePotentials& potentials, Cell cell,
                            const std::string& tail) {
    const std::int64_t u = potentials.u[static_cast<std::size_t>(cell.row)];
    const std::int64_t v = potentials.v[static_cast<std::size_t>(cell.col)];
    return Format(pattern, {words::Route(cell), words::Subscript(cell), words::Index(cell.row), words::Index(cell.col),
                            words::Term(Money(task, u)), words::Term(Money(task, v)),
                            words::Term(words::Tariff(task, cell)), Money(task, u + v - task.Cost(cell)), tail});
}

// The student's potentials when they are all written and hold on every
// tree cell; else the tree's own.
TreePotentials PotentialsToShow(const Task& task, const Plan& plan, const Potentials& u, const Potentials& v) {
    const bool allWritten = u.size() == static_cast<std::size_t>(task.rows) && v.size() == static_cast<std::size_t>(task.cols) &&
                            std::all_of(u.begin(), u.end(), [](const auto& value) { return value.has_value(); }) &&
                            std::all_of(v.begin(), v.end(), [](const auto& value) { return value.has_value(); });
    if (!allWritten || !CheckPotentials(task, plan, u, v).ok()) return PotentialsOf(task, plan);
    TreePotentials written;
    for (const auto& value : u) written.u.push_back(*value);
    for (const auto& value : v) written.v.push_back(*value);
    return written;
}

// The cell outside the tree that improves the plan most, if any; of equal
// ones the first row after row, the one a student reading the table meets
// first.
std::optional<Cell> BestImproving(const Task& task, const Plan& plan, const TreePotentials& potentials) {
    std::optional<Cell> best;
    std::int64_t bestGain = 0;
    for (int row = 0; row < task.rows; ++row)
        for (int col = 0; col < task.cols; ++col) {
            const Cell cell{row, col};
            const std::int64_t estimate = Estimate(task, potentials, cell);
            if (!Improves(task, plan, cell, estimate)) continue;
            const std::int64_t gain = estimate < 0 ? -estimate : estimate;
            if (!best || gain > bestGain) best = cell, bestGain = gain;
        }
    return best;
}

// The tree the estimates and the cycle are read on: the student's own; with
// bounds on routes, completed where a route at its bound belongs to it,
// which the amounts alone do not tell.
Plan TreeToCheck(const Task& task, const Plan& plan) { return task.Unbounded() ? plan : Completed(task, plan); }

const std::optional<std::int64_t>& Written(const Potentials& values, int line) {
    static const std::optional<std::int64_t> none;
    return static_cast<std::size_t>(line) < values.size() ? values[static_cast<std::size_t>(line)] : none;
}

}  // namespace

Verdict CheckPotentials(const Task& task, const Plan& plan, const Potentials& u, const Potentials& v) {
    Verdict verdict;
    for (int row = 0; row < task.rows; ++row)
        for (int col = 0; col < task.cols; ++col) {
            const Cell cell{row, col};
            if (!plan.InTree(cell)) continue;
            const auto& ui = Written(u, row);
            const auto& vj = Written(v, col);
            if (!ui || !vj) {
                const std::string name = std::string(!ui ? "u" : "v").append(words::Index(!ui ? row : col));
                verdict.mistakes.push_back({PlaceOf(cell), Format(texts::kCheckPotentialMissing, {words::Route(cell), name})});
                return verdict;
            }
            if (*ui + *vj == task.Cost(cell)) continue;
            verdict.mistakes.push_back(
                {PlaceOf(cell), Format(texts::kCheckPotentialEquation,
                                       {words::Route(cell), words::Index(row), words::Index(col), words::Term(Money(task, *ui)),
                                        words::Term(Money(task, *vj)), Money(task, *ui + *vj), words::Tariff(task, cell)})});
            return verdict;
        }
    return verdict;
}

Verdict CheckEstimates(const Task& task, const Plan& written, const Potentials& u, const Potentials& v,
                       const std::vector<std::optional<std::int64_t>>& estimates, OptimalityClaim claim) {
    Verdict verdict;
    const Plan plan = TreeToCheck(task, written);
    if (!Spans(plan) || CellClosingCycle(plan)) {
        verdict.mistakes.push_back({{}, texts::kCheckNeedsTree});
        return verdict;
    }
    const bool anyPotential = std::any_of(u.begin(), u.end(), [](const auto& value) { return value.has_value(); }) ||
                              std::any_of(v.begin(), v.end(), [](const auto& value) { return value.has_value(); });
    if (anyPotential) {
        verdict = CheckPotentials(task, written, u, v);
        if (!verdict.ok()) return verdict;
    }
    const TreePotentials potentials = PotentialsToShow(task, written, u, v);
    const GridShape shape = task.Shape();
    for (int row = 0; row < task.rows; ++row)
        for (int col = 0; col < task.cols; ++col) {
            const Cell cell{row, col};
            const std::size_t at = shape.Index(cell);
            if (plan.InTree(cell) || task.Forbidden(cell) || at >= estimates.size() || !estimates[at]) continue;
            if (*estimates[at] == Estimate(task, potentials, cell)) continue;
            verdict.mistakes.push_back({PlaceOf(cell), EstimateFormula(texts::kCheckEstimateWrong, task, potentials, cell,
                                                                       Money(task, *estimates[at]))});
        }
    if (!verdict.ok()) return verdict;
    const std::optional<Cell> improving = BestImproving(task, plan, potentials);
    if (claim == OptimalityClaim::Optimal && improving) {
        const bool positive = Estimate(task, potentials, *improving) > 0;
        verdict.mistakes.push_back({PlaceOf(*improving), EstimateFormula(texts::kCheckNotOptimalYet, task, potentials, *improving,
                                                                         positive ? texts::kGainPositive : texts::kGainNegative)});
    }
    if (claim == OptimalityClaim::NotOptimal && !improving) verdict.mistakes.push_back({{}, texts::kCheckOptimalAlready});
    return verdict;
}

namespace {

// The marks of a cycle walked from the entering cell: along its column
// first, then along a row, and so on; empty when a line holds other than
// two marks (that is told first).
class CycleWalk {
public:
    CycleWalk(const Task& task, const StudentCycle& cycle) : task_(task), cycle_(cycle) {}

    // The first line that holds one mark or more than two.
    std::optional<Mistake> LineMistake() const {
        for (int row = 0; row < task_.rows; ++row)
            if (const int count = Count(true, row); count != 0 && count != 2)
                return Mistake{{row, -1}, Format(texts::kCheckLineMarks, {Format(texts::kCheckRowName, {texts::SupplierName(row)}),
                                                                         std::to_string(count)})};
        for (int col = 0; col < task_.cols; ++col)
            if (const int count = Count(false, col); count != 0 && count != 2)
                return Mistake{{-1, col}, Format(texts::kCheckLineMarks, {Format(texts::kCheckColumnName, {texts::ConsumerName(col)}),
                                                                         std::to_string(count)})};
        return std::nullopt;
    }

    // Every line holds two marks or none: the walk closes.
    std::vector<MarkedCell> Walk() const {
        std::vector<MarkedCell> around;
        const MarkedCell* here = Find(cycle_.entering);
        bool alongColumn = true;
        do {
            around.push_back(*here);
            here = Partner(*here, alongColumn);
            alongColumn = !alongColumn;
        } while (!(here->cell == cycle_.entering) && around.size() <= cycle_.marks.size());
        return around;
    }

    const MarkedCell* Find(Cell cell) const {
        const auto found = std::find_if(cycle_.marks.begin(), cycle_.marks.end(),
                                        [&](const MarkedCell& mark) { return mark.cell == cell; });
        return found == cycle_.marks.end() ? nullptr : &*found;
    }

private:
    int Count(bool isRow, int line) const {
        return static_cast<int>(std::count_if(cycle_.marks.begin(), cycle_.marks.end(), [&](const MarkedCell& mark) {
            return (isRow ? mark.cell.row : mark.cell.col) == line;
        }));
    }
    const MarkedCell* Partner(const MarkedCell& mark, bool alongColumn) const {
        for (const MarkedCell& other : cycle_.marks) {
            if (other.cell == mark.cell) continue;
            if (alongColumn ? other.cell.col == mark.cell.col : other.cell.row == mark.cell.row) return &other;
        }
        return &mark;
    }

    const Task& task_;
    const StudentCycle& cycle_;
};

const char* SignText(int sign) { return sign > 0 ? "+" : "\u2212"; }

// The entering cell itself: free, allowed, and showing a gain.
std::optional<Mistake> EnteringMistake(const Task& task, const Plan& plan, Cell entering) {
    const Place place = PlaceOf(entering);
    if (plan.InTree(entering)) return Mistake{place, Format(texts::kCheckEnteringOccupied, {words::Route(entering)})};
    if (task.Forbidden(entering)) return Mistake{place, Format(texts::kCheckEnteringForbidden, {words::Route(entering)})};
    const std::int64_t estimate = Estimate(task, PotentialsOf(task, plan), entering);
    if (!Improves(task, plan, entering, estimate))
        return Mistake{place, Format(texts::kCheckEnteringNoGain,
                                     {words::Route(entering), words::Subscript(entering), Money(task, estimate)})};
    return std::nullopt;
}

// How far a cell of the cycle can move: what a losing cell holds above its
// minimum, what a gaining one has below its capacity (none without one).
std::optional<std::int64_t> Room(const Task& task, const Plan& plan, const MarkedCell& mark) {
    const std::int64_t amount = plan.Amount(mark.cell);
    if (mark.sign < 0) return amount - task.Minimum(mark.cell);
    const std::int64_t capacity = task.Capacity(mark.cell);
    if (capacity < 0) return std::nullopt;
    return capacity - amount;
}

std::optional<Mistake> ShiftMistake(const Task& task, const Plan& plan, const std::vector<MarkedCell>& around,
                                    std::int64_t theta, const Plan& next) {
    const GridShape shape = task.Shape();
    std::vector<int> signOf(shape.Cells(), 0);
    for (const MarkedCell& mark : around) signOf[shape.Index(mark.cell)] = mark.sign;
    for (int row = 0; row < task.rows; ++row)
        for (int col = 0; col < task.cols; ++col) {
            const Cell cell{row, col};
            const int sign = signOf[shape.Index(cell)];
            const std::int64_t before = plan.Amount(cell);
            const std::int64_t after = before + sign * theta;
            if (next.Amount(cell) == after) continue;
            if (sign == 0)
                return Mistake{PlaceOf(cell), Format(texts::kCheckCellLeftFree, {words::Route(cell), words::Amount(before),
                                                                                  words::Amount(next.Amount(cell))})};
            const std::string shifted = words::Amount(before) + (sign > 0 ? " + " : " \u2212 ") + words::Amount(theta) +
                                        " = " + words::Amount(after);
            return Mistake{PlaceOf(cell), Format(texts::kCheckShiftWrong, {words::Route(cell), words::Amount(theta), shifted,
                                                                           words::Amount(next.Amount(cell))})};
        }
    return std::nullopt;
}

// The tree after the shift: the entering cell joins it, and exactly one
// cell of the cycle that reached a bound leaves it.
std::optional<Mistake> LeavingMistake(const Task& task, const Plan& plan, const std::vector<MarkedCell>& around,
                                      Cell entering, const Plan& next) {
    if (!next.InTree(entering) && !AtCapacity(task, entering, next.Amount(entering)))
        return Mistake{PlaceOf(entering), Format(texts::kCheckEnteringNotOccupied, {words::Route(entering)})};
    std::vector<Cell> left;
    for (int row = 0; row < task.rows; ++row)
        for (int col = 0; col < task.cols; ++col) {
            const Cell cell{row, col};
            const bool wasInTree = plan.InTree(cell) || cell == entering;
            if (next.InTree(cell) && !wasInTree)
                return Mistake{PlaceOf(cell), Format(texts::kCheckCellNotInCycle, {words::Route(cell)})};
            if (wasInTree && !next.InTree(cell)) left.push_back(cell);
        }
    auto atBound = [&](Cell cell) { return !BetweenBounds(task, cell, next.Amount(cell)); };
    for (const Cell cell : left)
        if (!atBound(cell))
            return Mistake{PlaceOf(cell), Format(texts::kCheckCannotLeave, {words::Route(cell), words::Amount(next.Amount(cell))})};
    // A route that reached its capacity is outside the tree as the amounts
    // show it, whether it left or stays in the tree at its bound: only the
    // cells left free are counted.
    std::vector<std::string> leftFree;
    for (const Cell cell : left)
        if (!AtCapacity(task, cell, next.Amount(cell))) leftFree.push_back(words::Route(cell));
    if (leftFree.size() > 1) return Mistake{{}, Format(texts::kCheckOneCellLeaves, {words::Join(leftFree, ", ")})};
    if (left.empty()) {
        std::vector<std::string> candidates;
        for (const MarkedCell& mark : around)
            if (atBound(mark.cell)) candidates.push_back(words::Route(mark.cell));
        return Mistake{{}, Format(texts::kCheckNoCellLeaves, {words::Amount(0), words::Join(candidates, ", ")})};
    }
    return std::nullopt;
}

}  // namespace

Verdict CheckCycle(const Task& task, const Plan& written, const StudentCycle& cycle) {
    Verdict verdict;
    const Plan plan = TreeToCheck(task, written);
    auto fail = [&](Mistake mistake) {
        verdict.mistakes.push_back(std::move(mistake));
        return verdict;
    };
    if (!Spans(plan) || CellClosingCycle(plan)) return fail({{}, texts::kCheckNeedsTree});
    const Cell entering = cycle.entering;
    if (auto mistake = EnteringMistake(task, plan, entering)) return fail(*mistake);
    const CycleWalk walk(task, cycle);
    const MarkedCell* first = walk.Find(entering);
    if (!first) return fail({PlaceOf(entering), Format(texts::kCheckEnteringUnmarked, {words::Route(entering)})});
    // A free cell enters with +; a route at its capacity can only lose.
    const int enteringSign = AtCapacity(task, entering, plan.Amount(entering)) ? -1 : +1;
    if (first->sign != enteringSign)
        return fail({PlaceOf(entering), Format(texts::kCheckEnteringSign, {words::Route(entering), SignText(enteringSign)})});
    // A route at its capacity may stand in the tree of a bounded plan: the
    // amounts do not tell, and a cycle may turn there.
    for (const MarkedCell& mark : cycle.marks)
        if (!(mark.cell == entering) && !plan.InTree(mark.cell) && !AtCapacity(task, mark.cell, plan.Amount(mark.cell)))
            return fail({PlaceOf(mark.cell), Format(texts::kCheckMarkOnFreeCell, {words::Route(mark.cell)})});
    if (auto mistake = walk.LineMistake()) return fail(*mistake);
    const std::vector<MarkedCell> around = walk.Walk();
    if (around.size() < cycle.marks.size())
        for (const MarkedCell& mark : cycle.marks)
            if (std::none_of(around.begin(), around.end(), [&](const MarkedCell& on) { return on.cell == mark.cell; }))
                return fail({PlaceOf(mark.cell), Format(texts::kCheckMarksNotOneCycle, {words::Route(mark.cell), words::Route(entering)})});
    for (std::size_t k = 0; k < around.size(); ++k) {
        const int expected = k % 2 == 0 ? enteringSign : -enteringSign;
        if (around[k].sign != expected)
            return fail({PlaceOf(around[k].cell), Format(texts::kCheckWrongSign, {words::Route(around[k].cell),
                                                                                 SignText(expected), SignText(enteringSign)})});
    }
    // θ: the least room among the cells that bound the shift.
    std::optional<std::int64_t> theta;
    std::vector<std::string> rooms;
    for (const MarkedCell& mark : around)
        if (const std::optional<std::int64_t> room = Room(task, plan, mark)) {
            rooms.push_back(words::Amount(*room));
            theta = theta ? std::min(*theta, *room) : *room;
        }
    if (!theta) return verdict;  // a cycle of routes without bounds on its − side: none in a transportation table
    if (cycle.theta && *cycle.theta != *theta)
        return fail({{}, Format(texts::kCheckThetaWrong, {words::Join(rooms, ", "), words::Amount(*theta),
                                                          words::Amount(*cycle.theta)})});
    if (!cycle.next) return verdict;
    PlanCheck next = CheckPlan(task, *cycle.next);
    if (next.plan.amount.empty()) return next.verdict;
    if (auto mistake = ShiftMistake(task, plan, around, *theta, next.plan)) return fail(*mistake);
    // The trees as the amounts show them, before and after: a completion of
    // the tree made here is no part of the student's plan.
    if (auto mistake = LeavingMistake(task, written, around, entering, next.plan)) return fail(*mistake);
    return verdict;
}

}  // namespace tutor
