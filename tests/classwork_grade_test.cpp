// transport-solve --grade: a folder of students' plans judged against the
// variants they were given, a line per file, and the same as HTML.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "classwork/grading.h"
#include "cli_run.h"
#include "test_folder.h"

namespace {

std::filesystem::path Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Reads the whole file as bytes through its stream buffer, so line ends and any UTF-8 text come
// back exactly as written.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Variant 3 has 20 units of supply over (B4 takes them); its optimum is 2424.
const std::string kVariant3 = "3 3\n4 8 8\n16 24 16\n8 16 24\n76 82 77\n72 102 41\n";
// Variant 7 is closed: its optimum is 10 * 1 + 10 * 1 = 20.
const std::string kVariant7 = "2 2\n1 3\n4 1\n10 10\n10 10\n";

// One row of the grading table. The expected line has six ';'-separated fields: file, variant,
// verdict, total, optimum and first mistake. An empty field means there is no value.
struct Answer {
    const char* file;
    std::string text;
    const char* line;  // what --grade prints for it
};

// The variants folder holds two variants and an answers.csv that is no problem. The answers folder
// holds eight answers and a hidden file. The loop below expects exactly one line per table row, in
// table order, which is the alphabetical order of the a..h names.
TEST(Grade, ALinePerAnswerWithVerdictTotalsAndFirstMistake) {
    const std::filesystem::path variants = test_folder::Current() / "variants";
    Write(variants / "variant-03.txt", kVariant3);
    Write(variants / "variant-07.txt", kVariant7);
    Write(variants / "answers.csv", "not a variant\n");
    const std::filesystem::path answers = test_folder::Current() / "answers";
    // Traces against variant 3 (costs 4 8 8 / 16 24 16 / 8 16 24). The optimal answer costs 76·8 +
    // 21·16 + 41·16 + 51·8 + 26·16 = 2424, and A2's 20 units left unshipped go to B4. The
    // non-optimal one costs 56·4 + 41·24 + 41·16 + 16·8 + 61·16 = 2968. The not-a-plan answer to
    // variant 7 ships 9 of A2's 10. The answer headed "вариант № 7" is graded as 7, not as the 2
    // in its name.
    const Answer table[] = {
        {"a-ivanov-07.csv", "10;\n;10\n", "a-ivanov-07.csv;7;оптимален;20;20;"},
        {"b-petrov 3.txt", "-;76;-\n21;-;41\n51;26;-\n", "b-petrov 3.txt;3;оптимален;2424;2424;"},
        {"c-sidorov.txt", "Вариант 3;;;\n56 - - 20\n- 41 41 -\n16 61 - -\n",
         "c-sidorov.txt;3;не оптимален;2968;2424;A2 → B4: Δ24 = u2 + v4 − c24 = 12 + 0 − 0 = 12 > 0 — план можно улучшить, "
         "введя эту клетку."},
        {"d-kuznetsov-07.txt", "5 5\n5 4\n", "d-kuznetsov-07.txt;7;не план;;20;"},
        {"e-smirnov-3.txt", "56 x\n", "e-smirnov-3.txt;3;не прочитан;;;"},
        {"f-nobody.txt", "10 -\n- 10\n", "f-nobody.txt;;не прочитан;;;нет номера варианта: ни в имени файла, ни в первой "
                                         "строке «Вариант N»"},
        {"g-popov-41.txt", "10 -\n- 10\n", "g-popov-41.txt;41;не прочитан;;;варианта 41 нет среди вариантов"},
        {"h-group2.txt", "вариант № 7\n10 -\n- 10\n", "h-group2.txt;7;оптимален;20;20;"},
    };
    // Each answer is written under the name it is expected to be reported by.
    for (const Answer& answer : table) Write(answers / answer.file, answer.text);
    Write(answers / ".hidden-01.txt", "not an answer\n");

    const std::filesystem::path html = test_folder::Current() / "grades.html";
    // A single run prints the lines on standard output and also writes the same table to
    // grades.html.
    const cli_test::CliRun run = cli_test::Solve({"--grade", answers.string(), variants.string(), "--html", html.string()}, "");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream printed(run.out);
    std::size_t count = 0;
    // count advances once per printed line. The ASSERT_LT stops the test before table[count] could
    // index past the table when extra lines are printed.
    for (std::string line; std::getline(printed, line); ++count) {
        ASSERT_LT(count, std::size(table)) << line;
        SCOPED_TRACE(table[count].file);
        // A line that could not be read tells where: the start is enough.
        const std::string expected = table[count].line;
        // For the unreadable answer, only the prefix up to its empty mistake field is fixed, and
        // the reason must follow that prefix.
        if (std::string(table[count].file) == "e-smirnov-3.txt") {
            EXPECT_EQ(line.substr(0, expected.size()), expected);
            EXPECT_GT(line.size(), expected.size()) << "the reason is told";
        } else if (std::string(table[count].file) == "d-kuznetsov-07.txt") {
            EXPECT_EQ(line.substr(0, expected.size()), expected);
            EXPECT_NE(line.find("A2"), std::string::npos) << "the first mistake names its place: " << line;
        } else {
            EXPECT_EQ(line, expected);
        }
    }
    EXPECT_EQ(count, std::size(table));

    // The same grading as JSON: an object per line, the same fields, null
    // where the line leaves one empty.
    const cli_test::CliRun json = cli_test::Solve({"--grade", answers.string(), variants.string(), "--json"}, "");
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json graded = nlohmann::json::parse(json.out);
    ASSERT_EQ(graded.size(), std::size(table));
    std::istringstream lines(run.out);
    for (const nlohmann::json& answer : graded) {
        std::string line;
        std::getline(lines, line);
        // A null field becomes an empty string, so it matches the empty field between two
        // semicolons. total and optimum are read as strings, not numbers.
        const auto text = [&answer](const char* key) { return answer[key].is_null() ? std::string() : answer[key].get<std::string>(); };
        // The variant is a JSON number, so it is turned back into text for the comparison.
        const std::string variant = answer["variant"].is_null() ? "" : std::to_string(answer["variant"].get<int>());
        EXPECT_EQ(text("file") + ";" + variant + ";" + text("verdictText") + ";" + text("total") + ";" + text("optimum") + ";" +
                      text("firstMistake"),
                  line);
    }
    // The machine-readable verdict sits beside verdictText. The indices follow the table: 0 is
    // optimal, 2 is not optimal, 3 is not a plan and 5 has no variant number.
    EXPECT_EQ(graded[0]["verdict"], "optimal");
    EXPECT_EQ(graded[2]["verdict"], "not-optimal");
    EXPECT_EQ(graded[3]["verdict"], "not-a-plan");
    EXPECT_EQ(graded[5]["verdict"], "unreadable");
    EXPECT_TRUE(graded[5]["variant"].is_null());
    EXPECT_TRUE(graded[0]["firstMistake"].is_null());

    // The HTML row carries the same fields as the printed line, one cell each, in the same order.
    const std::string page = ReadFile(html);
    EXPECT_NE(page.find("<th>Первая ошибка</th>"), std::string::npos);
    EXPECT_NE(page.find("<td>b-petrov 3.txt</td><td>3</td><td>оптимален</td><td>2424</td><td>2424</td>"), std::string::npos);
    EXPECT_NE(page.find("варианта 41 нет среди вариантов"), std::string::npos);
}

// When the second argument is one problem file instead of a folder, every answer is graded against
// it and the variant field stays empty. The second answer ships along the anti-diagonal: 10·3 +
// 10·4 = 70.
TEST(Grade, OneProblemForEveryoneNeedsNoVariantNumbers) {
    const std::filesystem::path problem = Write(test_folder::Current() / "problem.txt", kVariant7);
    const std::filesystem::path answers = test_folder::Current() / "answers";
    Write(answers / "ivanov.txt", "10 -\n- 10\n");
    Write(answers / "petrov.txt", "- 10\n10 -\n");
    const cli_test::CliRun run = cli_test::Solve({"--grade", answers.string(), problem.string()}, "");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "ivanov.txt;;оптимален;20;20;");
    EXPECT_NE(run.out.find("\npetrov.txt;;не оптимален;70;20;A"), std::string::npos) << run.out;
}

