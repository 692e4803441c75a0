/*
 * Solves a transportation plan by working directly on a worksheet's text grids: the plan grid
 * holds amounts, the estimates grid holds reduced costs and later cycle marks, and the U and V
 * grids hold potentials. RunLiteralMethod first adds zero shipments until the plan has rows + cols
 * - 1 cells, checks that these form a spanning tree, and then runs Improve. Improve repeats
 * potentials, reduced costs, choice of the entering cell and one cycle step until no estimate is
 * positive. pickRow_ and pickCol_ carry the last picked cell from one stage to the next, and every
 * stage reads and writes grid cells addressed column first.
 */
#include "literal_method.h"

#include <numeric>
#include <string>
#include <vector>

#include "problem/number_text.h"
#include "classic_sheet/cell_text.h"

namespace testing_support {

namespace {

using classic_sheet::GreaterInTextOrder;
using problem::IntToStr;
using classic_sheet::StringGrid;

// std::stoll throws on empty or non-numeric text, so this is only called on cells that have been
// filled.
std::int64_t Value(const std::string& text) { return std::stoll(text); }

class Literal {
public:
    Literal(classic_sheet::Worksheet& sheet, int pickRow, int pickCol)
        : s_(sheet), rows_(sheet.Plan().RowCount()), cols_(sheet.Plan().ColCount()),
          pickRow_(pickRow), pickCol_(pickCol) {}

    // Each round counts the rows and columns that hold exactly one filled cell, remembering the
    // last of each in pickRow_ and pickCol_. It then puts "0" in the first empty cell of the
    // picked row if single rows outnumber single columns, otherwise in the picked column. Example
    // with 2 rows and 3 columns, filled (0,0), (1,1) and (1,2): there is 1 single row and 3 single
    // columns, so pickCol_ = 2 and row 0 of column 2 gets "0".
    void CompleteDegeneratePlan() {
        const int basisSize = cols_ + rows_ - 1;
        int filled = 0;
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) filled += Plan(c, r).empty() ? 0 : 1;
        for (; filled < basisSize; ++filled) {
            int singleRows = 0;
            int singleCols = 0;
            for (int r = 0; r < rows_; ++r) {
                int free = 0;
                for (int c = 0; c < cols_; ++c) free += Plan(c, r).empty() ? 1 : 0;
                if (free == cols_ - 1) ++singleRows, pickRow_ = r;
            }
            for (int c = 0; c < cols_; ++c) {
                int free = 0;
                for (int r = 0; r < rows_; ++r) free += Plan(c, r).empty() ? 1 : 0;
                if (free == rows_ - 1) ++singleCols, pickCol_ = c;
            }
            if (singleRows > singleCols) {
                for (int c = 0; c < cols_; ++c)
                    if (Plan(c, pickRow_).empty()) { s_.Plan().SetCell(c, pickRow_, "0"); break; }
            } else {
                for (int r = 0; r < rows_; ++r)
                    if (Plan(pickCol_, r).empty()) { s_.Plan().SetCell(pickCol_, r, "0"); break; }
            }
        }
    }

    // Union-find over rows_ + cols_ nodes, with column c at node rows_ + c. An occupied cell whose
    // row and column are already joined closes a cycle; with no cycle, exactly rows + cols - 1
    // cells make a spanning tree.
    bool PlanIsSpanningTree() const {
        std::vector<int> parent(static_cast<std::size_t>(rows_ + cols_));
        std::iota(parent.begin(), parent.end(), 0);
        auto find = [&](int x) {
            while (parent[static_cast<std::size_t>(x)] != x) x = parent[static_cast<std::size_t>(x)];
            return x;
        };
        int occupied = 0;
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) {
                if (Plan(c, r).empty()) continue;
                ++occupied;
                const int a = find(r);
                const int b = find(rows_ + c);
                if (a == b) return false;
                parent[static_cast<std::size_t>(a)] = b;
            }
        return occupied == rows_ + cols_ - 1;
    }

