// What the problem document tells the windows (UTF-8). Patterns take %1, %2,
// ... in order.
#pragma once

namespace texts {

inline constexpr const char* kEmptyCost = "не заполнен тариф %1 → %2";
inline constexpr const char* kEmptySupply = "не заполнен запас поставщика %1";
inline constexpr const char* kEmptyDemand = "не заполнена потребность потребителя %1";
inline constexpr const char* kNothingSolved = "задача ещё не решена";
inline constexpr const char* kConditionsNotHere =
    "в файле задача с дополнительными условиями (запрещённые маршруты, ограничения перевозок, дробные тарифы, "
    "тарифы фиктивной строки или максимизация); такую задачу решает рабочее окно (меню «Файл» → «Перейти в рабочее "
    "окно»)";

}  // namespace texts
