// A first plan as text, so that a failing comparison shows where two plans part.
#pragma once

#include <string>
#include <vector>

#include "solver/solve_record.h"

namespace testing_support {

// "r,c=amount" for each cell in the order taken.
inline std::string Taken(const std::vector<solver::FirstPlanStep>& plan) {
    std::string text;
    for (const auto& take : plan) {
        if (!text.empty()) text += ' ';
        text += std::to_string(take.cell.row) + "," + std::to_string(take.cell.col) + "=" + std::to_string(take.amount);
    }
    return text;
}

}  // namespace testing_support
