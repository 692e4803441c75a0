// The sensitivity report (solver/sensitivity.h): shortest paths over the
// difference constraints u(a) - w(b) <= c(a, b) for every allowed cell and
// w(b) - u(a) <= -c(a, b) for every cell the plan ships through, where
// w(b) = -v(b). The greatest x(p) - x(q) these allow is the shortest path
// from q to p. Feasible potentials make every edge's reduced weight
// non-negative, so each search is Dijkstra's, on whole numbers.
#include "solver/sensitivity.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace solver {

namespace {

constexpr std::int64_t kNoPath = std::numeric_limits<std::int64_t>::max();

class DualGraph {
public:
    DualGraph(const problem::Problem& problem, const Solution& solution)
        : shape_(solution.Shape()),
          rows_(solution.rows),
          nodes_(solution.rows + solution.cols),
          cost_(shape_.Cells()),
          allowed_(shape_.Cells(), 1),
          ships_(shape_.Cells(), 0),
          shippingCols_(static_cast<std::size_t>(solution.rows)) {
        const problem::Conditions& conditions = problem.conditions;
        const int sign = conditions.maximise ? -1 : 1;
        for (int row = 0; row < solution.rows; ++row)
            for (int col = 0; col < solution.cols; ++col) {
                const std::size_t cell = shape_.Index(row, col);
                const bool entered = row < problem.rows && col < problem.cols;
                if (entered) {
                    cost_[cell] = sign * static_cast<std::int64_t>(problem.Cost(row, col));
                    allowed_[cell] = conditions.Forbidden(problem.Index(row, col)) ? 0 : 1;
                } else if (col >= problem.cols) {
                    // The added consumer's tariffs are storage costs, costs even against a profit.
                    cost_[cell] = conditions.storage.empty() ? 0 : conditions.storage[static_cast<std::size_t>(row)];
                } else {
                    cost_[cell] = conditions.shortage.empty() ? 0 : conditions.shortage[static_cast<std::size_t>(col)];
                }
            }
        for (const PlanCell& shipped : solution.plan)
            if (shipped.amount > 0) {
                ships_[shipped.cell] = 1;
                const Cell at = shape_.CellOf(shipped.cell);
                shippingCols_[static_cast<std::size_t>(at.row)].push_back(at.col);
                ++shipping_;
            }
        // The solution's own potentials, in the minimised terms, are
        // feasible already; where they have an M part, the search starts
        // from zeros.
        potential_.assign(static_cast<std::size_t>(nodes_), 0);
        if (solution.uM.empty() && solution.vM.empty())
            for (int node = 0; node < nodes_; ++node)
                potential_[static_cast<std::size_t>(node)] =
                    node < rows_ ? sign * solution.u[static_cast<std::size_t>(node)]
                                 : -sign * solution.v[static_cast<std::size_t>(node - rows_)];
    }

    int Rows() const { return rows_; }
    int Nodes() const { return nodes_; }
    int ColNode(int col) const { return rows_ + col; }
    bool Ships(Cell cell) const { return ships_[shape_.Index(cell)] != 0; }
    bool Allowed(Cell cell) const { return allowed_[shape_.Index(cell)] != 0; }
    std::int64_t Cost(Cell cell) const { return cost_[shape_.Index(cell)]; }
    int Shipping() const { return shipping_; }
    std::int64_t Potential(int node) const { return potential_[static_cast<std::size_t>(node)]; }

    // Potentials that keep every constraint, by relaxing from the
    // solution's; false when none do (a negative cycle: the plan is not
    // optimal).
    bool MakeFeasible() {
        for (int pass = 0; pass <= nodes_; ++pass) {
            bool changed = false;
            for (int row = 0; row < rows_; ++row)
                for (int col = 0; col < shape_.cols; ++col) {
                    const Cell cell{row, col};
                    if (!Allowed(cell)) continue;
                    changed |= Relax(ColNode(col), row, Cost(cell));
                    if (Ships(cell)) changed |= Relax(row, ColNode(col), -Cost(cell));
                }
            if (!changed) return true;
        }
        return false;
    }

