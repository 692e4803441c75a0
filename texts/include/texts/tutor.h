// Russian texts of the check of a student's own solution: the plan, the
// first plan by a named method, the potentials, the estimates, the cycle and
// θ (UTF-8). Patterns take %1, %2, ... in the order given. Routes are named
// "A2 → B3", potentials and tariffs "u2", "c23" (with a comma between two
// numbers when one of them has two digits: "c2,13").
#pragma once

namespace texts {

// The shape of the table.
inline constexpr const char* kCheckWrongShape =
    "В плане %1 × %2 клеток, а в задаче %3 × %4 (поставщики × потребители).";
// %1 × %2 is the plan's shape and %3 × %4 the problem's. %5 is an instrumental phrase such as
// kCheckWithConsumer or kCheckWithSupplier, and %6 × %7 is the shape with that line added: a 3 × 4
// problem with an added consumer becomes 3 × 5.
inline constexpr const char* kCheckWrongShapeOpen =
    "В плане %1 × %2 клеток, а в задаче %3 × %4, с %5 — %6 × %7 (поставщики × потребители).";
inline constexpr const char* kCheckWithConsumer = "фиктивным потребителем %1";
inline constexpr const char* kCheckWithSupplier = "фиктивным поставщиком %1";
// %1 names the added line that the student wrote although the problem is closed.
inline constexpr const char* kCheckClosedNeedsNoLine =
    "Суммарный запас равен суммарной потребности: задача закрытая, %1 не нужен.";
// %1 is the surplus and %2 the name of the line that should be added; kCheckNeedsSupplier is the
// reverse case.
inline constexpr const char* kCheckNeedsConsumer =
    "Запас превышает потребность на %1: вводится фиктивный потребитель %2, а не поставщик.";
inline constexpr const char* kCheckNeedsSupplier =
    "Потребность превышает запас на %1: вводится фиктивный поставщик %2, а не потребитель.";

// The amounts.
inline constexpr const char* kCheckNotWhole = "%1: поставка «%2» не целое число.";
// %1 is the route, as in «A2 → B3»; kCheckNotWhole quotes its %2 because the entry may not be a
// number at all.
inline constexpr const char* kCheckNegative = "%1: поставка %2 отрицательна.";
inline constexpr const char* kCheckRowSum = "Поставщик %1 отправляет %2, а его запас %3.";
inline constexpr const char* kCheckRowOverSupply =
    "Поставщик %1 отправляет %2, больше своего запаса %3.";
inline constexpr const char* kCheckColumnSum = "Потребитель %1 получает %2, а его потребность %3.";
// %2 is what the added line should receive or send, and %3 what the plan gives it.
inline constexpr const char* kCheckFictitiousConsumer = "Фиктивный потребитель %1 должен получить %2, а получает %3.";
inline constexpr const char* kCheckFictitiousSupplier = "Фиктивный поставщик %1 должен отправить %2, а отправляет %3.";

// Conditions of the problem.
inline constexpr const char* kCheckForbiddenUsed = "%1: маршрут запрещён, а по нему перевозится %2.";
inline constexpr const char* kCheckBelowMinimum = "%1: по маршруту перевозится не менее %2, а в плане %3.";
inline constexpr const char* kCheckAboveCapacity = "%1: по маршруту перевозится не более %2, а в плане %3.";

// The occupied cells.
inline constexpr const char* kCheckTooFewCells =
    "Занятых клеток %1, а в опорном плане их m + n − 1 = %2: план вырожденный, недостаёт нулевых поставок: %3. "
    "Поставьте их в свободные клетки, не образующие цикла с занятыми.";
// The opposite of kCheckTooFewCells: %1 occupied cells against %2 = m + n − 1, for example 7
// against 6 in a 3 × 4 problem.
inline constexpr const char* kCheckTooManyCells =
    "Занятых клеток %1, больше m + n − 1 = %2: план не опорный.";
inline constexpr const char* kCheckCellClosesCycle =
    "%1: занятая клетка замыкает цикл с другими занятыми клетками: план не опорный.";

// The first plan by a named method.
inline constexpr const char* kCheckMethodNextCell =
    "По методу %1 следующей заполняется клетка %2 (тариф %3): в неё ставится min(%4, %5) = %6, а в плане %7.";
// %1 is the method, %2 the cell, %3 its tariff and %4 the largest penalty. %5 is a genitive phrase
// such as kCheckRowGenitive or kCheckColumnGenitive, %6 and %7 the rests, %8 their minimum and %9
// the plan's entry.
inline constexpr const char* kCheckMethodNextCellVogel =
    "По методу %1 следующей заполняется клетка %2 (тариф %3): наибольший штраф %4 — у %5; в клетку "
    "ставится min(%6, %7) = %8, а в плане %9.";
inline constexpr const char* kCheckFreeCell = "клетка свободна";
// %3 is the amount the plan puts in a cell that the method leaves free.
inline constexpr const char* kCheckMethodLeavesFree = "%1: по методу %2 эта клетка остаётся свободной, а в плане %3.";
inline constexpr const char* kCheckRowGenitive = "строки %1";
inline constexpr const char* kCheckColumnGenitive = "столбца %1";

// The potentials.
inline constexpr const char* kCheckPotentialMissing =
    "%1: клетка занята, а потенциал %2 не найден (u_i + v_j = c_ij для каждой занятой клетки).";
// %1 is the route, %2 and %3 the indices, %4 and %5 the potentials, %6 their sum and %7 the
// tariff. With u2 = 0, v3 = 5 and a tariff of 7 it reads «u2 + v3 = 0 + 5 = 5, а тариф 7».
inline constexpr const char* kCheckPotentialEquation = "%1: u%2 + v%3 = %4 + %5 = %6, а тариф %7.";

// The estimates and the claim of optimality.
inline constexpr const char* kCheckEstimateWrong = "%1: Δ%2 = u%3 + v%4 − c%2 = %5 + %6 − %7 = %8, а записано %9.";
// %2 appears twice, in Δ and in c, and %9 takes a sign phrase such as kGainPositive. Δ23 with u2 =
// 0, v3 = 9 and c23 = 6 reads «= 0 + 9 − 6 = 3 > 0».
inline constexpr const char* kCheckNotOptimalYet =
    "План не оптимален: %1: Δ%2 = u%3 + v%4 − c%2 = %5 + %6 − %7 = %8 %9 — эту клетку выгодно ввести в план.";
inline constexpr const char* kCheckOptimalAlready =
    "План оптимален: ни одна оценка не показывает, что его можно улучшить.";
inline constexpr const char* kCheckNeedsTree =
    "Потенциалы находят для опорного плана: сначала исправьте план.";

// The cycle and θ.
inline constexpr const char* kCheckEnteringOccupied = "%1: клетка занята, вводится в план свободная клетка.";
inline constexpr const char* kCheckEnteringForbidden = "%1: маршрут запрещён, его нельзя вводить в план.";
// %2 is the cell's index pair and %3 its estimate, which shows no gain.
inline constexpr const char* kCheckEnteringNoGain =
    "%1: Δ%2 = %3 — оценка не показывает улучшения, эту клетку не вводят в план.";
inline constexpr const char* kCheckEnteringUnmarked = "%1: цикл начинается во вводимой клетке, а она не отмечена.";
inline constexpr const char* kCheckEnteringSign = "%1: вводимая клетка получает знак «%2».";
inline constexpr const char* kCheckMarkOnFreeCell =
    "%1: клетка свободна, а цикл поворачивает только в занятых клетках.";
// %1 is a prepositional phrase such as kCheckRowName or kCheckColumnName, and %2 the count of
// marks found there. A cycle has two marks or none in each line, so a count of 1 or 3 fails.
inline constexpr const char* kCheckLineMarks =
    "В %1 отмечено клеток цикла: %2, а в цикле их в каждой строке и каждом столбце две или ни одной.";
inline constexpr const char* kCheckRowName = "строке %1";
inline constexpr const char* kCheckColumnName = "столбце %1";
inline constexpr const char* kCheckMarksNotOneCycle =
    "%1: отмеченная клетка не входит в цикл вводимой клетки %2.";
// %2 is the sign the cell should carry and %3 the sign of the entering cell, where the alternation
// starts.
inline constexpr const char* kCheckWrongSign =
    "%1: знак должен быть «%2» — знаки в вершинах цикла чередуются, начиная с «%3» во вводимой клетке.";
// %1 lists the amounts in minus cells, %2 is their least and %3 the value written.
inline constexpr const char* kCheckThetaWrong = "θ = min(%1) = %2, а записано %3.";
inline constexpr const char* kCheckShiftWrong = "%1: после сдвига на θ = %2 здесь %3, а в плане %4.";
inline constexpr const char* kCheckCellLeftFree =
    "%1: клетка не в цикле, её поставка не меняется: %2, а в плане %3.";
inline constexpr const char* kCheckEnteringNotOccupied = "%1: вводимая клетка становится занятой.";
// %1 lists the cells that reached zero. When several do, only one leaves the plan and the others
// keep 0 and stay occupied.
inline constexpr const char* kCheckOneCellLeaves =
    "Из плана выходит одна клетка, а освободились: %1; в остальных ставится 0, они остаются занятыми.";
// %1 is the amount the minus cells reached and %2 those cells; one of them is the cell left free.
inline constexpr const char* kCheckNoCellLeaves =
    "Из плана выходит одна из клеток со знаком «−», где поставка стала %1: %2 — её оставляют свободной.";
inline constexpr const char* kCheckCannotLeave = "%1: клетка не может выйти из плана — в ней остаётся %2.";
inline constexpr const char* kCheckCellNotInCycle = "%1: клетка не в цикле и не может стать занятой.";

// The verdict on a whole plan (transport-solve --check).
inline constexpr const char* kVerdictOptimal = "План оптимален: %1 = %2.";
// %1 takes kCostName or kProfitName, %2 is the plan's total and %3 the optimum.
inline constexpr const char* kVerdictNotOptimal = "План допустимый, но не оптимальный: %1 = %2, а оптимум %3.";
inline constexpr const char* kVerdictNotAPlan = "Это не план данной задачи.";
inline constexpr const char* kCostName = "стоимость F";
inline constexpr const char* kProfitName = "прибыль F";
// Same marks as kCheckNotOptimalYet, with %9 taking kGainPositive or kGainNegative.
inline constexpr const char* kCheckImproves =
    "%1: Δ%2 = u%3 + v%4 − c%2 = %5 + %6 − %7 = %8 %9 — план можно улучшить, введя эту клетку.";
inline constexpr const char* kCheckShipmentsCycle =
    "%1: поставки образуют цикл — сдвиг по нему меняет стоимость, план не опорный.";
inline constexpr const char* kGainPositive = "> 0";
inline constexpr const char* kGainNegative = "< 0";
inline constexpr const char* kNoPlanAtAll = "У задачи нет допустимого плана: %1";

// transport-solve --check: the plan file.
// The reasons follow "строка 3, столбец 5: ".
inline constexpr const char* kPlanCellNotNumber = "%1 — не число";
// %1 is the number of cells found in the row and %2 the number of columns the plan has.
inline constexpr const char* kPlanRowLength = "клеток в строке %1, а в плане %2 столбцов";
inline constexpr const char* kPlanEmpty = "в файле плана нет ни одной строки чисел";
inline constexpr const char* kPlanTooLarge = "план больше %1 × %2 клеток";
inline constexpr const char* kPlanFileName = "план %1";
inline constexpr const char* kCheckBothStandardInput =
    "план и задачу нельзя читать оба из стандартного ввода: укажите файл хотя бы для одного";
inline constexpr const char* kCheckExcludes = "--check не сочетается с --steps, --csv и --report";
// Adjacent literals join into one multi-line text that ends with a newline. It lists exit codes 0,
// 3, 4, 1 and 2 and the JSON keys; these are plain text here, so they change only by editing this
// string.
inline constexpr const char* kCliCheckUsage =
    "       transport-solve --check ПЛАН [--json] [--max] [ЗАДАЧА | -]\n"
    "  --check ПЛАН      проверить план из файла ПЛАН для задачи: строки целых чисел через пробелы,\n"
    "                    табуляцию, точку с запятой или запятую; пустая клетка или «-» — свободная,\n"
    "                    явный 0 — занятая нулём; строка или столбец фиктивного поставщика или\n"
    "                    потребителя могут быть или не быть; читается и таблица CSV решения этой\n"
    "                    программы. Печатает вывод и первую ошибку с её местом; с --json — объект\n"
    "                    {\"verdict\": \"optimal\" | \"not-optimal\" | \"not-a-plan\", \"total\", \"optimum\",\n"
    "                    \"entering\": [строка, столбец] или null, \"problems\": [{\"where\", \"text\"}]}.\n"
    "                    Код выхода: 0 план оптимален, 3 план допустимый, но не оптимальный, 4 это не план\n"
    "                    задачи, 1 файл не читается, 2 неверный вызов.\n";

}  // namespace texts
