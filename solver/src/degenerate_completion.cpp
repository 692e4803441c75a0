// Completion of a degenerate plan. While the plan has fewer than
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
// Before the first count the chosen row and column are those of the cell the
// first plan took last; when no row (or no column) holds a single cell, the
// last one chosen stays chosen, as the rule has always had it.
//
// Where the bounds read a forbidden route at M (route_bounds.h) and no open
// route links the parts left, a zero goes on the first forbidden route, row
// after row, that links two of them: its tariff's M part then stands in the
// potentials, as in the textbook's M-method.
#include <numeric>
#include <set>

#include "phases.h"

namespace solver {

namespace {

// Parts of the plan: rows are nodes 0..R-1, columns R..R+C-1, occupied cells
// are the links between them.
class PlanParts {
public:
    PlanParts(int rows, int cols) : rows_(rows), cols_(cols), parent_(rows + cols), columnsIn_(rows + cols, 0) {
        std::iota(parent_.begin(), parent_.end(), 0);
        for (int col = 0; col < cols; ++col) columnsIn_[rows + col] = 1;
    }

    int Find(int node) {
        while (parent_[node] != node) {
            auto& up = parent_[node];
            up = parent_[up];
            node = up;
        }
        return node;
    }
    bool Links(int row, int col) { return Find(row) != Find(rows_ + col); }
    void Join(int row, int col) {
        const int a = Find(row);
        const int b = Find(rows_ + col);
        if (a == b) return;
        parent_[a] = b;
        columnsIn_[b] += columnsIn_[a];
    }
    // Whether some column lies outside this row's part.
    bool RowCanLink(int row) { return columnsIn_[Find(row)] < cols_; }

private:
    int rows_;
    int cols_;
    std::vector<int> parent_;
    std::vector<int> columnsIn_;
};

class Completion {
public:
    Completion(GridShape shape, Plan& plan, Cell lastTaken, SolveRecord* record, const RouteBounds& bounds)
        : shape_(shape), plan_(plan), record_(record), bounds_(bounds), parts_(shape.rows, shape.cols),
          inRow_(static_cast<std::size_t>(shape.rows), 0), inCol_(static_cast<std::size_t>(shape.cols), 0),
          pickRow_(lastTaken.row), pickCol_(lastTaken.col) {
        // The counts and the parts come out the same in any order, so the
        // plan's cells are taken as stored rather than found among them all.
        plan.amounts.ForEach([&](std::size_t cell, std::int64_t) {
            const auto [row, col] = shape.CellOf(cell);
            ++inRow_[row];
            ++inCol_[col];
            parts_.Join(row, col);
            ++filled_;
        });
    }

    void Run() {
        const int basisSize = shape_.rows + shape_.cols - 1;
        if (record_) record_->occupiedInFirstPlan = filled_, record_->basisSize = basisSize;
        if (filled_ < basisSize) ListSingleLines();
        if (filled_ < basisSize && bounds_.Any()) ListClosedCells();
        while (filled_ < basisSize) {
            ZeroShipment zero;
            // Without bounds a forest short of a tree always has a link.
            if (!ChooseCell(zero)) break;
            const auto [row, col] = zero.cell;
            plan_.occupied[shape_.Index(row, col)] = true;
            plan_.amounts.Set(shape_.Index(row, col), 0);
            Count(row, col);
            parts_.Join(row, col);
            ++filled_;
            if (record_) record_->zeros.push_back(zero);
        }
        if (filled_ < basisSize && bounds_.forbiddenAtM) LinkByForbiddenRoutes(basisSize);
        if (record_ && record_->detailed) record_->startingPlan = plan_.Table();
    }

private:
    // The lines holding exactly one occupied cell, listed only for a plan
    // that needs completing: most first plans are whole trees already, and
    // listing every line of a skinny table (ten thousand columns) in sets
    // cost some eight per cent of its whole process (10 x 10000).
    void ListSingleLines() {
        for (int row = 0; row < shape_.rows; ++row)
            if (inRow_[row] == 1) singleRows_.insert(singleRows_.end(), row);
        for (int col = 0; col < shape_.cols; ++col)
            if (inCol_[col] == 1) singleCols_.insert(singleCols_.end(), col);
    }

