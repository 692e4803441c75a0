// The command-line front end: reads a problem as whitespace-separated cell
// texts, runs the same solve action as the window, and prints the result.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

inline constexpr int kMaxLines = 1000;  // rows or columns as entered

// Exit status: 0 solved, 1 a bad problem, 2 a wrong call.
int RunTransportSolve(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err);

}  // namespace cli