    // Returns false where the loop would not end.
    bool Improve(int pivotLimit, int& pivots) {
        // Starting at 2 skips the cycle step on the first pass; 1 means an entering cell is marked
        // and must be pivoted in; 0 means no estimate is positive.
        int improveFlag = 2;
        while (improveFlag != 0) {
            if (improveFlag == 1) {
                if (pivots >= pivotLimit || !CycleStep()) return false;
                ++pivots;
            }
            if (!Potentials()) return false;
            WriteReducedCosts();
            improveFlag = MarkEnteringCell() ? 1 : 0;
        }
        return true;
    }

private:
    const std::string& Plan(int c, int r) const { return s_.Plan().Cell(c, r); }
    const std::string& Work(int c, int r) const { return s_.Estimates().Cell(c, r); }
    const std::string& U(int r) const { return s_.U().Cell(0, r); }
    const std::string& V(int c) const { return s_.V().Cell(c, 0); }
    std::int64_t Cost(int c, int r) const { return problem::StrToInt(s_.Costs().Cell(c, r)); }

    int KnownPotentials() const {
        int known = 0;
        for (int r = 0; r < rows_; ++r) known += U(r).empty() ? 0 : 1;
        for (int c = 0; c < cols_; ++c) known += V(c).empty() ? 0 : 1;
        return known;
    }

    // Fixes u of row 0 at 0, then sweeps the occupied cells, setting u = cost - v where v is
    // known, else v = cost - u where u is known. Example: cost 4 at row 0, column 1 gives v1 = 4;
    // then cost 7 at row 1, column 1 gives u1 = 3.
    bool Potentials() {
        s_.U().SetCell(0, 0, "0");
        while (KnownPotentials() < rows_ + cols_) {
            const int before = KnownPotentials();
            for (int r = 0; r < rows_; ++r)
                for (int c = 0; c < cols_; ++c) {
                    if (Plan(c, r).empty()) continue;
                    if (!V(c).empty())
                        s_.U().SetCell(0, r, IntToStr(Cost(c, r) - Value(V(c))));
                    else if (!U(r).empty())
                        s_.V().SetCell(c, 0, IntToStr(Cost(c, r) - Value(U(r))));
                }
            if (KnownPotentials() == before) return false;  // a sweep that learns nothing repeats for ever
        }
        return true;
    }

