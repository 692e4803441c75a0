// The menus of the windows, their questions and messages, and the hints on the
// cells of the solution window (UTF-8). Patterns take %1, %2, ... in order.
#pragma once

namespace texts {

// Menu «Файл».
inline constexpr const char* kFileMenu = "&Файл";
// Menu item texts; the letter after & is the access key, and the items ending in … lead to the
// file dialogs titled below.
inline constexpr const char* kNewProblem = "&Новая задача";
inline constexpr const char* kOpenProblem = "&Открыть…";
inline constexpr const char* kSaveProblem = "&Сохранить условие…";
inline constexpr const char* kSaveSolution = "Сохранить &решение…";
inline constexpr const char* kExitItem = "В&ыход";

// Menu «Правка».
inline constexpr const char* kEditMenu = "&Правка";
// Paste takes a whole table from the clipboard. kPasteBeyondGrid warns that the cells past the
// grid's edge were dropped rather than the grid grown.
inline constexpr const char* kPasteTable = "&Вставить таблицу";
inline constexpr const char* kCopyPlan = "&Копировать план";
inline constexpr const char* kEditProblem = "&Изменить условие";

// Menu «Решение».
inline constexpr const char* kSolveMenu = "&Решение";
inline constexpr const char* kSolveItem = "Р&ешить";
inline constexpr const char* kStepsItem = "&Ход решения…";

// Questions and messages.
inline constexpr const char* kConfirmDiscard = "Введённые данные будут потеряны. Продолжить?";
// %1 is the file and %2 the reason it could not be opened.
inline constexpr const char* kCannotOpenFile = "Не удалось открыть файл %1: %2";
inline constexpr const char* kPasteBeyondGrid =
    "Вставляемая таблица не помещается в таблицу задачи: клетки за её краем не вставлены!";
// %1 is why the pasted table was refused.
inline constexpr const char* kPasteRefused = "Таблица не вставлена: %1";
inline constexpr const char* kClipboardEmpty = "В буфере обмена нет таблицы!";
inline constexpr const char* kFileUnreadable = "файл не найден или не читается";
// %1 is why the solver refused the problem.
inline constexpr const char* kCannotSolve = "Не удалось решить задачу: %1";

// File dialogs.
inline constexpr const char* kOpenProblemTitle = "Открыть условие задачи";
inline constexpr const char* kSaveProblemTitle = "Сохранить условие задачи";
inline constexpr const char* kSaveSolutionTitle = "Сохранить решение задачи";
// File dialog filters: the wording first, then the patterns in parentheses that the dialog
// matches.
inline constexpr const char* kProblemFiles = "Условие задачи (*.txt *.csv *.tsv)";
inline constexpr const char* kTextProblemFiles = "Условие задачи, текст (*.txt)";
inline constexpr const char* kCsvFiles = "Таблица CSV (*.csv)";
inline constexpr const char* kJsonFiles = "Решение в формате JSON (*.json)";
inline constexpr const char* kAllFiles = "Все файлы (*)";
inline constexpr const char* kProblemFileName = "задача";
inline constexpr const char* kSolutionFileName = "решение";

// Hints on the cells of the solution window; a fictitious supplier or consumer
// is starred.
inline constexpr const char* kRouteHint = "Поставщик %1 → потребитель %2";
// Each of these fills %1 with its number; kRouteHint names the route by supplier %1 and consumer
// %2.
inline constexpr const char* kTariffHint = "тариф %1";
inline constexpr const char* kAmountHint = "поставка %1";
inline constexpr const char* kEstimateHint = "свободная клетка, оценка %1";
inline constexpr const char* kSupplyHint = "Запас поставщика %1";
inline constexpr const char* kDemandHint = "Потребность потребителя %1";
// %1 and %2 are filled in order, the second written straight after the letter u, as in the
// potential headers; kColumnPotentialHint does the same with v.
inline constexpr const char* kRowPotentialHint = "Потенциал поставщика %1: u%2";
inline constexpr const char* kColumnPotentialHint = "Потенциал потребителя %1: v%2";
inline constexpr const char* kFictitiousMark = "*";

}  // namespace texts