// Only the stem of a file name is searched, so the 2 in ".v2" is not a variant number. A first
// line is matched whatever its case, with or without "№" or a colon, and with trailing ';' or
// '\r'. A line with two numbers, or with numbers alone, gives none.
TEST(Grade, VariantNumbersFromNamesAndFirstLines) {
    EXPECT_EQ(classwork::VariantOfFileName("ivanov-07.csv"), 7);
    EXPECT_EQ(classwork::VariantOfFileName("petrov 3.txt"), 3);
    EXPECT_EQ(classwork::VariantOfFileName("plan.v2"), std::nullopt) << "the extension is no part of the name";
    EXPECT_EQ(classwork::VariantOfLine("Вариант 12"), 12);
    EXPECT_EQ(classwork::VariantOfLine("  вариант №5;;;\r"), 5);
    EXPECT_EQ(classwork::VariantOfLine("ВАРИАНТ: 2"), 2);
    EXPECT_EQ(classwork::VariantOfLine("Вариант 3, 4"), std::nullopt);
    EXPECT_EQ(classwork::VariantOfLine("10 20 30"), std::nullopt);
}

// Exit status 1 means the call was well formed but a folder cannot be graded: the variants folder
// is empty, or the answers folder does not exist. Status 2 means a wrong call: the variants
// argument is missing, or an option is not allowed with --grade.
TEST(Grade, FoldersThatCannotBeReadAreFailuresAndWrongCallsUsageErrors) {
    const std::filesystem::path answers = test_folder::Current() / "answers";
    std::filesystem::create_directories(answers);
    const std::filesystem::path empty = test_folder::Current() / "empty";
    std::filesystem::create_directories(empty);
    EXPECT_EQ(cli_test::Solve({"--grade", answers.string(), empty.string()}, "").status, 1);
    EXPECT_EQ(cli_test::Solve({"--grade", (test_folder::Current() / "none").string(), empty.string()}, "").status, 1);
    EXPECT_EQ(cli_test::Solve({"--grade", answers.string()}, "").status, 2);
    EXPECT_EQ(cli_test::Solve({"--grade", answers.string(), empty.string(), "--steps"}, "").status, 2);
}

}  // namespace
