/*
 * Runs the --check command: reads a student's plan from a file or from standard input, has
 * tutor::JudgePlan judge it against the problem already read, and writes the verdict as text or as
 * one JSON line. A plan that cannot be read, or a refused judgement, ends with status 1 and a
 * message on err. Otherwise the verdict fixes the status: 0 for optimal, 3 for not optimal, 4 for
 * not a plan. Money amounts print with the problem's decimals in both forms.
 */
#include "check_command.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <istream>
#include <ostream>

#include "cli_errors.h"
#include "files/safe_write.h"
#include "problem/problem_file.h"
#include "texts/files.h"
#include "texts/format.h"
#include "texts/tutor.h"
#include "tutor/check.h"
#include "tutor/plan_file.h"

namespace cli {

namespace {

const char* VerdictName(tutor::PlanVerdict verdict) {
    // No default case: a value outside the three verdicts falls through to the not-a-plan name, as
    // it also does in ExitStatus.
    switch (verdict) {
        case tutor::PlanVerdict::Optimal: return "optimal";
        case tutor::PlanVerdict::NotOptimal: return "not-optimal";
        case tutor::PlanVerdict::NotAPlan: break;
    }
    return "not-a-plan";
}

int ExitStatus(tutor::PlanVerdict verdict) {
    switch (verdict) {
        case tutor::PlanVerdict::Optimal: return kPlanOptimal;
        case tutor::PlanVerdict::NotOptimal: return kPlanNotOptimal;
        case tutor::PlanVerdict::NotAPlan: break;
    }
    return kNotAPlan;
}

// The plan file, or the reason it cannot be read, said as the problem's is.
std::string ReadPlan(const std::string& path, std::istream& in, tutor::StudentPlan& plan) {
    // Every failure message starts with this quoted file name.
    const std::string name = texts::Format(texts::kPlanFileName, {problem::QuotedForMessage(path)});
    if (path == "-") {
        const problem::ReadStatus status = tutor::ReadStudentPlan(in, plan);
        return status.ok() ? "" : name + ": " + status.ToString();
    }
    std::error_code error;
    // A folder gets its own message rather than an open or read error.
    if (std::filesystem::is_directory(path, error)) return texts::Format(texts::kIsFolder, {name});
    std::ifstream file(path, std::ios::binary);
    // errno is read right after the failed open, before anything else can change it.
    if (!file) return texts::Format(texts::kCannotOpen, {name, files::SystemErrorText(errno)});
    const problem::ReadStatus status = tutor::ReadStudentPlan(file, plan);
    // A stream read error is reported ahead of the parser's status.
    if (file.bad()) return texts::Format(texts::kCannotRead, {name, files::SystemErrorText(errno)});
    return status.ok() ? "" : name + ": " + status.ToString();
}

std::string Money(problem::Int128 value, const problem::Problem& problem) {
    return problem::DecimalText(value, problem.conditions.decimals);
}

void WriteText(const tutor::Judgement& judgement, const problem::Problem& problem, std::ostream& out) {
    // The verdict names the total as profit or cost according to the problem's direction.
    const char* totalName = problem.conditions.maximise ? texts::kProfitName : texts::kCostName;
    switch (judgement.verdict) {
        case tutor::PlanVerdict::Optimal:
            out << texts::Format(texts::kVerdictOptimal, {totalName, Money(judgement.total, problem)}) << '\n';
            break;
        case tutor::PlanVerdict::NotOptimal:
            out << texts::Format(texts::kVerdictNotOptimal, {totalName, Money(judgement.total, problem),
                                                             Money(judgement.optimum, problem)})
                << '\n';
            break;
        case tutor::PlanVerdict::NotAPlan:
            out << texts::kVerdictNotAPlan << '\n';
            break;
    }
    // Mistakes follow the verdict line, one per line, whatever the verdict.
    for (const tutor::Mistake& mistake : judgement.problems) out << mistake.text << '\n';
}

void WriteJson(const tutor::Judgement& judgement, const problem::Problem& problem, std::ostream& out) {
    nlohmann::json problems = nlohmann::json::array();
    for (const tutor::Mistake& mistake : judgement.problems) {
        const std::string where = tutor::PlaceName(mistake.where);
        // A mistake with no place name gets null rather than an empty string.
        problems.push_back({{"where", where.empty() ? nlohmann::json() : nlohmann::json(where)}, {"text", mistake.text}});
    }
    const bool isPlan = judgement.verdict != tutor::PlanVerdict::NotAPlan;
    // total is null when the input is not a plan, optimum null when it is unknown, and entering is
    // a 1-based [row, col] pair or null.
    const nlohmann::json json = {
        {"verdict", VerdictName(judgement.verdict)},
        {"total", isPlan ? nlohmann::json(Money(judgement.total, problem)) : nlohmann::json()},
        {"optimum", judgement.optimumKnown ? nlohmann::json(Money(judgement.optimum, problem)) : nlohmann::json()},
        {"entering", judgement.entering ? nlohmann::json::array({judgement.entering->row + 1, judgement.entering->col + 1})
                                        : nlohmann::json()},
        {"problems", std::move(problems)}};
    out << json.dump() << '\n';
}

}  // namespace

int RunCheck(const std::string& planPath, std::istream& in, const problem::Problem& problem, bool json,
             std::ostream& out, std::ostream& err) {
    tutor::StudentPlan plan;
    if (const std::string failure = ReadPlan(planPath, in, plan); !failure.empty()) {
        err << kPrefix << failure << '\n';
        return 1;
    }
    const tutor::Judgement judgement = tutor::JudgePlan(problem, plan);
    if (!judgement.refusal.empty()) {
        err << kPrefix << judgement.refusal << '\n';
        return 1;
    }
    // errno is cleared so that after a failed write only an errno set by that write is shown; with
    // none, the message carries no reason.
    errno = 0;
    if (json) WriteJson(judgement, problem, out);
    else WriteText(judgement, problem, out);
    // Flushing before the check makes a failure of still-buffered output show on the stream.
    out.flush();
    if (!out) {
        err << kPrefix << texts::Format(texts::kCannotWrite, {texts::kStandardOutput, errno ? files::SystemErrorText(errno) : ""})
            << '\n';
        return 1;
    }
    return ExitStatus(judgement.verdict);
}

}  // namespace cli
