// A text the user gave, quoted in a message so that it is safe to print and
// reads as it stands.
#include <cstddef>
#include <string>
#include <string_view>

#include "problem/problem_file.h"

namespace problem {

namespace {

constexpr std::size_t kQuotedCharacters = 40;

// Length of the UTF-8 sequence at the start of text, 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) >> 6) != 0x2) return 0;
    return length;
}

// The code point of a character that turns the direction of the text around
// it (LRM, RLM, LRE to RLO, LRI to PDI), 0 for any other. Printed as it is,
// "«12» — не целое" could read backwards on the user's screen.
char32_t BidiControl(std::string_view character) {
    if (character.size() != 3 || static_cast<unsigned char>(character[0]) != 0xE2) return 0;
    const char32_t point = 0x2000 | (char32_t{static_cast<unsigned char>(character[1]) & 0x3Fu} << 6) |
                           (static_cast<unsigned char>(character[2]) & 0x3Fu);
    const bool bidi = point == 0x200E || point == 0x200F || (point >= 0x202A && point <= 0x202E) ||
                      (point >= 0x2066 && point <= 0x2069);
    return bidi ? point : 0;
}

// "\u202E"
void AppendCodePoint(char32_t point, std::string& out) {
    static const char* const kHex = "0123456789ABCDEF";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(point >> shift) & 0xF];
}

void AppendEscaped(unsigned char byte, std::string& out) {
    static const char* const kHex = "0123456789ABCDEF";
    switch (byte) {
        case '\0': out += "\\0"; return;
        case '\t': out += "\\t"; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\\': out += "\\\\"; return;
        default: out.append("\\x").append(1, kHex[byte >> 4]).append(1, kHex[byte & 0xF]);
    }
}

}  // namespace

std::string QuotedForMessage(std::string_view text) {
    std::string out = "«";
    std::size_t shown = 0;
    while (!text.empty() && shown < kQuotedCharacters) {
        const std::size_t length = Utf8SequenceLength(text);
        const auto lead = static_cast<unsigned char>(text[0]);
        const bool c1Control = length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
        if (const char32_t bidi = BidiControl(text.substr(0, length)); bidi != 0) {
            AppendCodePoint(bidi, out);
            text.remove_prefix(length);
        } else if (length == 0 || (length == 1 && (lead < 0x20 || lead == 0x7F || lead == '\\')) || c1Control) {
            AppendEscaped(lead, out);
            if (c1Control) AppendEscaped(static_cast<unsigned char>(text[1]), out);
            text.remove_prefix(c1Control ? 2 : 1);
        } else {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        }
        ++shown;
    }
    if (!text.empty()) out += "…";
    return out + "»";
}

}  // namespace problem
