// Prints a random problem in the command-line solver's input format:
//
//   make-problem ROWS COLS [SEED [COSTS [BALANCE [uniform|equal|euclidean]]]]
//
// COSTS is HI or LO..HI: costs LO..HI (1..10000 unless given; LO 1 unless
// given), all HI (equal), or rounded distances between points in a square of
// side HI (euclidean). BALANCE: balanced, supply or demand (a tenth more of
// either), supply10 or demand10 (ten times the other). Supplies and demands
// 1..1000, times the factor a skinny table or a tenfold balance needs for the
// totals to meet; seed 1 unless given. The same arguments always print the
// same problem.
#include <cstdint>
#include <exception>
#include <iostream>
#include <string>

#include "problem.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 7) {
        std::cerr << "usage: make-problem ROWS COLS [SEED [[LO..]HI [balanced|supply|demand|supply10|demand10 "
                     "[uniform|equal|euclidean]]]]\n";
        return 2;
    }
    try {
        bench::ProblemShape shape;
        shape.rows = std::stoi(argv[1]);
        shape.cols = std::stoi(argv[2]);
        if (argc > 3) shape.seed = std::stoull(argv[3]);
        if (argc > 4) {
            const std::string costs = argv[4];
            const auto dots = costs.find("..");
            if (dots != std::string::npos) shape.costMin = std::stoi(costs.substr(0, dots));
            shape.costMax = std::stoi(dots == std::string::npos ? costs : costs.substr(dots + 2));
        }
        if (argc > 5) shape.balance = bench::ParseBalance(argv[5]);
        if (argc > 6) shape.costKind = bench::ParseCostKind(argv[6]);
        std::ios::sync_with_stdio(false);
        bench::WriteProblem(bench::MakeProblem(shape), std::cout);
        std::cout.flush();
        return std::cout ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "make-problem: " << error.what() << '\n';
        return 2;
    }
}
