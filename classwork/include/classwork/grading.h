// The grading of a class: each student's plan judged as --check judges it
// (tutor::JudgePlan), against the variant the student was given.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "problem/problem.h"

namespace classwork {

enum class Grade { Optimal, NotOptimal, NotAPlan, Unreadable };

// «оптимален», «не оптимален», «не план», «не прочитан».
const char* GradeWord(Grade grade);

struct GradeLine {
    std::string file;              // the answer's file name
    std::optional<int> variant;    // when the answer names one
    Grade grade = Grade::Unreadable;
    std::string total;             // the student's, when the answer is a plan
    std::string optimum;           // of the variant, when it is known
    std::string firstMistake;      // in words; empty for an optimal plan
};

// The problems answers are graded against: numbered variants, or one
// problem for everyone.
struct VariantSet {
    std::map<int, problem::Problem> numbered;
    std::optional<problem::Problem> forEveryone;
};

// A folder made by --variants (its variant-NN.txt), or one problem file.
// The empty text when read, else the reason in Russian.
std::string LoadVariants(const std::filesystem::path& path, VariantSet& variants);

// The number of the line «Вариант N» (any case, «№» allowed, cells of a
// table after it empty), nothing for any other line.
std::optional<int> VariantOfLine(std::string_view line);
// The first number in the file's name, its extension left aside.
std::optional<int> VariantOfFileName(const std::string& fileName);

// One answer as its file holds it. Its variant is that of a first line
// «Вариант N» (the line is not part of the plan), else the first number in
// its name.
GradeLine GradeAnswer(const std::string& fileName, const std::string& text, const VariantSet& variants);

// The answer files of a folder, by name: regular files, hidden ones left out.
// The empty text when read, else the reason in Russian.
std::string GradeFolder(const std::filesystem::path& folder, const VariantSet& variants, std::vector<GradeLine>& lines);

// A line as a spreadsheet opens it: semicolons, a field quoted where it holds one.
void WriteGradeCsv(const std::vector<GradeLine>& lines, std::ostream& out);
// The same as a table to print.
void WriteGradeHtml(const std::vector<GradeLine>& lines, std::ostream& out);

}  // namespace classwork
