/*
 * Turns cell text into checked 32-bit integers and splits a delimited line into cells.
 * NumberProblem and IsInteger both trim the text and parse it with TryStrToInt. On failure,
 * NumberProblem also tells a number that is only too large from text that is no integer at all.
 * SplitCells walks the line once, carrying a flag for whether it is inside quotes.
 */
#include "cells.h"

#include <algorithm>

#include "problem/number_text.h"
#include "problem/problem_file.h"
#include "texts/files.h"
#include "texts/format.h"

namespace problem {

namespace {

// Accepts a sign and digits only, so "99999999999" passes while "1,5" and "" do not. This lets
// NumberProblem call a failed parse out of range rather than not an integer.
bool IsDecimalNumber(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string NumberProblem(std::string_view text, std::int32_t& value) {
    if (Trimmed(text).empty()) return texts::kEmptyCell;
    // An empty string means success, which is what callers test for.
    if (TryStrToInt(Trimmed(text), value)) return "";
    const char* reason = IsDecimalNumber(text) ? texts::kIntegerOutOfRange : texts::kNotAnInteger;
    return texts::Format(texts::kQuotedReason, {QuotedForMessage(text), reason});
}

bool IsInteger(std::string_view text) {
    std::int32_t value = 0;
    return TryStrToInt(Trimmed(text), value);
}

std::vector<std::string> SplitCells(std::string_view line, char separator) {
    // Starts with one cell, so an empty line yields one empty cell, which the trailing-blank pass
    // below then removes.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes, a doubled quote stands for one quote character, and both are consumed.
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            cells.back().push_back('"');
            ++i;
        } else if (c == '"' && (quoted || Trimmed(cells.back()).empty())) {
            quoted = !quoted;
        } else if (c == separator && !quoted) {
            cells.emplace_back();
        } else {
            cells.back().push_back(c);
        }
    }
    while (!cells.empty() && Trimmed(cells.back()).empty()) cells.pop_back();
    return cells;
}

}  // namespace problem
