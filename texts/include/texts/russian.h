// Every Russian text the program shows, in one place (UTF-8).
#pragma once

namespace texts {

// Problem-size window.
inline constexpr const char* kForm1Caption = "Транспортная задача";
inline constexpr const char* kForm1Heading = "Ввод данных";
inline constexpr const char* kRowsLabel = "Введите количество строк";
inline constexpr const char* kColsLabel = "Введите количество столбцов";
inline constexpr const char* kFieldNeedsNumber = "В поле ввода нужно вводить числовое значение!";
inline constexpr const char* kNoRows = "Не введено количество строк!";
inline constexpr const char* kNoCols = "Не введено количество столбцов!";
// The limit of 1000 is written into the text rather than filled by a mark, so it stays as written
// whatever bound an input check holds; kTooManyCols repeats the same number for columns.
inline constexpr const char* kTooManyRows = "Количество строк не должно превышать 1000!";
inline constexpr const char* kTooManyCols = "Количество столбцов не должно превышать 1000!";

// Solution window.
inline constexpr const char* kForm2Caption = "Решение транспортной задачи методом минимального элемента";
inline constexpr const char* kForm2Heading = "Введите данные транспортной задачи";
inline constexpr const char* kTableNeedsNumber = "В таблицу нужно вводить числовое значение!";
inline constexpr const char* kCostNeedsNumber = "В стоимость нужно вводить числовое значение!";

// Both windows.
inline constexpr const char* kInputButton = "Ввод";
inline constexpr const char* kExitButton = "Выход";
inline constexpr const char* kConfirmExit = "Вы действительно хотите выйти из программы!";

// Solve action.
inline constexpr const char* kCostsIncomplete = "Таблица не заполнена!";
inline constexpr const char* kSuppliesIncomplete = "Столбец стоимости не заполнен!";
inline constexpr const char* kDemandsIncomplete = "Строка стоимости не заполнена!";
inline constexpr const char* kNegativeAmount = "Запасы и потребности не могут быть отрицательными!";
inline constexpr const char* kBadShape =
    "Число тарифов, запасов или потребностей не совпадает с размерами таблицы!";
// Written around a total in the order prefix, number, suffix, a cost of 470 reads «Суммарная
// стоимость перевозок = 470$»; the suffix has no leading space, so the sign sits right after the
// number.
inline constexpr const char* kResultPrefix = "Суммарная стоимость перевозок = ";
inline constexpr const char* kResultSuffix = "$";

// Step-by-step solution: the window, the report and its files. Patterns take
// %1, %2, ... in the order given; x_{1,2} marks a subscript.
inline constexpr const char* kSolutionSteps = "Ход решения";
inline constexpr const char* kBackButton = "Назад";
inline constexpr const char* kNextButton = "Далее";
inline constexpr const char* kSaveButton = "Сохранить…";
inline constexpr const char* kPrintButton = "Печать…";
// %1 is the step shown and %2 the count of steps, as in «Шаг 3 из 12».
inline constexpr const char* kStepOfSteps = "Шаг %1 из %2";
// Each filter is a description followed by glob patterns in parentheses, the usual form of file
// dialog filters; the HTML filter accepts both extensions.
inline constexpr const char* kPdfFiles = "Документ PDF (*.pdf)";
inline constexpr const char* kHtmlFiles = "Страница HTML (*.html *.htm)";
inline constexpr const char* kOdtFiles = "Документ OpenDocument (*.odt)";
// The file's name, then the reason: "… решение.csv: на диске нет места".
inline constexpr const char* kCannotWriteFile = "Не удалось записать файл %1: %2";

inline constexpr const char* kProblemHeading = "Условие задачи";
inline constexpr const char* kFirstPlanHeading = "Опорный план";
inline constexpr const char* kDegenerateHeading = "План вырожденный";
inline constexpr const char* kPassHeading = "Итерация %1";
inline constexpr const char* kPassesHeading = "Улучшение плана методом потенциалов";
inline constexpr const char* kPotentialsHeading = "Потенциалы";
inline constexpr const char* kEstimatesHeading = "Оценки свободных клеток";
inline constexpr const char* kCycleHeading = "Цикл пересчёта";
inline constexpr const char* kThetaHeading = "θ";
inline constexpr const char* kNewPlanHeading = "Новый план";
inline constexpr const char* kOptimalPlanHeading = "Оптимальный план";
inline constexpr const char* kTotalHeading = "Суммарная стоимость перевозок";

inline constexpr const char* kSuppliesColumn = "Запасы";
inline constexpr const char* kDemandsRow = "Потребности";
inline constexpr const char* kFictitiousConsumer = "фиктивный потребитель";
inline constexpr const char* kFictitiousSupplier = "фиктивный поставщик";
inline constexpr const char* kTableLegend =
    "В клетке таблицы тариф записан мелко в правом верхнем углу, поставка — крупно; в свободной клетке — "
    "её оценка. Вводимая в план клетка выделена цветом.";
inline constexpr const char* kTextTableLegend =
    "В таблицах [6] 5 — тариф 6 и поставка 5, (−1) — оценка свободной клетки, * — вводимая в план клетка; "
    "+ и − — знаки цикла пересчёта.";

inline constexpr const char* kProblemSize =
    "Поставщиков: %1, потребителей: %2. Суммарный запас: %3, суммарная потребность: %4.";
inline constexpr const char* kClosedProblem = "Суммарный запас равен суммарной потребности: задача закрытая.";
// %1 appears twice, as the surplus and as the added consumer's demand: supplies of 100 against
// demands of 80 put 20 in both places, and %2 names the added consumer. kAddedSupplier mirrors it
// for a shortage of supply.
inline constexpr const char* kAddedConsumer =
    "Запас превышает потребность на %1: задача открытая. Вводится фиктивный потребитель %2 "
    "с потребностью %1 и нулевыми тарифами.";
inline constexpr const char* kAddedSupplier =
    "Потребность превышает запас на %1: задача открытая. Вводится фиктивный поставщик %2 "
    "с запасом %1 и нулевыми тарифами.";

inline constexpr const char* kMinimumElementRule =
    "Опорный план строим методом минимального элемента: из клеток, строка и столбец которых ещё не "
    "исчерпаны, берём клетку с наименьшим тарифом и ставим в неё наибольшую возможную поставку — "
    "меньшее из остатка запаса её строки и остатка потребности её столбца.";
// %1 is the step number, %2 the cell's name, %3 its tariff, %4 the subscript of x, and %5 and %6
// the rests of supply and demand, with %7 their minimum. Rests of 20 and 30 end the line with
// «x_{1,2} = min(20, 30) = 20.»
inline constexpr const char* kFirstPlanTake = "%1) клетка %2, тариф %3: x_{%4} = min(%5, %6) = %7.";
// With capacities or forbidden routes: %5 is "min(20, 30, 15) = 15", the
// third bound the room left on a capped route.
inline constexpr const char* kFirstPlanTakeBounded = "%1) клетка %2, тариф %3: x_{%4} = %5.";
// The tariff is written as the letter M, so no mark carries it; %3 is the subscript and %4 the
// amount beyond the route's capacity.
inline constexpr const char* kFirstPlanTakeBeyond =
    "%1) клетка %2 сверх пропускной способности, тариф M: x_{%3} = %4 — избыток, который M-метод выведет из плана.";
inline constexpr const char* kFirstPlanCost = "Стоимость опорного плана: F = %1.";
// %2 is m + n − 1 for m suppliers and n consumers: 3 suppliers and 4 consumers give 6.
inline constexpr const char* kOccupiedCount = "Занятых клеток: %1, а m + n − 1 = %2.";
inline constexpr const char* kNotDegenerate = "План невырожденный.";
// %1 is the shortfall, m + n − 1 less the occupied cells: 5 occupied cells where 6 are needed give
// 1.
inline constexpr const char* kDegenerate =
    "План вырожденный: недостаёт занятых клеток: %1. Ставим нулевые поставки в клетки, которые "
    "связывают две части плана и не замыкают цикла.";
// %1 appears twice, both times the cell that gets the zero, and %2 is the row. kZeroInColumn is
// the same for a column. The two Outside texts cover the case where no cell of that line joins two
// parts, so the first such cell of the whole table is taken.
inline constexpr const char* kZeroInRow =
    "0 в клетку %1: в строке %2 одна занятая клетка; клетка %1 — первая в этой строке, что связывает "
    "две части плана.";
inline constexpr const char* kZeroInColumn =
    "0 в клетку %1: в столбце %2 одна занятая клетка; клетка %1 — первая в этом столбце, что связывает "
    "две части плана.";
inline constexpr const char* kZeroOutsideRow =
    "0 в клетку %1: в строке %2 одна занятая клетка, но ни одна клетка строки не связывает две части "
    "плана; берём первую такую клетку таблицы.";
inline constexpr const char* kZeroOutsideColumn =
    "0 в клетку %1: в столбце %2 одна занятая клетка, но ни одна клетка столбца не связывает две части "
    "плана; берём первую такую клетку таблицы.";
inline constexpr const char* kStartingPlan = "План с нулевыми поставками:";

// Fixing u_{1} = 0 removes the one free shift of the potentials; from it, each occupied cell's
// equation yields the next u or v.
inline constexpr const char* kPotentialsRule = "Для занятых клеток u_{i} + v_{j} = c_{i,j}; полагаем u_{1} = 0.";
inline constexpr const char* kEstimatesRule = "Для свободных клеток Δ_{i,j} = u_{i} + v_{j} − c_{i,j}:";
// %1 names the entering cell, %2 its subscript and %3 its estimate, which the text states is
// positive.
inline constexpr const char* kNotOptimal =
    "Есть положительные оценки: план не оптимален. В план вводится клетка %1 с оценкой Δ_{%2} = %3.";
inline constexpr const char* kCycleRule =
    "Цикл идёт от клетки %1 по занятым клеткам, знаки «+» и «−» в его вершинах чередуются:";
inline constexpr const char* kCyclePicture = "Цикл пересчёта клетки %1";
// %1 is the list of amounts in minus cells and %2 their least: amounts 15, 8 and 12 give «min(15,
// 8, 12) = 8». %3 is the cell that leaves.
inline constexpr const char* kTheta =
    "θ — наименьшая поставка в клетках со знаком «−»: θ = min(%1) = %2. Клетка %3 выходит из плана.";
// For θ = 0: %1 is the entering cell and %2 the cell whose place it takes with a zero amount.
inline constexpr const char* kThetaZero =
    "θ = 0: поставки не меняются; клетка %1 получает нулевую поставку и занимает место клетки %2.";
inline constexpr const char* kShift =
    "В клетках со знаком «+» поставки увеличиваются на θ, в клетках со знаком «−» уменьшаются на θ.";
// %1 appears twice, the old cost in both places; %2 is θ, %3 is Δ and %4 the new cost. An old cost
// of 500 with θ = 10 and Δ = 3 reads «F = 500 − θ · Δ = 500 − 10 · 3 = 470.»
inline constexpr const char* kNewCost = "Стоимость нового плана: F = %1 − θ · Δ = %1 − %2 · %3 = %4.";
inline constexpr const char* kCostChecked = "Сумма произведений поставок на тарифы нового плана даёт то же.";
// One line per pass: %1 is the pass number, %2 the entering cell, %3 its Δ, %4 θ, %5 the leaving
// cell and %6 the plan's new cost.
inline constexpr const char* kPassLine =
    "Итерация %1: вводится клетка %2, Δ = %3; θ = %4; выходит клетка %5; стоимость плана %6.";
// The 30 × 30 threshold is written into the text, not filled by a mark.
inline constexpr const char* kLargeProblem =
    "Таблица больше 30 × 30 клеток: итерации даны по строке, оптимальный план — списком поставок.";

inline constexpr const char* kOptimalCriterion =
    "Оценки всех свободных клеток неположительны (Δ_{i,j} ≤ 0): план оптимален.";
inline constexpr const char* kShipment = "%1 → %2: %3";
// %1 appears twice, as the amount and as the units left over; %2 is the cell and %3 the supplier.
// kUnmet is the counterpart for an added supplier, with %3 the consumer.
inline constexpr const char* kUnshipped =
    "Поставка %1 в клетке %2 фиктивного потребителя: %1 ед. запаса остаются у поставщика %3 невывезенными.";
inline constexpr const char* kUnmet =
    "Поставка %1 в клетке %2 фиктивного поставщика: %1 ед. потребности потребителя %3 остаются "
    "неудовлетворёнными.";
// %1 is a single cell here and a list of cells in kNotUniqueMany; kUnique covers the case where no
// free cell has a zero estimate.
inline constexpr const char* kNotUniqueOne =
    "Оценка свободной клетки %1 равна нулю: оптимальный план не единственный — ввод этой клетки в план "
    "даёт другой план той же стоимости.";
inline constexpr const char* kNotUniqueMany =
    "Оценки свободных клеток %1 равны нулю: оптимальный план не единственный — ввод любой из них в план "
    "даёт другой план той же стоимости.";
inline constexpr const char* kUnique = "Оценки всех свободных клеток отрицательны: оптимальный план единственный.";

}  // namespace texts
