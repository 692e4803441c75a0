// Russian texts of problem and solution files: the reasons a file or a pasted
// table is refused, and the titles of the tables the program saves (UTF-8).
#pragma once

namespace texts {

// Where a refusal points, then why: "строка 3, столбец 5: «12a» — не целое число".
inline constexpr const char* kAtLineAndColumn = "строка %1, столбец %2: %3";
inline constexpr const char* kAtLine = "строка %1: %2";
// A text as quoted, then what is wrong with it: "«12a» — не целое число".
inline constexpr const char* kQuotedReason = "%1 — %2";
inline constexpr const char* kDash = " — ";

// Cells and numbers.
inline constexpr const char* kNotAnInteger = "не целое число";
inline constexpr const char* kIntegerOutOfRange = "число вне пределов от -2147483648 до 2147483647";
inline constexpr const char* kNumberTooLong = "слишком длинная запись числа";
inline constexpr const char* kEmptyCell = "пустая клетка";
inline constexpr const char* kNegativeCell = "запас или потребность не может быть отрицательным числом";

// The command-line format: "R C", costs, supplies, demands.
inline constexpr const char* kNoData = "нет данных: задача начинается с числа строк и числа столбцов";
inline constexpr const char* kRowCountNotPositive = "число строк должно быть целым положительным";
inline constexpr const char* kColCountNotPositive = "число столбцов должно быть целым положительным";
// The greatest count allowed.
inline constexpr const char* kRowCountAbove = "число строк не должно превышать %1";
inline constexpr const char* kColCountAbove = "число столбцов не должно превышать %1";
// Rows, columns, the numbers wanted after them, the numbers given.
inline constexpr const char* kTooFewNumbers = "задаче %1 × %2 нужно после размеров чисел: %3, а дано: %4";
inline constexpr const char* kExtraNumber = "лишнее число: задаче %1 × %2 нужно после размеров чисел: %3";
inline constexpr const char* kGapTooLong = "слишком длинный промежуток без чисел";

// The spreadsheet table: rows of costs ending in the supply, a row of demands.
inline constexpr const char* kLineTooLong = "строка длиннее допустимого";
inline constexpr const char* kTooManyLines = "слишком много строк";
inline constexpr const char* kNoCostAndSupply = "в строке нужны хотя бы одна стоимость и запас";
// The cells of the line, those of a row of costs and supply, those of the demands.
inline constexpr const char* kCellCount = "чисел в строке: %1, а нужно: %2 (стоимости и запас) или %3 (потребности)";
inline constexpr const char* kAfterDemands = "лишняя строка: потребности уже даны в строке %1";
inline constexpr const char* kNoDemandRow = "нет строки потребностей";
inline constexpr const char* kNoTable = "нет таблицы";
inline constexpr const char* kSolutionTable =
    "это сохранённое решение задачи (план перевозок и потенциалы), а не её условие: тарифов свободных клеток в "
    "нём нет. Откройте файл условия задачи, из которого получено решение, или сохраните условие командой "
    "«Сохранить условие…» и откройте его";
// The cells of the line, those of the first line.
inline constexpr const char* kFirstLineCount = "чисел в строке: %1, а в первой строке: %2";

// Titles of the saved tables; suppliers are A1, A2, ..., consumers B1, B2, ...
inline constexpr const char* kSupplierPrefix = "A";
inline constexpr const char* kConsumerPrefix = "B";
inline constexpr const char* kSupplyTitle = "Запасы";
inline constexpr const char* kDemandTitle = "Потребности";
inline constexpr const char* kRowPotentialTitle = "u";
inline constexpr const char* kColPotentialTitle = "v";
inline constexpr const char* kTotalTitle = "Суммарная стоимость перевозок";

// The command-line solver. %1 is the option, the file or the value given;
// after a file, %2 is the reason.
inline constexpr const char* kCliUsage =
    "Использование: transport-solve [--json | --steps] [--csv ТАБЛИЦА] [--report ОТЧЁТ] [--entering ПРАВИЛО]\n"
    "                       [--first-plan МЕТОД] [--steps-detail all|auto] [--max] [--sensitivity]\n"
    "                       [ФАЙЛ | -]\n"
    "Решает транспортную задачу из ФАЙЛА или, без него и с -, из стандартного ввода.\n"
    "Задача: R и C, затем R строк по C стоимостей, строка из R запасов и строка из C потребностей\n"
    "через любые пробелы; или таблица, как её сохраняет электронная таблица: R строк из C стоимостей\n"
    "и запаса, затем строка из C потребностей, через табуляцию, точку с запятой или запятую.\n"
    "Тарифы могут быть дробными (4,5), запрещённая перевозка — M. Первой строкой может идти\n"
    "«Максимизировать», после потребностей — строки «Хранение:», «Дефицит:», «Не менее: i j a»\n"
    "и «Не более: i j a» (см. README).\n"
    "  --json            решение одной строкой JSON вместо таблицы\n"
    "  --steps           ход решения по шагам вместо таблицы\n"
    "  --csv ТАБЛИЦА     записать решение таблицей CSV (- : в стандартный вывод вместо таблицы)\n"
    "  --report ОТЧЁТ    записать ход решения в ОТЧЁТ: PDF (.pdf), HTML (.html, .htm) или документ\n"
    "                    текстового процессора OpenDocument (.odt)\n"
    "  --entering ПРАВИЛО  как выбирать клетку, вводимую в план: auto-largest (по умолчанию) — как в\n"
    "                    рабочем окне и в учебниках: по наибольшей оценке как числу, из равных первая по\n"
    "                    строкам, пока таблица после балансировки не больше 51 × 51, и быстрым поиском\n"
    "                    по блокам клеток для больших; largest — по наибольшей оценке как числу при\n"
    "                    любом размере; auto — как в окне решения: оценки сравниваются как тексты, так что\n"
    "                    «9» больше «10», пока таблица не больше 51 × 51, и поиск по блокам для больших;\n"
    "                    text — оценки как тексты при любом размере; fast — всегда поиск по блокам\n"
    "  --first-plan МЕТОД  метод построения опорного плана: nw — северо-западного угла, min (по умолчанию) —\n"
    "                    минимального элемента, vogel — аппроксимации Фогеля, double — двойного\n"
    "                    предпочтения\n"
    "  --steps-detail all|auto\n"
    "                    all: таблицы каждой итерации; auto (по умолчанию): ход решения длиннее\n"
    "                    примерно 50 страниц даёт таблицы первых итераций и последней, остальные\n"
    "                    итерации по строке\n"
    "  --max             тарифы — прибыль с единицы груза: искать план наибольшей суммарной прибыли\n"
    "  --sensitivity     анализ чувствительности оптимального плана: пределы каждого тарифа, в которых\n"
    "                    план остаётся оптимальным, и теневые цены запасов и потребностей (после таблицы;\n"
    "                    с --json — объект \"sensitivity\", с --steps и --report — раздел хода решения)\n"
    "  --help            эта справка\n"
    "  --version         версия программы\n"
    "Код выхода: 0 задача решена, 1 задача неверна или результат не записан, 2 неверный вызов.\n";
inline constexpr const char* kUnknownOption = "неизвестный ключ %1";
inline constexpr const char* kUnknownRule = "правило выбора вводимой клетки — auto, text, fast, largest или auto-largest, а не %1";
inline constexpr const char* kNeedsRule = "--entering требует правила: auto, text, fast, largest или auto-largest";
inline constexpr const char* kTwoInputFiles = "задачу читают из одного файла, а их несколько";
inline constexpr const char* kNeedsFileName = "%1 требует имени файла";
inline constexpr const char* kReportFormat = "отчёт может быть только файлом .pdf, .html, .htm или .odt, а не %1";
inline constexpr const char* kExclusiveOptions = "ключи --json, --steps и --csv - исключают друг друга";
inline constexpr const char* kCannotOpen = "не удаётся открыть %1: %2";
inline constexpr const char* kIsFolder = "%1 — это папка, а не файл";
inline constexpr const char* kCannotRead = "не удаётся прочитать %1: %2";
inline constexpr const char* kCannotWrite = "не удаётся записать %1: %2";
// Why a report was not written when the writer of its format gave up.
inline constexpr const char* kDocumentNotMade = "не удалось составить документ";
inline constexpr const char* kStandardInput = "стандартный ввод";
inline constexpr const char* kStandardOutput = "стандартный вывод";
inline constexpr const char* kCannotRun = "не удаётся запустить ";

// The system's reasons a file cannot be read or written.
inline constexpr const char* kNoSuchFile = "нет такого файла или папки";
inline constexpr const char* kAccessDenied = "нет прав доступа";
inline constexpr const char* kDiskFull = "на диске нет места";
inline constexpr const char* kQuotaExceeded = "превышена квота диска";
inline constexpr const char* kReadOnlyFileSystem = "файловая система только для чтения";
inline constexpr const char* kIsADirectory = "это папка";
inline constexpr const char* kNotADirectory = "часть пути — не папка";
inline constexpr const char* kStreamClosed = "поток закрыт";
inline constexpr const char* kInputOutputError = "ошибка ввода-вывода";
inline constexpr const char* kPipeClosed = "канал закрыт читающей стороной";
inline constexpr const char* kNameTooLong = "слишком длинное имя файла";
inline constexpr const char* kFileTooLarge = "файл больше допустимого размера";
inline constexpr const char* kTooManyLinks = "слишком много символических ссылок подряд";
inline constexpr const char* kNoReader = "канал никто не читает";
inline constexpr const char* kNoDevice = "нет такого устройства";
inline constexpr const char* kFileBusy = "файл занят другой программой";
inline constexpr const char* kOutOfMemoryReason = "недостаточно памяти";
inline constexpr const char* kInterrupted = "прервано";
inline constexpr const char* kSystemError = "системная ошибка № ";
// Refusals of the file writer itself, before the system is asked.
inline constexpr const char* kFolderNotWritable = "нет прав на запись в папку файла";
inline constexpr const char* kIsADisk = "это диск, а не файл";
inline constexpr const char* kNoFileName = "не указано имя файла";

// A problem of rows x columns that does not fit in memory.
inline constexpr const char* kOutOfMemoryFor = "недостаточно памяти для задачи %1 × %2";

}  // namespace texts
