// Russian texts of the conditions a problem file may add to the tariffs and
// amounts: the keyword lines, the marks of forbidden routes, and the reasons
// such a file is refused (UTF-8).
#pragma once

namespace texts {

// The keyword lines as the writers put them; the readers take them in any
// case, with or without the colon.
inline constexpr const char* kMaximiseKeyword = "Максимизировать";
inline constexpr const char* kStorageKeyword = "Хранение";
inline constexpr const char* kShortageKeyword = "Дефицит";
inline constexpr const char* kMinimumKeyword = "Не менее";
inline constexpr const char* kCapacityKeyword = "Не более";
// A forbidden route in a written table.
inline constexpr const char* kForbiddenMarkInFiles = "M";

// Tariffs.
// The most digits allowed after the separator.
inline constexpr const char* kDecimalsAbove = "после запятой больше %1 знаков";
// Supplier and consumer of the cell, the tariff as written, the decimals of the problem.
inline constexpr const char* kScaledTariffOutOfRange =
    "тариф клетки (%1, %2) %3 с числом знаков после запятой, как у самого точного тарифа задачи (%4), "
    "выходит за пределы от -2147483648 до 2147483647";
// The decimals of the problem.
inline constexpr const char* kScaledLineTariffOutOfRange =
    "с числом знаков после запятой, как у самого точного тарифа задачи (%1), тариф выходит за пределы от "
    "-2147483648 до 2147483647";

// The keyword lines after the demands.
inline constexpr const char* kUnknownKeyword =
    "неизвестная строка условия: после потребностей могут быть только строки «Хранение», «Дефицит», "
    "«Не менее» и «Не более»";
inline constexpr const char* kMaximiseNotFirst = "«Максимизировать» пишут первой строкой файла, до размеров задачи";
// The keyword, the line it was first given on.
inline constexpr const char* kKeywordLineTwice = "строка «%1» уже дана в строке %2";
// The suppliers, the tariffs given.
inline constexpr const char* kStorageCount =
    "в строке «Хранение» нужен тариф хранения для каждого поставщика: %1, а дано: %2";
// The consumers, the tariffs given.
inline constexpr const char* kShortageCount =
    "в строке «Дефицит» нужен штраф за недопоставку для каждого потребителя: %1, а дано: %2";
// The keyword, the numbers it needs.
inline constexpr const char* kExtraInLine = "лишнее число: в строке «%1» нужно чисел: %2";
// The keyword, the numbers given.
inline constexpr const char* kRouteLineCount =
    "в строке «%1» нужны три числа: номер поставщика, номер потребителя и количество, а дано: %2";
// How many suppliers or consumers there are.
inline constexpr const char* kSupplierNumberOutside = "номер поставщика должен быть от 1 до %1";
inline constexpr const char* kConsumerNumberOutside = "номер потребителя должен быть от 1 до %1";
inline constexpr const char* kAmountNotWhole = "количество должно быть целым";
inline constexpr const char* kMinimumNegative = "наименьший объём перевозки не может быть отрицательным";
inline constexpr const char* kCapacityNegative = "пропускная способность клетки не может быть отрицательной";
// Supplier, consumer, the keyword, the line it was first given on.
inline constexpr const char* kRouteTwice = "для клетки (%1, %2) строка «%3» уже дана в строке %4";
// Supplier, consumer, the minimum, the capacity.
inline constexpr const char* kRouteCapacityBelowMinimum =
    "по клетке (%1, %2) нужно перевезти не менее %3, а её пропускная способность — не более %4";
// Supplier, consumer.
inline constexpr const char* kMinimumOnForbiddenRoute =
    "перевозка по клетке (%1, %2) запрещена (M), и наименьшего объёма перевозки для неё быть не может";

// The result of a maximisation, as kResultPrefix and kTotalTitle are of a
// problem of costs: "Суммарная прибыль = 2424$".
inline constexpr const char* kProfitResultPrefix = "Суммарная прибыль = ";
inline constexpr const char* kProfitTotalTitle = "Суммарная прибыль";
// The symbol of the M-method in potentials: "M+3", "2M-5".
inline constexpr const char* kBigM = "M";

}  // namespace texts
