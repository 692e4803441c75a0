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
inline constexpr const char* kResultPrefix = "Суммарная стоимость перевозок = ";
inline constexpr const char* kResultSuffix = "$";

}  // namespace texts
