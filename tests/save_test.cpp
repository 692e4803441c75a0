// Every kind of save over every kind of target: the problem, the solution as
// CSV and JSON and the report as PDF and HTML, written by the program's own
// code and by the command-line solver, over a new file, an old one, a
// read-only file and folder, a folder, a FIFO, device nodes, links, a full
// disk, a file size limit and a write killed part-way (save_targets.h).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>
#include <fstream>
#include <new>
#include <sstream>

#include "files/safe_write.h"
#include "problem/number_text.h"
#include "problem/problem_file.h"
#include "report/html.h"
#include "report/report_file.h"
#include "report/steps.h"
#include "save_targets.h"
#include "solver/solution_file.h"
#include "solver/solve.h"
#include "texts/files.h"
#include "texts/format.h"
#include "texts/russian.h"

namespace {

using save_targets::Case;
using save_targets::Observed;
using save_targets::Target;

struct Solved {
    problem::Problem problem = save_targets::ProblemToSave();
    solver::Solution solution;
    std::vector<report::Step> steps;
    std::string total;  // the total cost's digits
};

const Solved& Solution40() {
    static const Solved solved = [] {
        Solved made;
        solver::SolveRecord record;
        // As transport-solve solves it without options, whose file is compared.
        const solver::SolveOptions byDefault{.entering = solver::EnteringRule::AutomaticLargest};
        made.solution = solver::Solve(made.problem, byDefault, &record).solution;
        made.steps = report::BuildSteps(record);
        made.total = problem::IntToStr(made.solution.total);
        return made;
    }();
    return solved;
}

template <typename Write>
std::string TextOf(Write write) {
    std::ostringstream out;
    write(out);
    return out.str();
}

bool IsPdf(const std::string& text) { return text.starts_with("%PDF-") && text.find("%%EOF") != std::string::npos; }

// A ZIP archive whose first member is the OpenDocument text's mimetype, and
// whose central directory, written last, is there: the whole archive.
bool IsOdt(const std::string& text) {
    return text.starts_with("PK\x03\x04") && text.find("application/vnd.oasis.opendocument.text") < 100 &&
           text.find("PK\x05\x06") != std::string::npos;
}

bool IsHtmlWithTheTotal(const std::string& text) {
    return text.starts_with("<!DOCTYPE html>") && text.ends_with("</html>\n") &&
           text.find(Solution40().total) != std::string::npos;
}

std::string TestLabel() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(test->test_suite_name()) + "_" + test->name();
}

void ExpectNone(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

Observed FromStatus(const files::WriteStatus& status) { return {false, status.ok(), status.reason()}; }

// A save of the program's own code: what the windows run.
struct LibrarySave {
    const char* name;
    const char* fileName;
    std::function<files::WriteStatus(const std::string& path)> save;
    save_targets::TextCheck isNewText;
};

std::function<files::WriteStatus(const std::string&)> Streamed(std::function<void(std::ostream&)> write) {
    return [write](const std::string& path) { return files::WriteFile(path, write); };
}

save_targets::TextCheck Equals(std::function<void(std::ostream&)> write) {
    return [text = TextOf(write)](const std::string& written) { return written == text; };
}

std::function<files::WriteStatus(const std::string&)> Report(report::ReportFormat format) {
    return [format](const std::string& path) {
        return report::WriteReport(Solution40().steps, QString::fromStdString(path), format);
    };
}

const std::vector<LibrarySave>& LibrarySaveKinds() {
    static const std::vector<LibrarySave> saves = [] {
        const auto problem = [](std::ostream& out) { problem::WriteProblem(Solution40().problem, out); };
        const auto table = [](std::ostream& out) { problem::WriteProblemTable(Solution40().problem, out); };
        const auto csv = [](std::ostream& out) { solver::WriteSolutionCsv(Solution40().solution, out); };
        const auto json = [](std::ostream& out) { solver::WriteSolutionJson(Solution40().solution, out); };
        return std::vector<LibrarySave>{
            {"ProblemText", "задача.txt", Streamed(problem), Equals(problem)},
            {"ProblemTable", "задача.csv", Streamed(table), Equals(table)},
            {"SolutionCsv", "решение.csv", Streamed(csv), Equals(csv)},
            {"SolutionJson", "решение.json", Streamed(json), Equals(json)},
            {"ReportPdf", "ход решения.pdf", Report(report::ReportFormat::Pdf), IsPdf},
            {"ReportHtml", "ход решения.html", Report(report::ReportFormat::Html), IsHtmlWithTheTotal},
            {"ReportOdt", "ход решения.odt", Report(report::ReportFormat::Odt), IsOdt},
        };
    }();
    return saves;
}

class LibrarySaves : public testing::TestWithParam<std::tuple<Case, std::size_t>> {};

TEST_P(LibrarySaves, LeaveWhatTheTargetCalls) {
    const auto& [c, index] = GetParam();
    const LibrarySave& save = LibrarySaveKinds()[index];
    Solution40();  // made before a child is, which would make it again for nothing
    Target target(c, save.fileName, TestLabel());
    if (!target.SkipReason().empty()) GTEST_SKIP() << target.SkipReason();
    const Observed observed = target.Save([&] { return FromStatus(save.save(target.Path())); });
    ExpectNone(target.Check(observed, save.isNewText));
}

INSTANTIATE_TEST_SUITE_P(
    EveryTarget, LibrarySaves,
    testing::Combine(testing::ValuesIn(save_targets::Cases()), testing::Range(std::size_t{0}, LibrarySaveKinds().size())),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + LibrarySaveKinds()[std::get<1>(info.param)].name;
    });

