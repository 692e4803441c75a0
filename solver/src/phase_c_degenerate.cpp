// Phase C: completion of a degenerate plan. While the plan has fewer than
// R + C - 1 occupied cells, each pass writes one zero shipment ("0"), so that
// the occupied cells end as a spanning tree of the rows and columns, which the
// method of potentials needs.
//
// Which line gets the zero follows the classic counting rule: the row or the
// column that holds a single occupied cell, rows winning only when there are
// strictly more single rows than single columns, the last such line when there
// are several. Counting alone can close a cycle or leave a line linked to
// nothing, so the cell is the first one of that line that links two parts of
// the plan not yet linked; failing that, the first such cell in row-major order.
#include <numeric>
#include <set>

#include "solve_state.h"

namespace solver {

namespace {

// Parts of the plan: rows are nodes 0..R-1, columns R..R+C-1, occupied cells
// are the links between them.
class PlanParts {
public:
    PlanParts(int rows, int cols) : rows_(rows), cols_(cols), parent_(rows + cols), columnsIn_(rows + cols, 0) {
        std::iota(parent_.begin(), parent_.end(), 0);
        for (int col = 0; col < cols; ++col) columnsIn_[static_cast<std::size_t>(rows + col)] = 1;
    }

    int Find(int node) {
        while (parent_[static_cast<std::size_t>(node)] != node) {
            auto& up = parent_[static_cast<std::size_t>(node)];
            up = parent_[static_cast<std::size_t>(up)];
            node = up;
        }
        return node;
    }
    bool Links(int row, int col) { return Find(row) != Find(rows_ + col); }
    void Join(int row, int col) {
        const int a = Find(row);
        const int b = Find(rows_ + col);
        if (a == b) return;
        parent_[static_cast<std::size_t>(a)] = b;
        columnsIn_[static_cast<std::size_t>(b)] += columnsIn_[static_cast<std::size_t>(a)];
    }
    // Whether some column lies outside this row's part.
    bool RowCanLink(int row) { return columnsIn_[static_cast<std::size_t>(Find(row))] < cols_; }

private:
    int rows_;
    int cols_;
    std::vector<int> parent_;
    std::vector<int> columnsIn_;
};

struct Completion {
    explicit Completion(SolveState& state)
        : state(state), parts(state.rows, state.cols),
          inRow(static_cast<std::size_t>(state.rows), 0), inCol(static_cast<std::size_t>(state.cols), 0) {
        // The counts and the parts come out the same in any order, so the
        // plan's cells are taken as stored rather than found among them all.
        const GridShape shape = state.Shape();
        state.amounts.ForEach([&](std::size_t cell, std::int64_t) {
            const auto [row, col] = shape.CellOf(cell);
            Count(row, col, +1);
            parts.Join(row, col);
            ++filled;
        });
    }

    // Keeps the sets of lines holding exactly one occupied cell up to date.
    void Count(int row, int col, int delta) {
        auto& r = inRow[static_cast<std::size_t>(row)];
        auto& c = inCol[static_cast<std::size_t>(col)];
        if (r == 1) singleRows.erase(row);
        if (c == 1) singleCols.erase(col);
        r += delta;
        c += delta;
        if (r == 1) singleRows.insert(row);
        if (c == 1) singleCols.insert(col);
    }

    bool FindLinkInRow(int row, int& col) {
        for (col = 0; col < state.cols; ++col)
            if (parts.Links(row, col)) return true;
        return false;
    }
    bool FindLinkInColumn(int col, int& row) {
        for (row = 0; row < state.rows; ++row)
            if (parts.Links(row, col)) return true;
        return false;
    }
    bool FindFirstLink(int& row, int& col) {
        for (row = 0; row < state.rows; ++row)
            if (parts.RowCanLink(row)) return FindLinkInRow(row, col);
        return false;
    }

    // One pass: the counting rule picks the line; stale registers are kept
    // when no line is single, as the rule has always done.
    bool ChooseCell(ZeroShipment& zero) {
        auto& pickRow = state.storage.PickRow;
        auto& pickCol = state.storage.PickCol;
        if (!singleRows.empty()) pickRow = *singleRows.rbegin();
        if (!singleCols.empty()) pickCol = *singleCols.rbegin();
        int& row = zero.cell.row;
        int& col = zero.cell.col;
        zero.lineIsRow = singleRows.size() > singleCols.size();
        zero.line = zero.lineIsRow ? pickRow : pickCol;
        if (zero.lineIsRow) {
            row = pickRow;
            if (FindLinkInRow(row, col)) return true;
        } else {
            col = pickCol;
            if (FindLinkInColumn(col, row)) return true;
        }
        zero.inChosenLine = false;
        return FindFirstLink(row, col);
    }

    void Run() {
        const int basisSize = state.rows + state.cols - 1;
        if (state.record) state.record->occupiedInFirstPlan = filled, state.record->basisSize = basisSize;
        while (filled < basisSize) {
            ZeroShipment zero;
            if (!ChooseCell(zero)) break;  // cannot happen: a forest short of a tree has a link
            const auto [row, col] = zero.cell;
            state.occupied[state.Index(row, col)] = 1;
            state.amounts.Set(state.Index(row, col), 0);
            Count(row, col, +1);
            parts.Join(row, col);
            ++filled;
            if (state.record) state.record->zeros.push_back(zero);
        }
        if (state.record && state.record->detailed) state.record->startingPlan = state.CurrentPlan();
    }

    SolveState& state;
    PlanParts parts;
    std::vector<int> inRow;
    std::vector<int> inCol;
    std::set<int> singleRows;
    std::set<int> singleCols;
    int filled = 0;
};

}  // namespace

void RunPhaseC(SolveState& state) { Completion(state).Run(); }

}  // namespace solver
