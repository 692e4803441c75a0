// The handout and the key as the real program writes them (transport-solve
// hands --variants to transport-solve-report, which draws with Qt): read
// back with pdfinfo and pdftotext (poppler-utils).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "test_folder.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Quoted(const std::string& text) { return std::string(" '").append(text).append("'"); }

// The program run in a process of its own; its exit status.
int RunProgram(const std::vector<std::string>& args) {
    std::string command = "env -u DISPLAY" + Quoted(TRANSPORT_SOLVE);
    for (const std::string& arg : args) command += Quoted(arg);
    command.append(" >").append(Quoted((test_folder::Current() / "out.txt").string()));
    command.append(" 2>").append(Quoted((test_folder::Current() / "err.txt").string()));
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the command prints for the PDF (after: its words after the file's name).
std::string Output(const std::string& command, const std::filesystem::path& pdf, const std::string& after = "") {
    const std::filesystem::path text = pdf.string() + ".out";
    EXPECT_EQ(std::system((command + Quoted(pdf.string()) + after + " >" + Quoted(text.string())).c_str()), 0)
        << command << " (poppler-utils) must be installed";
    return ReadFile(text);
}

int Pages(const std::filesystem::path& pdf) {
    std::smatch pages;
    const std::string info = Output("pdfinfo", pdf);
    return std::regex_search(info, pages, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(pages[1]) : -1;
}

std::string Text(const std::filesystem::path& pdf) {
    return std::regex_replace(Output("pdftotext -enc UTF-8", pdf, " -"), std::regex("\\s+"), " ");
}


// The optimum of each variant, from answers.csv.
std::vector<std::string> Optima(const std::filesystem::path& folder) {
    std::istringstream key(ReadFile(folder / "answers.csv"));
    std::vector<std::string> optima;
    std::string line;
    std::getline(key, line);
    while (std::getline(key, line)) optima.push_back(line.substr(line.find(';') + 1, line.find(';', line.find(';') + 1) - line.find(';') - 1));
    return optima;
}

TEST(VariantPages, ThirtyVariantsOfThreeByFourOnAFewPagesAndTheirKey) {
    const std::filesystem::path folder = test_folder::Current() / "class";
    ASSERT_EQ(RunProgram({"--variants", "30", "--size", "3x4", "--seed", "7", "--out", folder.string()}), 0)
        << ReadFile(test_folder::Current() / "err.txt");
    EXPECT_LE(Pages(folder / "handout.pdf"), 8);
    const std::string handout = Text(folder / "handout.pdf");
    const std::string key = Text(folder / "answers.pdf");
    const std::vector<std::string> optima = Optima(folder);
    ASSERT_EQ(optima.size(), 30u);
    for (int number = 1; number <= 30; ++number) {
        SCOPED_TRACE(number);
        const std::string heading = "Вариант " + std::to_string(number) + " ";
        EXPECT_NE(handout.find(heading), std::string::npos);
        EXPECT_NE(key.find(heading), std::string::npos);
        EXPECT_NE(key.find("Наименьшая стоимость F = " + optima[static_cast<std::size_t>(number - 1)] + ";"), std::string::npos);
    }
    EXPECT_EQ(handout.find("F ="), std::string::npos) << "the handout holds no answers";
    EXPECT_NE(handout.find("Потребности"), std::string::npos);
}

TEST(VariantPages, TheSameSeedGivesTheSameFilesPdfIncludedAndTheFullKeyHasEachAccount) {
    const std::vector<std::string> asked = {"--variants", "4", "--size", "3x4", "--seed", "5", "--open"};
    std::map<std::string, std::string> first;
    for (const char* run : {"first", "again"}) {
        std::vector<std::string> args = asked;
        args.insert(args.end(), {"--out", (test_folder::Current() / run).string()});
        ASSERT_EQ(RunProgram(args), 0) << ReadFile(test_folder::Current() / "err.txt");
        for (const char* name : {"handout.pdf", "answers.pdf", "answers.csv", "variant-01.txt", "variant-04.txt"}) {
            const std::string bytes = ReadFile(test_folder::Current() / run / name);
            EXPECT_FALSE(bytes.empty()) << name;
            if (first.contains(name)) {
                EXPECT_EQ(bytes, first[name]) << name << " differs between two runs";
            }
            first[name] = bytes;
        }
    }
    std::vector<std::string> args = asked;
    args.insert(args.end(), {"--full-key", "--out", (test_folder::Current() / "full").string()});
    ASSERT_EQ(RunProgram(args), 0) << ReadFile(test_folder::Current() / "err.txt");
    const std::filesystem::path full = test_folder::Current() / "full" / "answers.pdf";
    EXPECT_GT(Pages(full), Pages(test_folder::Current() / "first" / "answers.pdf"));
    const std::string text = Text(full);
    for (const char* part : {"Вариант 1. Условие задачи", "Вариант 4. Оптимальный план", "фиктивн"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_EQ(ReadFile(test_folder::Current() / "full" / "handout.pdf"), first["handout.pdf"]);
}

}  // namespace
