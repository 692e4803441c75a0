// The step-by-step account written as a file (Google Benchmark): building the
// steps of a recorded solve and writing them as PDF or HTML, what the step
// window's «Сохранить…» and transport-solve --report do after the solve.
//   build/bench/report_bench [--benchmark_filter=REGEX]
// Counters: pages (PDF), bytes, passes of the solve, steps of the account.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "problem.h"
#include "report/report_file.h"
#include "report/steps.h"
#include "classic_sheet/problem_sheet.h"
#include "classic_sheet/solve_action.h"

namespace {

// Pages of a PDF as QPdfWriter writes them: one page object each.
int PageCount(const QByteArray& pdf) {
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page\n"); at >= 0; at = pdf.indexOf("/Type /Page\n", at + 1)) ++pages;
    return pages;
}

void WriteAccount(benchmark::State& state, int size, report::ReportFormat format) {
    bench::ProblemShape shape;
    shape.rows = size;
    shape.cols = size;
    classic_sheet::Worksheet sheet;
    classic_sheet::FillWorksheet(bench::MakeProblem(shape), sheet);
    solver::SolveRecord record;
    if (classic_sheet::SolveWorksheet(sheet, {}, &record).status != classic_sheet::SolveActionStatus::Solved) {
        state.SkipWithError("the solve action stopped");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(format == report::ReportFormat::Pdf ? "account.pdf" : "account.html");
    std::size_t steps = 0;
    for (auto _ : state) {
        const std::vector<report::Step> account = report::BuildSteps(record);
        steps = account.size();
        if (!report::WriteReport(account, path, format).ok()) {
            state.SkipWithError("the file was not written");
            return;
        }
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    state.counters["bytes"] = static_cast<double>(bytes.size());
    if (format == report::ReportFormat::Pdf) state.counters["pages"] = PageCount(bytes);
    state.counters["passes"] = static_cast<double>(record.steps.size());
    state.counters["steps"] = static_cast<double>(steps);
}

void RegisterAll() {
    for (int size : {10, 30, 100})
        for (const auto& [name, format] : {std::pair{"pdf", report::ReportFormat::Pdf},
                                           std::pair{"html", report::ReportFormat::Html}})
            benchmark::RegisterBenchmark(("ReportFile/" + std::to_string(size) + "x" + std::to_string(size) + "/" + name).c_str(),
                                         WriteAccount, size, format)
                ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    // The pictures and the PDF draw text, which needs Qt's application object.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
