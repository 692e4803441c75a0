#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "problem/problem_file.h"
#include "texts/files.h"
#include "transport_cli.h"

namespace {

// The report needs Qt, which this program never loads: the program beside
// this one, linked with it, takes over the whole call before anything is read.
int RunReportProgram(char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string program = (self.parent_path() / "transport-solve-report").string();
    if (!error) execv(program.c_str(), argv);
    std::cerr << "transport-solve: " << texts::kCannotRun << problem::QuotedForMessage(program) << ": "
              << (error ? error.message() : std::strerror(errno)) << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (cli::AsksForReport(args)) return RunReportProgram(argv);
    return cli::RunTransportSolve(args, std::cin, std::cout, std::cerr);
}
