// The potentials' M parts: where a forbidden route is read at M (tariff
// 1·M + 0, route_bounds.h) and the tree holds one (potentials_method.h).
#include "potentials_method.h"

namespace solver {

// Both parts down the tree from u(0) = 0: a forbidden link's tariff is M + 0.
void PotentialsMethod::ComputePotentialsWithM() {
    const RouteBounds& bounds = problem_.bounds;
    potentialM_[0] = 0;
    nodesWithM_ = 0;
    tree_.ForEachInSubtree(0, [&](int node) {
        if (node == 0) return;
        const std::size_t link = tree_.ParentLink(node);
        const int parent = tree_.Parent(node);
        const bool forbidden = bounds.Forbidden(link);
        potentials_.Set(node, (forbidden ? 0 : problem_.cost[link]) - potentials_[parent]);
        auto& m = potentialM_[static_cast<std::size_t>(node)];
        m = (forbidden ? 1 : 0) - potentialM_[static_cast<std::size_t>(parent)];
        nodesWithM_ += m != 0 ? 1 : 0;
    });
}

bool PotentialsMethod::EstimateWithM(std::size_t cell, int row, int col, const std::int64_t* value, int& way,
                                     WithM& estimate) const {
    way = direction_[cell];
    std::int64_t tariffM = 0;
    std::int64_t tariff = 0;
    if (way == 0) {
        // Closed to the rules: in the tree, of capacity 0, or a forbidden
        // route, which enters from 0 at M.
        if (!problem_.bounds.Forbidden(cell) || plan_.occupied[cell]) return false;
        way = 1;
        tariffM = 1;
    } else {
        tariff = problem_.cost[cell];
    }
    const auto colNode = static_cast<std::size_t>(rows_ + col);
    const auto rowNode = static_cast<std::size_t>(row);
    estimate = {potentialM_[rowNode] + potentialM_[colNode] - tariffM, value[rowNode] + value[colNode] - tariff};
    return true;
}

// The greatest violation, M part first, of the first block that has one, read
// cyclically row after row; of equal ones the first read. Under the
// smallest-index rule, the first cell in row-major order that improves.
bool PotentialsMethod::ChooseEnteringWithM(Entering& entering) {
    const std::int64_t* value = potentials_.Values().data();
    const std::size_t cells = shape_.Cells();
    const bool firstImproving = smallestIndexRule_;
    const std::size_t block = firstImproving ? 1 : mBlock_;
    std::size_t cell = firstImproving ? 0 : mCursor_;
    const auto cols = static_cast<std::size_t>(cols_);
    int row = static_cast<int>(cell / cols);
    int col = static_cast<int>(cell % cols);
    WithM best{};
    WithM bestEstimate{};
    bool found = false;
    std::size_t inBlock = 0;
    for (std::size_t read = 0; read < cells; ++read) {
        int way = 0;
        WithM estimate;
        if (EstimateWithM(cell, row, col, value, way, estimate)) {
            const WithM violation = way > 0 ? estimate : WithM{-estimate.m, -estimate.number};
            if (violation > best) {
                best = violation;
                bestEstimate = estimate;
                entering.cell = {row, col};
                found = true;
            }
        }
        ++cell;
        if (++col == cols_) {
            col = 0;
            if (++row == rows_) row = 0, cell = 0;
        }
        if (++inBlock == block) {
            if (found) break;
            inBlock = 0;
        }
    }
    if (!firstImproving) mCursor_ = cell;
    if (!found) return false;
    // The pivot moves the numbers by the estimate's number; the M parts are
    // settled after it (SettleMParts).
    entering.estimate = bestEstimate.number;
    return true;
}

void PotentialsMethod::SettleMParts(Cell entering) {
    const std::size_t cell = shape_.Index(entering);
    // A cell that went from one bound to the other left the tree as it was.
    if (!plan_.occupied[cell]) return;
    const int row = entering.row;
    const int col = rows_ + entering.col;
    const int tariffM = problem_.bounds.Forbidden(cell) ? 1 : 0;
    const int gap = tariffM - (potentialM_[static_cast<std::size_t>(row)] + potentialM_[static_cast<std::size_t>(col)]);
    if (gap == 0) return;
    // The side cut off hangs from the entering cell's end that is now the
    // other's child; u(0) is never on it.
    const bool rowBelow = tree_.Parent(row) == col;
    const int rowShift = rowBelow ? gap : -gap;
    tree_.ForEachInSubtree(rowBelow ? row : col, [&](int node) {
        auto& m = potentialM_[static_cast<std::size_t>(node)];
        const int had = m != 0 ? 1 : 0;
        m += node < rows_ ? rowShift : -rowShift;
        nodesWithM_ += (m != 0 ? 1 : 0) - had;
    });
}

void PotentialsMethod::MParts(std::vector<std::int64_t>& uM, std::vector<std::int64_t>& vM) const {
    uM.clear();
    vM.clear();
    if (!WithMParts()) return;
    uM.assign(potentialM_.begin(), potentialM_.begin() + rows_);
    vM.assign(potentialM_.begin() + rows_, potentialM_.end());
}

}  // namespace solver
