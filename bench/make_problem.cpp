// Prints a random problem in the command-line solver's input format:
//
//   make-problem ROWS COLS [SEED [COST_MAX [balanced|supply|demand [CONDITIONS]]]]
//
// Costs 1..COST_MAX (10000 unless given), supplies and demands 1..1000, seed 1
// unless given; the same arguments always print the same problem. CONDITIONS
// adds the textbook variants (bench::ParseConditions), e.g.
// "forbidden=10,capacity=10" or "max,decimals=2,storage"; the tariffs and
// amounts stay those printed without them.
#include <cstdint>
#include <exception>
#include <iostream>
#include <string>

#include "problem.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 7) {
        std::cerr << "usage: make-problem ROWS COLS [SEED [COST_MAX [balanced|supply|demand [CONDITIONS]]]]\n"
                     "CONDITIONS: plain or a comma-separated list of max, decimals=D, forbidden=P, capacity=P,\n"
                     "minimum=P, storage, shortage (P a percent of the routes)\n";
        return 2;
    }
    try {
        bench::ProblemShape shape;
        shape.rows = std::stoi(argv[1]);
        shape.cols = std::stoi(argv[2]);
        if (argc > 3) shape.seed = std::stoull(argv[3]);
        if (argc > 4) shape.costMax = std::stoi(argv[4]);
        if (argc > 5) shape.balance = bench::ParseBalance(argv[5]);
        bench::Problem problem = bench::MakeProblem(shape);
        if (argc > 6) bench::AddConditions(problem, bench::ParseConditions(argv[6]), shape.costMax, shape.seed);
        std::ios::sync_with_stdio(false);
        bench::WriteProblem(problem, std::cout);
        std::cout.flush();
        return std::cout ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "make-problem: " << error.what() << '\n';
        return 2;
    }
}
