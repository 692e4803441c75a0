// The entering cell is the free cell whose reduced cost is greatest as TEXT
// ("9" beats "10"), which is how the method has always chosen it. This key
// orders positive integers exactly as their decimal texts order byte-wise,
// without building the texts: the digits are left-aligned into a fixed width,
// and when that ties one text is the other followed by zeros, so the longer
// one is greater.
#pragma once

#include <array>
#include <cstdint>

namespace solver {

struct TextOrderKey {
    std::uint64_t leading = 0;  // the digits, left-aligned to 19 places
    std::uint8_t digits = 0;    // 0 marks "no key": below every real key

    bool operator==(const TextOrderKey&) const = default;
    bool GreaterThan(const TextOrderKey& other) const {
        return leading != other.leading ? leading > other.leading : digits > other.digits;
    }
};

inline constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// For 0 < value < 10^19.
inline TextOrderKey KeyOfPositive(std::int64_t value) {
    const auto magnitude = static_cast<std::uint64_t>(value);
    std::uint8_t digits = 1;
    while (digits < 19 && magnitude >= kPowersOfTen[digits]) ++digits;
    return {magnitude * kPowersOfTen[19 - digits], digits};
}

}  // namespace solver
