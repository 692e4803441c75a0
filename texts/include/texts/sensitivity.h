// Russian texts of the sensitivity report of an optimal plan: the section of
// the account and transport-solve --sensitivity (UTF-8). Patterns take %1,
// %2, ... in the order given; u_{1} marks a subscript.
#pragma once

namespace texts {

inline constexpr const char* kSensitivityHeading = "Анализ чувствительности";

// What the ranges are.
inline constexpr const char* kSensitivityRangesRule =
    "Для каждого тарифа даны пределы, в которых он может меняться при неизменных остальных тарифах, "
    "а найденный план остаётся оптимальным. Для свободной клетки нижний предел — u_{i} + v_{j}, верхнего "
    "предела нет; для занятой клетки пределы дают оценки свободных клеток, циклы которых проходят через неё.";
// For a degenerate plan the potentials depend on which zero-amount cells count as occupied. The
// ranges given are those of the plan itself, so the text warns that a free cell's lower bound may
// fall below u_{i} + v_{j}. The maximise variant says the same with the upper bound.
inline constexpr const char* kSensitivityDegenerate =
    "План вырожден: даны пределы, в которых остаётся оптимальным сам этот план (его перевозки). Они могут "
    "быть шире пределов, в которых остаются прежними потенциалы одного его базиса (с нулевыми поставками), "
    "и тогда нижний предел свободной клетки может быть меньше u_{i} + v_{j} найденных потенциалов.";
// A maximum: in place of the two above, the same of profits.
inline constexpr const char* kSensitivityMaximise =
    "Задача на максимум: для прибыли с единицы груза на каждом маршруте даны пределы, в которых она может "
    "меняться при неизменных остальных, а найденный план остаётся оптимальным. Для свободной клетки верхний "
    "предел — u_{i} + v_{j}, ниже прибыль может быть любой; для занятой клетки пределы дают оценки свободных "
    "клеток, циклы которых проходят через неё.";
inline constexpr const char* kSensitivityDegenerateMaximise =
    "План вырожден: даны пределы, в которых остаётся оптимальным сам этот план (его перевозки). Они могут "
    "быть шире пределов, в которых остаются прежними потенциалы одного его базиса (с нулевыми поставками), "
    "и тогда верхний предел свободной клетки может быть больше u_{i} + v_{j} найденных потенциалов.";
inline constexpr const char* kSensitivityDecimal = "Тарифы дробные: пределы даны с теми же знаками после запятой.";
// Cells of an added row or column get no range line of their own, yet their tariffs still enter
// the calculation of the potentials.
inline constexpr const char* kSensitivityAddedLine =
    "Тарифы фиктивной строки или столбца (хранение, дефицит) в пределы не входят: это не маршруты задачи, "
    "но они учтены как тарифы при расчёте.";

// One tariff: "тариф A2 → B3 может меняться от 5 до 11, план останется оптимальным".
inline constexpr const char* kTariffRange = "тариф %1 → %2 может меняться от %3 до %4, план останется оптимальным";
// These variants replace kTariffRange when a limit is missing: kTariffFrom has no upper limit,
// kTariffUpTo no lower one, and kTariffAny neither. Each takes the supplier in %1 and the consumer
// in %2.
inline constexpr const char* kTariffFrom =
    "тариф %1 → %2 может меняться от %3 (сверху без предела), план останется оптимальным";
inline constexpr const char* kTariffUpTo =
    "тариф %1 → %2 может меняться до %3 (снизу без предела), план останется оптимальным";
inline constexpr const char* kTariffAny = "тариф %1 → %2 может быть любым, план останется оптимальным";
// Only the route is filled in; a forbidden route gets no range.
inline constexpr const char* kTariffForbidden = "маршрут %1 → %2 запрещён: предел тарифа не определён";
// A maximum: the same of a profit.
inline constexpr const char* kProfitRange = "прибыль %1 → %2 может меняться от %3 до %4, план останется оптимальным";
// The profit texts mirror the tariff ones mark for mark and differ only in the noun, with
// kProfitAny in the feminine form.
inline constexpr const char* kProfitFrom =
    "прибыль %1 → %2 может меняться от %3 (сверху без предела), план останется оптимальным";
inline constexpr const char* kProfitUpTo =
    "прибыль %1 → %2 может меняться до %3 (снизу без предела), план останется оптимальным";
inline constexpr const char* kProfitAny = "прибыль %1 → %2 может быть любой, план останется оптимальным";

// Shadow prices.
inline constexpr const char* kShadowPricesHeading = "Теневые цены";
inline constexpr const char* kShadowPotentials = "Потенциалы: %1.";
// kShadowSignCost and kShadowSignProfit differ only in the word for the total, to match a cost or
// a profit problem.
inline constexpr const char* kShadowSignCost =
    "Знак изменения: плюс — суммарная стоимость вырастет на столько, минус — уменьшится.";
inline constexpr const char* kShadowSignProfit =
    "Знак изменения: плюс — суммарная прибыль вырастет на столько, минус — уменьшится.";
// Only sums u_{i} + v_{j} carry meaning, because adding a constant to every u and subtracting it
// from every v leaves each sum unchanged. With u_{1} = 0 and v_{2} = 7, one extra unit at A1 and
// B2 changes the total by 7.
inline constexpr const char* kShadowClosed =
    "Задача закрытая: одна лишняя единица запаса у поставщика Ai требует одной лишней единицы потребности у "
    "какого-то потребителя Bj, и итог изменится на u_{i} + v_{j}. Сами потенциалы определены с точностью до "
    "сдвига (здесь u_{1} = 0): смысл имеют только суммы u_{i} + v_{j}.";
inline constexpr const char* kShadowClosedDegenerate =
    "План вырожден, и его потенциалы не единственны: для каждой пары ниже дано точное изменение итога при "
    "одной лишней единице — наибольшее u_{i} + v_{j} среди потенциалов, при которых план оптимален.";
// %1 is the supplier, %2 the consumer and %3 the change in the total for that pair.
inline constexpr const char* kShadowPair = "лишняя единица у %1 и у %2: итог изменится на %3";
// %1 is the count of pairs above which per-pair lines are left out and the reader is pointed to
// the --json output.
inline constexpr const char* kShadowPairsLeftOut =
    "Пар поставщик — потребитель больше %1: изменения для каждой пары — в выводе --json.";
// %1 names the added consumer. Its potential is taken as 0, so each u and v reads directly as the
// change for one unit. kShadowAddedSupplier is the same with an added supplier.
inline constexpr const char* kShadowAddedConsumer =
    "Задача открытая: добавлен фиктивный потребитель %1, и его потенциал принят равным нулю. Тогда u_{i} — "
    "изменение итога при одной лишней единице запаса у поставщика Ai (она уйдёт фиктивному потребителю, "
    "то есть останется у поставщика), а v_{j} — при одной лишней единице потребности у Bj (она будет взята "
    "из излишка запасов).";
inline constexpr const char* kShadowAddedSupplier =
    "Задача открытая: добавлен фиктивный поставщик %1, и его потенциал принят равным нулю. Тогда v_{j} — "
    "изменение итога при одной лишней единице потребности у потребителя Bj (её покроет фиктивный "
    "поставщик, то есть она останется недопоставленной), а u_{i} — при одной лишней единице запаса у Ai "
    "(она покроет одну недопоставленную единицу).";
inline constexpr const char* kShadowOpenDegenerate =
    "План вырожден, и его потенциалы не единственны: ниже даны точные изменения итога при одной лишней "
    "единице, они могут отличаться от потенциалов.";
inline constexpr const char* kShadowSupplier = "лишняя единица запаса у %1: итог изменится на %2";
inline constexpr const char* kShadowConsumer = "лишняя единица потребности у %1: итог изменится на %2";
// Given instead of a change when the extra unit can only move over forbidden routes.
inline constexpr const char* kShadowUnreachable = "не определено: лишнюю единицу нельзя перевезти без запрещённых маршрутов";

// Where the report is not given.
inline constexpr const char* kSensitivityBoundedRoutes =
    "Анализ чувствительности не проводится для задач с ограничениями на перевозки («Не менее», «Не более»): "
    "у маршрута, загруженного до предела, оценка может иметь любой знак, и пределы тарифов и теневые цены "
    "находятся иначе; приводить пределы задачи без ограничений было бы неверно.";
// %1 appears twice, as both sides of the largest allowed table, and %2 and %3 are the problem's
// rows and columns: a limit of 50 and a 60 × 40 table read «не больше 50 × 50, а в задаче 60 ×
// 40».
inline constexpr const char* kSensitivityTooLarge =
    "Анализ чувствительности проводится для таблиц не больше %1 × %1, а в задаче %2 × %3.";
inline constexpr const char* kSensitivityNotOptimal = "План не оптимален: пределы не определены.";

// The windows: the workbook's «Анализ чувствительности» window and the item
// that adds the section to the account.
inline constexpr const char* kSensitivityItem = "&Анализ чувствительности…";
inline constexpr const char* kSensitivityInAccountItem = "Анализ чувствительности в ходе решения";
inline constexpr const char* kRangesTab = "Пределы тарифов";
inline constexpr const char* kProfitRangesTab = "Пределы прибыли";
inline constexpr const char* kRouteColumn = "Маршрут";
inline constexpr const char* kTariffColumn = "Тариф";
inline constexpr const char* kProfitColumn = "Прибыль";
inline constexpr const char* kAmountColumn = "Поставка";
inline constexpr const char* kLowColumn = "Нижний предел";
inline constexpr const char* kHighColumn = "Верхний предел";
// kNoBoundCell, kRangeUndefinedCell and kForbiddenRouteCell fill a cell of the range table where
// no number can be given.
inline constexpr const char* kNoBoundCell = "без предела";
inline constexpr const char* kRangeUndefinedCell = "не определён";
inline constexpr const char* kForbiddenRouteCell = "запрещён";
// An open problem: a line for each supplier and each consumer.
inline constexpr const char* kShadowLineColumn = "Поставщик, потребитель";
inline constexpr const char* kShadowPotentialColumn = "Потенциал";
inline constexpr const char* kShadowChangeColumn = "Итог при лишней единице изменится на";
// A closed problem: the changes for pairs, with u to their left and v above.
inline constexpr const char* kShadowPairsCaption =
    "Изменение итога при лишней единице у поставщика (строка) и у потребителя (столбец):";
inline constexpr const char* kShadowUndefinedCell = "не определено";
// "Для оптимального плана, показанного в таблице: суммарная стоимость F = 435."
inline constexpr const char* kSensitivityOfCostPlan = "Для оптимального плана, показанного в таблице: суммарная стоимость F = %1.";
inline constexpr const char* kSensitivityOfProfitPlan = "Для оптимального плана, показанного в таблице: суммарная прибыль F = %1.";
// The F9 key is part of the text itself, not a mark.
inline constexpr const char* kSensitivityStale =
    "Условие изменено после решения: таблицы относятся к прежнему плану. Решите задачу снова (F9), и они "
    "обновятся.";
inline constexpr const char* kCopyButton = "Копировать";
inline constexpr const char* kCloseButton = "Закрыть";

}  // namespace texts
