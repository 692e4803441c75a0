// LEMON's NetworkSimplex as a whole process, the yardstick for
// transport-solve --json: reads a problem in the command-line format (FILE or
// standard input), builds the graph, solves it and writes the same JSON
// object through the same writer.
//
//   lemon-solve [FILE | -]
#include <fstream>
#include <iostream>
#include <string>

#include "network_simplex_solve.h"
#include "problem/problem_file.h"
#include "solver/solution_file.h"

int main(int argc, char** argv) {
    const std::string file = argc > 1 ? argv[1] : "-";
    std::ifstream opened;
    if (file != "-") {
        opened.open(file);
        if (!opened) {
            std::cerr << "lemon-solve: cannot open " << file << '\n';
            return 2;
        }
    }
    std::istream& in = file == "-" ? std::cin : opened;
    problem::Problem problem;
    const problem::ReadStatus status = problem::ReadProblem(in, problem, {10000, 10000});
    if (!status.ok()) {
        std::cerr << "lemon-solve: " << status.ToString() << '\n';
        return 1;
    }
    solver::Solution solution;
    const bench::NetworkSimplexRun run = bench::SolveWithNetworkSimplex(problem, bench::PivotRule::BlockSearch, &solution);
    if (!run.optimal) {
        std::cerr << "lemon-solve: no optimal plan\n";
        return 1;
    }
    std::ios::sync_with_stdio(false);
    solver::WriteSolutionJson(solution, std::cout);
    std::cout.flush();
    return std::cout ? 0 : 1;
}
