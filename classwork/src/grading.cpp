/*
 * Grades a folder of student answers against the variants the students were given. LoadVariants
 * fills a VariantSet from a folder of variant-NN.txt files or from one problem file. GradeFolder
 * reads each answer file whole and hands it to GradeAnswer. GradeAnswer takes the variant from a
 * «Вариант N» first line or from the file name, reads the rest as a plan and has tutor judge it.
 * The resulting lines go out in one field order, as CSV or as an HTML table.
 */
#include "classwork/grading.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <ostream>
#include <sstream>

#include "problem/problem_file.h"
#include "texts/classwork.h"
#include "texts/format.h"
#include "tutor/check.h"
#include "tutor/plan_file.h"

namespace classwork {

namespace {

// The mark is stripped only from the first line, so that a file saved with a byte-order mark still
// starts with «Вариант».
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Variant problems are small; a larger file is no variant of a class.
const problem::ProblemLimits kVariantLimits{1000, 1000};

// Returns the part between the first and the last character not in junk; an all-junk text gives an
// empty view. Trimming "  7;;" by " ;" gives "7".
std::string_view Trimmed(std::string_view text, std::string_view junk) {
    const std::size_t first = text.find_first_not_of(junk);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(junk) - first + 1);
}

// Takes the digits off the front of text and leaves the rest for the caller to check: "12abc"
// gives 12 and leaves "abc". The cap of six digits also keeps std::stoi within an int.
std::optional<int> LeadingNumber(std::string_view& text) {
    std::size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])) != 0) ++digits;
    // More than six digits is no variant number.
    if (digits == 0 || digits > 6) return std::nullopt;
    const int number = std::stoi(std::string(text.substr(0, digits)));
    text.remove_prefix(digits);
    return number;
}

// The '\r' of a CRLF line ending stays in the line; VariantOfLine trims it.
std::string FirstLine(const std::string& text) {
    std::string_view line(text);
    if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    return std::string(line.substr(0, line.find('\n')));
}

std::string WithoutFirstLine(const std::string& text) {
    const std::size_t end = text.find('\n');
    return end == std::string::npos ? std::string() : text.substr(end + 1);
}

// ok is false when the input stream has failed without reaching its end, as when the file cannot
// be opened.
std::string ReadWhole(const std::filesystem::path& path, bool& ok) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    ok = static_cast<bool>(file) || file.eof();
    return text.str();
}

// Problems above kVariantLimits are refused. The reason starts with the quoted path, which names
// the file.
bool ReadProblemFile(const std::filesystem::path& path, problem::Problem& problem, std::string& reason) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        reason = problem::QuotedForMessage(path.string()) + ": " + texts::kGradeCannotRead;
        return false;
    }
    const problem::ReadStatus status = problem::ReadProblem(file, problem, kVariantLimits);
    if (status.ok()) return true;
    reason = problem::QuotedForMessage(path.string()) + ": " + status.ToString();
    return false;
}

// "variant-07.txt" is variant 7.
std::optional<int> VariantFileNumber(const std::string& name) {
    if (!name.starts_with("variant-") || !name.ends_with(".txt")) return std::nullopt;
    // Only digits may lie between "variant-" and ".txt". "variant-07.txt" gives 7, while
    // "variant-7a.txt" leaves "a" after the number and gives nothing.
    std::string_view digits = std::string_view(name).substr(8, name.size() - 8 - 4);
    const std::optional<int> number = LeadingNumber(digits);
    return digits.empty() ? number : std::nullopt;
}

