// What the problem document tells the windows (UTF-8). Patterns take %1, %2,
// ... in order.
#pragma once

namespace texts {

// %1 and %2 are the supplier and the consumer of the cell whose tariff is empty. The arrow stands
// between them, as routes are written elsewhere.
inline constexpr const char* kEmptyCost = "не заполнен тариф %1 → %2";
// %1 names the supplier whose supply cell is empty.
inline constexpr const char* kEmptySupply = "не заполнен запас поставщика %1";
// %1 names the consumer whose demand cell is empty.
inline constexpr const char* kEmptyDemand = "не заполнена потребность потребителя %1";
// A solve refused, as one sentence.
inline constexpr const char* kNotSolvedBecause = "Задача не решена: %1.";
// %1 is the single consumer all of whose routes are forbidden, so no plan can meet its demand.
inline constexpr const char* kNoPlanConsumerCutOff =
    "Задача не имеет допустимого плана: все маршруты к потребителю %1 запрещены.";
// This is the supplier-side twin: %1 is the supplier all of whose routes are forbidden.
inline constexpr const char* kNoPlanSupplierCutOff =
    "Задача не имеет допустимого плана: все маршруты от поставщика %1 запрещены.";
// %1: one route (A1 → B2) or several.
inline constexpr const char* kNoPlanForbiddenRoute =
    "Задача не имеет допустимого плана: без перевозки по запрещённому маршруту %1 спрос не удовлетворить.";
// This is the plural form of kNoPlanForbiddenRoute; %1 is a list of several routes.
inline constexpr const char* kNoPlanForbiddenRoutes =
    "Задача не имеет допустимого плана: без перевозок по запрещённым маршрутам %1 спрос не удовлетворить.";
// %1 is one route whose limit the plan would have to exceed. kNoPlanCapacityRoutes below is the
// plural form for a list.
inline constexpr const char* kNoPlanCapacityRoute =
    "Задача не имеет допустимого плана: ограничения «не более» и «не менее» не выполнить — план требует "
    "перевозки по маршруту %1 сверх его предела.";
inline constexpr const char* kNoPlanCapacityRoutes =
    "Задача не имеет допустимого плана: ограничения «не более» и «не менее» не выполнить — план требует "
    "перевозок по маршрутам %1 сверх их пределов.";
// It is lowercase and has no full stop, so it reads as the reason %1 of kNotSolvedBecause.
inline constexpr const char* kNothingSolved = "задача ещё не решена";
// This is also a lowercase clause with no full stop, matching kNotSolvedBecause. It lists the
// conditions and the menu path to the working window.
inline constexpr const char* kConditionsNotHere =
    "в файле задача с дополнительными условиями (запрещённые маршруты, ограничения перевозок, дробные тарифы, "
    "тарифы фиктивной строки или максимизация); такую задачу решает рабочее окно (меню «Файл» → «Перейти в рабочее "
    "окно»)";

}  // namespace texts
