// A solution as a file: the CSV table a spreadsheet opens (the window's
// "Сохранить решение…" and transport-solve --csv) and the JSON object of
// transport-solve --json.
#pragma once

#include <iosfwd>
#include <string>

#include "solver/solution.h"

namespace solver {

// The text of a plan cell: its amount when occupied, else empty.
std::string PlanText(const Solution& solution, int row, int col);
// The result line as the window shows it: "Суммарная стоимость перевозок = 2424$".
std::string ResultLine(const Solution& solution);

// UTF-8 with a byte-order mark, semicolons: a row of titles (B1.., "Запасы",
// "u"), a row per supplier (its name, the plan with empty free cells, the
// supply, u), the demands, the row of v and the total.
void WriteSolutionCsv(const Solution& solution, std::ostream& out);

// One line: {"cols","pivots","plan","result","rows","total","u","v"}, every
// number of the plan and the potentials as its text, free cells "".
void WriteSolutionJson(const Solution& solution, std::ostream& out);
// The same text, newline included.
std::string SolutionJson(const Solution& solution);

}  // namespace solver
