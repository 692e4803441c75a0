// Texts of the teacher's tools: variants for a class with their answer key,
// and the grading of the students' plans.
#pragma once

namespace texts {

// Refusals of a request for variants.
inline constexpr const char* kVariantsBadCount = "число вариантов должно быть от 1 до 999, а не %1";
// A size is rows, a Latin x, then columns, from 2x2 to 30x30.
inline constexpr const char* kVariantsBadSize =
    "размер задачи задаётся как СТРОКИxСТОЛБЦЫ, от 2x2 до 30x30 (например, 3x4), а не %1";
// %1 is the option name and %2 the text given, so --costs with 20..1 is refused because A > B.
inline constexpr const char* kVariantsBadRange = "%1: нужен диапазон целых чисел A..B с A ≤ B, а не %2";
inline constexpr const char* kVariantsBadNumber = "%1: нужно неотрицательное целое число, а не %2";
inline constexpr const char* kVariantsBadFormat = "--format: нужно pdf, odt или pdf,odt, а не %1";
inline constexpr const char* kVariantsNeedsValue = "%1: не указано значение";
inline constexpr const char* kVariantsNeedsSizeAndFolder = "для --variants нужны --size СТРОКИxСТОЛБЦЫ и --out ПАПКА";
inline constexpr const char* kVariantsAmountsFromOne = "--amounts: запасы и потребности должны быть не меньше 1";
// %1..%2 is the amounts range and %3x%4 the size; with amounts 10..10 and a 2x3 problem, supplies
// total 20 but demands total 30, so no closed variant exists.
inline constexpr const char* kVariantsNoBalance =
    "при запасах и потребностях от %1 до %2 задача %3x%4 не может быть закрытой: суммы запасов и потребностей "
    "не совпадут; расширьте --amounts или задайте --open";
// %1 is K, %2x%3 the size, and %4 the largest allowed number of forbidden routes.
inline constexpr const char* kVariantsTooManyForbidden =
    "--forbidden %1: в задаче %2x%3 можно запретить не больше %4 маршрутов, иначе у неё может не быть плана";
// %1 is the variant number and %2 how many attempts were made before giving up.
inline constexpr const char* kVariantsImpossible =
    "не удалось составить вариант %1 с заданными свойствами за %2 попыток: ослабьте требования (--iterations, "
    "--degenerate, --unique) или расширьте диапазоны --costs и --amounts";
inline constexpr const char* kVariantsNotAFolder = "«%1» — не папка";
inline constexpr const char* kVariantsCannotMakeFolder = "не удаётся создать папку «%1»: %2";
// An earlier variant file left in the folder would be taken by --grade as part of the new set, so
// the folder is refused.
inline constexpr const char* kVariantsStaleFile =
    "в папке уже есть «%1» от других вариантов: --grade принял бы его за вариант этого набора; выберите другую "
    "папку или удалите прежние файлы вариантов";
// This message ends with a newline; %3 is the generator seed, and the usage text states that the
// same --seed S gives the same files.
inline constexpr const char* kVariantsWritten = "Записано вариантов: %1 в папку «%2» (зерно генератора %3).\n";

// The answer key, answers.csv.
inline constexpr const char* kAnswersHead =
    "Вариант;Оптимум;Северо-западный угол;Минимальный элемент;Аппроксимация Фогеля;Итераций;Оптимальный план";
inline constexpr const char* kNoCost = "—";  // a first plan that ships along a forbidden route has no cost

// Grading.
inline constexpr const char* kGradeOptimal = "оптимален";
inline constexpr const char* kGradeNotOptimal = "не оптимален";
inline constexpr const char* kGradeNotAPlan = "не план";
inline constexpr const char* kGradeUnreadable = "не прочитан";
// The six grade columns are in the same order the usage text describes for each output line.
inline constexpr const char* kGradeHead = "Файл;Вариант;Вывод;Стоимость студента;Оптимум;Первая ошибка";
inline constexpr const char* kGradeHtmlTitle = "Проверка планов";
inline constexpr const char* kGradeNoVariantNumber = "нет номера варианта: ни в имени файла, ни в первой строке «Вариант N»";
inline constexpr const char* kGradeNoSuchVariant = "варианта %1 нет среди вариантов";
inline constexpr const char* kGradeNoVariants = "в папке «%1» нет файлов вариантов variant-NN.txt";
inline constexpr const char* kGradeNotAFolder = "«%1» — не папка с ответами";
inline constexpr const char* kGradeCannotRead = "файл не читается";
// This is the same word that kGradeNoVariantNumber names for the first-line form «Вариант N».
inline constexpr const char* kGradeVariantWord = "Вариант";

// The handout and the key.
inline constexpr const char* kHandoutTitle = "Транспортная задача: варианты";
inline constexpr const char* kHandoutTask =
    "Составьте первый опорный план методом минимального элемента и найдите оптимальный план методом потенциалов.";
// In the profit wording, tariffs are profit per unit, and the goal is the largest total profit
// instead of the least cost.
inline constexpr const char* kHandoutTaskProfit =
    "Тарифы — прибыль с единицы груза. Составьте первый опорный план и найдите план наибольшей суммарной прибыли "
    "методом потенциалов.";
inline constexpr const char* kKeyTitle = "Ответы к вариантам";
inline constexpr const char* kKeyCost = "Наименьшая стоимость F = %1";
inline constexpr const char* kKeyProfit = "Наибольшая прибыль F = %1";
// The count is of potential-method iterations starting from the minimum-element plan.
inline constexpr const char* kKeyIterations = "итераций метода потенциалов от плана минимального элемента: %1";
inline constexpr const char* kVariantHeading = "Вариант %1";

// Each line starts with spaces so it continues an indented usage listing; option descriptions line
// up in one column, and every line ends with a newline.
inline constexpr const char* kCliVariantsUsage =
    "       transport-solve --variants N --size RxC --out ПАПКА [--seed S] [--open] [--degenerate]\n"
    "                       [--iterations A..B] [--unique] [--costs A..B] [--amounts A..B] [--forbidden K]\n"
    "                       [--max] [--full-key] [--format pdf|odt|pdf,odt]\n"
    "       transport-solve --grade ОТВЕТЫ ВАРИАНТЫ [--json] [--html ФАЙЛ]\n"
    "  --variants N      составить N различных вариантов задачи размера --size (например, 3x4) в папку\n"
    "                    --out: variant-01.txt …, answers.csv (оптимум, стоимости первых планов трёх\n"
    "                    методов, число итераций, оптимальный план), handout.pdf (условия, по несколько\n"
    "                    вариантов на странице) и answers.pdf (ключ). Одно и то же --seed S даёт те же файлы.\n"
    "  --open            открытая задача (запасы не равны потребностям, в любую сторону)\n"
    "  --degenerate      вырожденный первый план методом минимального элемента\n"
    "  --iterations A..B метод потенциалов от плана минимального элемента (наибольшая оценка) делает\n"
    "                    от A до B итераций\n"
    "  --unique          оптимальный план единственный (все оценки свободных клеток отличны от нуля)\n"
    "  --costs A..B      тарифы от A до B (по умолчанию 1..20)\n"
    "  --amounts A..B    запасы и потребности от A до B (по умолчанию 10..100)\n"
    "  --forbidden K     K запрещённых маршрутов (M) в каждом варианте\n"
    "  --full-key        answers.pdf с полным ходом решения каждого варианта\n"
    "  --format ВИД      раздаточный материал и ключ в PDF (pdf, по умолчанию), в документах OpenDocument\n"
    "                    для текстового редактора (odt: handout.odt и answers.odt) или в обоих (pdf,odt)\n"
    "  --grade ОТВЕТЫ ВАРИАНТЫ\n"
    "                    проверить планы студентов из папки ОТВЕТЫ (как --check); вариант — первое число\n"
    "                    в имени файла или первая строка «Вариант N»; ВАРИАНТЫ — папка, созданная\n"
    "                    --variants, или один файл задачи для всех. Печатает строку на файл через «;»:\n"
    "                    файл; вариант; вывод (оптимален, не оптимален, не план, не прочитан); стоимость\n"
    "                    студента; оптимум; первая ошибка.\n"
    "  --json            с --grade: вместо строк массив JSON, объект на файл: file, variant, verdict\n"
    "                    (optimal, not-optimal, not-a-plan, unreadable), verdictText, total, optimum,\n"
    "                    firstMistake; пустое поле — null\n"
    "  --html ФАЙЛ       с --grade: записать ту же таблицу в HTML для печати\n";

}  // namespace texts
