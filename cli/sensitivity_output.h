// transport-solve --sensitivity: the sensitivity report of the optimal plan
// (solver/sensitivity.h) after the plan table, as the "sensitivity" object of
// the JSON, and as the last section of the account.
#pragma once

#include <string>

#include "solver/sensitivity.h"

namespace cli {

// The report as text, as the account's section reads.
std::string SensitivityText(const solver::Sensitivity& sensitivity);

// The solution's JSON object (one line, as solver/solution_file.h writes it)
// with the member "sensitivity" added: {"status", "degenerate", "costs": R
// rows of C pairs [low, high] (null for no bound; a forbidden route's pair
// null), "u", "v", and "suppliers" and "consumers" (an open problem) or
// "pairs" (a closed one, R rows of C): the change of the optimal total for
// one more unit, null where no plan takes it}. Numbers in the problem's
// terms, decimals as decimals.
std::string WithSensitivityJson(std::string solutionJson, const solver::Sensitivity& sensitivity);

}  // namespace cli
