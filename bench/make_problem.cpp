// Prints a random problem in the command-line solver's input format:
//
//   make-problem ROWS COLS [SEED [COSTS [BALANCE [CONDITIONS]]]]
//
// COSTS is HI, LO..HI, equal:HI or euclidean:HI: costs LO..HI (1..10000
// unless given; LO 1 unless given), every cost HI, or the rounded distances
// between points in a square of side HI. BALANCE: balanced, supply or demand
// (a tenth more of either), supply10 or demand10 (ten times the other).
// Supplies and demands 1..1000, times the factor a skinny table or a tenfold
// balance needs for the totals to meet; seed 1 unless given. The same
// arguments always print the same problem. CONDITIONS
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
        std::cerr << "usage: make-problem ROWS COLS [SEED [[LO..]HI|equal:HI|euclidean:HI "
                     "[balanced|supply|demand|supply10|demand10 [CONDITIONS]]]]\n"
                     "CONDITIONS: plain or a comma-separated list of max, decimals=D, forbidden=P, capacity=P,\n"
                     "minimum=P, storage, shortage (P a percent of the routes)\n";
        return 2;
    }
    try {
        bench::ProblemShape shape;
        shape.rows = std::stoi(argv[1]);
        shape.cols = std::stoi(argv[2]);
        if (argc > 3) shape.seed = std::stoull(argv[3]);
        if (argc > 4) {
            std::string costs = argv[4];
            if (const auto colon = costs.find(':'); colon != std::string::npos) {
                shape.costKind = bench::ParseCostKind(costs.substr(0, colon));
                costs.erase(0, colon + 1);
            }
            const auto dots = costs.find("..");
            if (dots != std::string::npos) shape.costMin = std::stoi(costs.substr(0, dots));
            shape.costMax = std::stoi(dots == std::string::npos ? costs : costs.substr(dots + 2));
        }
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
