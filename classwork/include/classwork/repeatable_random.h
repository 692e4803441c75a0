// Random numbers that are the same on every machine for the same seed.
// std::mt19937_64's output is fixed by the C++ standard, but the
// distributions (std::uniform_int_distribution and the rest) are not: each
// standard library maps the engine's output in its own way. The mapping to a
// range is therefore done here, by the multiply-and-shift of the engine's 64
// bits, whose bias on ranges of a few thousand numbers is below 2^-50.
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace classwork {

class RepeatableRandom {
    __extension__ using Unsigned128 = unsigned __int128;

public:
    explicit RepeatableRandom(std::uint64_t seed) : engine_(seed) {}

    // A whole number from low to high, both included; low <= high.
    std::int64_t Between(std::int64_t low, std::int64_t high) {
        const auto span = static_cast<Unsigned128>(static_cast<std::uint64_t>(high - low) + 1);
        const auto scaled = static_cast<Unsigned128>(engine_()) * span;
        return low + static_cast<std::int64_t>(static_cast<std::uint64_t>(scaled >> 64));
    }

    bool Coin() { return Between(0, 1) == 1; }

    // Fisher-Yates, with the range mapping above.
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t k = items.size(); k > 1; --k)
            std::swap(items[k - 1], items[static_cast<std::size_t>(Between(0, static_cast<std::int64_t>(k) - 1))]);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace classwork
