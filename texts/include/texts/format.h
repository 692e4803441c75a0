// Fills a pattern of the texts: %1 ... %9 stand for the arguments, in the
// order given; a mark with no argument stays as it is.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace texts {

inline std::string Format(std::string_view pattern, std::initializer_list<std::string> args) {
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char next = at + 1 < pattern.size() ? pattern[at + 1] : '\0';
        if (pattern[at] == '%' && next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < args.size()) {
            text += *(args.begin() + (next - '1'));
            ++at;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

}  // namespace texts
