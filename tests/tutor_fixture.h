// Problems and student plans for the tests of the check, written as a
// student writes them: "56 . . 20 / . 41 41 . / 16 61 . ." (rows by a
// slash, a dot for a free cell, 0 for a degenerate zero, 2.5 a fraction).
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "problem/problem_file.h"
#include "tutor/check.h"

namespace tutor_test {

inline problem::Problem ProblemOf(const std::string& text) {
    std::istringstream in(text);
    problem::Problem problem;
    const problem::ReadStatus status = problem::ReadProblem(in, problem, {});
    if (!status.ok()) throw std::runtime_error(status.ToString());
    return problem;
}

inline tutor::StudentPlan PlanOf(const std::string& text) {
    tutor::StudentPlan plan;
    std::istringstream rows(text);
    std::string row;
    while (std::getline(rows, row, '/')) {
        std::istringstream cells(row);
        std::string cell;
        int cols = 0;
        while (cells >> cell) {
            ++cols;
            if (cell == ".") plan.cells.push_back({});
            else if (cell.find('.') != std::string::npos) plan.cells.push_back({0, true, cell});
            else plan.cells.push_back({std::stoll(cell), true, {}});
        }
        plan.cols = cols;
        ++plan.rows;
    }
    return plan;
}

inline tutor::Potentials PotentialsOf(std::initializer_list<std::int64_t> values) {
    return {values.begin(), values.end()};
}

// The textbook exercise: three suppliers, three consumers, 20 units of supply over.
inline const char* const kExample = "3 3\n4 8 8\n16 24 16\n8 16 24\n76 82 77\n72 102 41\n";
// Its first plan by the minimum element, and the plan after the first pass.
inline const char* const kMinimumElementPlan = "56 . . 20 / . 41 41 . / 16 61 . .";
inline const char* const kAfterFirstPass = "72 . . 4 / . 25 41 16 / . 77 . .";

}  // namespace tutor_test
