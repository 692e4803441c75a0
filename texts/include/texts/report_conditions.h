// The account of a problem with conditions: maximisation, forbidden routes
// (the M-method), fixed minimums, capacities, tariffs of the added line; and
// the other optimal plan.
#pragma once

namespace texts {

// Marks an amount held at its route's capacity.
inline constexpr const char* kAtCapacityMark = "\u25A0";

// After the routes a long list names: " и ещё 12".
inline constexpr const char* kAndMoreRoutes = " и ещё %1";

// c_{i,j} uses the same subscript notation the account uses for x_{1,2}.
inline constexpr const char* kMaximiseStatement =
    "Задача на максимум: тарифы c_{i,j} — прибыль от перевозки единицы груза, ищется план с наибольшей "
    "суммарной прибылью.";
// It takes no placeholders. It tells the reader that decimal tariffs are computed exactly.
inline constexpr const char* kDecimalStatement =
    "Тарифы заданы десятичными дробями; все вычисления ведутся точно.";
// %1 is the list of forbidden routes. kForbiddenStatementMax below is the maximisation twin, which
// gives such a cell a profit of −M instead of a tariff of M.
inline constexpr const char* kForbiddenStatement =
    "Запрещённые перевозки: %1. По методу искусственного базиса (M-метод) тариф запрещённой клетки полагается "
    "равным M — числу, большему любого, с которым его сравнивают; такая клетка невыгодна, и в оптимальном плане "
    "поставки в ней нет. Если же поставка по запрещённому маршруту остаётся и в оптимальном плане, задача не "
    "имеет допустимого плана без запрещённых перевозок.";
inline constexpr const char* kForbiddenStatementMax =
    "Запрещённые перевозки: %1. По методу искусственного базиса (M-метод) прибыль запрещённой клетки полагается "
    "равной −M, где M — число, большее любого, с которым его сравнивают; такая клетка невыгодна, и в оптимальном "
    "плане поставки в ней нет. Если же поставка по запрещённому маршруту остаётся и в оптимальном плане, задача "
    "не имеет допустимого плана без запрещённых перевозок.";
inline constexpr const char* kCapacitiesStatement =
    "Пропускные способности маршрутов (перевезти можно не более): %1. Клетка, загруженная до пропускной "
    "способности, остаётся вне базиса; в таблицах её поставка отмечена знаком \u25A0. Перевозка сверх пропускной "
    "способности возможна лишь в промежуточных планах: избыток идёт по тарифу M, как в M-методе.";
// %1 lists the fixed minimum deliveries.
inline constexpr const char* kMinimumsStatement = "Обязательные поставки (перевезти нужно не менее): %1.";
// %1 names the added consumer and %2 its storage tariffs. kShortageStatement is the twin for the
// added supplier and its penalties.
inline constexpr const char* kStorageStatement =
    "Хранение излишков у поставщиков стоит (тарифы фиктивного потребителя %1): %2.";
inline constexpr const char* kShortageStatement =
    "Штраф за недопоставку потребителям (тарифы фиктивного поставщика %1): %2.";
// It takes no placeholders. It says the added line's costs are written with a minus sign in a
// maximisation.
inline constexpr const char* kAddedLineCountsAgainstProfit =
    "Эти затраты уменьшают прибыль: в таблице они стоят со знаком минус.";

inline constexpr const char* kMinimumsHeading = "Обязательные поставки";
// This sets the order of the work: minimums are shipped first, the reduced problem is solved, and
// then the minimums are added back, as kMinimumsAddedBack reports.
inline constexpr const char* kMinimumsFirst =
    "Сначала отправляем обязательные поставки и уменьшаем на них запасы поставщиков и потребности потребителей. "
    "Оставшаяся задача решается обычным образом, а в конце обязательные поставки прибавляются к найденному плану.";
// %1 lists the remaining supplies. For example, a supply of 30 with a minimum of 10 already
// shipped leaves 20.
inline constexpr const char* kReducedSupplies = "Запасы после обязательных поставок: %1.";
inline constexpr const char* kReducedDemands = "Потребности после обязательных поставок: %1.";
// %1 lists the reduced capacities. For example, a capacity of 25 on a route with a minimum of 10
// becomes 15.
inline constexpr const char* kReducedCapacities =
    "Пропускные способности маршрутов уменьшаются на обязательные поставки: %1.";

// Picking the largest profit equals picking the smallest of −c_{i,j}, so the minimum-element
// method applies unchanged.
inline constexpr const char* kMaxFirstPlan =
    "В задаче на максимум клетки выбираются по наибольшей прибыли: это метод минимального элемента для тарифов "
    "−c_{i,j}.";
inline constexpr const char* kMaxDoublePreference =
    "В задаче на максимум отметки получают клетки с наибольшей прибылью в строке и в столбце, и в каждой группе "
    "клетки берутся по убыванию прибыли: это метод двойного предпочтения для тарифов −c_{i,j}.";
inline constexpr const char* kFirstPlanProfit = "Прибыль опорного плана: F = %1.";
// This is the profit twin of kFirstPlanSummaryBy. %1 is the method name read after «методом», %2
// the count of occupied cells and %3 the profit.
inline constexpr const char* kFirstPlanProfitSummaryBy =
    "Опорный план построен методом %1; занятых клеток: %2, прибыль F = %3.";
// The bounded method's entering rules: an estimate improves the plan by its
// sign, which depends on the cell and on the problem.
inline constexpr const char* kLargestViolationRule =
    "Вводимая клетка — клетка, чья оценка сильнее всего нарушает условие оптимальности (наибольшая по "
    "абсолютной величине среди оценок «неправильного» знака); из равных — первая по строкам.";
// This is the block-search twin of kLargestViolationRule for the bounded method.
inline constexpr const char* kBlockSearchViolationRule =
    "Вводимая клетка — клетка, чья оценка сильнее всего нарушает условие оптимальности, в первом по порядку "
    "блоке клеток, где такая есть (поиск по блокам).";
// %1 is a forbidden cell whose zero delivery only completes a degenerate basis.
inline constexpr const char* kZeroInForbidden =
    "Клетка %1 запрещённая: нулевая поставка в ней лишь дополняет вырожденный план до базиса (её тариф M), "
    "груз по этому маршруту не пойдёт.";

// In a maximisation a negative estimate improves the plan, so the most negative estimate enters.
inline constexpr const char* kEstimatesRuleMax =
    "В задаче на максимум план улучшает свободная клетка с отрицательной оценкой; вводится клетка с наименьшей "
    "(самой отрицательной) оценкой.";
// For cells at capacity the improving sign is reversed. kEstimatesRuleBoundedMax below flips it
// once more for a maximisation.
inline constexpr const char* kEstimatesRuleBounded =
    "Для клеток, загруженных до пропускной способности (\u25A0), знак оценки обратный: план улучшается, если "
    "такая оценка отрицательна — поставку в этой клетке выгодно уменьшить.";
inline constexpr const char* kEstimatesRuleBoundedMax =
    "Для клеток, загруженных до пропускной способности (\u25A0), знак оценки обратный: план улучшается, если "
    "такая оценка положительна — поставку в этой клетке выгодно уменьшить.";
// %1 is the entering cell, %2 its index pair written as in x_{1,2}, and %3 its estimate.
inline constexpr const char* kNotOptimalMax =
    "Есть отрицательные оценки: для задачи на максимум план не оптимален. В план вводится клетка %1 с оценкой "
    "Δ_{%2} = %3.";
// %1 occurs twice in this pattern. Format replaces every occurrence of a mark, so both places show
// the same cell.
inline constexpr const char* kNotOptimalFromCapacity =
    "Клетка %1 загружена до пропускной способности, и её оценка Δ_{%2} = %3 имеет обратный знак: план не "
    "оптимален, поставку в клетке %1 выгодно уменьшить. В цикле она получает знак «−».";
// For example, "−" cells holding 5 and 8 and a "+" cell with 3 left below its capacity give θ = 3.
inline constexpr const char* kThetaBounded =
    "θ — наименьшее из поставок в клетках со знаком «−» и остатков пропускной способности в клетках со знаком "
    "«+»: θ = %1.";
inline constexpr const char* kLeaves = "Клетка %1 выходит из плана.";
// Unlike kLeaves, the cell leaves the basis but keeps its delivery at capacity.
inline constexpr const char* kLeavesAtCapacity =
    "Клетка %1 выходит из базиса, оставаясь загруженной до пропускной способности.";
// %1 occurs twice, as both the surplus and the added consumer's demand. For example, supplies of
// 100 against demands of 80 give %1 = 20.
inline constexpr const char* kAddedConsumerWithTariffs =
    "Запас превышает потребность на %1: задача открытая. Вводится фиктивный потребитель %2 с потребностью %1; "
    "его тарифы — стоимость хранения излишков.";
inline constexpr const char* kAddedSupplierWithTariffs =
    "Потребность превышает запас на %1: задача открытая. Вводится фиктивный поставщик %2 с запасом %1; его "
    "тарифы — штрафы за недопоставку.";
// The entering cell moves from one bound to the other, so no cell leaves and the basis is
// unchanged.
inline constexpr const char* kBoundReached =
    "θ равно пропускной способности клетки %1: её поставка доходит до другой границы, ни одна клетка не выходит "
    "из плана, и базис не меняется.";
inline constexpr const char* kNewCostPlain = "Стоимость нового плана: F = %1.";
inline constexpr const char* kNewProfit = "Прибыль нового плана: F = %1.";

// This is the maximisation criterion: every free estimate is at least zero.
inline constexpr const char* kOptimalCriterionMax =
    "Оценки всех свободных клеток неотрицательны (Δ_{i,j} ≥ 0): для задачи на максимум план оптимален.";
// This is the bounded criterion for costs. kOptimalCriterionBoundedMax below mirrors both signs
// for a maximisation.
inline constexpr const char* kOptimalCriterionBounded =
    "Оценки свободных клеток неположительны, а клеток, загруженных до пропускной способности, неотрицательны: "
    "план оптимален.";
inline constexpr const char* kOptimalCriterionBoundedMax =
    "Оценки свободных клеток неотрицательны, а клеток, загруженных до пропускной способности, неположительны: "
    "для задачи на максимум план оптимален.";
// A plan's total without the fixed minimums, what they bring and the whole.
inline constexpr const char* kTotalWithoutFixed = "%1 (без закреплённых перевозок %2; всего %3)";
inline constexpr const char* kMinimumsAddedBack = "К плану прибавлены обязательные поставки: %1.";
inline constexpr const char* kProfitHeading = "Суммарная прибыль";
inline constexpr const char* kGreatestProfit = "Это наибольшая возможная суммарная прибыль: F_{max} = %1.";
// The estimates are strictly positive here, with none equal to zero, so the optimal plan is
// unique.
inline constexpr const char* kUniqueMax =
    "Оценки всех свободных клеток положительны: оптимальный план единственный.";

inline constexpr const char* kInfeasibleHeading = "Допустимого плана нет";
// %1 lists the forbidden routes that still carry delivery at tariff M once no estimate improves
// the plan.
inline constexpr const char* kInfeasibleForbidden =
    "Оценки не указывают улучшения, но поставка по запрещённым маршрутам %1 осталась (с тарифом M): задача не "
    "имеет допустимого плана без запрещённых перевозок.";
// %1 lists the routes whose delivery exceeds their capacity.
inline constexpr const char* kInfeasibleBounds =
    "Оценки не указывают улучшения, но поставка по маршрутам %1 превышает их пропускную способность (избыток "
    "идёт по тарифу M): задача не имеет допустимого плана, соблюдающего пропускные способности и обязательные "
    "поставки.";
// It takes no argument and names no route.
inline constexpr const char* kInfeasibleSomewhere =
    "Оценки не указывают улучшения, но в плане остались перевозки с тарифом M: допустимого плана нет.";

inline constexpr const char* kOtherOptimumHeading = "Другой оптимальный план";
// %1 is the entering cell with a zero estimate and %2 is θ. kOtherOptimumProfit is the
// maximisation twin.
inline constexpr const char* kOtherOptimum =
    "Вводим клетку %1 с нулевой оценкой: сдвиг по её циклу на θ = %2 меняет план, но не меняет его стоимость.";
inline constexpr const char* kOtherOptimumProfit =
    "Вводим клетку %1 с нулевой оценкой: сдвиг по её циклу на θ = %2 меняет план, но не меняет прибыль.";
// %1 is the cell at capacity and %2 is θ. It ends with «итог», so it fits both costs and profit.
inline constexpr const char* kOtherOptimumFromCapacity =
    "Клетка %1 загружена до пропускной способности, и её оценка равна нулю: уменьшение её поставки сдвигом по "
    "циклу на θ = %2 меняет план, но не меняет итог.";
// It takes no placeholders. X_{1} and X_{2} are the two optimal plans; for example, t = 0.5 gives
// their cell-by-cell average.
inline constexpr const char* kOtherOptimumCombination =
    "Любая выпуклая комбинация двух планов, t · X_{1} + (1 − t) · X_{2} при 0 ≤ t ≤ 1, тоже оптимальна.";

}  // namespace texts