    // Shortest paths from a node to every node, the constraints of one cell
    // (if any) left out; kNoPath where there is none.
    std::vector<std::int64_t> From(int source, std::optional<Cell> without = std::nullopt) const {
        const auto size = static_cast<std::size_t>(nodes_);
        std::vector<std::int64_t> reduced(size, kNoPath);
        std::vector<std::uint8_t> done(size, 0);
        reduced[static_cast<std::size_t>(source)] = 0;
        for (int round = 0; round < nodes_; ++round) {
            int next = -1;
            for (int node = 0; node < nodes_; ++node)
                if (!done[static_cast<std::size_t>(node)] && reduced[static_cast<std::size_t>(node)] != kNoPath &&
                    (next < 0 || reduced[static_cast<std::size_t>(node)] < reduced[static_cast<std::size_t>(next)]))
                    next = node;
            if (next < 0) break;
            done[static_cast<std::size_t>(next)] = 1;
            const std::int64_t at = reduced[static_cast<std::size_t>(next)];
            auto reach = [&](int to, std::int64_t weight) {
                const std::int64_t through = at + weight + Potential(next) - Potential(to);
                if (through < reduced[static_cast<std::size_t>(to)]) reduced[static_cast<std::size_t>(to)] = through;
            };
            if (next < rows_) {
                for (const int col : shippingCols_[static_cast<std::size_t>(next)])
                    if (!without || *without != Cell{next, col}) reach(ColNode(col), -Cost({next, col}));
            } else {
                const int col = next - rows_;
                for (int row = 0; row < rows_; ++row)
                    if (Allowed({row, col}) && (!without || *without != Cell{row, col})) reach(row, Cost({row, col}));
            }
        }
        // Back from the reduced weights to the true lengths.
        for (int node = 0; node < nodes_; ++node)
            if (reduced[static_cast<std::size_t>(node)] != kNoPath)
                reduced[static_cast<std::size_t>(node)] += Potential(node) - Potential(source);
        return reduced;
    }

private:
    bool Relax(int from, int to, std::int64_t weight) {
        const std::int64_t through = potential_[static_cast<std::size_t>(from)] + weight;
        if (through >= potential_[static_cast<std::size_t>(to)]) return false;
        potential_[static_cast<std::size_t>(to)] = through;
        return true;
    }

    GridShape shape_;
    int rows_;
    int nodes_;
    std::vector<std::int64_t> cost_;    // minimised: -profit for a maximum
    std::vector<std::uint8_t> allowed_;
    std::vector<std::uint8_t> ships_;
    std::vector<std::vector<int>> shippingCols_;  // per row, the columns it ships to
    int shipping_ = 0;
    std::vector<std::int64_t> potential_;  // u(a) for rows, w(b) = -v(b) for columns
};

std::optional<std::int64_t> Bound(std::int64_t length) {
    return length == kNoPath ? std::nullopt : std::optional(length);
}

// A minimised bound in the problem's terms: a profit's is negated.
std::optional<std::int64_t> InTerms(std::optional<std::int64_t> value, int sign) {
    if (!value) return value;
    return sign * *value;
}

// What the report is of, before anything is worked out.
Sensitivity Heading(const problem::Problem& problem, const Solution& solution) {
    Sensitivity report;
    report.rows = problem.rows;
    report.cols = problem.cols;
    report.balancing = solution.balancing;
    report.maximise = problem.conditions.maximise;
    report.decimals = problem.conditions.decimals;
    return report;
}

class Report {
public:
    Report(const problem::Problem& problem, const Solution& solution)
        : problem_(problem), solution_(solution), graph_(problem, solution),
          sign_(problem.conditions.maximise ? -1 : 1) {}

