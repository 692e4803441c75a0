// Wrong student solutions of textbook exercises, each caught at its step and
// place, and right ones (any choice the method allows, any consistent
// potentials, the plan with or without its added line) let through.
#include <gtest/gtest.h>

#include <functional>

#include "tutor/check.h"
#include "tutor_fixture.h"

namespace {

using solver::FirstPlanMethod;
using tutor::Cell;
using tutor::OptimalityClaim;
using tutor::Place;
using tutor::Verdict;
using namespace tutor_test;

const tutor::Task& Example() {
    static const tutor::Task task = tutor::TaskOf(ProblemOf(kExample));
    return task;
}

tutor::Plan PlanChecked(const tutor::Task& task, const std::string& text) {
    const tutor::PlanCheck checked = tutor::CheckPlan(task, PlanOf(text));
    EXPECT_TRUE(checked.isBasic) << text;
    return checked.plan;
}

std::vector<std::optional<std::int64_t>> NoEstimates() { return std::vector<std::optional<std::int64_t>>(12); }

// The first plan's cycle of the entering cell A2 → B4, as the account has it.
tutor::StudentCycle FirstCycle() {
    return {{1, 3}, {{{1, 3}, +1}, {{0, 3}, -1}, {{0, 0}, +1}, {{2, 0}, -1}, {{2, 1}, +1}, {{1, 1}, -1}}, 16, PlanOf(kAfterFirstPass)};
}

struct WrongSolution {
    const char* what;
    std::function<Verdict()> check;
    Place where;
    const char* says;  // a part of the first mistake's text
};

TEST(Tutor, WrongSolutionsAreCaughtAtTheirStepAndPlace) {
    const tutor::Task& task = Example();
    const tutor::Plan first = PlanChecked(task, kMinimumElementPlan);
    const auto plan = [&](const char* text) { return [&task, text] { return tutor::CheckPlan(task, PlanOf(text)).verdict; }; };
    const auto byMethod = [&](const char* text, FirstPlanMethod method) {
        return [&task, text, method] { return tutor::CheckFirstPlan(task, PlanOf(text), method); };
    };
    const auto potentials = [&](tutor::Potentials u, tutor::Potentials v) {
        return [&task, &first, u, v] { return tutor::CheckPotentials(task, first, u, v); };
    };
    const auto cycle = [&](std::function<void(tutor::StudentCycle&)> change) {
        return [&task, &first, change] {
            tutor::StudentCycle marked = FirstCycle();
            change(marked);
            return tutor::CheckCycle(task, first, marked);
        };
    };
    const WrongSolution cases[] = {
        // The plan.
        {"a wrong balancing", plan("51 . . 25 / . 41 41 . / 21 61 . ."), {-1, 3},
         "Фиктивный потребитель B4 должен получить 20, а получает 25"},
        {"a supplier added where a consumer is", plan("56 . . / . 41 41 / 16 61 . / . . ."), {},
         "вводится фиктивный потребитель B4, а не поставщик"},
        {"a table of the wrong size", plan("56 . / . 41"), {}, "В плане 2 × 2 клеток, а в задаче 3 × 3"},
        {"a negative amount", plan("56 . . 20 / . 41 41 . / 16 -3 . ."), {2, 1}, "A3 → B2: поставка −3 отрицательна"},
        {"a fraction", plan("56 . . 20 / . 41 41 . / 16 60.5 . ."), {2, 1}, "«60.5» не целое число"},
        {"a column that gets too much", plan("56 . . 20 / . 42 40 . / 16 61 . ."), {-1, 1},
         "Потребитель B2 получает 103, а его потребность 102"},
        {"a row that ships too much, the added line left out", plan("80 . . / . 41 41 / 16 61 ."), {0, -1},
         "Поставщик A1 отправляет 80, больше своего запаса 76"},
        {"a degenerate zero missing",
         [] {
             const tutor::Task degenerate = tutor::TaskOf(ProblemOf("3 3\n9 9 1\n9 1 9\n1 9 9\n20 40 20\n20 40 20\n"));
             return tutor::CheckPlan(degenerate, PlanOf(". . 20 / . 40 . / 20 . .")).verdict;
         },
         {}, "Занятых клеток 3, а в опорном плане их m + n − 1 = 5"},
        {"too many occupied cells", plan("56 0 . 20 / . 41 41 . / 16 61 . ."), {}, "Занятых клеток 7, больше m + n − 1 = 6"},
        {"occupied cells that close a cycle",
         [] {
             const tutor::Task small = tutor::TaskOf(ProblemOf("2 3\n1 2 3\n4 5 6\n10 10\n10 10 0\n"));
             return tutor::CheckPlan(small, PlanOf("5 5 . / 5 5 .")).verdict;
         },
         {1, 1}, "A2 → B2: занятая клетка замыкает цикл"},
        // The first plan by its method.
        {"the minimum element: a wrong amount", byMethod("72 . . 20 / . 25 41 . / . 77 . .", FirstPlanMethod::MinimumElement),
         {0, 0}, "По методу минимального элемента следующей заполняется клетка A1 → B1 (тариф 4): в неё ставится min(56, 72) = 56, а в плане 72"},
        {"the minimum element: a dearer cell first", byMethod("56 . . 20 / 16 25 41 . / . 77 . .", FirstPlanMethod::MinimumElement),
         {2, 0}, "следующей заполняется клетка A3 → B1 (тариф 8): в неё ставится min(77, 16) = 16, а в плане клетка свободна"},
        {"the north-west corner: the supply taken for the demand",
         byMethod("72 4 . . / . 82 . . / . 16 61 . ", FirstPlanMethod::NorthWestCorner), {2, 2},
         "По методу северо-западного угла следующей заполняется клетка A3 → B3 (тариф 24): в неё ставится min(61, 41) = 41, а в плане 61"},
        {"Vogel's approximation: the minimum element's plan", byMethod(kMinimumElementPlan, FirstPlanMethod::Vogel), {1, 3},
         "наибольший штраф 16 — у строки A2; в клетку ставится min(82, 20) = 20, а в плане клетка свободна"},
        {"double preference: Vogel's plan, a one-mark cell left free", byMethod(". 76 . . / . 21 41 20 / 72 5 . .", FirstPlanMethod::DoublePreference),
         {0, 0}, "По методу двойного предпочтения следующей заполняется клетка A1 → B1 (тариф 4): в неё ставится min(76, 72) = 72, а в плане клетка свободна"},
        // The potentials.
        {"a wrong potential", potentials(PotentialsOf({0, 12, 4}), PotentialsOf({4, 12, 6, 0})), {1, 2},
         "A2 → B3: u2 + v3 = 12 + 6 = 18, а тариф 16"},
        {"a potential not found", potentials(PotentialsOf({0, 12, 4}), {4, 12, std::nullopt, 0}), {1, 2}, "потенциал v3 не найден"},
        // The estimates and the claim.
        {"a wrong estimate",
         [&] {
             auto estimates = NoEstimates();
             estimates[1] = 20;  // Δ12 with the tariff added
             return tutor::CheckEstimates(task, first, PotentialsOf({0, 12, 4}), PotentialsOf({4, 12, 4, 0}), estimates,
                                          OptimalityClaim::None);
         },
         {0, 1}, "A1 → B2: Δ12 = u1 + v2 − c12 = 0 + 12 − 8 = 4, а записано 20"},
        {"a premature claim of optimality",
         [&] { return tutor::CheckEstimates(task, first, {}, {}, NoEstimates(), OptimalityClaim::Optimal); }, {1, 3},
         "План не оптимален: A2 → B4: Δ24 = u2 + v4 − c24 = 12 + 0 − 0 = 12 > 0"},
        {"an optimal plan taken for one that is not",
         [&] {
             return tutor::CheckEstimates(task, PlanChecked(task, ". 76 . . / 21 . 41 20 / 51 26 . ."), {}, {}, NoEstimates(),
                                          OptimalityClaim::NotOptimal);
         },
         {}, "План оптимален"},
        // The cycle and θ.
        {"a cell that does not improve the plan entered", cycle([](auto& c) { c.entering = {0, 2}; }), {0, 2},
         "A1 → B3: Δ13 = −4 — оценка не показывает улучшения"},
        {"a wrong sign in the cycle", cycle([](auto& c) { c.marks[3].sign = +1; }), {2, 0},
         "A3 → B1: знак должен быть «−»"},
        {"a turn at a free cell", cycle([](auto& c) { c.marks = {{{1, 3}, +1}, {{0, 3}, -1}, {{0, 1}, +1}, {{1, 1}, -1}}; }),
         {0, 1}, "A1 → B2: клетка свободна, а цикл поворачивает только в занятых клетках"},
        {"a cycle left open", cycle([](auto& c) { c.marks.resize(3); }), {1, -1}, "В строке A2 отмечено клеток цикла: 1"},
        {"a wrong θ", cycle([](auto& c) { c.theta = 20; }), {}, "θ = min(20, 16, 41) = 16, а записано 20"},
        {"a shift that forgets a cell", cycle([](auto& c) { c.next = PlanOf("72 . . 4 / . 41 41 16 / . 77 . ."); }), {1, 1},
         "A2 → B2: после сдвига на θ = 16 здесь 41 − 16 = 25, а в плане 41"},
        {"the leaving cell kept with a zero", cycle([](auto& c) { c.next = PlanOf("72 . . 4 / . 25 41 16 / 0 77 . ."); }), {},
         "Из плана выходит одна из клеток со знаком «−», где поставка стала 0: A3 → B1"},
    };
    for (const WrongSolution& wrong : cases) {
        const Verdict verdict = wrong.check();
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
             return tutor::CheckEstimates(task, first, PotentialsOf({0, 12, 4}), PotentialsOf({4, 12, 4, 0}), estimates,
                                          OptimalityClaim::NotOptimal);
         }},
        {"the first cycle, θ and the new plan", [&] { return tutor::CheckCycle(task, first, FirstCycle()); }},
        {"the new plan written without its added line",
         [&] {
             tutor::StudentCycle marked = FirstCycle();
             marked.next = PlanOf("72 . . / . 25 41 / . 77 .");
             return tutor::CheckCycle(task, first, marked);
         }},
    };
    for (const Right& right : cases) {
        const Verdict verdict = right.check();
        EXPECT_TRUE(verdict.ok()) << right.what << ": " << (verdict.ok() ? "" : verdict.mistakes.front().text);
    }
}

// Problems with conditions: forbidden routes, bounds and a maximum.
TEST(Tutor, ConditionsOfTheProblem) {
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
    const char* const maximum = "Максимизировать\n2 2\n1 2\n3 5\n10 10\n10 10\n";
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
        if (c.verdict != tutor::PlanVerdict::NotAPlan) {
            EXPECT_EQ(static_cast<long long>(judgement.total), c.total) << c.plan;
        }
        EXPECT_EQ(judgement.problems.empty(), c.verdict == tutor::PlanVerdict::Optimal) << c.plan;
    }
}

}  // namespace
