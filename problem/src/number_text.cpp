/*
 * Converts between text and the numbers of a problem: 32-bit whole numbers in decimal or
 * hexadecimal with an optional sign, 64-bit ones through std::from_chars, decimals held as their
 * digits and a count of decimals, forbidden marks, and 128-bit values back to text. TryStrToInt
 * strips the leading spaces and the sign, then hands the rest to the hexadecimal or the decimal
 * parser. StrToInt and StrToInt64 throw ConvertError on refused text, and DecimalText turns a
 * scaled value from ParseDecimal back into text.
 */
#include "problem/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace problem {

// The refused text is kept as given and also quoted in the message.
ConvertError::ConvertError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value"), text_(text) {}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

// Digits come out least significant first and are reversed at the end: -120 builds "021-" and
// returns "-120".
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

// Up to eight digits, so any 32-bit pattern is accepted and read as two's complement: "FFFFFFFF"
// gives -1 and "80000000" gives INT32_MIN, while a minus sign negates modulo 2^32.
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

// The negative limit is one larger, so "-2147483648" fits and is negated only after the loop.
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

// Only spaces are skipped, and only before the sign, so a tab or a trailing blank fails. After the
// sign, "$", "x", "X" or "0x" mark hexadecimal: "-$10" gives -16, while "0" and "010" stay
// decimal.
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

// std::from_chars takes a minus but no plus or blanks, and the end check refuses anything after
// the digits.
std::int64_t StrToInt64(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw ConvertError(std::string(text));
    return value;
}

// Either a comma or a point separates, and the digits of both parts are joined. With maxDecimals
// 2, "-12,50" gives -1250 and 2 decimals, trailing zero kept. ".5", "5." and "1.2.3" are refused,
// as is a fraction longer than maxDecimals.
bool ParseDecimal(std::string_view text, int maxDecimals, DecimalNumber& number) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t separator = text.find_first_of(",.");
    const std::string_view whole = text.substr(0, separator);
    const std::string_view fraction =
        separator == std::string_view::npos ? std::string_view{} : text.substr(separator + 1);
    const auto digitsOnly = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || !digitsOnly(whole) || !digitsOnly(fraction)) return false;
    if (separator != std::string_view::npos && fraction.empty()) return false;
    if (fraction.size() > static_cast<std::size_t>(maxDecimals)) return false;
    // Within 32 bits once the separator is dropped: 10 digits bound the loop.
    std::int64_t magnitude = 0;
    for (const std::string_view part : {whole, fraction}) {
        for (const char c : part) {
            magnitude = magnitude * 10 + (c - '0');
            // Up to 2^31 passes here so that the negative extreme survives; a positive 2147483648
            // is refused after the loop.
            if (magnitude > std::int64_t{1} << 31) return false;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX || value < INT32_MIN) return false;
    number = {value, static_cast<int>(fraction.size())};
    return true;
}

// Only a whole mark matches, after spaces, tabs and carriage returns are trimmed, so "MM" or "M1"
// is no mark.
bool IsForbiddenMark(std::string_view text) {
    static constexpr std::array<std::string_view, 9> kMarks = {"M", "m", "\u041C", "\u043C", "-",
                                                               "x", "X", "\u00D7", "\u221E"};
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::find(kMarks.begin(), kMarks.end(), text) != kMarks.end();
}

// The fraction is the last `decimals` digits, with its trailing zeros dropped. With ',' as
// separator, 1250 and 2 give "12,5", 1200 gives "12", and 5 is first padded to "005" to give
// "0,05".
std::string DecimalText(Int128 scaled, int decimals, char separator) {
    if (decimals <= 0) return IntToStr(scaled);
    const bool negative = scaled < 0;
    std::string digits = IntToStr(negative ? -scaled : scaled);
    const auto width = static_cast<std::size_t>(decimals);
    if (digits.size() <= width) digits.insert(0, width + 1 - digits.size(), '0');
    std::string fraction = digits.substr(digits.size() - width);
    digits.resize(digits.size() - width);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string text = negative ? "-" : "";
    text += digits;
    if (!fraction.empty()) text += separator + fraction;
    return text;
}

}  // namespace problem