    Sensitivity Make() {
        Sensitivity report = Heading(problem_, solution_);
        if (!graph_.MakeFeasible()) {
            report.status = SensitivityStatus::NotOptimal;
            return report;
        }
        report.degenerate = graph_.Shipping() < solution_.rows + solution_.cols - 1;
        for (int node = 0; node < graph_.Nodes(); ++node) fromNode_.push_back(graph_.From(node));
        Ranges(report);
        Potentials(report);
        Changes(report);
        return report;
    }

private:
    // The greatest x(to) - x(from): the shortest path from `from` to `to`.
    std::int64_t Greatest(int from, int to) const {
        return fromNode_[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
    }

    void Ranges(Sensitivity& report) const {
        for (int row = 0; row < problem_.rows; ++row)
            for (int col = 0; col < problem_.cols; ++col) report.costs.push_back(RangeOf({row, col}));
    }

    // The range of u(i) + v(j) = u(i) - w(j) the other cells allow: least
    // -(shortest path u(i) -> w(j)), greatest the shortest path w(j) -> u(i).
    TariffRange RangeOf(Cell cell) const {
        if (!graph_.Allowed(cell)) return {false, std::nullopt, std::nullopt};
        const int rowNode = cell.row;
        const int colNode = graph_.ColNode(cell.col);
        std::optional<std::int64_t> low;
        std::optional<std::int64_t> high;
        if (!graph_.Ships(cell)) {
            // A path from u(i) never comes back into u(i): the cell's own
            // edge, w(j) -> u(i), is no part of it.
            if (const auto path = Bound(Greatest(rowNode, colNode))) low = -*path;
        } else {
            if (const auto path = Bound(graph_.From(rowNode, cell)[static_cast<std::size_t>(colNode)])) low = -*path;
            high = Bound(graph_.From(colNode, cell)[static_cast<std::size_t>(rowNode)]);
        }
        if (sign_ > 0) return {true, low, high};
        return {true, InTerms(high, sign_), InTerms(low, sign_)};
    }

    // Feasible potentials in the problem's terms: u(0) = 0 for a closed
    // problem, the added line's 0 for an open one.
    void Potentials(Sensitivity& report) const {
        const int rows = solution_.rows;
        const int cols = solution_.cols;
        std::int64_t shift = graph_.Potential(0);  // subtracted from u, added to v
        if (solution_.balancing == Balancing::AddedConsumer) shift = graph_.Potential(graph_.ColNode(cols - 1));
        if (solution_.balancing == Balancing::AddedSupplier) shift = graph_.Potential(rows - 1);
        for (int row = 0; row < rows; ++row) report.u.push_back(sign_ * (graph_.Potential(row) - shift));
        for (int col = 0; col < cols; ++col) report.v.push_back(sign_ * (shift - graph_.Potential(graph_.ColNode(col))));
    }

    void Changes(Sensitivity& report) const {
        const int rows = solution_.rows;
        const int cols = solution_.cols;
        auto change = [&](int from, int to) { return InTerms(Bound(Greatest(from, to)), sign_); };
        if (solution_.balancing == Balancing::Balanced) {
            // A unit more at supplier i and at consumer j: u(i) + v(j) = u(i) - w(j).
            for (int row = 0; row < rows; ++row)
                for (int col = 0; col < cols; ++col) report.pairChange.push_back(change(graph_.ColNode(col), row));
            return;
        }
        // The added line's node, whichever it is, takes the unit's
        // counterpart. Added consumer: a unit more at supplier i goes to it,
        // u(i) + v(added) = u(i) - w(added); a unit more demand at j comes
        // out of it, v(j) - v(added) = w(added) - w(j). Added supplier: a unit
        // more demand at j comes from it, u(added) - w(j); a unit more at
        // supplier i covers one of its units, u(i) - u(added). Either way the
        // greatest x(row i) - x(added) and x(added) - x(column j).
        const int added = solution_.balancing == Balancing::AddedConsumer ? graph_.ColNode(cols - 1) : rows - 1;
        for (int row = 0; row < problem_.rows; ++row) report.supplierChange.push_back(change(added, row));
        for (int col = 0; col < problem_.cols; ++col) report.consumerChange.push_back(change(graph_.ColNode(col), added));
    }

    const problem::Problem& problem_;
    const Solution& solution_;
    DualGraph graph_;
    int sign_;
    std::vector<std::vector<std::int64_t>> fromNode_;  // shortest paths between every two nodes
};

}  // namespace

Sensitivity SensitivityOf(const problem::Problem& problem, const Solution& solution) {
    // Checked before the graph is built: it is as large as the table.
    if (!problem.conditions.minimum.empty() || !problem.conditions.capacity.empty()) {
        Sensitivity report = Heading(problem, solution);
        report.status = SensitivityStatus::BoundedRoutes;
        return report;
    }
    if (problem.rows > kSensitivityLimit || problem.cols > kSensitivityLimit) {
        Sensitivity report = Heading(problem, solution);
        report.status = SensitivityStatus::TooLarge;
        return report;
    }
    return Report(problem, solution).Make();
}

}  // namespace solver
