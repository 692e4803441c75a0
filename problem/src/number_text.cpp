#include "problem/number_text.h"

#include <algorithm>
#include <charconv>

namespace problem {

ConvertError::ConvertError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value"), text_(text) {}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::string IntToStr(Int128 value) {
    if (value == 0) return "0";
    const bool negative = value < 0;
    // Work on the magnitude as unsigned so that the most negative value is safe.
    UInt128 magnitude = negative ? -static_cast<UInt128>(value)
                                           : static_cast<UInt128>(value);
    std::string digits;
    while (magnitude != 0) {
        digits.push_back(static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    }
    if (negative) digits.push_back('-');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHex(std::string_view digits, bool negative, std::int32_t& value) {
    if (digits.empty() || digits.size() > 8) return false;
    std::uint32_t pattern = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return false;
        pattern = (pattern << 4) | static_cast<std::uint32_t>(d);
    }
    if (negative) pattern = 0u - pattern;  // two's complement, as the pattern wraps
    value = static_cast<std::int32_t>(pattern);
    return true;
}

bool ParseDecimal(std::string_view digits, bool negative, std::int32_t& value) {
    if (digits.empty()) return false;
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return false;  // also keeps long runs of digits from overflowing
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

}  // namespace

bool TryStrToInt(std::string_view text, std::int32_t& value) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    std::string_view rest = text.substr(pos);
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
        return ParseHex(rest.substr(1), negative, value);
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        return ParseHex(rest.substr(2), negative, value);
    return ParseDecimal(rest, negative, value);
}

std::int32_t StrToInt(std::string_view text) {
    std::int32_t value = 0;
    if (!TryStrToInt(text, value)) throw ConvertError(std::string(text));
    return value;
}

std::int64_t StrToInt64(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw ConvertError(std::string(text));
    return value;
}

}  // namespace problem
