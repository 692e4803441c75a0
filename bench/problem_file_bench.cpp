// Reading and writing problems: a 1000 x 1000 problem is a million numbers,
// which the command-line solver must read in tens of milliseconds.
#include <benchmark/benchmark.h>

#include <sstream>

#include "problem.h"
#include "problem/problem_file.h"

namespace {

// Uses the default shape apart from the size: costs 1..10000, amounts 1..1000, balanced, seed 1.
// Each benchmark therefore reads or writes the same numbers.
bench::Problem LargeProblem(int size) {
    bench::ProblemShape shape;
    shape.rows = size;
    shape.cols = size;
    return bench::MakeProblem(shape);
}

void Read(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        // A fresh stream each iteration, so the timing includes setting up the stream as well as
        // parsing.
        std::istringstream in(text);
        problem::Problem problem;
        const problem::ReadStatus status = problem::ReadProblem(in, problem, problem::kWindowLimits);
        if (!status.ok()) state.SkipWithError(status.ToString().c_str());
        benchmark::DoNotOptimize(problem.cost.size());
    }
    // Bytes processed report throughput in input bytes, which lets the two formats of different
    // lengths be compared.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void ReadCommandLineFormat(benchmark::State& state) {
    std::ostringstream text;
    // The text is written once, before timing starts, and only the reading is timed.
    problem::WriteProblem(LargeProblem(static_cast<int>(state.range(0))), text);
    Read(state, text.str());
}

void ReadSpreadsheetTable(benchmark::State& state) {
    std::ostringstream text;
    problem::WriteProblemTable(LargeProblem(static_cast<int>(state.range(0))), text);
    Read(state, text.str());
}

void WriteCommandLineFormat(benchmark::State& state) {
    const bench::Problem problem = LargeProblem(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::ostringstream text;
        problem::WriteProblem(problem, text);
        // str() returns a copy of the buffer, so the copy is part of the timed work.
        benchmark::DoNotOptimize(text.str().size());
    }
}

}  // namespace

BENCHMARK(ReadCommandLineFormat)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadSpreadsheetTable)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteCommandLineFormat)->Arg(1000)->Unit(benchmark::kMillisecond);
