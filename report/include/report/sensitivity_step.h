// The section of the account on the sensitivity of the optimal plan: the
// range of every tariff and the potentials as shadow prices, in the
// textbook's words (solver/sensitivity.h has how they are found).
#pragma once

#include "report/steps.h"
#include "solver/sensitivity.h"

namespace report {

Step SensitivityStep(const solver::Sensitivity& sensitivity);

}  // namespace report
