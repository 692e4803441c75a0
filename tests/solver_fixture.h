// Builds worksheets the way a user fills them and reads results back as text.
#pragma once

#include <string>
#include <vector>

#include "classic_sheet/worksheet.h"

namespace testing_support {

struct Problem {
    std::vector<std::vector<std::string>> costs;  // row after row
    std::vector<std::string> supplies;
    std::vector<std::string> demands;
};

// Sized by the problem, every text in its cell; empty texts stay empty.
inline classic_sheet::Worksheet SheetFor(const Problem& problem) {
    classic_sheet::Worksheet sheet;
    const int rows = static_cast<int>(problem.costs.size());
    const int cols = rows == 0 ? 0 : static_cast<int>(problem.costs[0].size());
    sheet.SizeTo(rows, cols);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) sheet.Costs().SetCell(col, row, problem.costs[row][col]);
    for (int row = 0; row < static_cast<int>(problem.supplies.size()); ++row)
        sheet.Supplies().SetCell(0, row, problem.supplies[row]);
    for (int col = 0; col < static_cast<int>(problem.demands.size()); ++col)
        sheet.Demands().SetCell(col, 0, problem.demands[col]);
    return sheet;
}

// 40 x 40, larger than a record keeps full tables for; many passes.
inline Problem LargeProblem() {
    Problem problem;
    const int size = 40;
    problem.costs.assign(size, std::vector<std::string>(size));
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c) problem.costs[r][c] = std::to_string((r * 7 + c * 13) % 50 + 1);
    problem.supplies.assign(size, "10");
    problem.demands.assign(size, "10");
    return problem;
}

// "a,b,c/d,e,f": rows separated by a slash, cells by commas, empty texts empty.
inline std::string GridText(const classic_sheet::StringGrid& grid) {
    std::string text;
    for (int row = 0; row < grid.RowCount(); ++row) {
        if (row > 0) text += '/';
        for (int col = 0; col < grid.ColCount(); ++col) {
            if (col > 0) text += ',';
            text += grid.Cell(col, row);
        }
    }
    return text;
}

// Every grid and the result line, each after its name, a line each.
inline std::string SheetText(const classic_sheet::Worksheet& sheet) {
    return "costs " + GridText(sheet.Costs()) + "\nsupplies " + GridText(sheet.Supplies()) + "\ndemands " +
           GridText(sheet.Demands()) + "\nplan " + GridText(sheet.Plan()) + "\nestimates " +
           GridText(sheet.Estimates()) + "\nv " + GridText(sheet.V()) + "\nu " + GridText(sheet.U()) +
           "\nresult " + sheet.ResultLine();
}

}  // namespace testing_support
