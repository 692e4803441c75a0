// The command-line solver: reads a problem (problem/problem_file.h), solves
// it, and writes the plan, the JSON object, the steps, a CSV table or a report.
// Needs no Qt: the report is drawn by transport-solve-report, which passes its
// own report writer in.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "report/steps.h"
#include "variants_command.h"

namespace cli {

inline constexpr int kMaxLines = 10000;  // rows or columns as entered

// Writes the account to the file; the empty text when written, else the reason.
using ReportWriter = std::function<std::string(const std::vector<report::Step>& steps, const std::string& path)>;

// Whether the call asks for a report (or variants, whose handout and key are
// PDF), which only transport-solve-report writes.
bool AsksForReport(const std::vector<std::string>& args);

// Exit status: 0 solved, 1 a bad problem or an output that could not be
// written, 2 a wrong call (also an input file that cannot be opened).
int RunTransportSolve(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err, const ReportWriter& writeReport = {},
                      const VariantsBookletWriter& writeVariantBooklets = {});

}  // namespace cli
