// Wrong student solutions of textbook exercises, each caught at its step and
// place, and right ones (any choice the method allows, any consistent
// potentials, the plan with or without its added line) let through.
#include <gtest/gtest.h>

#include <functional>

#include "tutor/check.h"
#include "tutor_cases.h"
#include "tutor_fixture.h"

namespace {

using solver::FirstPlanMethod;
using tutor::Cell;
using tutor::OptimalityClaim;
using tutor::Place;
using tutor::Verdict;
using namespace tutor_test;

// Built once, on the first call, from kExample and then shared by every test that calls this; the
// task's plans are three rows by four columns, so its added line is a fourth consumer.
const tutor::Task& Example() {
    static const tutor::Task task = tutor::TaskOf(ProblemOf(kExample));
    return task;
}

// The plan is returned even when CheckPlan finds it not basic: the failure is recorded against the
// plan's text and the test goes on with that plan.
tutor::Plan PlanChecked(const tutor::Task& task, const std::string& text) {
    const tutor::PlanCheck checked = tutor::CheckPlan(task, PlanOf(text));
    EXPECT_TRUE(checked.isBasic) << text;
    return checked.plan;
}

// One empty estimate for each of the example task's twelve cells (three rows by four columns); a
// test fills only the indices it needs.
std::vector<std::optional<std::int64_t>> NoEstimates() { return std::vector<std::optional<std::int64_t>>(12); }

// The first plan's cycle of the entering cell A2 → B4, as the account has it.
tutor::StudentCycle FirstCycle() {
    // The worked numbers, zero-based: the − cells of the minimum element's plan hold 20 at {0,3},
    // 16 at {2,0} and 41 at {1,1}, so θ = 16. The shift gives 72 . . 4 / . 25 41 16 / . 77 . .
    return {{1, 3}, {{{1, 3}, +1}, {{0, 3}, -1}, {{0, 0}, +1}, {{2, 0}, -1}, {{2, 1}, +1}, {{1, 1}, -1}}, 16, PlanOf(kAfterFirstPass)};
}

// The library's check of the step a solution reaches last: its cycle, else
// its estimates or claim, else its potentials, else its first plan.
Verdict CheckAsWritten(const StudentSolution& solution) {
    // The task is rebuilt from the solution's own problem, because the wrong solutions do not all
    // share one problem.
    const tutor::Task task = tutor::TaskOf(ProblemOf(solution.problem));
    const tutor::StudentPlan student = PlanOf(solution.plan);
    // Later steps work on the plan CheckPlan reads, whatever it says of the plan; its verdict
    // counts only when nothing after the plan is written.
    const tutor::Plan plan = tutor::CheckPlan(task, student).plan;
    if (!solution.marks.empty()) {
        // The entering cell is taken from the marks on the plan. The plan after the shift stays
        // empty unless the solution writes one.
        tutor::StudentCycle cycle{EnteringOf(plan, solution.marks), solution.marks, solution.theta, std::nullopt};
        if (solution.next) cycle.next = PlanOf(solution.next);
        return tutor::CheckCycle(task, plan, cycle);
    }
    if (!solution.estimates.empty() || solution.claim != OptimalityClaim::None) {
        // Cells with no written estimate stay empty. Each written estimate goes to its cell's
        // place in the task's shape.
        std::vector<std::optional<std::int64_t>> estimates(task.Shape().Cells());
        for (const auto& [cell, estimate] : solution.estimates) estimates[task.Shape().Index(cell)] = estimate;
        return tutor::CheckEstimates(task, plan, solution.u, solution.v, estimates, solution.claim);
    }
    // Potentials are checked as the last step only when at least one u or v is written.
    if (!solution.u.empty() || !solution.v.empty()) return tutor::CheckPotentials(task, plan, solution.u, solution.v);
    if (solution.method) return tutor::CheckFirstPlan(task, student, *solution.method);
    return tutor::CheckPlan(task, student).verdict;
}

// ASSERT stops the test at the first wrong solution judged right, because mistakes.front() on an
// empty list would be undefined. Otherwise, the first mistake must sit at the expected place and
// contain the expected phrase.
TEST(Tutor, WrongSolutionsAreCaughtAtTheirStepAndPlace) {
    for (const StudentSolution& wrong : WrongSolutions()) {
        const Verdict verdict = CheckAsWritten(wrong);
        ASSERT_FALSE(verdict.ok()) << wrong.what;
        const tutor::Mistake& mistake = verdict.mistakes.front();
        EXPECT_EQ(mistake.where, wrong.where) << wrong.what << ": " << mistake.text;
        EXPECT_NE(mistake.text.find(wrong.says), std::string::npos) << wrong.what << ": " << mistake.text;
    }
}

TEST(Tutor, RightSolutionsPass) {
    const tutor::Task& task = Example();
    const tutor::Plan first = PlanChecked(task, kMinimumElementPlan);
    struct Right {
        const char* what;
        std::function<Verdict()> check;
    };
    // Each case is a closure, so every case runs and a failing one is reported by its name.
    const Right cases[] = {
        {"the plan without its added line", [&] { return tutor::CheckPlan(task, PlanOf("56 . . / . 41 41 / 16 61 .")).verdict; }},
        {"the minimum element's plan", [&] { return tutor::CheckFirstPlan(task, PlanOf(kMinimumElementPlan), FirstPlanMethod::MinimumElement); }},
        {"the minimum element with the added line's cells last",
         [&] { return tutor::CheckFirstPlan(task, PlanOf("72 4 . . / . 21 41 20 / . 77 . ."), FirstPlanMethod::MinimumElement); }},
        {"the minimum element, the other of two equal tariffs first",
         [&] { return tutor::CheckFirstPlan(task, PlanOf("72 . 4 . / . 25 37 20 / . 77 . ."), FirstPlanMethod::MinimumElement); }},
        {"the north-west corner",
         [&] { return tutor::CheckFirstPlan(task, PlanOf("72 4 . . / . 82 . . / . 16 41 20"), FirstPlanMethod::NorthWestCorner); }},
        {"Vogel's approximation",
         [&] { return tutor::CheckFirstPlan(task, PlanOf(". 76 . . / . 21 41 20 / 72 5 . ."), FirstPlanMethod::Vogel); }},
        // The added consumer's three zeros are each least in their row and
        // in its column: any of them may be filled first.
        {"double preference, the first of the added consumer's two-mark cells",
         [&] { return tutor::CheckFirstPlan(task, PlanOf(kMinimumElementPlan), FirstPlanMethod::DoublePreference); }},
        {"double preference, the second of them",
         [&] { return tutor::CheckFirstPlan(task, PlanOf("72 4 . . / . 21 41 20 / . 77 . ."), FirstPlanMethod::DoublePreference); }},
        {"potentials with u1 = 5",
         [&] { return tutor::CheckPotentials(task, first, PotentialsOf({5, 17, 9}), PotentialsOf({-1, 7, -1, -5})); }},
        {"the estimates and the claim that the plan is not optimal",
         [&] {
             auto estimates = NoEstimates();
             estimates[1] = 4;
             estimates[11] = 4;
             // These potentials, with 5 added to each u and taken from each v, give the u1 = 5
             // case: {5,17,9} and {-1,7,-1,-5}. Every sum u + v stays the same.
             return tutor::CheckEstimates(task, first, PotentialsOf({0, 12, 4}), PotentialsOf({4, 12, 4, 0}), estimates,
                                          OptimalityClaim::NotOptimal);
         }},
        {"the first cycle, θ and the new plan", [&] { return tutor::CheckCycle(task, first, FirstCycle()); }},
        {"the new plan written without its added line",
         [&] {
             // The plan after θ = 16 written without its added fourth column: 72 . . 4 / . 25 41
             // 16 / . 77 . . becomes 72 . . / . 25 41 / . 77 .
             tutor::StudentCycle marked = FirstCycle();
             marked.next = PlanOf("72 . . / . 25 41 / . 77 .");
             return tutor::CheckCycle(task, first, marked);
         }},
    };
    for (const Right& right : cases) {
        const Verdict verdict = right.check();
        // The first mistake is read only when there is one.
        EXPECT_TRUE(verdict.ok()) << right.what << ": " << (verdict.ok() ? "" : verdict.mistakes.front().text);
    }
}

// Problems with conditions: forbidden routes, bounds and a maximum.
TEST(Tutor, ConditionsOfTheProblem) {
    // Supplies 30 + 20 against demands 5 + 10 + 15, so plans have an added fourth consumer of 20.
    // M marks A1 → B2 as forbidden. Each bound reads as row, column and amount, as the expected
    // texts show: 1 1 2 is A1 → B1 at least 2, and 2 3 5 is A2 → B3 at most 5.
    const tutor::Task task = tutor::TaskOf(ProblemOf(
        "2 3\n6 M 8\n7 2 3\n30 20\n5 10 15\nНе менее: 1 1 2\nНе более: 2 3 5\n"));
    struct Case {
        const char* plan;
        Place where;
        const char* says;
    };
    const Case cases[] = {
        {"5 5 5 15 / . 5 10 5", {0, 1}, "A1 → B2: маршрут запрещён, а по нему перевозится 5"},
        {"1 . 10 19 / 4 10 5 1", {0, 0}, "A1 → B1: по маршруту перевозится не менее 2, а в плане 1"},
        {"5 . 9 16 / . 10 6 4", {1, 2}, "A2 → B3: по маршруту перевозится не более 5, а в плане 6"},
    };
    for (const Case& c : cases) {
        const Verdict verdict = tutor::CheckPlan(task, PlanOf(c.plan)).verdict;
        ASSERT_FALSE(verdict.ok()) << c.plan;
        EXPECT_EQ(verdict.mistakes.front().where, c.where) << verdict.mistakes.front().text;
        EXPECT_NE(verdict.mistakes.front().text.find(c.says), std::string::npos) << verdict.mistakes.front().text;
    }
}

TEST(Tutor, JudgementOfAWholePlan) {
    struct Case {
        const char* problem;
        const char* plan;
        tutor::PlanVerdict verdict;
        std::optional<Cell> entering;
        long long total;
    };
    // Maximising with tariffs 1 2 / 3 5: 10 . / . 10 earns 10·1 + 10·5 = 60, the optimum. . 10 /
    // 10 . earns 20 + 30 = 50, with A2 → B2 entering.
    const char* const maximum = "Максимизировать\n2 2\n1 2\n3 5\n10 10\n10 10\n";
    // In the cycle cases the cost is x11 + 2(10−x11) + 3(10−x11) + c·x11. With c = 4 this is 50
    // for every plan, so the plan is optimal. With c = 5 it is 50 + x11 = 55 at x11 = 5, so the
    // plan is not optimal, yet no single entering cell is named.
    const Case cases[] = {
        {kExample, ". 76 . . / 21 . 41 20 / 51 26 . .", tutor::PlanVerdict::Optimal, std::nullopt, 2424},
        {kExample, ". 76 . / 21 . 41 / 51 26 .", tutor::PlanVerdict::Optimal, std::nullopt, 2424},
        {kExample, kMinimumElementPlan, tutor::PlanVerdict::NotOptimal, Cell{1, 3}, 2968},
        {kExample, "56 . . 20 / . 41 41 . / 16 60 . .", tutor::PlanVerdict::NotAPlan, std::nullopt, 0},
        {maximum, "10 . / . 10", tutor::PlanVerdict::Optimal, std::nullopt, 60},
        {maximum, ". 10 / 10 .", tutor::PlanVerdict::NotOptimal, Cell{1, 1}, 50},
        // Shipments along a cycle: no tree, yet the plan is judged by its total.
        {"2 2\n1 2\n3 4\n10 10\n10 10\n", "5 5 / 5 5", tutor::PlanVerdict::Optimal, std::nullopt, 50},
        {"2 2\n1 2\n3 5\n10 10\n10 10\n", "5 5 / 5 5", tutor::PlanVerdict::NotOptimal, std::nullopt, 55},
    };
    for (const Case& c : cases) {
        const tutor::Judgement judgement = tutor::JudgePlan(ProblemOf(c.problem), PlanOf(c.plan));
        EXPECT_EQ(judgement.verdict, c.verdict) << c.plan;
        EXPECT_EQ(judgement.entering, c.entering) << c.plan;
        // A NotAPlan verdict carries no total worth comparing.
        if (c.verdict != tutor::PlanVerdict::NotAPlan) {
            EXPECT_EQ(static_cast<long long>(judgement.total), c.total) << c.plan;
        }
        // The list of problems is empty exactly when the verdict is Optimal.
        EXPECT_EQ(judgement.problems.empty(), c.verdict == tutor::PlanVerdict::Optimal) << c.plan;
    }
}

}  // namespace