void Judge(const problem::Problem& problem, const std::string& planText, GradeLine& line) {
    tutor::StudentPlan plan;
    std::istringstream in(planText);
    // A plan that cannot be read, or one that JudgePlan refuses, keeps the default grade
    // Unreadable, with the reason as its mistake.
    if (const problem::ReadStatus status = tutor::ReadStudentPlan(in, plan); !status.ok()) {
        line.firstMistake = status.ToString();
        return;
    }
    const tutor::Judgement judgement = tutor::JudgePlan(problem, plan);
    if (!judgement.refusal.empty()) {
        line.firstMistake = judgement.refusal;
        return;
    }
    const int decimals = problem.conditions.decimals;
    if (judgement.optimumKnown) line.optimum = problem::DecimalText(judgement.optimum, decimals);
    switch (judgement.verdict) {
        case tutor::PlanVerdict::Optimal: line.grade = Grade::Optimal; break;
        case tutor::PlanVerdict::NotOptimal: line.grade = Grade::NotOptimal; break;
        case tutor::PlanVerdict::NotAPlan: line.grade = Grade::NotAPlan; break;
    }
    // A total is given only when the answer is a plan. The first problem JudgePlan lists stands as
    // the mistake.
    if (line.grade != Grade::NotAPlan) line.total = problem::DecimalText(judgement.total, decimals);
    if (!judgement.problems.empty()) line.firstMistake = judgement.problems.front().text;
}

