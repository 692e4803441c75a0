// The cost table of a problem, in 16 or in 32 bits a cost. Most tables have
// costs that fit in 16 bits, and the largest ones are read from files whose
// every number is plain: such a table is held in 16 bits from the first cost
// read, half the memory and half the bytes every pass over it reads (the
// block search streams the whole table some sixty times in a large solve).
// A cost that does not fit turns the table to 32 bits once, for good.
//
// Costs are read by value, as 32-bit numbers, whatever the width. A loop over
// many of them asks for the narrow or the wide span once (Visit) and runs on
// it, so that it reads the width it was compiled for.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <span>
#include <vector>

#include "problem/large_buffers.h"

namespace problem {

// Whether a cost fits in a 16-bit table.
constexpr bool FitsNarrow(std::int64_t cost) {
    return cost >= std::numeric_limits<std::int16_t>::min() && cost <= std::numeric_limits<std::int16_t>::max();
}

// The least and the greatest of a run of costs and 0: an empty run gives
// 0 and 0. No early exit, so that the loop stays vectorised: a table is
// judged in one pass.
struct CostBounds {
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
};
template <typename Cost>
CostBounds BoundsWithZero(std::span<const Cost> costs) {
    Cost lowest = 0;
    Cost highest = 0;
    for (const Cost cost : costs) {
        lowest = std::min(lowest, cost);
        highest = std::max(highest, cost);
    }
    return {lowest, highest};
}

// Whether every cost of a run fits in 16 bits.
template <typename Cost>
bool AllFitNarrow(std::span<const Cost> costs) {
    const CostBounds bounds = BoundsWithZero(costs);
    return FitsNarrow(bounds.lowest) && FitsNarrow(bounds.highest);
}

// Costs in order, read by value: what a cost table's or a view's begin() and
// end() give.
class CostIterator {
public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::int32_t;
    using difference_type = std::ptrdiff_t;
    using reference = std::int32_t;
    using pointer = void;

    CostIterator() = default;
    CostIterator(const std::int16_t* narrow, const std::int32_t* wide, std::ptrdiff_t at)
        : narrow_(narrow), wide_(wide), at_(at) {}

    std::int32_t operator*() const { return narrow_ ? narrow_[at_] : wide_[at_]; }
    std::int32_t operator[](difference_type offset) const { return *(*this + offset); }
    CostIterator& operator++() { return ++at_, *this; }
    CostIterator operator++(int) { return {narrow_, wide_, at_++}; }
    CostIterator& operator--() { return --at_, *this; }
    CostIterator operator--(int) { return {narrow_, wide_, at_--}; }
    CostIterator& operator+=(difference_type offset) { return at_ += offset, *this; }
    CostIterator& operator-=(difference_type offset) { return at_ -= offset, *this; }
    friend CostIterator operator+(CostIterator it, difference_type offset) { return it += offset; }
    friend CostIterator operator+(difference_type offset, CostIterator it) { return it += offset; }
    friend CostIterator operator-(CostIterator it, difference_type offset) { return it -= offset; }
    friend difference_type operator-(const CostIterator& a, const CostIterator& b) { return a.at_ - b.at_; }
    friend bool operator==(const CostIterator& a, const CostIterator& b) { return a.at_ == b.at_; }
    friend std::strong_ordering operator<=>(const CostIterator& a, const CostIterator& b) { return a.at_ <=> b.at_; }

private:
    const std::int16_t* narrow_ = nullptr;  // the narrow table, or null for the wide one
    const std::int32_t* wide_ = nullptr;
    std::ptrdiff_t at_ = 0;
};

// Costs held elsewhere, in either width, read only: what the solver's steps
// are handed. A 32-bit span or vector of costs is a wide view of them.
class CostView {
public:
    CostView() = default;
    CostView(std::span<const std::int32_t> wide) : wide_(wide.data()), size_(wide.size()) {}  // NOLINT: a span is a view
    CostView(const std::vector<std::int32_t>& wide) : CostView(std::span<const std::int32_t>(wide)) {}  // NOLINT
    CostView(const LargeVector<std::int32_t>& wide) : CostView(std::span<const std::int32_t>(wide)) {}  // NOLINT
    CostView(std::span<const std::int16_t> narrow)  // NOLINT: a span is a view
        : narrow_(narrow.data()), size_(narrow.size()), isNarrow_(true) {}

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::int32_t operator[](std::size_t at) const { return isNarrow_ ? narrow_[at] : wide_[at]; }

    bool IsNarrow() const { return isNarrow_; }
    // The costs in the width they are held in; the other is empty.
    std::span<const std::int16_t> Narrow() const { return {narrow_, isNarrow_ ? size_ : 0}; }
    std::span<const std::int32_t> Wide() const { return {wide_, isNarrow_ ? 0 : size_}; }

    // visit(span) with the span of the width the costs are held in: a loop
    // over many costs is compiled for each width and chosen once.
    template <typename Visitor>
    decltype(auto) Visit(Visitor&& visit) const {
        if (isNarrow_) return visit(Narrow());
        return visit(Wide());
    }

    // count costs from first on.
    CostView Part(std::size_t first, std::size_t count) const {
        CostView part = *this;
        if (isNarrow_) part.narrow_ += first;
        else part.wide_ += first;
        part.size_ = count;
        return part;
    }

