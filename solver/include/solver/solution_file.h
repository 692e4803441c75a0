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
// The result line as the window shows it: "Суммарная стоимость перевозок = 2424$";
// "Суммарная прибыль = 2424$" for a maximisation; the total with its decimals.
std::string ResultLine(const Solution& solution);
// The same in the workbook's words, as the command line prints it:
// "Суммарная стоимость перевозок = 2424 ден. ед.".
std::string ResultLineInMoneyUnits(const Solution& solution);

// A number of the M-method as a textbook writes it, with the decimal comma:
// "M+3", "2M-5", "-M", "M-0,5", and the number alone without an M part.
std::string WithMText(WithM value, int decimals);
// A potential as the solution shows it: its decimals and its M part, if any.
std::string RowPotentialText(const Solution& solution, int row);
std::string ColPotentialText(const Solution& solution, int col);
// Whether the solution carries anything of a problem's conditions: decimals,
// a maximisation, potentials with an M part or cells outside the tree. A
// solution without them is written exactly as a plain one always was.
bool HasConditions(const Solution& solution);

// UTF-8 with a byte-order mark, semicolons: a row of titles (B1.., "Запасы",
// "u"), a row per supplier (its name, the plan with empty free cells, the
// supply, u), the demands, the row of v and the total.
void WriteSolutionCsv(const Solution& solution, std::ostream& out);

// One line: {"cols","pivots","plan","result","rows","total","u","v"}, every
// number of the plan and the potentials as its text, free cells "". A
// solution with conditions (HasConditions) adds "decimals", "maximise" and
// "outsideTree": the [row, col] from 0 of each shipment outside the tree of
// the plan (at its capacity, or only its fixed minimum).
void WriteSolutionJson(const Solution& solution, std::ostream& out);
// The same text, newline included.
std::string SolutionJson(const Solution& solution);

}  // namespace solver
