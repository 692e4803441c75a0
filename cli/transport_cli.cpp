#include "transport_cli.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "cli_errors.h"
#include "check_command.h"
#include "grade_command.h"
#include "sensitivity_output.h"
#include "files/safe_write.h"
#include "problem/problem_file.h"
#include "report/plain_text.h"
#include "solver/solution_file.h"
#include "solver/solve.h"
#include "texts/classwork.h"
#include "texts/files.h"
#include "texts/format.h"
#include "texts/methods.h"
#include "texts/report_detail.h"
#include "texts/tutor.h"
#include "texts/version.h"
#include "variants_command.h"

namespace cli {

namespace {

struct Options {
    bool help = false;
    bool version = false;
    bool json = false;
    bool steps = false;
    std::string csv;     // empty: none; "-": standard output
    std::string report;  // empty: none
    report::ReportOptions reportOptions;
    std::string file = "-";
    bool maximise = false;  // the tariffs are profits, whatever the file says
    // The entering rule and the first-plan method. The rule is the
    // textbook's, as the workbook's: the classic window's comparison of
    // estimates as texts only when asked for.
    solver::SolveOptions solve{.entering = solver::EnteringRule::AutomaticLargest};
    std::string checkPlan;       // --check: the student's plan to judge; empty: none
    bool sensitivity = false;    // the sensitivity report of the optimal plan
};

std::string Quoted(const std::string& text) { return problem::QuotedForMessage(text); }

std::string SystemReason() { return files::SystemErrorText(errno); }

bool IsReportName(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".pdf" || extension == ".html" || extension == ".htm" || extension == ".odt";
}

report::StepsDetail StepsDetailOf(const std::vector<std::string>& args, std::vector<std::string>::const_iterator& arg) {
    if (++arg == args.end()) throw UsageError(texts::kStepsDetailNeedsValue);
    if (*arg == "all") return report::StepsDetail::All;
    if (*arg == "auto") return report::StepsDetail::Auto;
    throw UsageError(texts::Format(texts::kStepsDetailValues, {Quoted(*arg)}));
}

Options ParseArgs(const std::vector<std::string>& args) {
    Options options;
    bool fileGiven = false;
    auto fileName = [&args](auto& arg) -> const std::string& {
        const std::string& option = *arg;
        if (++arg == args.end()) throw UsageError(texts::Format(texts::kNeedsFileName, {option}));
        return *arg;
    };
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        if (*arg == "--help" || *arg == "-h") {
            options.help = true;
        } else if (*arg == "--version") {
            options.version = true;
        } else if (*arg == "--json") {
            options.json = true;
        } else if (*arg == "--steps") {
            options.steps = true;
        } else if (*arg == "--max") {
            options.maximise = true;
        } else if (*arg == "--sensitivity") {
            options.sensitivity = true;
        } else if (*arg == "--csv") {
            options.csv = fileName(arg);
        } else if (*arg == "--entering") {
            if (++arg == args.end()) throw UsageError(texts::kNeedsRule);
            if (!solver::ParseRuleName(*arg, options.solve.entering))
                throw UsageError(texts::Format(texts::kUnknownRule, {Quoted(*arg)}));
        } else if (*arg == "--first-plan") {
            if (++arg == args.end()) throw UsageError(texts::kNeedsFirstPlan);
            if (!solver::ParseFirstPlanName(*arg, options.solve.firstPlan))
                throw UsageError(texts::Format(texts::kUnknownFirstPlan, {Quoted(*arg)}));
        } else if (*arg == "--report") {
            options.report = fileName(arg);
            if (!IsReportName(options.report)) throw UsageError(texts::Format(texts::kReportFormat, {Quoted(options.report)}));
        } else if (*arg == "--check") {
            options.checkPlan = fileName(arg);
        } else if (*arg == "--steps-detail") {
            options.reportOptions.detail = StepsDetailOf(args, arg);
        } else if (*arg == "-" || !arg->starts_with("-")) {
            if (fileGiven) throw UsageError(texts::kTwoInputFiles);
            options.file = *arg;
            fileGiven = true;
        } else {
            throw UsageError(texts::Format(texts::kUnknownOption, {Quoted(*arg)}));
        }
    }
    if (int(options.json) + int(options.steps) + int(options.csv == "-") > 1) throw UsageError(texts::kExclusiveOptions);
    if (!options.checkPlan.empty() && (options.steps || !options.csv.empty() || !options.report.empty()))
        throw UsageError(texts::kCheckExcludes);
    if (options.checkPlan == "-" && options.file == "-") throw UsageError(texts::kCheckBothStandardInput);
    return options;
}

// Reads the problem from the file or standard input. A file that cannot be
// read is a wrong call; a text that is no problem is a bad problem, returned.
problem::ReadStatus ReadInput(const Options& options, std::istream& in, problem::Problem& problem) {
    const problem::ProblemLimits limits{kMaxLines, kMaxLines};
    const std::string name = options.file == "-" ? std::string(texts::kStandardInput) : Quoted(options.file);
    try {
        if (options.file == "-") return problem::ReadProblem(in, problem, limits);
        std::error_code error;
        if (std::filesystem::is_directory(options.file, error)) throw UsageError(texts::Format(texts::kIsFolder, {name}));
        std::ifstream file(options.file, std::ios::binary);
        if (!file) throw UsageError(texts::Format(texts::kCannotOpen, {name, SystemReason()}));
        return problem::ReadProblem(file, problem, limits);
    } catch (const std::ios_base::failure& failure) {  // a read error of the file system
        throw UsageError(texts::Format(texts::kCannotRead, {name, files::SystemErrorText(failure.code().value())}));
    }
}

struct Solved {
    bool completed = false;
    std::string refusal;  // why not, when not completed
    solver::Solution solution;
    solver::SolveRecord record;  // filled when asked for
};

// The one place the problem is solved, from the numbers as read; the problem
// is handed over, so that its costs are not held twice.
Solved SolveProblem(problem::Problem problem, bool recorded, const solver::SolveOptions& options) {
    Solved solved;
    solver::SolveOutcome outcome = solver::Solve(std::move(problem), options, recorded ? &solved.record : nullptr);
    solved.completed = outcome.status == solver::SolveStatus::Solved;
    solved.refusal = std::move(outcome.reason);
    solved.solution = std::move(outcome.solution);
    return solved;
}

// The plan with v above it and u to its left, as the window lays them out.
void PrintTable(const solver::Solution& solution, std::ostream& out) {
    // Potentials with decimals or an M part are as wide as their text in
    // bytes; those texts are ASCII.
    const auto u = [&solution](int row) { return solver::RowPotentialText(solution, row); };
    const auto v = [&solution](int col) { return solver::ColPotentialText(solution, col); };
    std::size_t width = 1;
    for (int row = 0; row < solution.rows; ++row) {
        width = std::max(width, u(row).size());
        for (int col = 0; col < solution.cols; ++col)
            width = std::max(width, solver::PlanText(solution, row, col).size());
    }
    for (int col = 0; col < solution.cols; ++col) width = std::max(width, v(col).size());
    const int w = static_cast<int>(width) + 1;
    out << std::setw(w + 1) << "v:";
    for (int col = 0; col < solution.cols; ++col) out << std::setw(w) << v(col);
    out << '\n';
    for (int row = 0; row < solution.rows; ++row) {
        out << std::setw(w) << u(row) << '|';
        for (int col = 0; col < solution.cols; ++col) out << std::setw(w) << solver::PlanText(solution, row, col);
        out << '\n';
    }
    out << solver::ResultLineInMoneyUnits(solution) << '\n';
}

// What standard output gets, built whole before anything is written (the
// JSON, as large as the table, is written as it is built instead).
std::string MainOutput(const Options& options, const Solved& solved, const std::vector<report::Step>& steps) {
    std::ostringstream text;
    if (options.steps)
        text << report::PlainText(steps);
    else if (options.csv == "-")
        solver::WriteSolutionCsv(solved.solution, text);
    else
        PrintTable(solved.solution, text);
    return text.str();
}

// The report and the CSV file; the empty text when both are written.
std::string WriteFiles(const Options& options, const Solved& solved, const std::vector<report::Step>& steps,
                       const ReportWriter& writeReport) {
    if (!options.report.empty()) {
        const std::string reason = writeReport ? writeReport(steps, options.report) : texts::kCannotRun;
        if (!reason.empty()) return texts::Format(texts::kCannotWrite, {Quoted(options.report), reason});
    }
    if (!options.csv.empty() && options.csv != "-") {
        const files::WriteStatus written = files::WriteFile(
            options.csv, [&](std::ostream& out) { solver::WriteSolutionCsv(solved.solution, out); });
        if (!written.ok()) return texts::Format(texts::kCannotWrite, {Quoted(options.csv), written.reason()});
    }
    return "";
}

// A write that fails is a failure: full disk, closed standard output.
template <typename Write>
int Finish(Write write, std::ostream& out, std::ostream& err) {
    errno = 0;
    write(out);
    out.flush();
    if (out) return 0;
    err << kPrefix << texts::Format(texts::kCannotWrite, {texts::kStandardOutput, errno ? SystemReason() : ""}) << '\n';
    return 1;
}

// The problem as the sensitivity report needs it: whole where the report is
// worked out, else only its size and conditions (the report then says why it
// is not given), so that a large table's costs are not held twice.
problem::Problem ProblemForSensitivity(const problem::Problem& problem) {
    if (problem.rows <= solver::kSensitivityLimit && problem.cols <= solver::kSensitivityLimit) return problem;
    problem::Problem outline;
    outline.rows = problem.rows;
    outline.cols = problem.cols;
    outline.conditions = problem.conditions;
    return outline;
}

// Everything after the problem is read: the solve, the files and standard output.
int SolveAndWrite(const Options& options, problem::Problem problem, std::ostream& out, std::ostream& err,
                  const ReportWriter& writeReport) {
    const bool recorded = options.steps || !options.report.empty();
    std::optional<problem::Problem> kept;
    if (options.sensitivity) kept = ProblemForSensitivity(problem);
    const Solved solved = SolveProblem(std::move(problem), recorded, options.solve);
    if (!solved.completed) {
        err << kPrefix << solved.refusal << '\n';
        return 1;
    }
    std::optional<solver::Sensitivity> sensitivity;
    if (kept) sensitivity = solver::SensitivityOf(*kept, solved.solution);
    report::ReportOptions reportOptions = options.reportOptions;
    reportOptions.sensitivity = sensitivity;
    const std::vector<report::Step> steps = recorded ? report::BuildSteps(solved.record, reportOptions) : std::vector<report::Step>{};
    if (const std::string failure = WriteFiles(options, solved, steps, writeReport); !failure.empty()) {
        err << kPrefix << failure << '\n';
        return 1;
    }
    if (options.json && sensitivity) {
        const std::string json = WithSensitivityJson(solver::SolutionJson(solved.solution), *sensitivity);
        return Finish([&](std::ostream& to) { to << json; }, out, err);
    }
    if (options.json)
        return Finish([&](std::ostream& to) { solver::WriteSolutionJson(solved.solution, to); }, out, err);
    std::string text = MainOutput(options, solved, steps);
    // After the plan table; the account has it as its last section.
    if (sensitivity && !options.steps && options.csv != "-") text.append("\n").append(SensitivityText(*sensitivity));
    return Finish([&](std::ostream& to) { to << text; }, out, err);
}

}  // namespace

