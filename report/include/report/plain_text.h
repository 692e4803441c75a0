// The account of a solve action as plain text, for a terminal or a file.
#pragma once

#include <string>
#include <vector>

#include "report/steps.h"

namespace report {

std::string PlainText(const std::vector<Step>& steps);
std::string PlainText(const solver::SolveRecord& record, const ReportOptions& options = {});

// A paragraph's text with its subscript marks written out: u_{1} as u1,
// Δ_{1,3} as Δ(1,3).
std::string WithoutMarkup(const std::string& text);

}  // namespace report
