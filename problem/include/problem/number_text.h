// Exact whole numbers and their decimal text: the 128-bit integers of totals,
// and the conversions of numbers to and from the texts users type and files
// hold.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace problem {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// Raised when a text is not a whole number in the 32-bit signed range.
// The message is the one the user sees: "'<text>' is not a valid integer value".
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const std::string& text);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Decimal digits, "-" before a negative value, no blanks or separators.
std::string IntToStr(std::int64_t value);
std::string IntToStr(Int128 value);

// Accepts leading blanks, an optional sign, then decimal digits (leading zeros
// allowed, value within the 32-bit signed range) or a hexadecimal form: "$",
// "x", "X", "0x" or "0X" followed by one to eight hex digits taken as a 32-bit
// pattern. Anything else throws ConvertError.
std::int32_t StrToInt(std::string_view text);

// Same syntax as StrToInt, but returns false instead of throwing.
bool TryStrToInt(std::string_view text, std::int32_t& value);

// The texts IntToStr makes of 64-bit values; throws ConvertError otherwise.
std::int64_t StrToInt64(std::string_view text);

// A tariff with decimals, as typed: the digits without the separator and how
// many of them follow it. "4,5" and "4.5" are {45, 1}; "-0,25" is {-25, 2};
// "7" is {7, 0}.
struct DecimalNumber {
    std::int64_t digits = 0;
    int decimals = 0;
    bool operator==(const DecimalNumber&) const = default;
};

// An optional sign, decimal digits, and at most one separator ("," or ".")
// with digits on both sides; the value within the 32-bit signed range once
// the separator is dropped, and at most maxDecimals digits after it. Blanks
// around are allowed. false for anything else, `number` untouched.
bool ParseDecimal(std::string_view text, int maxDecimals, DecimalNumber& number);

// A cell that forbids its route, as the files, the clipboard and the
// workbook's cells all write it: M (Latin or Cyrillic, either case), -, x,
// X, × or ∞, blanks around allowed.
bool IsForbiddenMark(std::string_view text);

// A whole number of 10^-decimals as a tariff is written: 45 with 1 decimal is
// "4,5", 30 is "3", -5 with 2 is "-0,05"; zeros at the end of the fraction
// are dropped, and so is the separator with them.
std::string DecimalText(Int128 scaled, int decimals, char separator = ',');

}  // namespace problem
