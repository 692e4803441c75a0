// The account of a solve action as the steps a textbook shows: the problem
// and its balancing, the first plan, the zero shipments of a degenerate plan,
// each improvement pass and the optimal plan. Plain C++; the text, HTML and
// PDF forms are all rendered from these steps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "solver/solve_record.h"

namespace report {

struct TableCell {
    std::int32_t tariff = 0;
    bool occupied = false;
    std::int64_t amount = 0;
    std::optional<std::int64_t> estimate;  // shown in a free cell
    int sign = 0;                          // +1 or -1 on the cycle
    bool entering = false;
};

// A plan in the solution window's layout: v above the cells, u to their
// left, supplies to their right and demands beneath them.
struct PlanGrid {
    int rows = 0;
    int cols = 0;
    int realRows = 0;  // rows and columns past these are fictitious
    int realCols = 0;
    std::vector<TableCell> cells;  // row after row
    std::vector<std::int64_t> supply;
    std::vector<std::int64_t> demand;
    std::vector<std::int64_t> u;  // empty when the potentials are not shown
    std::vector<std::int64_t> v;
    std::vector<solver::CellPosition> cycle;  // in order around, from the entering cell

    const TableCell& At(int row, int col) const {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col)];
    }
    TableCell& At(int row, int col) {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col)];
    }
};

// Paragraph and heading texts may mark subscripts as x_{1,2}.
struct Block {
    enum class Kind { Heading, Paragraph, Table, CyclePicture };
    Kind kind = Kind::Paragraph;
    std::string text;  // heading or paragraph; the caption of a picture
    PlanGrid table;    // a table, or the plan a picture draws its cycle on
};

struct Step {
    std::string title;
    std::vector<Block> blocks;
};

// How much of a long solution the account shows in full.
enum class StepsDetail {
    All,   // the tables of every pass
    Auto,  // every pass in full while the account stays within about kPageBudget
           // pages; beyond that the first passes that fit and the last one in
           // full, and a line for each pass between them; of more than
           // kPassLinesAtMost such lines, those at either end
};

struct ReportOptions {
    StepsDetail detail = StepsDetail::Auto;
};

// Pages of A4 the automatic detail keeps an account within, about.
inline constexpr std::size_t kPageBudget = 50;
// Lines of passes the automatic detail shows at most, half from each end.
inline constexpr std::size_t kPassLinesAtMost = 400;

std::vector<Step> BuildSteps(const solver::SolveRecord& record, const ReportOptions& options = {});

// Whether some step holds a table or a picture: only then does the account
// explain how to read them.
bool HasTables(const std::vector<Step>& steps);

// The printed length of a step, roughly, in lines of body text; a page holds
// kLinesPerPage of them.
inline constexpr std::size_t kLinesPerPage = 50;
std::size_t EstimatedLines(const Step& step);

// Names as the account writes them, counted from 1: "A2", "B3", "(2, 3)".
std::string SupplierName(int row);
std::string ConsumerName(int col);
std::string CellName(solver::CellPosition cell);

// A number as the account writes it, with a true minus sign.
std::string Number(std::int64_t value);
std::string Number(problem::Int128 value);

}  // namespace report