    // Only free cells get u + v - cost; occupied cells keep empty text in the estimates grid,
    // which later marks them as tree cells.
    void WriteReducedCosts() {
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c)
                if (Plan(c, r).empty()) s_.Estimates().SetCell(c, r, IntToStr(Value(U(r)) + Value(V(c)) - Cost(c, r)));
    }

    // Compares estimates with GreaterInTextOrder on their text rather than as parsed numbers. The
    // running best starts at the last filled cell and is replaced only by a strictly greater one.
    // The grid is then cleared so that it holds only the entering mark "1".
    bool MarkEnteringCell() {
        bool anyPositive = false;
        for (int r = 0; r < rows_ && !anyPositive; ++r)
            for (int c = 0; c < cols_ && !anyPositive; ++c)
                anyPositive = !Work(c, r).empty() && GreaterInTextOrder(Work(c, r), "0");
        if (!anyPositive) return false;
        std::int64_t theta = 0;
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c)
                if (!Work(c, r).empty()) theta = Value(Work(c, r)), pickRow_ = r, pickCol_ = c;
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c)
                if (GreaterInTextOrder(Work(c, r), IntToStr(theta))) theta = Value(Work(c, r)), pickRow_ = r, pickCol_ = c;
        s_.Estimates().ClearCells();
        s_.Estimates().SetCell(pickCol_, pickRow_, "1");
        return true;
    }

    // Empty work text means an occupied cell; "1" is the entering cell; anything else counts as
    // crossed out.
    bool IsUncrossed(int c, int r) const { return Work(c, r).empty() || Work(c, r) == "1"; }

    // Strikes out lines with a single uncrossed cell; true if any was struck.
    bool CrossOutPass() {
        bool struck = false;
        for (int r = 0; r < rows_; ++r) {
            int crossed = 0;
            int last = -1;
            // A line whose cells are all crossed but one has that remaining cell struck with "0".
            for (int c = 0; c < cols_; ++c) IsUncrossed(c, r) ? void(last = c) : void(++crossed);
            if (crossed == cols_ - 1 && last >= 0) s_.Estimates().SetCell(last, r, "0"), struck = true;
        }
        for (int c = 0; c < cols_; ++c) {
            int crossed = 0;
            int last = -1;
            for (int r = 0; r < rows_; ++r) IsUncrossed(c, r) ? void(last = r) : void(++crossed);
            if (crossed == rows_ - 1 && last >= 0) s_.Estimates().SetCell(c, last, "0"), struck = true;
        }
        return struck;
    }

    bool SignPass() {
        bool wrote = false;
        // A line holding a signed cell and an empty cell gets the opposite sign in its last empty
        // cell; if the line holds both signs, the one scanned later decides.
        auto signLine = [&](auto cellAt, int length, auto write) {
            int sign = 0;
            int empty = -1;
            for (int i = 0; i < length; ++i) {
                const std::string& text = cellAt(i);
                if (text.empty()) empty = i;
                if (text == "1") sign = 1;
                if (text == "-1") sign = -1;
            }
            if (empty >= 0 && sign != 0) write(empty, sign == 1 ? "-1" : "1"), wrote = true;
        };
        for (int r = 0; r < rows_; ++r)
            signLine([&](int c) -> const std::string& { return Work(c, r); }, cols_,
                     [&](int c, const char* text) { s_.Estimates().SetCell(c, r, text); });
        for (int c = 0; c < cols_; ++c)
            signLine([&](int r) -> const std::string& { return Work(c, r); }, rows_,
                     [&](int r, const char* text) { s_.Estimates().SetCell(c, r, text); });
        return wrote;
    }

    bool AnyEmptyWorkCell() const {
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c)
                if (Work(c, r).empty()) return true;
        return false;
    }

    bool CycleStep() {
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c)
                if (Work(c, r) != "1" && Plan(c, r).empty()) s_.Estimates().SetCell(c, r, "0");
        // Runs at most rows * cols - 5 crossing passes, for example 4 for a 3 by 3 plan and none
        // for 2 by 2.
        for (int passes = rows_ * cols_ - 5; passes >= 1; --passes)
            if (!CrossOutPass()) break;  // later passes would strike out nothing either
        // If empty cells remain and no sign can be placed, the cycle cannot be completed and the
        // step fails.
        while (AnyEmptyWorkCell())
            if (!SignPass()) return false;
        // theta is the smallest amount among the "-1" cells, and the cell holding it becomes the
        // leaving cell; ties keep the cell already picked.
        std::int64_t theta = 0;
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c)
                if (Work(c, r) == "-1") theta = Value(Plan(c, r)), pickRow_ = r, pickCol_ = c;
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c)
                if (Work(c, r) == "-1" && Value(Plan(c, r)) < theta) theta = Value(Plan(c, r)), pickRow_ = r, pickCol_ = c;
        // Example: "-1" cells holding 5 and 3 give theta 3, leaving 2 and 0; the entering cell
        // receives 3.
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) {
                if (Work(c, r) == "-1") s_.Plan().SetCell(c, r, IntToStr(Value(Plan(c, r)) - theta));
                else if (Work(c, r) == "1" && Plan(c, r).empty()) s_.Plan().SetCell(c, r, IntToStr(theta));
                else if (Work(c, r) == "1") s_.Plan().SetCell(c, r, IntToStr(Value(Plan(c, r)) + theta));
            }
        // The leaving cell is emptied even though it now holds 0, taking it out of the tree;
        // clearing U and V lets Potentials rebuild them from nothing.
        s_.Plan().SetCell(pickCol_, pickRow_, "");
        s_.Estimates().ClearCells();
        s_.V().ClearCells();
        s_.U().ClearCells();
        return true;
    }

    classic_sheet::Worksheet& s_;
    int rows_;
    int cols_;
    int pickRow_;
    int pickCol_;
};

}  // namespace

// When the zero shipments leave no spanning tree, Improve is never run, so ended stays false and
// pivots stays 0.
LiteralOutcome RunLiteralMethod(classic_sheet::Worksheet& sheet, int pickRow, int pickCol, int pivotLimit) {
    Literal literal(sheet, pickRow, pickCol);
    LiteralOutcome outcome;
    literal.CompleteDegeneratePlan();
    outcome.tree = literal.PlanIsSpanningTree();
    if (!outcome.tree) return outcome;
    outcome.ended = literal.Improve(pivotLimit, outcome.pivots);
    return outcome;
}

}  // namespace testing_support
