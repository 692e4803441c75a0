#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "files/safe_write.h"
#include "problem/problem_file.h"
#include "texts/files.h"
#include "transport_cli.h"

namespace {

// Where the report program lies: beside this one in the build folder, in
// the folder of the programs' helpers (REPORT_PROGRAM_FOLDER, relative to
// this program's) where it is installed.
std::filesystem::path ReportProgram(const std::filesystem::path& self) {
    const std::filesystem::path beside = self.parent_path() / "transport-solve-report";
    if (std::filesystem::exists(beside)) return beside;
    return (self.parent_path() / REPORT_PROGRAM_FOLDER / "transport-solve-report").lexically_normal();
}

// The report needs Qt, which this program never loads: the report program,
// linked with it, takes over the whole call before anything is read.
int RunReportProgram(char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string program = ReportProgram(self).string();
    if (!error) execv(program.c_str(), argv);
    std::cerr << "transport-solve: " << texts::kCannotRun << problem::QuotedForMessage(program) << ": "
              << files::SystemErrorText(error ? error.value() : errno) << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (cli::AsksForReport(args)) return RunReportProgram(argv);
    return cli::RunTransportSolve(args, std::cin, std::cout, std::cerr);
}