    CostIterator begin() const { return {isNarrow_ ? narrow_ : nullptr, wide_, 0}; }
    CostIterator end() const { return begin() + static_cast<std::ptrdiff_t>(size_); }

private:
    const std::int16_t* narrow_ = nullptr;
    const std::int32_t* wide_ = nullptr;
    std::size_t size_ = 0;
    bool isNarrow_ = false;
};

// The costs of a problem, owned. A table is made wide, as a vector of 32-bit
// costs; one that a reader starts with StartNarrow stays narrow for as long
// as every cost appended fits. Two tables are equal when their costs are,
// whatever their widths.
class CostTable {
public:
    CostTable() = default;
    CostTable(std::initializer_list<std::int32_t> costs) : wide_(costs) {}
    template <std::input_iterator Iterator>
    CostTable(Iterator first, Iterator last) : wide_(first, last) {}

    std::size_t size() const { return narrow_ ? narrowCosts_.size() : wide_.size(); }
    bool empty() const { return size() == 0; }
    std::int32_t operator[](std::size_t at) const { return narrow_ ? narrowCosts_[at] : wide_[at]; }
    bool IsNarrow() const { return narrow_; }

    CostView View() const {
        if (narrow_) return std::span<const std::int16_t>(narrowCosts_);
        return std::span<const std::int32_t>(wide_);
    }
    operator CostView() const { return View(); }  // NOLINT: a table is read through its view
    template <typename Visitor>
    decltype(auto) Visit(Visitor&& visit) const {
        return View().Visit(std::forward<Visitor>(visit));
    }
    CostIterator begin() const { return View().begin(); }
    CostIterator end() const { return View().end(); }

    // Empties the table and holds what is appended next in 16 bits, as long
    // as it fits.
    void StartNarrow() {
        clear();
        narrow_ = true;
    }
    // Turns a wide table whose every cost fits to 16 bits, its 32-bit costs
    // let go; false, nothing changed, when some cost does not fit.
    bool NarrowIfFits() {
        if (narrow_) return true;
        if (!AllFitNarrow(std::span<const std::int32_t>(wide_))) return false;
        narrowCosts_.reserve(wide_.size());
        narrowCosts_.resize(wide_.size());
        std::copy(wide_.begin(), wide_.end(), narrowCosts_.begin());
        LargeVector<std::int32_t>().swap(wide_);
        narrow_ = true;
        return true;
    }
    // A copy of the costs, narrow when every one fits.
    static CostTable CompactCopy(CostView costs) {
        CostTable copy;
        const bool fits = costs.IsNarrow() || AllFitNarrow(costs.Wide());
        if (fits) copy.StartNarrow();
        copy.reserve(costs.size());
        costs.Visit([&](auto held) {
            if (fits) copy.narrowCosts_.assign(held.begin(), held.end());
            else copy.wide_.assign(held.begin(), held.end());
        });
        return copy;
    }

    void clear() {
        wide_.clear();
        narrowCosts_.clear();
        narrow_ = false;
    }
    void reserve(std::size_t count) {
        if (narrow_) narrowCosts_.reserve(count);
        else wide_.reserve(count);
    }
    void push_back(std::int32_t cost) {
        if (narrow_ && FitsNarrow(cost)) return narrowCosts_.push_back(static_cast<std::int16_t>(cost));
        Widen();
        wide_.push_back(cost);
    }
    // A narrow table stays narrow if every cost appended fits.
    void Append(CostView costs) {
        if (narrow_ && (costs.IsNarrow() || AllFitNarrow(costs.Wide()))) {
            costs.Visit([&](auto held) { narrowCosts_.insert(narrowCosts_.end(), held.begin(), held.end()); });
            return;
        }
        Widen();
        costs.Visit([&](auto held) { wide_.insert(wide_.end(), held.begin(), held.end()); });
    }
    void resize(std::size_t count, std::int32_t cost = 0) {
        if (!FitsNarrow(cost)) Widen();
        if (narrow_) narrowCosts_.resize(count, static_cast<std::int16_t>(cost));
        else wide_.resize(count, cost);
    }
    void assign(std::size_t count, std::int32_t cost) {
        clear();
        wide_.assign(count, cost);
    }
    template <std::input_iterator Iterator>
    void assign(Iterator first, Iterator last) {
        clear();
        wide_.assign(first, last);
    }
    void Set(std::size_t at, std::int32_t cost) {
        if (narrow_ && FitsNarrow(cost)) {
            narrowCosts_[at] = static_cast<std::int16_t>(cost);
            return;
        }
        Widen();
        wide_[at] = cost;
    }
    // The costs in 32 bits to be written in place; a narrow table is widened
    // first.
    std::span<std::int32_t> MutableWide() {
        Widen();
        return wide_;
    }

    friend bool operator==(const CostTable& a, const CostTable& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    void Widen() {
        if (!narrow_) return;
        wide_.reserve(std::max(narrowCosts_.capacity(), narrowCosts_.size()));
        wide_.assign(narrowCosts_.begin(), narrowCosts_.end());
        LargeVector<std::int16_t>().swap(narrowCosts_);
        narrow_ = false;
    }

    LargeVector<std::int32_t> wide_;          // the costs while the table is wide
    LargeVector<std::int16_t> narrowCosts_;  // the costs while it is narrow
    bool narrow_ = false;
};

}  // namespace problem
