/*
 * Runs --grade: parses the call, loads the variant set from its folder, grades every answer file
 * of the answers folder against it, optionally writes an HTML table, and prints the lines as CSV
 * or as a JSON array. Each step runs only when the one before it left no failure, so only the
 * first failure is reported, with status 1. A wrong call is reported with the usage text and
 * status 2.
 */
#include "grade_command.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <stdexcept>

#include "cli_errors.h"
#include "classwork/grading.h"
#include "files/safe_write.h"
#include "problem/problem_file.h"
#include "texts/classwork.h"
#include "texts/files.h"
#include "texts/format.h"

namespace cli {

namespace {

struct GradeCall {
    std::string answers;
    std::string variants;
    std::string html;  // empty: none
    bool json = false;
};

GradeCall ParseGradeCall(const std::vector<std::string>& args) {
    GradeCall call;
    std::vector<std::string> folders;
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        const std::string& option = *arg;
        // --grade only selects this command and is otherwise skipped; a lone "-" counts as a
        // folder name, not an option.
        if (option == "--grade") continue;
        if (option == "--json") {
            call.json = true;
            continue;
        }
        if (option == "--html") {
            // --html at the very end, with no name after it, is a usage error.
            if (++arg == args.end()) throw UsageError(texts::Format(texts::kNeedsFileName, {option}));
            call.html = *arg;
        } else if (option.starts_with("-") && option != "-") {
            throw UsageError(texts::Format(texts::kUnknownOption, {problem::QuotedForMessage(option)}));
        } else {
            folders.push_back(option);
        }
    }
    // Exactly two folders are required: answers first, then variants, in the order given.
    if (folders.size() != 2) throw UsageError(texts::kCliVariantsUsage);
    call.answers = folders[0];
    call.variants = folders[1];
    return call;
}

// The verdicts as --check --json names them, and one for a file not read.
const char* GradeName(classwork::Grade grade) {
    switch (grade) {
        case classwork::Grade::Optimal: return "optimal";
        case classwork::Grade::NotOptimal: return "not-optimal";
        case classwork::Grade::NotAPlan: return "not-a-plan";
        case classwork::Grade::Unreadable: break;
    }
    // Same fall-through as the --check names: a value outside the four grades is named unreadable.
    return "unreadable";
}

// Empty text becomes JSON null.
nlohmann::json TextOrNull(const std::string& text) { return text.empty() ? nlohmann::json() : nlohmann::json(text); }

// An array, an object per answer file in the order of the lines: the same
// fields, null where a line leaves one empty; the verdict by name and in words.
void WriteGradeJson(const std::vector<classwork::GradeLine>& lines, std::ostream& out) {
    nlohmann::json answers = nlohmann::json::array();
    for (const classwork::GradeLine& line : lines)
        answers.push_back({{"file", line.file},
                           {"variant", line.variant ? nlohmann::json(*line.variant) : nlohmann::json()},
                           {"verdict", GradeName(line.grade)},
                           {"verdictText", classwork::GradeWord(line.grade)},
                           {"total", TextOrNull(line.total)},
                           {"optimum", TextOrNull(line.optimum)},
                           {"firstMistake", TextOrNull(line.firstMistake)}});
    out << answers.dump() << '\n';
}

}  // namespace

bool AsksForGrading(const std::vector<std::string>& args) {
    // --grade anywhere among the arguments selects this command.
    return std::find(args.begin(), args.end(), "--grade") != args.end();
}

int RunGrade(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GradeCall call;
    try {
        call = ParseGradeCall(args);
    } catch (const UsageError& error) {
        // The usage text follows the message.
        err << kPrefix << error.what() << '\n' << texts::kCliVariantsUsage;
        return 2;
    }
    classwork::VariantSet variants;
    std::vector<classwork::GradeLine> lines;
    std::string failure = classwork::LoadVariants(call.variants, variants);
    // Grading runs only once the variants have loaded.
    if (failure.empty()) failure = classwork::GradeFolder(call.answers, variants, lines);
    // The HTML file is written before standard output, so when it fails nothing is printed there.
    if (failure.empty() && !call.html.empty()) {
        const files::WriteStatus written =
            files::WriteFile(call.html, [&](std::ostream& to) { classwork::WriteGradeHtml(lines, to); });
        if (!written.ok()) failure = texts::Format(texts::kCannotWrite, {problem::QuotedForMessage(call.html), written.reason()});
    }
    if (!failure.empty()) {
        err << kPrefix << failure << '\n';
        return 1;
    }
    // errno is cleared so that only an error set by the write below is shown.
    errno = 0;
    if (call.json) WriteGradeJson(lines, out);
    else classwork::WriteGradeCsv(lines, out);
    out.flush();
    if (out) return 0;
    err << kPrefix << texts::Format(texts::kCannotWrite, {texts::kStandardOutput, errno ? files::SystemErrorText(errno) : ""}) << '\n';
    return 1;
}

}  // namespace cli
