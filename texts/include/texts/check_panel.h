// Russian texts of the workbook's check of a student's own solution and of
// its guided mode (UTF-8). Patterns take %1, %2, ... in the order given.
#pragma once

namespace texts {

// The menu.
inline constexpr const char* kCheckMenu = "&Проверка";
// The & before a letter marks that letter as the keyboard accelerator, following the common
// menu-label convention; the menu shows the label without the ampersand.
inline constexpr const char* kCheckWorkItem = "Проверить &решение";
inline constexpr const char* kStudentTableItem = "&Своё решение в таблице";
inline constexpr const char* kHintItem = "&Подсказка";
inline constexpr const char* kNextStepItem = "Показать &следующий шаг";
inline constexpr const char* kGuidedItem = "Решать &вместе с программой";
inline constexpr const char* kClearWorkItem = "&Стереть своё решение";

// The panel.
inline constexpr const char* kCheckPanelTitle = "Проверка решения";
// %1 is the table being shown and %2 how many tables there are, so 2 and 5 give «Таблица 2 из 5».
inline constexpr const char* kTableOf = "Таблица %1 из %2";
// The arrow glyphs are non-ASCII characters, stored as multi-byte UTF-8 sequences just like the
// Cyrillic texts.
inline constexpr const char* kPreviousTable = "◀";
inline constexpr const char* kNextTable = "▶";
inline constexpr const char* kNewTable = "Новая таблица";
// Each method name is a genitive phrase, so it reads correctly after the word «метод», both in
// this label and in kStepFirstPlanByMethod; for example, «Фогеля» gives «Первый план (метод
// Фогеля)».
inline constexpr const char* kMethodLabel = "Первый план — метод:";
inline constexpr const char* kMethodNotNamed = "не указан";
inline constexpr const char* kMethodNorthWest = "северо-западного угла";
inline constexpr const char* kMethodMinimum = "минимального элемента";
inline constexpr const char* kMethodVogel = "Фогеля";
inline constexpr const char* kMethodDouble = "двойного предпочтения";
// There are three kinds of cell entry: shipped amounts, estimates of free cells, and the «+»/«−»
// signs of a cycle.
inline constexpr const char* kEntryLabel = "В клетки записываются:";
inline constexpr const char* kEntryAmounts = "поставки";
inline constexpr const char* kEntryEstimates = "оценки";
inline constexpr const char* kEntryMarks = "знаки цикла";
inline constexpr const char* kThetaLabel = "θ =";
// The conclusion has three states: none made yet, optimal, and not optimal.
inline constexpr const char* kClaimLabel = "Вывод:";
inline constexpr const char* kClaimNone = "не сделан";
inline constexpr const char* kClaimOptimal = "план оптимален";
inline constexpr const char* kClaimNotOptimal = "план не оптимален";
inline constexpr const char* kCheckButton = "Проверить (F7)";
inline constexpr const char* kHintButton = "Подсказка";
inline constexpr const char* kNextStepButton = "Следующий шаг";
inline constexpr const char* kBackToProblem = "К условию задачи";
// The help text separates an empty cell, which is free, from 0, which is a degenerate zero
// shipment in an occupied cell; it also sets the mouse rule for cycle signs: the left button puts
// «+», the right button puts «−», and a repeated click or Delete clears the sign.
inline constexpr const char* kEntryHelp =
    "Поставки, потенциалы u и v и оценки пишутся в таблицу; пустая клетка свободна, 0 — вырожденная нулевая "
    "поставка. Знаки цикла: «+» или «−» в клетке, левая кнопка мыши ставит «+», правая — «−», повторный "
    "щелчок или Delete снимает знак.";
inline constexpr const char* kPotentialsHeader = "u";
inline constexpr const char* kPotentialsRowHeader = "v";
inline constexpr const char* kSupplyHeader = "Запасы";
inline constexpr const char* kDemandHeader = "Потребности";

// What a cell takes.
inline constexpr const char* kAmountRefused = "Поставка — целое число; пустая клетка свободна.";
inline constexpr const char* kMoneyRefused = "Нужно число, например 12 или −4,5.";
inline constexpr const char* kThetaRefused = "θ — целое число.";
// Estimates belong only in free cells, so a cell that holds a shipment refuses one.
inline constexpr const char* kEstimateOnOccupied =
    "Оценки пишутся в свободные клетки; в этой клетке поставка.";
inline constexpr const char* kCellNotTyped = "Эта клетка — из условия задачи; она не меняется.";

// The verdicts, step by step.
inline constexpr const char* kStepFirstPlan = "Первый план";
inline constexpr const char* kStepFirstPlanByMethod = "Первый план (метод %1)";
inline constexpr const char* kStepPlan = "План";
inline constexpr const char* kStepPotentials = "Потенциалы";
inline constexpr const char* kStepEstimates = "Оценки свободных клеток";
inline constexpr const char* kStepCycle = "Цикл и θ";
inline constexpr const char* kStepNextPlan = "План после сдвига";
inline constexpr const char* kStepRight = "верно";
inline constexpr const char* kTableHeading = "Таблица %1";
inline constexpr const char* kNothingWritten = "В таблице ещё ничего не записано.";
inline constexpr const char* kEnteringNotMarked =
    "Вводимая клетка не отмечена: цикл начинается со свободной клетки со знаком «+».";
// %1 = %2 pairs a name with a value; given F and 420, the text ends «план оптимален, F = 420.».
inline constexpr const char* kSolvedRight = "Решение верно: план оптимален, %1 = %2.";
inline constexpr const char* kNextIs = "Дальше: %1";
inline constexpr const char* kCheckNeedsProblem =
    "Сначала заполните условие задачи: тарифы, запасы и потребности.";
inline constexpr const char* kProblemRefused = "Эту задачу проверить нельзя: %1";
// %1 × %2 is the problem's new size and %3 × %4 the size the work was written in; 3, 4, 2, 5 give
// «Таблица задачи теперь 3 × 4, а ваше решение записано в таблицу 2 × 5».
inline constexpr const char* kWorkDoesNotFit =
    "Таблица задачи теперь %1 × %2, а ваше решение записано в таблицу %3 × %4. Привести решение к новому "
    "размеру? Записи за краем таблицы пропадут.";
inline constexpr const char* kWorkKept = "Решение оставлено как было; верните прежний размер задачи, чтобы проверять его.";
// The student's work is not saved into the problem file, so erasing it cannot be undone from that
// file.
inline constexpr const char* kDiscardWorkQuestion =
    "В таблице записано ваше решение; в файл задачи оно не сохраняется. Стереть его?";

// What to do next (hint of the first level).
inline constexpr const char* kDoFirstPlan =
    "Составьте первый опорный план: запишите поставки в клетки таблицы и выберите метод, которым он построен.";
// The potentials rule is u_i + v_j = c_ij for each occupied cell, with one potential such as u1
// fixed at 0 so that the system has a solution.
inline constexpr const char* kDoPotentials =
    "Найдите потенциалы: u_i + v_j = c_ij для каждой занятой клетки; один из них, например u1, берут равным 0.";
inline constexpr const char* kDoEstimates =
    "Вычислите оценки свободных клеток Δij = ui + vj − cij или сделайте вывод об оптимальности плана.";
// A cycle starts at the entering free cell marked «+» and alternates signs; θ is written next to
// it.
inline constexpr const char* kDoCycle =
    "План не оптимален: отметьте вводимую клетку знаком «+» и постройте её цикл, чередуя знаки; запишите θ.";
inline constexpr const char* kDoNextTable =
    "Сдвиньте план по циклу на θ: нажмите «Новая таблица» и запишите в неё новый план.";
// %1 is a step name and %2 a table number.
inline constexpr const char* kDoFix = "Ошибка на шаге «%1», таблица %2. Проверьте этот шаг.";
// Which cell (second level).
inline constexpr const char* kLookAtCell = "Посмотрите клетку %1.";
inline constexpr const char* kLookAtLine = "Посмотрите %1.";
inline constexpr const char* kLookAtTable = "Ошибка касается всей таблицы, а не одной клетки.";
inline constexpr const char* kRowWord = "строку %1";
inline constexpr const char* kColumnWord = "столбец %1";
inline constexpr const char* kStartAtCell = "Начните с клетки %1.";
// %1 names the entering cell, %2 is the index written after Δ, and %3 is that estimate's value.
inline constexpr const char* kEnterCell = "Вводимая клетка — %1: Δ%2 = %3.";
inline constexpr const char* kLeavingCell = "θ = %1; из плана выходит клетка %2.";
// The answer (third level).
inline constexpr const char* kAnswerPotentials = "Потенциалы: %1.";
inline constexpr const char* kAnswerEstimates = "Оценки: %1.";
inline constexpr const char* kAnswerCycle = "Цикл: %1; θ = %2.";
// The plan is listed row by row, and «·» stands for a free cell.
inline constexpr const char* kAnswerPlan = "План: %1 (по строкам, «·» — свободная клетка).";
inline constexpr const char* kAnswerOptimal = "Все оценки показывают, что план оптимален: %1 = %2.";
// The level count is fixed at 3 in the text; %1 is the current level and %2 the hint at that
// level.
inline constexpr const char* kHintLevel = "Подсказка %1 из 3: %2";
inline constexpr const char* kFixFirst = "Сначала исправьте ошибку: %1";
inline constexpr const char* kStepShown = "Записано в таблицу: %1";
// Problems that restrict routes get no shown next step; kGuidedBounded likewise keeps such
// problems out of guided mode.
inline constexpr const char* kNoNextStepBounded =
    "Для задачи с ограничениями на маршруты следующий шаг здесь не показывается.";

// The guided mode.
inline constexpr const char* kGuidedStart =
    "Вместе с программой: она считает план, потенциалы и оценки, а вы выбираете вводимую клетку и цикл. "
    "Щёлкните свободную клетку, которую вводите, затем отметьте вершины цикла: левая кнопка — «+», правая — «−».";
inline constexpr const char* kGuidedFirstPlan = "Первый план — методом %1, %2 = %3.";
inline constexpr const char* kGuidedEnteringTaken = "%1 вводится в план: Δ%2 = %3.";
inline constexpr const char* kGuidedMarkTaken = "%1: «%2» — верно.";
inline constexpr const char* kGuidedPickEnteringFirst = "Сначала выберите вводимую клетку — свободную клетку со знаком «+».";
// %1 is θ, %2 the cell leaving the plan, and %3 = %4 the new plan's name and value.
inline constexpr const char* kGuidedShifted = "Цикл замкнут. θ = %1, из плана выходит %2. Новый план: %3 = %4.";
inline constexpr const char* kGuidedOptimal = "План оптимален: ни одна оценка не показывает улучшения. %1 = %2.";
inline constexpr const char* kGuidedBounded =
    "Вместе с программой решаются задачи без ограничений на маршруты.";
inline constexpr const char* kRejected = "Не так: %1";

}  // namespace texts
