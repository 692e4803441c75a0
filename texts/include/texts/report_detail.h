// Texts of the account that keeps a long solution short, and of the step
// window's list of steps and its progress while saving or printing. Patterns
// take %1, %2, ... in the order given.
#pragma once

namespace texts {

inline constexpr const char* kAbridgedAccount =
    "Итераций: %1. Чтобы отчёт оставался обозримым, показаны таблицы первых %2 и последней итерации; "
    "итерации с %3 по %4 даны по строке.";
inline constexpr const char* kAbridgedAccountOne =
    "Итераций: %1. Чтобы отчёт оставался обозримым, показаны таблицы первой и последней итерации; "
    "итерации со 2 по %2 даны по строке.";
inline constexpr const char* kPassRangeHeading = "Итерации %1–%2";
inline constexpr const char* kPassLinesLeftOut =
    "…\nИтерации с %1 по %2 здесь не показаны, чтобы отчёт оставался обозримым.\n…";

inline constexpr const char* kStepsDetailNeedsValue = "ключ --steps-detail требует значения all или auto";
inline constexpr const char* kStepsDetailValues = "ключ --steps-detail принимает all или auto, а не %1";

inline constexpr const char* kStepsList = "Шаги решения";
inline constexpr const char* kSavingReport = "Сохранение хода решения…";
inline constexpr const char* kPrintingReport = "Печать хода решения…";
inline constexpr const char* kCancelButton = "Отмена";

}  // namespace texts
