// The windows at the largest problem, 1000 x 1000, as the user meets them:
//
//   HandOver/...        the problem-size window's input button until the
//                       solution window is shown with its grids sized
//   OpenFile/...        a problem file chosen through «Открыть…» of the
//                       problem-size window until the solution window shows
//                       it (the file dialog itself is not timed)
//   ScrollCostTable/... the cost table scrolled from corner to corner, shown
//   SolveButton/...     the solution window's input button until the plan,
//                       the potentials and the result line are shown;
//                       views_ms: the part after the solve action itself
//
// Costs 1..10000, supplies and demands 1..1000, drawn from a fixed seed; the
// numbers go straight into the worksheet (typing a million cells is not what
// is measured). Times are wall-clock per iteration; the counter peak_rss_MB is
// the process's peak resident memory so far (run one case alone for its own).
// The same problems for the command-line solver, to compare a SolveButton
// case with `transport-solve --json FILE` as a whole process:
//   make-problem 1000 1000 20240601 1..10000 balanced|supply|demand > FILE
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QScrollBar>
#include <QWindow>
#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "classic/Unit1.h"
#include "classic/Unit2.h"
#include "app/window_switch.h"
#include "problem.h"
#include "problem/problem_file.h"
#include "texts/russian.h"
#include "ui/application.h"
#include "classic_sheet/problem_sheet.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kSeed = 20240601;
constexpr int kSize = 1000;

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Everything the window shows is painted, now. Returns false when the
// window is not on the (offscreen) screen, where nothing would be painted.
bool ShowNow(QWidget* window) {
    QCoreApplication::processEvents();
    window->repaint();
    return window->windowHandle() && window->windowHandle()->isExposed();
}

// The program as it starts: the application object and both windows.
class Program {
public:
    Program() {
        app::CreateWindows(application_);
        Form1->Show();
        ShowNow(Form1);
    }
    ~Program() {
        Form1 = nullptr;
        Form2 = nullptr;
    }

    static bool HandOver() {
        Form1->Edit1->setText(QString::number(kSize));
        Form1->Edit2->setText(QString::number(kSize));
        Form1->Button1->click();
        return ShowNow(Form2);
    }

    // The problem in the worksheet, as if typed, and on screen.
    static void Fill(bench::Balance balance) {
        bench::ProblemShape shape;
        shape.rows = kSize;
        shape.cols = kSize;
        shape.balance = balance;
        shape.seed = kSeed;
        classic_sheet::FillWorksheet(bench::MakeProblem(shape), Form2->Worksheet);
        Form2->UpdateViews();
        ShowNow(Form2);
    }

private:
    ui::Application application_;
};

bool ResultShown() {
    return Form2->Label2->text().startsWith(QString::fromUtf8(texts::kResultPrefix)) &&
           !Form2->StringGrid1->isVisible() && Form2->StringGrid4->isVisible();
}

void HandOver(benchmark::State& state) {
    for (auto _ : state) {
        Program program;
        const auto start = Clock::now();
        const bool shown = Program::HandOver();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!shown || Form2->StringGrid1->model()->rowCount() != kSize)
            state.SkipWithError("the solution window was not shown with its grids sized");
    }
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

void OpenFile(benchmark::State& state) {
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("problem.txt"));
    bench::ProblemShape shape;
    shape.rows = kSize;
    shape.cols = kSize;
    shape.seed = kSeed;
    const bench::Problem problem = bench::MakeProblem(shape);
    {
        std::ofstream out(path.toStdString());
        problem::WriteProblem(problem, out);
    }
    for (auto _ : state) {
        Program program;
        const auto start = Clock::now();
        ui::RunHandler([&] { Form2->OpenFile(path); });
        const bool shown = ShowNow(Form2);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!shown || Form1->isVisible() || classic_sheet::EnteredProblem(Form2->Worksheet) != problem)
            state.SkipWithError("the solution window does not show the problem of the file");
    }
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

void ScrollCostTable(benchmark::State& state) {
    Program program;
    Program::HandOver();
    Program::Fill(bench::Balance::Balanced);
    QScrollBar* down = Form2->StringGrid1->verticalScrollBar();
    QScrollBar* across = Form2->StringGrid1->horizontalScrollBar();
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int value : {down->maximum(), 0}) {
            down->setValue(value);
            across->setValue(value == 0 ? 0 : across->maximum());
            if (!ShowNow(Form2)) state.SkipWithError("the solution window is not shown");
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() / 2);
    }
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

// The button's own handler is timed on its own too, so that views_ms shows
// what the windows add to the solve action.
void SolveButton(benchmark::State& state, bench::Balance balance) {
    double viewsSeconds = 0;
    for (auto _ : state) {
        Program program;
        Program::HandOver();
        Program::Fill(balance);
        double handlerSeconds = 0;
        Form2->Button1->OnClick = [&handlerSeconds](QObject* sender) {
            const auto start = Clock::now();
            Form2->Button1Click(sender);
            handlerSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        };
        const auto start = Clock::now();
        Form2->Button1->click();
        const bool shown = ShowNow(Form2);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        viewsSeconds += seconds - handlerSeconds;
        if (!shown || !ResultShown()) state.SkipWithError("no result shown after the solve");
    }
    state.counters["views_ms"] = 1000 * viewsSeconds / static_cast<double>(state.iterations());
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

const std::string kCase = "1000x1000/costs:1..10000/amounts:1..1000";

BENCHMARK(HandOver)->Name("HandOver/" + std::to_string(kSize) + "x" + std::to_string(kSize))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OpenFile)->Name("OpenFile/" + std::to_string(kSize) + "x" + std::to_string(kSize))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ScrollCostTable)->Name("ScrollCostTable/" + kCase)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(SolveButton, balanced, bench::Balance::Balanced)->Name("SolveButton/" + kCase + "/balanced")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(SolveButton, supply, bench::Balance::SupplyExceeds)->Name("SolveButton/" + kCase + "/supply")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(SolveButton, demand, bench::Balance::DemandExceeds)->Name("SolveButton/" + kCase + "/demand")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
