// What the solver tells of a problem's conditions (forbidden routes, fixed
// minimums, capacities, tariffs of the added line, decimals) that cannot hold.
// Routes and lines are counted from 1, as the user numbers them; texts::Format
// fills the marks.
#pragma once

namespace texts {

// %1, %2: the route's row and column.
inline constexpr const char* kCapacityBelowMinimum =
    "Клетка (%1, %2): наибольший объём перевозки %3 меньше наименьшего %4.";
inline constexpr const char* kNegativeCapacity =
    "Клетка (%1, %2): наибольший объём перевозки не может быть отрицательным (%3).";
inline constexpr const char* kNegativeMinimum =
    "Клетка (%1, %2): наименьший объём перевозки не может быть отрицательным (%3).";
inline constexpr const char* kMinimumOnForbidden =
    "Клетка (%1, %2): маршрут запрещён, а перевозка по нему не менее %3.";
// %1: how many were given, %2: how many are needed.
inline constexpr const char* kStorageLength =
    "Тарифов хранения задано %1, а поставщиков %2.";
inline constexpr const char* kShortageLength =
    "Штрафов за дефицит задано %1, а потребителей %2.";
// %1: the most digits after the decimal separator.
inline constexpr const char* kTooManyDecimals = "У тарифов может быть не более %1 знаков после запятой.";
// %1: which list (one of the names below), %2: its length, %3: the number of cells.
inline constexpr const char* kConditionListLength = "%1: задано %2 значений, а клеток в таблице %3.";
inline constexpr const char* kForbiddenListName = "Запрещённые маршруты";
inline constexpr const char* kMinimumListName = "Перевозки «не менее»";
inline constexpr const char* kCapacityListName = "Перевозки «не более»";

// %1: the supplier (or consumer), %2: its supply (demand), %3: the fixed minimums from (to) it.
inline constexpr const char* kSupplyBelowMinimums =
    "Задача не имеет допустимого плана: запас поставщика %1 (%2) меньше суммы обязательных перевозок от него (%3).";
inline constexpr const char* kDemandBelowMinimums =
    "Задача не имеет допустимого плана: потребность потребителя %1 (%2) меньше суммы обязательных перевозок к нему "
    "(%3).";
// %1: the routes the optimum of the M-method still ships along, as "(2, 3), (4, 1)".
inline constexpr const char* kNoPlanWithoutForbidden =
    "Нет решения: задача не имеет допустимого плана без запрещённых перевозок (оптимальный план M-методом "
    "использует маршрут %1).";
inline constexpr const char* kNoPlanWithinCapacities =
    "Нет решения: задача не имеет допустимого плана при заданных ограничениях «не более» и «не менее» "
    "(оптимальный план M-методом превышает наибольший объём перевозки по маршруту %1).";

}  // namespace texts