    // Under bounds, only for a plan that needs completing.
    void ListClosedCells() {
        closed_.assign(shape_.Cells(), false);
        for (std::size_t cell = 0; cell < shape_.Cells(); ++cell) closed_[cell] = bounds_.Limit(cell) == 0;
        for (const std::size_t cell : plan_.atCapacity) closed_[cell] = true;
    }

    // Keeps the sets of lines holding exactly one occupied cell up to date
    // as a cell joins the plan.
    void Count(int row, int col) {
        auto& r = inRow_[row];
        auto& c = inCol_[col];
        if (r == 1) singleRows_.erase(row);
        if (c == 1) singleCols_.erase(col);
        ++r;
        ++c;
        if (r == 1) singleRows_.insert(row);
        if (c == 1) singleCols_.insert(col);
    }

    // No open route links two parts: no link made later could change
    // that, so the forbidden routes are tried in one pass.
    void LinkByForbiddenRoutes(int basisSize) {
        for (int row = 0; row < shape_.rows && filled_ < basisSize; ++row)
            for (int col = 0; col < shape_.cols && filled_ < basisSize; ++col) {
                const std::size_t cell = shape_.Index(row, col);
                if (!bounds_.Forbidden(cell) || !parts_.Links(row, col)) continue;
                plan_.occupied[cell] = true;
                plan_.amounts.Set(cell, 0);
                Count(row, col);
                parts_.Join(row, col);
                ++filled_;
                if (record_) record_->zeros.push_back({{row, col}, true, row, false, true});
            }
    }

    // A zero may link the two parts through this cell.
    bool CanLink(int row, int col) {
        return parts_.Links(row, col) && (closed_.empty() || !closed_[shape_.Index(row, col)]);
    }
    bool FindLinkInRow(int row, int& col) {
        for (col = 0; col < shape_.cols; ++col)
            if (CanLink(row, col)) return true;
        return false;
    }
    bool FindLinkInColumn(int col, int& row) {
        for (row = 0; row < shape_.rows; ++row)
            if (CanLink(row, col)) return true;
        return false;
    }
    // Without bounds a row that can link finds its cell; with them every
    // such cell may be closed, and the next row is tried.
    bool FindFirstLink(int& row, int& col) {
        for (row = 0; row < shape_.rows; ++row)
            if (parts_.RowCanLink(row) && FindLinkInRow(row, col)) return true;
        return false;
    }

    // One pass: the counting rule picks the line.
    bool ChooseCell(ZeroShipment& zero) {
        if (!singleRows_.empty()) pickRow_ = *singleRows_.rbegin();
        if (!singleCols_.empty()) pickCol_ = *singleCols_.rbegin();
        int& row = zero.cell.row;
        int& col = zero.cell.col;
        zero.lineIsRow = singleRows_.size() > singleCols_.size();
        zero.line = zero.lineIsRow ? pickRow_ : pickCol_;
        if (zero.lineIsRow) {
            row = pickRow_;
            if (FindLinkInRow(row, col)) return true;
        } else {
            col = pickCol_;
            if (FindLinkInColumn(col, row)) return true;
        }
        zero.inChosenLine = false;
        return FindFirstLink(row, col);
    }

    GridShape shape_;
    Plan& plan_;
    SolveRecord* record_;
    const RouteBounds& bounds_;
    std::vector<bool> closed_;  // under bounds: forbidden, at capacity or of capacity 0
    PlanParts parts_;
    std::vector<int> inRow_;
    std::vector<int> inCol_;
    std::set<int> singleRows_;
    std::set<int> singleCols_;
    int pickRow_;
    int pickCol_;
    int filled_ = 0;
};

}  // namespace

Plan CompleteDegeneratePlan(GridShape shape, Plan plan, Cell lastTaken, SolveRecord* record, const RouteBounds& bounds) {
    Completion(shape, plan, lastTaken, record, bounds).Run();
    return plan;
}

}  // namespace solver
