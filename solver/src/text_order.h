// The entering cell is the free cell whose reduced cost is greatest as TEXT
// ("9" beats "10"), which is how the method has always chosen it. This key
// orders positive integers exactly as their decimal texts order byte-wise,
// without building the texts: the digits are left-aligned into a fixed width
// of 18, and when that ties one text is the other followed by zeros, so the
// longer one is greater; the length sits in the low four bits to decide it.
//
// Reduced costs stay far below 10^18: potentials are sums of at most R + C
// costs of 32 bits, and tables have at most a few thousand lines.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace solver {

using TextOrderKey = std::uint64_t;  // 0: no key, below every real one

inline constexpr std::array<std::uint64_t, 19> kPowersOfTen = [] {
    std::array<std::uint64_t, 19> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

inline int DecimalDigits(std::uint64_t value) {
    // log10 from the bit width (1233 / 4096 ~ log10 2), then one correction.
    const int guess = static_cast<int>((std::bit_width(value) * 1233) >> 12);
    return guess - (value < kPowersOfTen[guess] ? 1 : 0) + 1;
}

// For 0 < value < 10^18.
inline TextOrderKey KeyOfPositive(std::int64_t value) {
    const auto magnitude = static_cast<std::uint64_t>(value);
    const int digits = DecimalDigits(magnitude);
    return (magnitude * kPowersOfTen[18 - digits]) << 4 | static_cast<std::uint64_t>(digits);
}

}  // namespace solver
