// Texts of the workbook's «Варианты для группы» dialog: the teacher's set of
// variants with its key and handout, as the command line makes it.
#pragma once

namespace texts {

// Menu texts: the letter after & is the access key. kVariantsTitle is the item's words without the
// & and the trailing ellipsis.
inline constexpr const char* kServiceMenu = "С&ервис";
inline constexpr const char* kVariantsItem = "&Варианты для группы…";
inline constexpr const char* kVariantsTitle = "Варианты для группы";

// The fields.
inline constexpr const char* kVariantsTaskGroup = "Задача";
// The field labels below follow the dialog's three groups in order: the task, the properties of
// each variant, and the files.
inline constexpr const char* kVariantsCount = "Число вариантов:";
inline constexpr const char* kVariantsSize = "Поставщиков × потребителей:";
inline constexpr const char* kVariantsCosts = "Тарифы:";
inline constexpr const char* kVariantsAmounts = "Запасы и потребности:";
// M is the same letter the workbook shows in a forbidden route's cell and accepts as its tariff.
inline constexpr const char* kVariantsForbidden = "Запрещённых маршрутов (M):";
inline constexpr const char* kVariantsMaximise = "Тарифы — прибыль (задача на максимум)";
inline constexpr const char* kVariantsPropertiesGroup = "Свойства каждого варианта";
inline constexpr const char* kVariantsOpen = "Открытая задача (запасы не равны потребностям)";
inline constexpr const char* kVariantsDegenerate = "Вырожденный опорный план методом минимального элемента";
// Label for a range of iterations of the potential method; kVariantsFrom and kVariantsTo label its
// two ends.
inline constexpr const char* kVariantsIterations = "Итераций метода потенциалов:";
inline constexpr const char* kVariantsFrom = "от";
inline constexpr const char* kVariantsTo = "до";
inline constexpr const char* kVariantsUnique = "Единственный оптимальный план";
inline constexpr const char* kVariantsFilesGroup = "Файлы";
// kVariantsNewSeed is the button beside this field, and kVariantsSeedTip its hint.
inline constexpr const char* kVariantsSeed = "Зерно генератора:";
inline constexpr const char* kVariantsSeedTip =
    "Одно и то же зерно при тех же свойствах даёт те же варианты: набор можно составить заново.";
inline constexpr const char* kVariantsNewSeed = "Другое";
inline constexpr const char* kVariantsFolder = "Папка:";
inline constexpr const char* kVariantsFolderHint = "папка для файлов набора";
inline constexpr const char* kVariantsBrowse = "Обзор…";
inline constexpr const char* kVariantsChooseFolder = "Папка для вариантов";
inline constexpr const char* kVariantsFormat = "Раздаточный материал и ключ:";
inline constexpr const char* kVariantsFormatPdf = "PDF";
inline constexpr const char* kVariantsFormatOdt = "Документ OpenDocument (.odt)";
inline constexpr const char* kVariantsFormatBoth = "PDF и OpenDocument";
inline constexpr const char* kVariantsFullKey = "Ключ с полным ходом решения каждого варианта";
// The handout and key are written in the format chosen under kVariantsFormat: PDF, .odt or both.
inline constexpr const char* kVariantsFilesNote =
    "В папку будут записаны variant-01.txt …, answers.csv, handout и answers (раздаточный материал и ключ).";
inline constexpr const char* kVariantsMake = "Составить";
inline constexpr const char* kVariantsClose = "Закрыть";

// The preview.
inline constexpr const char* kVariantsPreviewGroup = "Образец: вариант 1";
inline constexpr const char* kVariantsPreviewPlan = "Оптимальный план:";
inline constexpr const char* kVariantsPreviewPending = "Образец составляется…";
// Shown in the preview group when no sample variant turns up quickly. The whole set is still made
// when the files are written.
inline constexpr const char* kVariantsPreviewSlow =
    "Образец не найден быстро: такие варианты редки. Набор будет составлен при записи, это может занять время.";

// Refusals worded by the dialog's fields.
inline constexpr const char* kVariantsNoFolder = "Укажите папку, в которую записать варианты.";
// %1 and %2 are the least and greatest supply or demand, and %3×%4 is the size. For example,
// amounts 10 to 20 on 2×5 make supplies sum to between 20 and 40 and demands to between 50 and
// 100, so the two sums can never meet.
inline constexpr const char* kVariantsNoBalanceHere =
    "При запасах и потребностях от %1 до %2 задача %3×%4 не может быть закрытой: суммы запасов и потребностей не "
    "совпадут. Расширьте диапазон запасов и потребностей или отметьте «Открытая задача».";
// %1 is the number of the variant that could not be made, and %2 is the number of attempts spent
// on it.
inline constexpr const char* kVariantsNotFoundHere =
    "Не удалось составить вариант %1 с заданными свойствами за %2 попыток. Ослабьте требования (число итераций, "
    "вырожденность, единственность) или расширьте диапазоны тарифов, запасов и потребностей.";
// %1 is the reason the set was not written.
inline constexpr const char* kVariantsNotWritten = "Варианты не записаны: %1.";

// Writing.
inline constexpr const char* kVariantsReplaceQuestion = "В папке «%1» уже есть файлы с этими именами:\n%2\nЗаменить их?";
// Shortens a long run of file names, as in %2 of kVariantsReplaceQuestion: %1 is the first name,
// %2 the last and %3 how many there are.
inline constexpr const char* kVariantsFileRun = "%1 … %2 (всего %3)";
inline constexpr const char* kVariantsProgress = "Составление вариантов и запись файлов…";
// %1 is the count of variants, %2 the folder and %3 the seed, so the set can be made again from
// it.
inline constexpr const char* kVariantsDone = "Записано вариантов: %1 в папку «%2» (зерно генератора %3).";
// %1 is the folder; the variant files and answers.csv are there, but not every handout and key.
inline constexpr const char* kVariantsStoppedAfterTexts =
    "Запись прервана: файлы вариантов и answers.csv записаны в папку «%1», раздаточный материал и ключ — не все.";

}  // namespace texts
