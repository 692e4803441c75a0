// A problem as the user entered it, on the worksheet: read back as numbers,
// the worksheet returned to it after a solve action, and the plan as a table.
#pragma once

#include <cstdint>
#include <string>

#include "problem/problem.h"
#include "classic_sheet/worksheet.h"

namespace classic_sheet {

// The costs, supplies and demands as entered, without a line that balancing
// added. Throws ConvertError for a cell that is empty or no whole number,
// costs first, then supplies, then demands.
problem::Problem EnteredProblem(const Worksheet& sheet);

// The worksheet as before the solve action: the line that balancing added
// gone, plan, work grid, potentials and result line emptied, the supplies and
// demands editable again and the cost table in the place of the plan.
void ReturnToInput(Worksheet& sheet);

// Sizes the worksheet to the problem and types every number into its cell as
// decimal text, as a user would.
void FillWorksheet(const problem::Problem& problem, Worksheet& sheet);

// Empties the cost table, the supplies and the demands, within the counts.
void ClearInput(Worksheet& sheet);

// True when no cell of the problem as entered holds any text.
bool InputIsEmpty(const Worksheet& sheet);

// A fingerprint of the problem as entered (counts and texts): equal
// fingerprints mean, but for a chance of 2^-64, the same problem.
std::uint64_t InputFingerprint(const Worksheet& sheet);

// Rows and columns as the user entered them.
int EnteredRows(const Worksheet& sheet);
int EnteredCols(const Worksheet& sheet);

// The plan as the plan grid shows it: cells separated by tabs, rows ended by
// a line break, free cells empty, the added line included.
std::string PlanAsTabSeparated(const Worksheet& sheet);

}  // namespace classic_sheet
