// The workbook at the largest problem, 1000 x 1000, as the user meets it:
//
//   WorkbookOpen/...    a problem file opened until the table shows it
//   WorkbookScroll/...  the table scrolled from corner to corner, shown
//   WorkbookEdit/...    a number typed into a cell and Enter, until shown
//   WorkbookSolve/...   «Решить» until the plan, the potentials and the
//                       result line are shown
//   WorkbookRouteEdits/ 30 routes forbidden one by one; growth_MB is what
//                       the process's resident memory grew by
//
// Costs 1..10000, supplies and demands 1..1000 from a fixed seed, as in
// ui_bench. Times are wall-clock per iteration; peak_rss_MB is the process's
// peak resident memory so far (run one case alone for its own).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "problem.h"
#include "workbook/problem_table_model.h"
#include "workbook/problem_table_view.h"
#include "workbook/workbook_window.h"
#include "problem/problem_file.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kSeed = 20240601;
constexpr int kSize = 1000;

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

bool ShowNow(QWidget* window) {
    QCoreApplication::processEvents();
    window->repaint();
    return window->windowHandle() && window->windowHandle()->isExposed();
}

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The problem file of the balance, written once into a folder of its own.
class ProblemFile {
public:
    explicit ProblemFile(bench::Balance balance) {
        bench::ProblemShape shape;
        shape.rows = kSize;
        shape.cols = kSize;
        shape.seed = kSeed;
        shape.balance = balance;
        problem_ = bench::MakeProblem(shape);
        std::ofstream out(Path().toStdString());
        problem::WriteProblem(problem_, out);
    }
    QString Path() const { return directory_.filePath(QStringLiteral("problem.txt")); }
    const bench::Problem& Problem() const { return problem_; }

private:
    QTemporaryDir directory_;
    bench::Problem problem_;
};

void WorkbookOpen(benchmark::State& state) {
    const ProblemFile file(bench::Balance::Balanced);
    for (auto _ : state) {
        workbook::WorkbookWindow window;
        window.show();
        ShowNow(&window);
        const auto start = Clock::now();
        const bool opened = window.OpenFile(file.Path());
        const bool shown = ShowNow(&window);
        state.SetIterationTime(Seconds(start));
        if (!opened || !shown || window.Document().Table().ToProblem() != file.Problem())
            state.SkipWithError("the workbook does not show the problem of the file");
    }
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

void WorkbookScroll(benchmark::State& state) {
    const ProblemFile file(bench::Balance::Balanced);
    workbook::WorkbookWindow window;
    window.show();
    window.OpenFile(file.Path());
    QScrollBar* down = window.Table()->verticalScrollBar();
    QScrollBar* across = window.Table()->horizontalScrollBar();
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const bool end : {true, false}) {
            down->setValue(end ? down->maximum() : 0);
            across->setValue(end ? across->maximum() : 0);
            if (!ShowNow(&window)) state.SkipWithError("the workbook is not shown");
        }
        state.SetIterationTime(Seconds(start) / 2);
    }
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

void WorkbookEdit(benchmark::State& state) {
    const ProblemFile file(bench::Balance::Balanced);
    workbook::WorkbookWindow window;
    window.show();
    window.OpenFile(file.Path());
    workbook::ProblemTableView* table = window.Table();
    QApplication::setActiveWindow(&window);
    table->setFocus();
    int value = 1;
    for (auto _ : state) {
        table->MoveTo(window.Model()->index(500, 500));
        ShowNow(&window);
        const QString text = QString::number(++value);
        const auto start = Clock::now();
        QTest::keyClick(table, text.front().toLatin1());
        QLineEdit* editor = table->Delegate()->OpenEditor();
        if (!editor) state.SkipWithError("no cell editor opened");
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        ShowNow(&window);
        state.SetIterationTime(Seconds(start));
        if (window.Document().Table().At({document::Part::Costs, 500, 500}) != value)
            state.SkipWithError("the number typed is not in the cell");
    }
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

void WorkbookSolve(benchmark::State& state, bench::Balance balance) {
    const ProblemFile file(balance);
    for (auto _ : state) {
        workbook::WorkbookWindow window;
        window.show();
        window.OpenFile(file.Path());
        ShowNow(&window);
        const auto start = Clock::now();
        const bool solved = window.Solve();
        const bool shown = ShowNow(&window);
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        if (!solved || !shown || !window.Model()->ShowsSolution() || window.ResultLine()->text().isEmpty())
            state.SkipWithError("no result shown after the solve");
    }
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

// The memory a process holds now, as the system counts it.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Thirty route conditions set one after another (Ctrl+M on the routes of a
// diagonal) on a table whose routes already carry limits: what the undo
// history and the table grow by.
void WorkbookRouteEdits(benchmark::State& state) {
    ProblemFile file(bench::Balance::Balanced);
    problem::Problem limited = file.Problem();
    limited.conditions.capacity.assign(static_cast<std::size_t>(kSize) * kSize, problem::kNoCapacity);
    limited.conditions.capacity[1] = 500;
    {
        std::ofstream out(file.Path().toStdString());
        problem::WriteProblem(limited, out);
    }
    for (auto _ : state) {
        workbook::WorkbookWindow window;
        window.show();
        window.OpenFile(file.Path());
        ShowNow(&window);
        workbook::ProblemTableView* table = window.Table();
        const double before = ResidentMegabytes();
        const auto start = Clock::now();
        for (int edit = 0; edit < 30; ++edit) {
            table->MoveTo(window.Model()->index(edit * 30, edit * 30));
            window.ForbidAction->trigger();
        }
        ShowNow(&window);
        state.SetIterationTime(Seconds(start));
        state.counters["growth_MB"] = ResidentMegabytes() - before;
        state.counters["undo_KB"] = static_cast<double>(window.Model()->UndoBytes()) / 1024.0;
        if (window.Model()->UndoStack()->count() != 30) state.SkipWithError("not every edit is a step back");
    }
}

const std::string kCase = "1000x1000/costs:1..10000/amounts:1..1000";

BENCHMARK(WorkbookOpen)->Name("WorkbookOpen/" + kCase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(WorkbookScroll)->Name("WorkbookScroll/" + kCase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(WorkbookEdit)->Name("WorkbookEdit/" + kCase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(WorkbookRouteEdits)->Name("WorkbookRouteEdits/" + kCase + "/30")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(WorkbookSolve, balanced, bench::Balance::Balanced)->Name("WorkbookSolve/" + kCase + "/balanced")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(WorkbookSolve, supply, bench::Balance::SupplyExceeds)->Name("WorkbookSolve/" + kCase + "/supply")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    {
        // What the process takes before any table: the floor the others are read against.
        workbook::WorkbookWindow window;
        window.show();
        ShowNow(&window);
        std::fprintf(stderr, "floor: peak_rss_MB=%.1f with an empty workbook shown\n", PeakResidentMegabytes());
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
