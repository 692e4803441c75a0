// The workbook window: its menus, headers, hints, questions and guide (UTF-8).
// Patterns take %1, %2, ... in order.
#pragma once

namespace texts {

// The bare program name. kWorkbookTitle and kGuideTitle repeat it, so a change here needs the same
// change in both.
inline constexpr const char* kProgramTitle = "Транспортная задача";
// "задача.txt[*] — Транспортная задача"; [*] is where the modified mark goes.
inline constexpr const char* kWorkbookTitle = "%1[*] — Транспортная задача";
// The name put in %1 of kWorkbookTitle for a problem that has no file yet.
inline constexpr const char* kUntitled = "Новая задача";

// Buttons of the Russian message boxes.
inline constexpr const char* kOkButton = "ОК";
// Labels for the buttons of the yes-or-no questions below, such as kSaveChangesQuestion.
inline constexpr const char* kYesButton = "Да";
inline constexpr const char* kNoButton = "Нет";

// Headers of the table.
inline constexpr const char* kDemandsHeader = "Потребности";
// The headers of the last column and row, which hold the supplies and demands.
inline constexpr const char* kSuppliesHeader = "Запасы";
// Single letters heading the potential column and row; the hints in window_menus.h write the same
// u and v before an index.
inline constexpr const char* kRowPotentialHeader = "u";
inline constexpr const char* kColPotentialHeader = "v";
// %1 is the line's usual name (suppliers A1, A2, …, consumers B1, B2, …, as kGuideHtml names
// them), and «фикт.» marks it as added for balance.
inline constexpr const char* kAddedSupplierHeader = "%1 (фикт.)";
inline constexpr const char* kAddedConsumerHeader = "%1 (фикт.)";
// %1 names the added supplier and %2 the gap. With supplies summing to 100 and demands to 130, %2
// is 30, the supplier's stock is 30, and whatever it delivers is a shortfall to that consumer.
inline constexpr const char* kAddedSupplierTip =
    "Фиктивный поставщик %1: потребности больше запасов на %2, его запас покрывает разницу, тарифы его перевозок "
    "— штрафы за недопоставку (без штрафов — нули). Поставки от него — недопоставки потребителям.";
// The mirror of kAddedSupplierTip: with supplies of 130 and demands of 100, the added consumer
// needs 30, which is the cargo left with the suppliers.
inline constexpr const char* kAddedConsumerTip =
    "Фиктивный потребитель %1: запасы больше потребностей на %2, его потребность покрывает разницу, тарифы "
    "перевозок к нему — стоимость хранения (без неё — нули). Поставки к нему — груз, оставшийся у поставщиков.";
// %1 is the supplier and %2 the consumer. kOccupiedTip gives a cell's tariff and amount; kFreeTip
// gives its tariff and estimate.
inline constexpr const char* kCellTip = "Поставщик %1 → потребитель %2";
inline constexpr const char* kOccupiedTip = "тариф %1, поставка %2";
inline constexpr const char* kFreeTip = "тариф %1, свободная клетка, оценка %2";

// Menus.
inline constexpr const char* kWorkbookFileMenu = "&Файл";
// Workbook menu texts; the letter after & is the access key.
inline constexpr const char* kNewItem = "&Новая задача…";
inline constexpr const char* kOpenItem = "&Открыть…";
// A submenu of files; kNoRecentFiles is the text shown when there are none.
inline constexpr const char* kRecentMenu = "Последние &файлы";
inline constexpr const char* kNoRecentFiles = "(нет)";
inline constexpr const char* kSaveItem = "&Сохранить";
inline constexpr const char* kSaveAsItem = "Сохранить &как…";
inline constexpr const char* kSaveSolutionItem = "Сохранить &решение…";
// Moves the problem to the solution window, which takes only what kCannotCarry and
// kCannotCarryConditions allow.
inline constexpr const char* kToOldWindowsItem = "Перенести задачу в окно &решения";
inline constexpr const char* kCloseItem = "&Выход";
inline constexpr const char* kWorkbookEditMenu = "&Правка";
// kUndoNamed and kRedoNamed are the forms that also name the step.
inline constexpr const char* kUndoItem = "&Отменить";
inline constexpr const char* kRedoItem = "&Повторить";
inline constexpr const char* kCopyItem = "&Копировать";
inline constexpr const char* kPasteItem = "Вст&авить";
inline constexpr const char* kClearItem = "О&чистить клетки";
inline constexpr const char* kInsertRowItem = "Вставить &строку (поставщика)";
inline constexpr const char* kInsertColItem = "Вставить с&толбец (потребителя)";
inline constexpr const char* kRemoveRowItem = "Удалить стр&оку";
inline constexpr const char* kRemoveColItem = "Удалить стол&бец";
inline constexpr const char* kViewMenu = "&Вид";
// Turns the estimates in free cells on and off.
inline constexpr const char* kEstimatesItem = "&Оценки свободных клеток";
inline constexpr const char* kZoomInItem = "&Крупнее";
inline constexpr const char* kZoomOutItem = "&Мельче";
inline constexpr const char* kZoomResetItem = "&Обычный размер";
inline constexpr const char* kWorkbookSolveMenu = "&Решение";
inline constexpr const char* kWorkbookSolveItem = "&Решить";
inline constexpr const char* kWorkbookStepsItem = "&Ход решения…";
inline constexpr const char* kHelpMenu = "&Справка";
inline constexpr const char* kGuideItem = "&Руководство";
inline constexpr const char* kAboutItem = "&О программе…";
// The item in the problem-size and solution windows.
inline constexpr const char* kToWorkbookItem = "Перейти в &рабочее окно";

// The result line and the state in the status bar.
inline constexpr const char* kTotalLine = "Суммарная стоимость перевозок = %1 ден. ед.";
// F9 is the Solve shortcut, and kGuideHtml names it too; keep them in step if the shortcut
// changes.
inline constexpr const char* kEnterProblem =
    "Введите тарифы, запасы и потребности и нажмите «Решить» (F9).";
inline constexpr const char* kChangedSinceSolve =
    "Условие изменено после решения: показано условие; «Решить» (F9) решит задачу заново.";
inline constexpr const char* kStateNotSolved = "Не решено";
// %1 is the first-plan method and %2 one of the three rule names below, which say how the entering
// cell is chosen. By the guide, it is the largest estimate with ties taken first by rows, and a
// search by blocks on tables over 51 × 51.
inline constexpr const char* kStateSolved = "Решено: метод %1; %2";
inline constexpr const char* kStateEdited = "Изменено после решения";
inline constexpr const char* kRuleLargest = "наибольшая оценка";
inline constexpr const char* kRuleTextOrder = "наибольшая оценка в порядке текста";
inline constexpr const char* kRuleBlocks = "поиск по блокам";
inline constexpr const char* kSizeState = "%1 × %2";

// The steps of the undo stack, as «Отменить …» names them.
inline constexpr const char* kEditCellCommand = "ввод в клетку";
// These are accusative forms so they fit after «Отменить» and «Повторить»: kUndoNamed with
// kPasteCommand reads «&Отменить вставку».
inline constexpr const char* kPasteCommand = "вставку";
inline constexpr const char* kClearCommand = "очистку клеток";
inline constexpr const char* kInsertRowsCommand = "вставку строк";
inline constexpr const char* kRemoveRowsCommand = "удаление строк";
inline constexpr const char* kInsertColsCommand = "вставку столбцов";
inline constexpr const char* kRemoveColsCommand = "удаление столбцов";
inline constexpr const char* kResizeCommand = "изменение размера таблицы";
// %1 takes one of the step names above, which carry no & of their own.
inline constexpr const char* kUndoNamed = "&Отменить %1";
inline constexpr const char* kRedoNamed = "&Повторить %1";
inline constexpr const char* kRowsSpin = "Поставщиков:";
inline constexpr const char* kColsSpin = "Потребителей:";

// Hints in the status bar.
inline constexpr const char* kNeedsWholeNumber = "В клетку вводится целое число: цифры и знак минус.";
// Refusals go to the status bar rather than a dialog, as kGuideHtml promises for a wrong key.
inline constexpr const char* kAmountNotNegative = "Запасы и потребности не могут быть отрицательными.";
inline constexpr const char* kNotEditable = "Эта клетка не вводится: её вычисляет решение.";
// %1 is a count of cells; kTablePasted gives the pasted table's size instead.
inline constexpr const char* kCopied = "Скопировано клеток: %1";
inline constexpr const char* kPasted = "Вставлено клеток: %1";
inline constexpr const char* kTablePasted = "Вставлена таблица %1 × %2";
inline constexpr const char* kSolvedHint = "Задача решена.";
inline constexpr const char* kNotSolvedHint = "Задача не решена.";
inline constexpr const char* kMethodChangedHint = "Метод изменён: задача решена заново.";
// The supplies column and demands row are the table's last column and row, so a block placed from
// the current cell cannot reach beyond them.
inline constexpr const char* kBlockPastEnd =
    "Блок не помещается: за столбцом запасов и строкой потребностей клеток нет.";
// At least one supplier and one consumer must remain.
inline constexpr const char* kLastLine = "Последнюю строку или последний столбец удалить нельзя.";

// Questions and messages.
inline constexpr const char* kSaveChangesQuestion = "Сохранить изменения в задаче «%1»?";
// %1 × %2 is the pasted block and %3 × %4 the size the table would grow to; kGuideHtml promises
// the question is asked only once.
inline constexpr const char* kGrowQuestion =
    "Вставляемый блок (%1 × %2) не помещается в таблицу. Увеличить таблицу до %3 × %4?";
// %1 × %2 is the table in the clipboard and %3 × %4 the current one.
inline constexpr const char* kReplaceByPastedQuestion =
    "В буфере обмена целая таблица задачи %1 × %2. Заменить ею таблицу %3 × %4?";
inline constexpr const char* kCannotOpenFileNamed = "Не удалось открыть файл %1:\n%2";
// %1 is the file and %2 the reason, on its own line.
inline constexpr const char* kCannotSave = "Не удалось сохранить файл %1:\n%2";
inline constexpr const char* kCannotPaste = "Не удалось вставить: %1.";
inline constexpr const char* kNothingToPaste = "В буфере обмена нет чисел.";
// %1 is what the table still lacks.
inline constexpr const char* kCannotCarry = "Перенести в окно решения можно только заполненную таблицу: %1.";
// Lists what the solution window cannot take: a maximum, fractional tariffs, forbidden routes,
// route limits, and tariffs on the added line.
inline constexpr const char* kCannotCarryConditions =
    "Окно решения решает только задачу на минимум стоимости с целыми тарифами, без запрещённых маршрутов, "
    "ограничений перевозок и тарифов фиктивной строки. Эта задача решается в рабочем окне.";
inline constexpr const char* kReplaceOldWindowQuestion =
    "В окне решения введена другая задача. Заменить её задачей рабочего окна?";
inline constexpr const char* kReplaceWorkbookQuestion =
    "В рабочем окне есть несохранённая задача. Заменить её задачей этого окна?";
inline constexpr const char* kNewProblemTitle = "Новая задача";
inline constexpr const char* kNewProblemRows = "Число поставщиков (строк):";
inline constexpr const char* kNewProblemCols = "Число потребителей (столбцов):";
inline constexpr const char* kOpenTitle = "Открыть условие задачи";
inline constexpr const char* kSaveAsTitle = "Сохранить условие задачи";
inline constexpr const char* kSaveSolutionTitle2 = "Сохранить решение задачи";
// Unlike kProblemFiles in window_menus.h, this filter also matches *.tab.
inline constexpr const char* kWorkbookProblemFiles = "Условие задачи (*.txt *.csv *.tsv *.tab)";
inline constexpr const char* kDropRefused = "Перетащите один файл условия задачи.";

// The conditions of the problem: the menu «Условия», the marks in the cells
// and the refusals of what a condition cannot be.
inline constexpr const char* kConditionsMenu = "&Условия";
// M is also what a tariff cell takes to forbid a route (kNeedsTariff) and what the cell shows
// (kForbiddenMark); change all three together.
inline constexpr const char* kForbidItem = "&Запрещённый маршрут (M)";
inline constexpr const char* kMinimumItem = "Не &менее…";
inline constexpr const char* kCapacityItem = "Не &более…";
inline constexpr const char* kClearLimitsItem = "&Снять ограничения маршрута";
inline constexpr const char* kMaximiseItem = "&Максимизировать прибыль";
inline constexpr const char* kOtherOptimumItem = "&Другой оптимальный план";
inline constexpr const char* kForbidCommand = "запрет маршрута";
inline constexpr const char* kAllowCommand = "снятие запрета маршрута";
inline constexpr const char* kMinimumCommand = "ограничение «не менее»";
inline constexpr const char* kCapacityCommand = "ограничение «не более»";
inline constexpr const char* kClearLimitsCommand = "снятие ограничений маршрута";
inline constexpr const char* kMaximiseCommand = "смену цели задачи";
inline constexpr const char* kMinimumTitle = "Не менее";
inline constexpr const char* kCapacityTitle = "Не более";
// %1 → %2 is the route. A least amount of 0 means no lower limit, so entering 0 clears the
// condition.
inline constexpr const char* kMinimumLabel = "Маршрут %1 → %2 перевозит не менее (0 — без ограничения):";
inline constexpr const char* kCapacityLabel = "Маршрут %1 → %2 перевозит не более:";
inline constexpr const char* kForbiddenMark = "M";
// Beside a route's tariff: its least and most amounts.
inline constexpr const char* kMinimumMark = "≥%1";
inline constexpr const char* kCapacityMark = "≤%1";
inline constexpr const char* kForbiddenTip = "маршрут запрещён (M): перевозка по нему невозможна";
inline constexpr const char* kMinimumTip = "перевозка не менее %1";
inline constexpr const char* kCapacityTip = "перевозка не более %1";
// For a route whose amount equals its capacity; kGuideHtml says such a cell is framed.
inline constexpr const char* kAtCapacityTip = "перевозка на пределе пропускной способности";
// %1 is the supplier whose leftover cargo this tariff charges; the cell lies in the added
// consumer's column.
inline constexpr const char* kStorageTip =
    "Тариф хранения: стоимость единицы груза, оставшейся у поставщика %1 (клетка фиктивного потребителя)";
inline constexpr const char* kShortageTip =
    "Штраф за недопоставку единицы груза потребителю %1 (клетка фиктивного поставщика)";
// A tariff takes up to six digits after one comma or dot, or the letter M; 4,5 and 4.5 are the
// same tariff. Amounts must be whole (kAmountsWhole).
inline constexpr const char* kNeedsTariff = "Тариф — число (4 или 4,5) или M для запрещённого маршрута.";
inline constexpr const char* kOneSeparator = "В числе одна запятая (или точка).";
inline constexpr const char* kTariffTooFine = "После запятой в тарифе не более 6 знаков.";
// Tariffs are kept as 64-bit whole numbers of 10^-decimals, with one count of decimals for the
// table (tutor::Task). So 4,5 at one decimal is 45, and at six decimals 4 500 000; more decimals
// make every tariff larger.
inline constexpr const char* kTariffTooLarge =
    "Тариф не помещается в таблицу: с таким числом знаков после запятой тарифы слишком велики.";
inline constexpr const char* kAmountsWhole = "Запасы и потребности — целые числа, без дробной части.";
inline constexpr const char* kNotARoute = "Ограничения задаются на маршрутах — в клетках тарифов.";
inline constexpr const char* kNoMinimumOnForbiddenRoute = "На запрещённом маршруте не может быть перевозки «не менее».";
// %1 is the capacity and %2 the least amount. A capacity of 5 with a least amount of 8 is refused,
// since no amount meets both.
inline constexpr const char* kRouteCapBelowLeast =
    "Предел «не более» (%1) меньше перевозки «не менее» (%2) на этом маршруте.";
// Told once, when the undo history first lets its oldest steps go.
inline constexpr const char* kOldStepsDropped = "Самые старые шаги отмены удалены: история отмены ограничена.";
// An action that failed: the table stays as it was.
inline constexpr const char* kActionFailed = "Действие не выполнено: %1\nТаблица осталась прежней.";
// Ends with a yes-or-no question, so the user can save at once.
inline constexpr const char* kActionOutOfMemory =
    "Для этого действия не хватило памяти; таблица осталась прежней.\nСохранить задачу сейчас?";
// Replaces kTotalLine when the problem is maximised; %1 is the total profit.
inline constexpr const char* kProfitLine = "Суммарная прибыль = %1 ден. ед.";
inline constexpr const char* kEnterProfitProblem =
    "Задача на максимум прибыли: в клетках — прибыль от перевозки единицы груза. Нажмите «Решить» (F9).";
// %1 → %2 is the free cell with zero estimate and %3 the amount shifted round its cycle. %4 is
// kTotalCostWord or kTotalProfitWord, and %5 the total.
inline constexpr const char* kOtherOptimumLine =
    "Другой оптимальный план (сдвиг по циклу клетки %1 → %2 с нулевой оценкой на %3 ед.): %4 = %5 ден. ед.";
inline constexpr const char* kTotalCostWord = "стоимость";
inline constexpr const char* kTotalProfitWord = "прибыль";
// Shown when the shift along the cycle of a zero-estimate cell leaves the plan unchanged, as when
// θ on that cycle is 0.
inline constexpr const char* kNoOtherOptimum =
    "Другого оптимального плана нет: сдвиг по циклу клетки с нулевой оценкой не меняет план.";
// The shown plan is not kept; Solve (F9) brings back the one found.
inline constexpr const char* kOtherOptimumHint = "Показан другой оптимальный план; «Решить» (F9) вернёт найденный.";

// «О программе» and the guide (F1).
inline constexpr const char* kAboutTitle = "О программе";
// %1 is the version. The last line points to the command-line solver's help.
inline constexpr const char* kAboutText =
    "Транспортная задача, версия %1\n\n"
    "Решение транспортной задачи методом потенциалов: опорный план методом северо-западного угла, минимального "
    "элемента или аппроксимации Фогеля, улучшение плана по циклам пересчёта, ход решения по шагам.\n\n"
    "Для решения из командной строки: transport-solve --help.";
inline constexpr const char* kGuideTitle = "Руководство — Транспортная задача";
// HTML with headings, paragraphs and <code> only. It quotes menu names, the shortcuts F9, F2,
// Delete, Ctrl+Z, Ctrl+Y, Ctrl+C, Ctrl+V, Ctrl+M and Ctrl+H, and the 51 × 51 limit, so a change to
// any of them needs the same change here.
inline constexpr const char* kGuideHtml =
    "<h2>Рабочее окно</h2>"
    "<h3>Ввод задачи</h3>"
    "<p>Строки A1, A2, … — поставщики, столбцы B1, B2, … — потребители. В клетках — тарифы (стоимость перевозки "
    "единицы груза), в последнем столбце «Запасы» — запасы поставщиков, в последней строке «Потребности» — "
    "потребности потребителей.</p>"
    "<p>Наберите число — оно заменит содержимое клетки. Enter переходит вниз, Tab — вправо, Shift+Tab — влево, "
    "стрелки — в любую сторону; так доходят и до запасов, и до потребностей. F2 правит число в клетке, Delete "
    "очищает выделенные клетки. Ошибочная клавиша не открывает окон: подсказка появляется в строке состояния.</p>"
    "<p>Строки и столбцы вставляются и удаляются командами меню «Правка» и контекстного меню (правая кнопка мыши), "
    "остальные числа при этом не перенабираются. Любое изменение отменяется (Ctrl+Z) и повторяется (Ctrl+Y).</p>"
    "<h3>Вставка из электронной таблицы</h3>"
    "<p>Скопируйте в электронной таблице всю задачу — тарифы с колонкой запасов и строкой потребностей (с пустой "
    "угловой клеткой или без неё, со строкой заголовков и колонкой названий или без них) — и нажмите Ctrl+V: "
    "таблица задачи будет заменена вставленной. Блок чисел вставляется с текущей клетки; если он не помещается, "
    "программа один раз спросит, увеличить ли таблицу. Ctrl+C копирует выделенные клетки.</p>"
    "<h3>Решение и методы</h3>"
    "<p>«Решить» (F9) строит опорный план выбранным в меню «Метод» способом (северо-западного угла, минимального "
    "элемента, аппроксимации Фогеля) и улучшает его методом потенциалов. По умолчанию в план вводится клетка с "
    "наибольшей оценкой, из равных — первая по строкам, как в учебниках (на таблицах больше 51 × 51 — поиск по "
    "блокам). В занятой клетке крупно показана поставка, мелко в углу — тариф; столбец u и строка v — "
    "потенциалы. Фиктивный поставщик или потребитель, добавленный для баланса, показан серым. «Оценки свободных "
    "клеток» в меню «Вид» показывают оценки в свободных клетках. Изменение условия возвращает таблицу к условию, "
    "смена метода решает задачу заново.</p>"
    "<h3>Дополнительные условия</h3>"
    "<p>Тарифы вводятся и с дробной частью (4,5 или 4.5, не более 6 знаков после запятой). Меню «Условия» и "
    "контекстное меню: «Запрещённый маршрут» (Ctrl+M, клетка показывает M), «Не менее…» и «Не более…» (перевозка "
    "по маршруту не меньше или не больше заданной, в углу клетки — «≥» и «≤»), «Снять ограничения маршрута», "
    "«Максимизировать прибыль» (в клетках — прибыль, ищется план наибольшей прибыли). Если запасы и потребности "
    "не равны, фиктивный потребитель (поставщик) виден до решения: в его клетках — тарифы хранения (штрафы за "
    "недопоставку). Перевозка на пределе «не более» обведена рамкой. «Решение» → «Другой оптимальный план» "
    "показывает другой план с той же суммой, если оптимум не единственный.</p>"
    "<h3>Ход решения</h3>"
    "<p>«Ход решения» (Ctrl+H) открывает решение по шагам: условие, опорный план, потенциалы, оценки, циклы "
    "пересчёта. Его можно сохранить в PDF или HTML и напечатать.</p>"
    "<h3>Файлы</h3>"
    "<p>Условие сохраняется текстом (.txt) или таблицей CSV (.csv), решение — таблицей CSV или JSON. Открываются "
    "все форматы условия, которые читает решатель командной строки; файл можно перетащить в окно. Файл решения "
    "условием не является: откройте файл условия, из которого решение получено.</p>"
    "<h3>Решатель командной строки</h3>"
    "<p><code>transport-solve задача.txt</code> печатает решение; <code>--json</code> — решение в JSON, "
    "<code>--steps</code> — ход решения, <code>--report отчёт.pdf</code> — отчёт, <code>--first-plan "
    "nw|min|vogel</code> — метод опорного плана; вводимую клетку он, как и это окно, выбирает по наибольшей "
    "оценке как числу. Подробно: <code>transport-solve --help</code>.</p>";

}  // namespace texts
