// The command-line solver run in the test's process: its arguments, its
// standard input as a text, and what it printed and returned.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "transport_cli.h"

namespace cli_test {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

inline CliRun Solve(const std::vector<std::string>& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::RunTransportSolve(args, in, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace cli_test