std::string CsvField(const std::string& text) {
    // A field is quoted only when it holds a semicolon, a quote or a line break. A quote inside is
    // doubled, so a"b becomes "a""b".
    if (text.find_first_of(";\"\n\r") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string HtmlEscaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// Gives the column order shared by the CSV and HTML writers. A line without a variant has an empty
// second field.
std::vector<std::string> Fields(const GradeLine& line) {
    return {line.file, line.variant ? std::to_string(*line.variant) : "", GradeWord(line.grade), line.total, line.optimum,
            line.firstMistake};
}

}  // namespace

// Unreadable, and any value outside the enum, both fall to the last word.
const char* GradeWord(Grade grade) {
    switch (grade) {
        case Grade::Optimal: return texts::kGradeOptimal;
        case Grade::NotOptimal: return texts::kGradeNotOptimal;
        case Grade::NotAPlan: return texts::kGradeNotAPlan;
        case Grade::Unreadable: break;
    }
    return texts::kGradeUnreadable;
}

std::optional<int> VariantOfLine(std::string_view line) {
    // Spaces, tabs, a CR and the separators a spreadsheet adds are dropped from both ends first.
    // Only these three spellings are matched. "Вариант: № 12;;" gives 12, while "Вариант 12,
    // задача 3" gives nothing.
    line = Trimmed(line, " \t\r;,");
    for (const std::string_view word : {"Вариант", "вариант", "ВАРИАНТ"}) {
        if (!line.starts_with(word)) continue;
        std::string_view rest = Trimmed(line.substr(word.size()), " \t:");
        if (rest.starts_with("№")) rest = Trimmed(rest.substr(std::string_view("№").size()), " \t");
        const std::optional<int> number = LeadingNumber(rest);
        // "Вариант 7;;;" as a spreadsheet saves it: only empty cells after the number.
        if (number && Trimmed(rest, " \t;,").empty()) return number;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> VariantOfFileName(const std::string& fileName) {
    // stem drops only the last extension. The first run of digits in the stem is the number, so
    // "ivanov_v12.txt" gives 12, and a run of more than six digits gives nothing.
    const std::string stem = std::filesystem::path(fileName).stem().string();
    const auto digit = std::find_if(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    if (digit == stem.end()) return std::nullopt;
    std::string_view rest = std::string_view(stem).substr(static_cast<std::size_t>(digit - stem.begin()));
    return LeadingNumber(rest);
}

std::string LoadVariants(const std::filesystem::path& path, VariantSet& variants) {
    std::error_code error;
    std::string reason;
    // Anything that is not a directory, including a path whose status cannot be read, is read as
    // the one problem for everyone.
    if (!std::filesystem::is_directory(path, error)) {
        problem::Problem problem;
        if (!ReadProblemFile(path, problem, reason)) return reason;
        variants.forEveryone = std::move(problem);
        return "";
    }
    // Only files named as VariantFileNumber expects are read. The first one that fails stops the
    // load and leaves the variants read before it in the set. Two names with one number, such as
    // variant-7.txt and variant-07.txt, leave whichever file the iteration reaches last.
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        const std::optional<int> number = VariantFileNumber(entry.path().filename().string());
        if (!number) continue;
        problem::Problem problem;
        if (!ReadProblemFile(entry.path(), problem, reason)) return reason;
        variants.numbered[*number] = std::move(problem);
    }
    if (error) return problem::QuotedForMessage(path.string()) + ": " + error.message();
    if (variants.numbered.empty()) return texts::Format(texts::kGradeNoVariants, {path.string()});
    return "";
}

GradeLine GradeAnswer(const std::string& fileName, const std::string& text, const VariantSet& variants) {
    GradeLine line;
    line.file = fileName;
    const std::optional<int> ofLine = VariantOfLine(FirstLine(text));
    line.variant = ofLine ? ofLine : VariantOfFileName(fileName);
    // The variant line is dropped from the plan only when it is recognised; otherwise the whole
    // text, first line included, is read as the plan.
    const std::string planText = ofLine ? WithoutFirstLine(text) : text;
    const problem::Problem* problem = nullptr;
    // A problem for everyone is used even when the answer names a variant; the number is still
    // recorded in the line.
    if (variants.forEveryone) {
        problem = &*variants.forEveryone;
    } else if (!line.variant) {
        line.firstMistake = texts::kGradeNoVariantNumber;
        return line;
    } else if (const auto found = variants.numbered.find(*line.variant); found != variants.numbered.end()) {
        problem = &found->second;
    } else {
        line.firstMistake = texts::Format(texts::kGradeNoSuchVariant, {std::to_string(*line.variant)});
        return line;
    }
    Judge(*problem, planText, line);
    return line;
}

std::string GradeFolder(const std::filesystem::path& folder, const VariantSet& variants, std::vector<GradeLine>& lines) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return texts::Format(texts::kGradeNotAFolder, {folder.string()});
    std::vector<std::filesystem::path> files;
    // Hidden files are those whose names start with a dot. Folders and other entries that are not
    // regular files are skipped.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with("."))
            files.push_back(entry.path());
    if (error) return problem::QuotedForMessage(folder.string()) + ": " + error.message();
    // The order of a folder's entries is the file system's: by name, the same everywhere.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        bool read = false;
        const std::string text = ReadWhole(file, read);
        // A file that cannot be read still gets a line, with its variant taken from its name. The
        // function's result speaks only of the folder, and lines are appended to those the vector
        // already holds.
        if (!read) {
            lines.push_back({file.filename().string(), VariantOfFileName(file.filename().string()), Grade::Unreadable, "", "",
                             texts::kGradeCannotRead});
            continue;
        }
        lines.push_back(GradeAnswer(file.filename().string(), text, variants));
    }
    return "";
}

void WriteGradeCsv(const std::vector<GradeLine>& lines, std::ostream& out) {
    for (const GradeLine& line : lines) {
        const std::vector<std::string> fields = Fields(line);
        // Fields are joined with semicolons, and CsvField quotes each one as needed; no head line
        // is written here.
        for (std::size_t k = 0; k < fields.size(); ++k) out << (k == 0 ? "" : ";") << CsvField(fields[k]);
        out << '\n';
    }
}

void WriteGradeHtml(const std::vector<GradeLine>& lines, std::ostream& out) {
    // Columns 4 and 5, the student's total and the optimum, are right-aligned.
    out << "<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\"><title>" << texts::kGradeHtmlTitle
        << "</title>\n<style>table{border-collapse:collapse}td,th{border:1px solid #888;padding:2px 6px}"
           "td:nth-child(4),td:nth-child(5){text-align:right}</style></head><body>\n<h1>"
        << texts::kGradeHtmlTitle << "</h1>\n<table>\n<tr>";
    std::string_view head(texts::kGradeHead);
    // The head's fields are split on ';', and start may reach head.size(). A trailing ';'
    // therefore gives a last, empty heading, and "a;b" gives two headings, a and b.
    for (std::size_t start = 0; start <= head.size();) {
        const std::size_t end = std::min(head.find(';', start), head.size());
        out << "<th>" << HtmlEscaped(std::string(head.substr(start, end - start))) << "</th>";
        start = end + 1;
    }
    out << "</tr>\n";
    for (const GradeLine& line : lines) {
        out << "<tr>";
        for (const std::string& field : Fields(line)) out << "<td>" << HtmlEscaped(field) << "</td>";
        out << "</tr>\n";
    }
    out << "</table>\n</body></html>\n";
}

}  // namespace classwork
