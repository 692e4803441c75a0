// The account of a solve action as the steps a textbook shows: the problem
// and its balancing, the first plan, the zero shipments of a degenerate plan,
// each improvement pass and the optimal plan. Plain C++; the text, HTML and
// PDF forms are all rendered from these steps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "solver/sensitivity.h"
#include "solver/solve_record.h"

namespace report {

// A cell as the account writes it. The tariff and the estimate are texts: a
// forbidden route's tariff is M, a decimal tariff keeps its comma, and an
// estimate of the M-method has an M part ("M − 3").
struct TableCell {
    std::string tariff;
    bool occupied = false;
    std::int64_t amount = 0;
    // A route held at its capacity: outside the plan's tree, its amount shown
    // and marked.
    bool atCapacity = false;
    std::optional<std::string> estimate;  // shown in a free cell or one at its capacity
    bool gain = false;                    // the estimate shows the cell would improve the plan
    int sign = 0;                         // +1 or -1 on the cycle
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
    std::vector<std::string> u;  // as written ("2", "M − 3"); empty when the potentials are not shown
    std::vector<std::string> v;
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
    // When given, the account ends with the sensitivity of the optimal plan.
    std::optional<solver::Sensitivity> sensitivity;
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

// The amount of an occupied cell, or of one at its capacity with its mark.
std::string AmountText(const TableCell& cell);

// A number as the account writes it, with a true minus sign.
std::string Number(std::int64_t value);
std::string Number(problem::Int128 value);
// A tariff, potential, estimate or total of 10^-decimals, with the decimal
// comma and a true minus: 45 with 1 decimal is "4,5".
std::string Number(problem::Int128 value, int decimals);
// A number of the M-method, m * M + number: "M", "2M", "−M + 4", "M − 3,5";
// without an M part, the number alone.
std::string NumberWithM(std::int64_t m, problem::Int128 number, int decimals);

}  // namespace report
