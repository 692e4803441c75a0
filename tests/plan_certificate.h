// The part of an optimality certificate that the occupied cells of a plan
// carry, met one cell at a time: no negative amount, u + v = cost on each,
// no cycle among them, rows + cols - 1 of them, the row and column sums, and
// the total they cost.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "problem/number_text.h"

namespace testing_support {

class OccupiedCells {
public:
    OccupiedCells(int rows, int cols)
        : rows_(rows), cols_(cols), rowSum_(static_cast<std::size_t>(rows), 0),
          colSum_(static_cast<std::size_t>(cols), 0), parent_(static_cast<std::size_t>(rows + cols)) {
        std::iota(parent_.begin(), parent_.end(), 0);
    }

    ::testing::AssertionResult Add(int row, int col, std::int64_t amount, std::int64_t estimate, std::int64_t cost) {
        if (amount < 0) return ::testing::AssertionFailure() << "negative amount";
        if (estimate != 0) return ::testing::AssertionFailure() << "u + v != cost at (" << row << "," << col << ")";
        rowSum_[static_cast<std::size_t>(row)] += amount;
        colSum_[static_cast<std::size_t>(col)] += amount;
        total_ += static_cast<problem::Int128>(amount) * cost;
        ++count_;
        const int a = Find(row);
        const int b = Find(rows_ + col);
        if (a == b) return ::testing::AssertionFailure() << "occupied cells close a cycle";
        parent_[static_cast<std::size_t>(a)] = b;
        return ::testing::AssertionSuccess();
    }

    // After every cell: a spanning tree that ships the supplies and demands.
    ::testing::AssertionResult Complete(const std::vector<std::int64_t>& supply,
                                        const std::vector<std::int64_t>& demand) const {
        if (count_ != rows_ + cols_ - 1) return ::testing::AssertionFailure() << count_ << " occupied cells";
        for (std::size_t r = 0; r < rowSum_.size(); ++r)
            if (rowSum_[r] != supply[r]) return ::testing::AssertionFailure() << "row " << r << " ships other than its supply";
        for (std::size_t c = 0; c < colSum_.size(); ++c)
            if (colSum_[c] != demand[c])
                return ::testing::AssertionFailure() << "column " << c << " gets other than its demand";
        return ::testing::AssertionSuccess();
    }

    problem::Int128 Total() const { return total_; }

private:
    int Find(int node) {
        while (parent_[static_cast<std::size_t>(node)] != node) node = parent_[static_cast<std::size_t>(node)];
        return node;
    }

    int rows_;
    int cols_;
    std::vector<std::int64_t> rowSum_;
    std::vector<std::int64_t> colSum_;
    std::vector<int> parent_;
    int count_ = 0;
    problem::Int128 total_ = 0;
};

}  // namespace testing_support