bool AsksForReport(const std::vector<std::string>& args) {
    // Variants come with their handout and key as PDF.
    if (AsksForVariants(args)) return true;
    try {
        return !ParseArgs(args).report.empty();
    } catch (const UsageError&) {
        return false;
    }
}

int RunTransportSolve(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err, const ReportWriter& writeReport, const VariantsBookletWriter& writeVariantBooklets) {
    // The teacher's commands take options of their own.
    if (AsksForVariants(args)) return RunVariants(args, out, err, writeVariantBooklets);
    if (AsksForGrading(args)) return RunGrade(args, out, err);
    Options options;
    problem::Problem problem;
    problem::ReadStatus status = problem::ReadStatus::Ok();
    try {
        options = ParseArgs(args);
        if (options.help) return Finish([](std::ostream& to) { to << texts::kCliUsage << texts::kCliCheckUsage << texts::kCliVariantsUsage; }, out, err);
        if (options.version)
            return Finish([](std::ostream& to) { to << "transport-solve " << texts::kVersion << '\n'; }, out, err);
    } catch (const UsageError& error) {
        err << kPrefix << error.what() << '\n' << texts::kCliUsage << texts::kCliCheckUsage;
        return 2;
    }
    try {
        status = ReadInput(options, in, problem);
    } catch (const UsageError& error) {
        // The check tells a file it cannot read by status 1, as an unreadable plan.
        err << kPrefix << error.what() << '\n';
        if (!options.checkPlan.empty()) return 1;
        err << texts::kCliUsage << texts::kCliCheckUsage;
        return 2;
    }
    if (!status.ok()) {
        err << kPrefix << status.ToString() << '\n';
        return 1;
    }
    // A problem too large for the memory there is fails as any bad problem
    // does: its size is told, nothing is written.
    if (options.maximise) problem.conditions.maximise = true;
    const int rows = problem.rows;
    const int cols = problem.cols;
    try {
        if (!options.checkPlan.empty()) return RunCheck(options.checkPlan, in, problem, options.json, out, err);
        return SolveAndWrite(options, std::move(problem), out, err, writeReport);
    } catch (const std::bad_alloc&) {
        err << kPrefix << problem::OutOfMemoryText(rows, cols) << '\n';
        return 1;
    }
}

}  // namespace cli
