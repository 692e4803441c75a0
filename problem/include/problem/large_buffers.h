// Large arrays (the text grids, the cost matrix, the plan, the cells in cost
// order) are touched page by page as soon as they are filled. Where the
// system offers transparent huge pages on request, asking for them before the
// first touch turns some five hundred page faults into one per two megabytes;
// on the machines measured that was a third of a 1000 x 1000 solve.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace problem {

// Asks for huge pages for the whole two-megabyte pages within bytes from data;
// only advice, so a refusal changes nothing.
inline void AdviseHugePages([[maybe_unused]] const void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

// Reserves room for count values in an empty vector and asks for huge pages
// for it; filling it afterwards is as usual.
template <typename Value>
void ReserveLarge(std::vector<Value>& values, std::size_t count) {
    values.reserve(count);
    AdviseHugePages(values.data(), count * sizeof(Value));
}

namespace detail {

inline constexpr std::size_t kHugePage = std::size_t{1} << 21;
// Where a small page's fault was measured at some fifteen microseconds and a
// whole huge page's at a fraction of a millisecond, a huge page pays for
// blocks from about a quarter megabyte on.
inline constexpr std::size_t kHugePagesFrom = kHugePage / 8;

// Bytes, a whole number of huge pages, at a huge-page boundary in a mapping
// of their own: memory the allocator hands back may already be touched page
// by page, and such a range never gets huge pages.
inline void* MapWholeHugePages(std::size_t bytes) {
#if defined(__linux__)
    const std::size_t mapped = bytes + kHugePage;
    void* const start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) return nullptr;
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    if (first > begin) munmap(start, first - begin);
    if (begin + mapped > first + bytes) munmap(reinterpret_cast<void*>(first + bytes), begin + mapped - first - bytes);
    AdviseHugePages(reinterpret_cast<void*>(first), bytes);
    return reinterpret_cast<void*>(first);
#else
    return std::aligned_alloc(kHugePage, bytes);
#endif
}

inline void UnmapWholeHugePages(void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__)
    munmap(data, bytes);
#else
    std::free(data);
#endif
}

}  // namespace detail

// An allocator that puts a large block on whole huge pages of its own, as
// LargeArray does: a vector's memory from the ordinary allocator starts just
// past a page boundary, and up to two megabytes at each end of it can never
// get a huge page. Each small page is a fault of its own, and a fault costs
// far more on some virtual machines than the clearing of the page.
template <typename Value>
struct HugePageAllocator {
    using value_type = Value;

    HugePageAllocator() = default;
    template <typename Other>
    HugePageAllocator(const HugePageAllocator<Other>&) {}  // NOLINT: rebinding converts implicitly

    Value* allocate(std::size_t count) {
        const std::size_t bytes = count * sizeof(Value);
        if (!OnHugePages(bytes)) return std::allocator<Value>{}.allocate(count);
        void* const data = detail::MapWholeHugePages(Whole(bytes));
        if (!data) throw std::bad_alloc();
        return static_cast<Value*>(data);
    }
    void deallocate(Value* data, std::size_t count) {
        const std::size_t bytes = count * sizeof(Value);
        if (!OnHugePages(bytes)) return std::allocator<Value>{}.deallocate(data, count);
        detail::UnmapWholeHugePages(data, Whole(bytes));
    }

    template <typename Other>
    bool operator==(const HugePageAllocator<Other>&) const { return true; }

private:
    static bool OnHugePages(std::size_t bytes) { return bytes >= detail::kHugePagesFrom; }
    static std::size_t Whole(std::size_t bytes) {
        return (bytes + detail::kHugePage - 1) / detail::kHugePage * detail::kHugePage;
    }
};

// A vector for tables as large as the cost matrix.
template <typename Value>
using LargeVector = std::vector<Value, HugePageAllocator<Value>>;

// An array of count values, not cleared, on whole huge pages where the
// system gives them (HugePageAllocator): for large scratch arrays that are
// written in full. A small one keeps to small pages, as a huge page would
// mostly cost memory there.
template <typename Value>
class LargeArray {
public:
    explicit LargeArray(std::size_t count) : data_(HugePageAllocator<Value>{}.allocate(count), Free{count}) {}
    Value* get() const { return data_.get(); }
    Value& operator[](std::size_t at) const { return data_[at]; }

private:
    struct Free {
        std::size_t count;
        void operator()(Value* data) const { HugePageAllocator<Value>{}.deallocate(data, count); }
    };
    std::unique_ptr<Value[], Free> data_;
};

}  // namespace problem
