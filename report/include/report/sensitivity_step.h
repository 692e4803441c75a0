// The section of the account on the sensitivity of the optimal plan: the
// range of every tariff and the potentials as shadow prices, in the
// textbook's words (solver/sensitivity.h has how they are found).
#pragma once

#include "report/steps.h"
#include "solver/sensitivity.h"

namespace report {

Step SensitivityStep(const solver::Sensitivity& sensitivity);

// The paragraphs that say what the ranges are, and what the shadow prices
// are and how their sign reads, for this report (a maximum, decimals, a
// degenerate plan, an added line): the section's, and the workbook's window
// has the same above its tables.
std::vector<std::string> RangesNotes(const solver::Sensitivity& sensitivity);
std::vector<std::string> ShadowPriceNotes(const solver::Sensitivity& sensitivity);

}  // namespace report
