// A student's plan from a text: rows of amounts separated by blanks, tabs,
// semicolons or commas (the first line with any decides: a tab, else a
// semicolon, else a comma, else blanks). With a separator an empty cell is a
// free one, and so is a dash ("-", "–", "—") anywhere; a written 0 is a degenerate zero. A
// first row without numbers (titles) and a first column of names are
// skipped; with titles, the columns from «Запасы» or «u» on and the rows from
// «Потребности», «v» or the total on are left out, so the solution table this
// program writes reads as its plan. Amounts with a decimal point are kept as
// written, for the check to name.
#pragma once

#include <iosfwd>

#include "problem/problem_file.h"
#include "tutor/check.h"

namespace tutor {

inline constexpr int kMaxPlanLines = 10000;  // rows or columns

problem::ReadStatus ReadStudentPlan(std::istream& in, StudentPlan& plan);

}  // namespace tutor
