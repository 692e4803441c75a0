// Wrong student solutions of textbook exercises as a student writes them:
// the first table's amounts and the method named for them, the potentials,
// the estimates, the claim about optimality, the marks of a cycle with θ and
// the plan after the shift. Each has the place and a part of the text of
// its first mistake. The tutor's tests check them through the library, the
// workbook's through its table and panel.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "tutor/check.h"
#include "tutor_fixture.h"

namespace tutor_test {

struct StudentSolution {
    const char* what;
    const char* problem = kExample;
    const char* plan = kMinimumElementPlan;
    std::optional<solver::FirstPlanMethod> method{};
    tutor::Potentials u{};
    tutor::Potentials v{};
    std::vector<std::pair<tutor::Cell, std::int64_t>> estimates{};
    tutor::OptimalityClaim claim = tutor::OptimalityClaim::None;
    // The cycle, in the order the cells are marked: its entering cell is the
    // first free cell marked +, where the student starts it.
    std::vector<tutor::MarkedCell> marks{};
    std::optional<std::int64_t> theta{};
    const char* next = nullptr;  // the plan after the shift
    tutor::Place where{};
    const char* says = "";
};

// The first plan's cycle of the entering cell A2 → B4, as the account has it.
inline std::vector<tutor::MarkedCell> FirstCycleMarks() {
    return {{{1, 3}, +1}, {{0, 3}, -1}, {{0, 0}, +1}, {{2, 0}, -1}, {{2, 1}, +1}, {{1, 1}, -1}};
}
inline std::vector<tutor::MarkedCell> Changed(std::vector<tutor::MarkedCell> marks, std::size_t at, int sign) {
    marks[at].sign = sign;
    return marks;
}

inline const std::vector<StudentSolution>& WrongSolutions() {
    using solver::FirstPlanMethod;
    using tutor::OptimalityClaim;
    const char* const degenerate = "3 3\n9 9 1\n9 1 9\n1 9 9\n20 40 20\n20 40 20\n";
    const char* const small = "2 3\n1 2 3\n4 5 6\n10 10\n10 10 0\n";
    static const std::vector<StudentSolution> cases = {
        // The plan.
        {.what = "a wrong balancing", .plan = "51 . . 25 / . 41 41 . / 21 61 . .", .where = {-1, 3},
         .says = "Фиктивный потребитель B4 должен получить 20, а получает 25"},
        {.what = "a supplier added where a consumer is", .plan = "56 . . / . 41 41 / 16 61 . / . . .", .where = {},
         .says = "вводится фиктивный потребитель B4, а не поставщик"},
        {.what = "a table of the wrong size", .plan = "56 . / . 41", .where = {}, .says = "В плане 2 × 2 клеток, а в задаче 3 × 3"},
        {.what = "a negative amount", .plan = "56 . . 20 / . 41 41 . / 16 -3 . .", .where = {2, 1},
         .says = "A3 → B2: поставка −3 отрицательна"},
        {.what = "a fraction", .plan = "56 . . 20 / . 41 41 . / 16 60.5 . .", .where = {2, 1}, .says = "«60.5» не целое число"},
        {.what = "a column that gets too much", .plan = "56 . . 20 / . 42 40 . / 16 61 . .", .where = {-1, 1},
         .says = "Потребитель B2 получает 103, а его потребность 102"},
        {.what = "a row that ships too much, the added line left out", .plan = "80 . . / . 41 41 / 16 61 .", .where = {0, -1},
         .says = "Поставщик A1 отправляет 80, больше своего запаса 76"},
        {.what = "a degenerate zero missing", .problem = degenerate, .plan = ". . 20 / . 40 . / 20 . .", .where = {},
         .says = "Занятых клеток 3, а в опорном плане их m + n − 1 = 5"},
        {.what = "too many occupied cells", .plan = "56 0 . 20 / . 41 41 . / 16 61 . .", .where = {},
         .says = "Занятых клеток 7, больше m + n − 1 = 6"},
        {.what = "occupied cells that close a cycle", .problem = small, .plan = "5 5 . / 5 5 .", .where = {1, 1},
         .says = "A2 → B2: занятая клетка замыкает цикл"},
        // The first plan by its method.
        {.what = "the minimum element: a wrong amount", .plan = "72 . . 20 / . 25 41 . / . 77 . .",
         .method = FirstPlanMethod::MinimumElement, .where = {0, 0},
         .says = "По методу минимального элемента следующей заполняется клетка A1 → B1 (тариф 4): в неё ставится min(56, 72) = 56, а в плане 72"},
        {.what = "the minimum element: a dearer cell first", .plan = "56 . . 20 / 16 25 41 . / . 77 . .",
         .method = FirstPlanMethod::MinimumElement, .where = {2, 0},
         .says = "следующей заполняется клетка A3 → B1 (тариф 8): в неё ставится min(77, 16) = 16, а в плане клетка свободна"},
        {.what = "the north-west corner: the supply taken for the demand", .plan = "72 4 . . / . 82 . . / . 16 61 . ",
         .method = FirstPlanMethod::NorthWestCorner, .where = {2, 2},
         .says = "По методу северо-западного угла следующей заполняется клетка A3 → B3 (тариф 24): в неё ставится min(61, 41) = 41, а в плане 61"},
        {.what = "Vogel's approximation: the minimum element's plan", .method = FirstPlanMethod::Vogel, .where = {1, 3},
         .says = "наибольший штраф 16 — у строки A2; в клетку ставится min(82, 20) = 20, а в плане клетка свободна"},
        {.what = "double preference: Vogel's plan, a one-mark cell left free", .plan = ". 76 . . / . 21 41 20 / 72 5 . .",
         .method = FirstPlanMethod::DoublePreference, .where = {0, 0},
         .says = "По методу двойного предпочтения следующей заполняется клетка A1 → B1 (тариф 4): в неё ставится min(76, 72) = 72, а в плане клетка свободна"},
        // The potentials.
        {.what = "a wrong potential", .u = {0, 12, 4}, .v = {4, 12, 6, 0}, .where = {1, 2},
         .says = "A2 → B3: u2 + v3 = 12 + 6 = 18, а тариф 16"},
        {.what = "a potential not found", .u = {0, 12, 4}, .v = {4, 12, std::nullopt, 0}, .where = {1, 2},
         .says = "потенциал v3 не найден"},
        // The estimates and the claim.
        {.what = "a wrong estimate (the tariff added)", .u = {0, 12, 4}, .v = {4, 12, 4, 0}, .estimates = {{{0, 1}, 20}},
         .where = {0, 1}, .says = "A1 → B2: Δ12 = u1 + v2 − c12 = 0 + 12 − 8 = 4, а записано 20"},
        {.what = "a premature claim of optimality", .claim = OptimalityClaim::Optimal, .where = {1, 3},
         .says = "План не оптимален: A2 → B4: Δ24 = u2 + v4 − c24 = 12 + 0 − 0 = 12 > 0"},
        {.what = "an optimal plan taken for one that is not", .plan = ". 76 . . / 21 . 41 20 / 51 26 . .",
         .claim = OptimalityClaim::NotOptimal, .where = {}, .says = "План оптимален"},
        // The cycle and θ.
        {.what = "a cell that does not improve the plan entered",
         .marks = [] {
             auto marks = FirstCycleMarks();
             marks.insert(marks.begin(), {{0, 2}, +1});
             return marks;
         }(),
         .where = {0, 2}, .says = "A1 → B3: Δ13 = −4 — оценка не показывает улучшения"},
        {.what = "a wrong sign in the cycle", .marks = Changed(FirstCycleMarks(), 3, +1), .where = {2, 0},
         .says = "A3 → B1: знак должен быть «−»"},
        {.what = "a turn at a free cell", .marks = {{{1, 3}, +1}, {{0, 3}, -1}, {{0, 1}, +1}, {{1, 1}, -1}}, .where = {0, 1},
         .says = "A1 → B2: клетка свободна, а цикл поворачивает только в занятых клетках"},
        {.what = "a cycle left open", .marks = {{{1, 3}, +1}, {{0, 3}, -1}, {{0, 0}, +1}}, .where = {1, -1},
         .says = "В строке A2 отмечено клеток цикла: 1"},
        {.what = "a wrong θ", .marks = FirstCycleMarks(), .theta = 20, .where = {}, .says = "θ = min(20, 16, 41) = 16, а записано 20"},
        {.what = "a shift that forgets a cell", .marks = FirstCycleMarks(), .theta = 16,
         .next = "72 . . 4 / . 41 41 16 / . 77 . .", .where = {1, 1},
         .says = "A2 → B2: после сдвига на θ = 16 здесь 41 − 16 = 25, а в плане 41"},
        {.what = "the leaving cell kept with a zero", .marks = FirstCycleMarks(), .theta = 16,
         .next = "72 . . 4 / . 25 41 16 / 0 77 . .", .where = {},
         .says = "Из плана выходит одна из клеток со знаком «−», где поставка стала 0: A3 → B1"},
    };
    return cases;
}

// The entering cell of marks over a plan: the first free cell marked +.
inline tutor::Cell EnteringOf(const tutor::Plan& plan, const std::vector<tutor::MarkedCell>& marks) {
    for (const tutor::MarkedCell& mark : marks)
        if (mark.sign > 0 && !plan.InTree(mark.cell)) return mark.cell;
    return marks.front().cell;
}

}  // namespace tutor_test
