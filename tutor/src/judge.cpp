// The verdict on a whole plan: a plan of the problem or not, and then
// optimal or not by the optimum the solver finds; a plan that is not optimal
// names a cell whose estimate shows how to improve it.
#include "solver/solve.h"
#include "texts/format.h"
#include "texts/tutor.h"
#include "tree.h"
#include "tutor/words.h"

namespace tutor {

namespace {

using texts::Format;

// The tree the estimates are read from: the routes strictly between their
// bounds, the student's zeros where they close no cycle, then zeros where
// the plan is degenerate.
Plan TreeForEstimates(const Task& task, const Plan& plan) {
    Plan tree = plan;
    Forest forest(task.rows, task.cols);
    for (int row = 0; row < task.rows; ++row)
        for (int col = 0; col < task.cols; ++col) {
            const Cell cell{row, col};
            const bool between = BetweenBounds(task, cell, plan.Amount(cell));
            tree.inTree[task.Shape().Index(cell)] = between ? 1 : 0;
            if (between) forest.Join(cell);
        }
    for (int row = 0; row < task.rows; ++row)
        for (int col = 0; col < task.cols; ++col) {
            const Cell cell{row, col};
            if (plan.InTree(cell) && !tree.InTree(cell) && forest.Join(cell)) tree.inTree[task.Shape().Index(cell)] = 1;
        }
    return Completed(task, std::move(tree));
}

void NameImprovement(const Task& task, const Plan& plan, Judgement& judgement) {
    Plan between = plan;
    for (int row = 0; row < task.rows; ++row)
        for (int col = 0; col < task.cols; ++col)
            between.inTree[task.Shape().Index(row, col)] = BetweenBounds(task, {row, col}, plan.Amount({row, col})) ? 1 : 0;
    // Shipments that close a cycle: no potentials hold on them all, and a
    // shift along the cycle one way or the other improves the plan.
    if (const std::optional<Cell> closing = CellClosingCycle(between)) {
        judgement.problems.push_back({{closing->row, closing->col}, Format(texts::kCheckShipmentsCycle, {words::Route(*closing)})});
        return;
    }
    // The cell of the largest gain, as a textbook enters it; of equal ones
    // the first row after row, the one a student reading the table meets first.
    const Plan tree = TreeForEstimates(task, plan);
    const TreePotentials potentials = PotentialsOf(task, tree);
    std::optional<Cell> best;
    std::int64_t bestGain = 0;
    for (int row = 0; row < task.rows; ++row)
        for (int col = 0; col < task.cols; ++col) {
            const std::int64_t estimate = Estimate(task, potentials, {row, col});
            if (!Improves(task, tree, {row, col}, estimate)) continue;
            const std::int64_t gain = estimate < 0 ? -estimate : estimate;
            if (!best || gain > bestGain) best = Cell{row, col}, bestGain = gain;
        }
    if (!best) return;
    judgement.entering = best;
    const std::int64_t u = potentials.u[static_cast<std::size_t>(best->row)];
    const std::int64_t v = potentials.v[static_cast<std::size_t>(best->col)];
    const std::int64_t estimate = u + v - task.Cost(*best);
    judgement.problems.push_back(
        {{best->row, best->col},
         Format(texts::kCheckImproves,
                {words::Route(*best), words::Subscript(*best), words::Index(best->row), words::Index(best->col),
                 words::Term(words::Money(u, task.decimals)), words::Term(words::Money(v, task.decimals)),
                 words::Term(words::Tariff(task, *best)), words::Money(estimate, task.decimals),
                 estimate > 0 ? texts::kGainPositive : texts::kGainNegative})});
}

}  // namespace

Judgement JudgePlan(const problem::Problem& problem, const StudentPlan& student) {
    Judgement judgement;
    const solver::SolveOutcome solved = solver::Solve(problem);
    if (solved.status != solver::SolveStatus::Solved && solved.status != solver::SolveStatus::NoFeasiblePlan) {
        judgement.refusal = solved.reason;
        return judgement;
    }
    const Task task = TaskOf(problem);
    const PlanCheck checked = CheckPlan(task, student);
    judgement.optimumKnown = solved.status == solver::SolveStatus::Solved;
    if (judgement.optimumKnown) judgement.optimum = solved.solution.total;
    if (!checked.isPlan) {
        judgement.problems = checked.verdict.mistakes;
        return judgement;
    }
    judgement.total = PlanTotal(task, checked.plan);
    if (!judgement.optimumKnown) {
        // What the student wrote holds every condition the check knows, yet
        // the solver finds no plan: its reason is the problem.
        judgement.problems.push_back({{}, Format(texts::kNoPlanAtAll, {solved.reason})});
        return judgement;
    }
    if (judgement.total == judgement.optimum) {
        judgement.verdict = PlanVerdict::Optimal;
        return judgement;
    }
    judgement.verdict = PlanVerdict::NotOptimal;
    NameImprovement(task, checked.plan, judgement);
    return judgement;
}

}  // namespace tutor
