// Russian texts of the first-plan methods and the entering rules: the menu
// of the solution window, its caption and the account of the solution (UTF-8).
// Patterns take %1, %2, ... in the order given; x_{1,2} marks a subscript.
#pragma once

namespace texts {

// The «Метод» menu of the solution window.
inline constexpr const char* kMethodMenu = "&Метод";
inline constexpr const char* kFirstPlanMenu = "Опорный план";
inline constexpr const char* kNorthWestItem = "Северо-западного угла";
inline constexpr const char* kMinimumElementItem = "Минимального элемента";
inline constexpr const char* kVogelItem = "Аппроксимации Фогеля";
inline constexpr const char* kDoublePreferenceItem = "Двойного предпочтения";
inline constexpr const char* kEnteringMenu = "Выбор вводимой клетки";
inline constexpr const char* kLargestEstimateItem = "Наибольшая оценка";
inline constexpr const char* kTextOrderItem = "Наибольшая оценка в порядке текста";

// Captions of the solution window by the first-plan method; the minimum
// element one is kForm2Caption.
inline constexpr const char* kForm2CaptionNorthWest = "Решение транспортной задачи методом северо-западного угла";
inline constexpr const char* kForm2CaptionVogel = "Решение транспортной задачи методом аппроксимации Фогеля";
inline constexpr const char* kForm2CaptionDoublePreference =
    "Решение транспортной задачи методом двойного предпочтения";

// The method's name after «методом».
inline constexpr const char* kNorthWestName = "северо-западного угла";
inline constexpr const char* kMinimumElementName = "минимального элемента";
inline constexpr const char* kVogelName = "аппроксимации Фогеля";
inline constexpr const char* kDoublePreferenceName = "двойного предпочтения";

// The command-line solver's --first-plan.
inline constexpr const char* kNeedsFirstPlan = "--first-plan требует метода: nw, min, vogel или double";
inline constexpr const char* kUnknownFirstPlan =
    "метод построения опорного плана — nw, min, vogel или double, а не %1";

// The account: how each method builds the first plan.
inline constexpr const char* kNorthWestRule =
    "Опорный план строим методом северо-западного угла: начинаем с левой верхней клетки и ставим в клетку "
    "меньшее из остатка запаса её строки и остатка потребности её столбца. Если исчерпан запас строки, "
    "переходим к клетке ниже, если потребность столбца — к клетке правее; если исчерпаны оба, сначала "
    "вправо, а затем вниз, не ставя поставки.";
inline constexpr const char* kVogelRule =
    "Опорный план строим методом аппроксимации Фогеля. Для каждой строки и каждого столбца, ещё не "
    "исчерпанных, находим штраф — разность двух наименьших тарифов их свободных клеток (если свободная "
    "клетка одна — её тариф). Берём строку или столбец с наибольшим штрафом (при равных штрафах — строку "
    "прежде столбца, затем меньший номер), в них — клетку с наименьшим тарифом (при равных — с меньшим "
    "номером) и ставим в неё меньшее из остатка запаса её строки и остатка потребности её столбца.";
inline constexpr const char* kDoublePreferenceRule =
    "Опорный план строим методом двойного предпочтения. В каждой строке отмечаем клетки с наименьшим "
    "тарифом строки, в каждом столбце — клетки с наименьшим тарифом столбца; клетка, наименьшая и в строке, "
    "и в столбце, получает две отметки. Отметки ставим один раз, до начала заполнения, и при равных "
    "наименьших тарифах отмечаем все такие клетки. Сначала заполняем клетки с двумя отметками, затем с одной, "
    "затем остальные; в каждой группе — по возрастанию тарифа, при равных тарифах — сначала клетку "
    "с меньшим номером строки, затем столбца. В клетку ставим меньшее из остатка запаса её строки и остатка "
    "потребности её столбца.";
// "Две отметки: (1, 2), (3, 1); одна отметка: (2, 2)."
inline constexpr const char* kDoublePreferenceMarks = "Клетки с двумя отметками: %1; с одной отметкой: %2.";
inline constexpr const char* kNoMarkedCells = "нет";
// Before each group's first take: "Клетки с двумя отметками:" and so on.
inline constexpr const char* kTwoMarksGroup = "Клетки с двумя отметками:";
inline constexpr const char* kOneMarkGroup = "Клетки с одной отметкой:";
inline constexpr const char* kUnmarkedGroup = "Остальные клетки по возрастанию тарифа:";
// "1) штрафы строк: A1 = 8, A2 = 2; штрафы столбцов: B1 = 6. Наибольший штраф 8 — у строки A1;
// клетка (1, 2) с наименьшим тарифом 2: x_{1,2} = min(15, 15) = 15."
inline constexpr const char* kVogelTake =
    "%1) штрафы строк: %2; штрафы столбцов: %3. Наибольший штраф %4 — у %5; клетка %6 с наименьшим "
    "тарифом %7: x_{%8} = %9.";
inline constexpr const char* kRowGenitive = "строки %1";
inline constexpr const char* kColumnGenitive = "столбца %1";
inline constexpr const char* kFirstPlanSummaryBy =
    "Опорный план построен методом %1; занятых клеток: %2, стоимость F = %3.";
inline constexpr const char* kFirstPlanCostsCompared =
    "Стоимость опорного плана разными методами: северо-западного угла — %1, минимального элемента — %2, "
    "аппроксимации Фогеля — %3, двойного предпочтения — %4.";

// The account: how the entering cell is chosen.
inline constexpr const char* kLargestEstimateRule =
    "Вводимая клетка — клетка с наибольшей положительной оценкой; из равных — первая по строкам.";
inline constexpr const char* kTextOrderRule =
    "Вводимая клетка — клетка с наибольшей оценкой в порядке текста: оценки сравниваются как записи чисел, "
    "так что «9» больше «10».";
inline constexpr const char* kBlockSearchRule =
    "Вводимая клетка — клетка с наибольшей положительной оценкой в первом по порядку блоке клеток, где "
    "такая есть (поиск по блокам).";

}  // namespace texts
