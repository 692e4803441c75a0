// transport-solve --check PLAN: the verdict on a student's plan of the
// problem, in Russian or as one JSON object.
#pragma once

#include <iosfwd>
#include <string>

#include "problem/problem.h"

namespace cli {

// Exit statuses of --check besides 1 (a file that cannot be read) and 2 (a wrong call).
inline constexpr int kPlanOptimal = 0;
inline constexpr int kPlanNotOptimal = 3;
inline constexpr int kNotAPlan = 4;

// The plan is read from planPath, or from `in` when that is "-".
int RunCheck(const std::string& planPath, std::istream& in, const problem::Problem& problem, bool json,
             std::ostream& out, std::ostream& err);

}  // namespace cli
