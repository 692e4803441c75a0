// Reading a problem: which of the two formats the text is in, told by its
// first lines, and the reader of that format.
#include <string>
#include <string_view>
#include <vector>

#include "cells.h"
#include "conditions_reading.h"
#include "problem/problem_file.h"
#include "readers.h"
#include "texts/files.h"
#include "texts/format.h"

namespace problem {

namespace {

// What is read ahead to tell the formats apart.
constexpr std::size_t kMaxHead = 4096;


enum class Format { CommandLine, Table };

struct Detected {
    Format format = Format::CommandLine;
    char separator = '\t';
};

struct FirstLine {
    std::string_view text;
    bool complete = false;  // the whole line, not just its first kMaxHead characters
};

// Reads ahead the first line that is not blank, from `start` of what was
// read ahead.
FirstLine ReadFirstLine(Source& source, std::size_t start = 0) {
    bool content = false;
    for (int c = source.ReadAhead(); c != kEnd; c = source.ReadAhead()) {
        if (c == '\n' && content) return {std::string_view(source.Ahead()).substr(start), true};
        if (c == '\n') start = source.Ahead().size();
        content = content || !IsBlank(c);
        if (source.Ahead().size() >= kMaxHead) return {std::string_view(source.Ahead()).substr(start), false};
    }
    return {std::string_view(source.Ahead()).substr(start), true};
}

// Reads ahead one more line; false at the end of the input or when the line
// is longer than maxLength.
bool ReadAheadLine(Source& source, std::size_t maxLength, std::string& line) {
    line.clear();
    int c = source.ReadAhead();
    if (c == kEnd) return false;
    for (; c != kEnd && c != '\n'; c = source.ReadAhead()) {
        if (line.size() == maxLength) return false;
        line.push_back(static_cast<char>(c));
    }
    return true;
}

// After a first line of two numbers and a tab: a table of one consumer has
// two cells on every further line but the last, which has one; the
// command-line format never ends so, as its cost lines hold C numbers each.
bool IsOneColumnTable(Source& source, const ProblemLimits& limits) {
    int rows = 1;
    bool demands = false;
    std::string line;
    for (int lines = 0; lines < 2 * limits.maxRows + 64; ++lines) {
        if (!ReadAheadLine(source, 2 * kMaxCellLength, line)) return demands && source.NothingBeyond();
        const std::vector<std::string> cells = SplitCells(line, '\t');
        if (cells.empty()) continue;
        if (demands || cells.size() > 2 || (cells.size() == 2 && ++rows > limits.maxRows)) return false;
        demands = cells.size() == 1;
    }
    return false;
}

// "Максимизировать" alone, as either format has it before the problem; a
// spreadsheet may pad the row with empty cells.
bool IsMaximiseLine(std::string_view line) {
    line = Trimmed(line.substr(0, line.find('\n')));
    while (!line.empty() && (line.back() == ';' || line.back() == ',' || IsBlankChar(line.back()))) line.remove_suffix(1);
    return KeywordOf(line) == Keyword::Maximise;
}

// "R C" and more after blanks, the maximisation keyword perhaps before: the
// command-line format on one line, whose decimal commas make no table.
bool StartsWithSize(std::string_view line) {
    std::vector<std::string_view> words;
    while (words.size() < 4) {
        while (!line.empty() && IsBlankChar(line.front())) line.remove_prefix(1);
        std::size_t length = 0;
        while (length < line.size() && !IsBlankChar(line[length])) ++length;
        if (length == 0) break;
        words.push_back(line.substr(0, length));
        line.remove_prefix(length);
    }
    const std::size_t first = !words.empty() && KeywordOf(words.front()) == Keyword::Maximise ? 1 : 0;
    return words.size() > first + 2 && IsInteger(words[first]) && IsInteger(words[first + 1]);
}

Detected Detect(Source& source, const ProblemLimits& limits) {
    FirstLine first = ReadFirstLine(source);
    // The format is told by the line after the keyword.
    if (first.complete && IsMaximiseLine(first.text)) first = ReadFirstLine(source, source.Ahead().size());
    const auto [line, complete] = first;
    for (char separator : {'\t', ';', ','}) {
        if (line.find(separator) == std::string_view::npos) continue;
        if (separator == '\t' && complete) {
            const std::vector<std::string> cells = SplitCells(Trimmed(line.substr(0, line.find('\n'))), separator);
            if (cells.size() == 2 && IsInteger(cells[0]) && IsInteger(cells[1]) && !IsOneColumnTable(source, limits))
                return {};
        }
        if (separator == ',' && StartsWithSize(line)) return {};
        return {Format::Table, separator};
    }
    return {};
}

void SkipByteOrderMark(Source& source) {
    static constexpr std::string_view kMark = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < kMark.size(); ++i)
        if (source.ReadAhead() != static_cast<unsigned char>(kMark[i])) return;
    source.DropAhead(kMark.size());
}

}  // namespace

std::string ReadStatus::ToString() const {
    if (ok()) return "";
    if (line_ <= 0) return reason_;
    if (column_ <= 0) return texts::Format(texts::kAtLine, {std::to_string(line_), reason_});
    return texts::Format(texts::kAtLineAndColumn, {std::to_string(line_), std::to_string(column_), reason_});
}

std::string OutOfMemoryText(int rows, int cols) {
    return texts::Format(texts::kOutOfMemoryFor, {std::to_string(rows), std::to_string(cols)});
}

ReadStatus ReadProblem(std::istream& in, Problem& problem, const ProblemLimits& limits) {
    Source source(in);
    SkipByteOrderMark(source);
    const Detected detected = Detect(source, limits);
    if (detected.format == Format::Table) return ReadTable(source, detected.separator, limits, problem);
    return ReadCommandLineFormat(source, limits, problem);
}

}  // namespace problem