// The command-line solver's files: the CSV table and the reports.
struct ProgramSave {
    const char* name;
    const char* option;
    const char* fileName;
    save_targets::TextCheck isNewText;
};

const std::vector<ProgramSave>& ProgramSaveKinds() {
    static const std::vector<ProgramSave> saves = {
        {"Csv", "--csv", "решение.csv",
         Equals([](std::ostream& out) { solver::WriteSolutionCsv(Solution40().solution, out); })},
        {"ReportPdf", "--report", "ход решения.pdf", IsPdf},
        {"ReportHtml", "--report", "ход решения.html", IsHtmlWithTheTotal},
        {"ReportOdt", "--report", "ход решения.odt", IsOdt},
    };
    return saves;
}

class ProgramSaves : public testing::TestWithParam<std::tuple<Case, std::size_t>> {};

TEST_P(ProgramSaves, LeaveWhatTheTargetCallsAndTellWhy) {
    const auto& [c, index] = GetParam();
    const ProgramSave& save = ProgramSaveKinds()[index];
    Target target(c, save.fileName, TestLabel());
    if (!target.SkipReason().empty()) GTEST_SKIP() << target.SkipReason();
    const std::string input = target.Beside("input.txt");
    {
        std::ofstream file(input);
        problem::WriteProblem(Solution40().problem, file);
    }
    const Observed observed = target.RunProgram({TRANSPORT_SOLVE, save.option, target.Path(), input}, input);
    ExpectNone(target.Check(observed, save.isNewText));
    if (c.result == save_targets::Result::Refused) {
        // The whole message, in Russian, and nothing else on standard error.
        EXPECT_EQ(observed.said, "transport-solve: " +
                                     texts::Format(texts::kCannotWrite,
                                                   {problem::QuotedForMessage(target.Path()), c.reason}) +
                                     "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryTarget, ProgramSaves,
    testing::Combine(testing::ValuesIn(save_targets::Cases()), testing::Range(std::size_t{0}, ProgramSaveKinds().size())),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + ProgramSaveKinds()[std::get<1>(info.param)].name;
    });

// A cancelled report leaves no file and no temporary one, over an old file
// or where there was none.
TEST(CancelledSaves, LeaveNothing) {
    for (const Case& c : save_targets::Cases()) {
        if (c.kind != save_targets::Kind::OldFile && c.kind != save_targets::Kind::NewFile) continue;
        for (const auto format : {report::ReportFormat::Pdf, report::ReportFormat::Html}) {
            SCOPED_TRACE(c.name);
            Case cancelled = c;
            cancelled.result = save_targets::Result::Refused;  // as far as the files go: nothing new
            cancelled.reason = "";
            Target target(cancelled, format == report::ReportFormat::Pdf ? "отчёт.pdf" : "отчёт.html", TestLabel());
            const Observed observed = target.Save([&] {
                const files::WriteStatus status =
                    report::WriteReport(Solution40().steps, QString::fromStdString(target.Path()), format,
                                        [](std::size_t done, std::size_t) { return done < 2; });
                EXPECT_TRUE(status.cancelled());
                return FromStatus(status);
            });
            ExpectNone(target.Check(observed, [](const std::string&) { return false; }));
        }
    }
}

// A write that throws part-way, as one that runs out of memory does: the
// old file stays, no temporary one is left, the exception goes on.
TEST(WriterFaults, AnExceptionWhileWritingLeavesTheOldFile) {
    for (const Case& c : save_targets::Cases()) {
        if (c.kind != save_targets::Kind::OldFile && c.kind != save_targets::Kind::NewFile) continue;
        SCOPED_TRACE(c.name);
        Case failed = c;
        failed.result = save_targets::Result::Refused;
        failed.reason = "";
        Target target(failed, "решение.json", TestLabel());
        const Observed observed = target.Save([&] {
            try {
                files::WriteFile(target.Path(), [](std::ostream& out) {
                    out << std::string(std::size_t{1} << 20, '7');  // past the buffer: part of it is in the file
                    throw std::bad_alloc();
                });
            } catch (const std::bad_alloc&) {
                return Observed{false, false, "thrown"};
            }
            return Observed{false, true, "not thrown"};
        });
        ExpectNone(target.Check(observed, [](const std::string&) { return false; }));
    }
}

// A FIFO whose reader goes away while it is written: the reason is told and
// the program goes on, where SIGPIPE would have ended it.
TEST(WriterFaults, AReaderThatGoesAwayIsAFailureNotTheEnd) {
    Case fifo = save_targets::Cases()[0];
    fifo.kind = save_targets::Kind::FifoWithoutReader;  // the test reads it for a moment itself
    Target target(fifo, "канал", TestLabel());
    const int reader = open(target.Path().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    files::SafeWriter writer(target.Path());
    ASSERT_TRUE(writer.Status().ok()) << writer.Status().reason();
    EXPECT_TRUE(writer.InPlace());
    close(reader);
    EXPECT_FALSE(writer.Write("1 1\n", 4));
    EXPECT_EQ(writer.Commit().reason(), texts::kPipeClosed);
}

}  // namespace

int main(int argc, char** argv) {
    // The reports draw text, which needs Qt's application object.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
