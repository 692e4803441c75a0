#include "worksheet/problem_file.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <limits>
#include <new>
#include <ostream>
#include <streambuf>

#include "texts/files.h"
#include "worksheet/cell_text.h"
#include "worksheet/large_buffers.h"

namespace worksheet {

std::string ReadStatus::ToString() const {
    if (ok()) return "";
    std::string text;
    if (line_ > 0) {
        text.append(texts::kAtLine).append(std::to_string(line_));
        if (column_ > 0) text.append(texts::kAtColumn).append(std::to_string(column_));
        text.append(texts::kReasonAfterPlace);
    }
    return text.append(reason_);
}

namespace {

constexpr int kEnd = std::char_traits<char>::eof();
constexpr std::size_t kQuotedCharacters = 40;
// White space between two numbers, or after the last one, that is still read:
// a stream of blank lines must not keep the reader waiting for ever.
constexpr std::size_t kMaxGap = std::size_t{1} << 20;
// The room a table line has for each of its cells: titles and names may be
// longer than numbers.
constexpr std::size_t kMaxCellLength = 256;
// What is read ahead to tell the formats apart.
constexpr std::size_t kMaxHead = 4096;

// Space, or one of \t \n \v \f \r, which stand together from 9 to 13.
bool IsBlank(int c) { return c == ' ' || static_cast<unsigned>(c - '\t') <= static_cast<unsigned>('\r' - '\t'); }
bool IsBlankChar(char c) { return IsBlank(static_cast<unsigned char>(c)); }
bool IsDigitChar(char c) { return static_cast<unsigned char>(c - '0') < 10; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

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

bool IsDecimalNumber(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "«12a» — не целое число" or the like; empty when the text is a whole number.
std::string NumberProblem(std::string_view text, std::int32_t& value) {
    if (Trimmed(text).empty()) return texts::kEmptyCell;
    if (TryStrToInt(Trimmed(text), value)) return "";
    const char* reason = IsDecimalNumber(text) ? texts::kIntegerOutOfRange : texts::kNotAnInteger;
    return QuotedForMessage(text) + texts::kDash + reason;
}

bool IsInteger(std::string_view text) {
    std::int32_t value = 0;
    return TryStrToInt(Trimmed(text), value);
}

// The input as characters: first what was read ahead to tell the formats
// apart, then the rest of the stream. The stream is taken in large blocks
// into a window of its own, so a character costs a comparison of two
// pointers rather than a call into the stream for each of the millions a
// large table has.
class Source {
public:
    explicit Source(std::istream& in) : buffer_(in.rdbuf()), next_(window_.data()), end_(next_) {}
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    int Get() {
        if (next_ == end_ && !Refill()) return kEnd;
        return static_cast<unsigned char>(*next_++);
    }
    int Peek() {
        if (next_ == end_ && !Refill()) return kEnd;
        return static_cast<unsigned char>(*next_);
    }
    // Nothing left beyond what was read ahead.
    bool NothingBeyond() { return AheadEnd() == window_.size() && !Extend(); }
    // Reads a character that Get will give again.
    int ReadAhead() {
        const std::size_t at = AheadEnd();
        if (at == window_.size() && !Extend()) return kEnd;
        aheadEnd_ = at + 1;
        return static_cast<unsigned char>(window_[at]);
    }
    std::string_view Ahead() const { return std::string_view(window_).substr(Offset(), AheadEnd() - Offset()); }
    // What the window holds from the next character on, for a reader that
    // takes many at once; Skip takes count of them. A NUL, the string's own
    // end, always follows it.
    std::string_view Buffered() const { return {next_, static_cast<std::size_t>(end_ - next_)}; }
    void Skip(std::size_t count) { next_ += count; }
    // Drops the first characters read ahead, before any is taken by Get.
    void DropAhead(std::size_t count) { next_ += count; }

private:
    static constexpr std::size_t kBlock = std::size_t{1} << 16;

    std::size_t Offset() const { return static_cast<std::size_t>(next_ - window_.data()); }
    std::size_t AheadEnd() const { return std::max(aheadEnd_, Offset()); }
    // Starts a new window once every character of the old one was taken.
    bool Refill() {
        window_.clear();
        next_ = end_ = window_.data();
        aheadEnd_ = 0;
        return Extend();
    }
    // Appends the next block of the stream to the window, keeping what it holds.
    bool Extend() {
        if (!buffer_) return false;
        const std::size_t offset = Offset();
        const std::size_t kept = window_.size();
        window_.resize(kept + kBlock);
        const std::streamsize got = buffer_->sgetn(window_.data() + kept, static_cast<std::streamsize>(kBlock));
        window_.resize(kept + static_cast<std::size_t>(std::max<std::streamsize>(got, 0)));
        next_ = window_.data() + offset;
        end_ = window_.data() + window_.size();
        return got > 0;
    }

    std::streambuf* buffer_;
    std::string window_;     // taken from the stream, not yet dropped
    const char* next_;       // the next character Get gives
    const char* end_;
    std::size_t aheadEnd_ = 0;  // in the window: past the last character read ahead
};

// ---- The command-line format ---------------------------------------------

class TokenReader {
public:
    explicit TokenReader(Source& source) : source_(source) {}

    // False at the end of the input; an error when a gap or a token is too long.
    bool Next(ReadStatus& status) {
        std::size_t gap = 0;
        int c = source_.Peek();
        for (; IsBlank(c); c = source_.Peek()) {
            if (c == '\n') {
                ++line_;
                column_ = 0;
            }
            source_.Get();
            if (++gap > kMaxGap) {
                status = ReadStatus::Error(line_, 0, texts::kGapTooLong);
                return false;
            }
        }
        if (c == kEnd) return false;
        tokenLine_ = line_;
        tokenColumn_ = ++column_;
        length_ = 0;
        for (; c != kEnd && !IsBlank(c); c = source_.Peek()) {
            if (length_ == kMaxNumberLength) {
                status = ReadStatus::Error(line_, column_, QuotedForMessage({token_, length_}) + texts::kDash +
                                                               texts::kNumberTooLong);
                return false;
            }
            token_[length_++] = static_cast<char>(source_.Get());
        }
        return true;
    }

    // A plain number, all of a large problem but a few: blanks, an optional
    // '-', one to ten decimal digits within range and a blank, all inside the
    // window, read straight into value with no copy and no second pass. False,
    // with nothing taken, for anything else, which Next then reads with every
    // check. Text keeps the last token Next read.
    bool NextPlainNumber(std::int32_t& value) {
        // The window's string ends in a NUL, neither blank nor digit, which
        // stops each scan at the window's end.
        const char* const start = source_.Buffered().data();
        const char* at = start;
        int lines = 0;
        for (; IsBlankChar(*at); ++at) lines += *at == '\n' ? 1 : 0;
        const auto gap = static_cast<std::size_t>(at - start);
        const bool negative = *at == '-';
        if (negative) ++at;
        const char* const digits = at;
        std::uint64_t magnitude = 0;  // may wrap in a long run of digits, which is left to Next
        for (; IsDigitChar(*at); ++at) magnitude = magnitude * 10 + static_cast<unsigned char>(*at - '0');
        const std::uint64_t limit = std::uint64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
        if (at == digits || at - digits > kPlainDigits || !IsBlankChar(*at) || magnitude > limit || gap > kMaxGap)
            return false;
        if (lines > 0) {
            line_ += lines;
            column_ = 0;
        }
        tokenLine_ = line_;
        tokenColumn_ = ++column_;
        value = static_cast<std::int32_t>(negative ? 0 - magnitude : magnitude);
        source_.Skip(static_cast<std::size_t>(at - start));
        return true;
    }

    std::string_view Text() const { return {token_, length_}; }
    // Where the last number read stands.
    int Line() const { return tokenLine_; }
    int Column() const { return tokenColumn_; }

private:
    // Enough for every 32-bit number, too few to wrap its sum.
    static constexpr std::ptrdiff_t kPlainDigits = 10;

    Source& source_;
    char token_[kMaxNumberLength];
    std::size_t length_ = 0;  // of the last token Next read
    int line_ = 1;
    int column_ = 0;  // numbers read on this line
    int tokenLine_ = 0;
    int tokenColumn_ = 0;
};

class CommandLineReader {
public:
    CommandLineReader(Source& source, const ProblemLimits& limits) : tokens_(source), limits_(limits) {}

    // What memory ran out for: the size the first line gave.
    ReadStatus OutOfMemory() const { return ReadStatus::Error(0, 0, OutOfMemoryText(problem_.rows, problem_.cols)); }

    ReadStatus Read(Problem& out) {
        if (!ReadSize(problem_.rows, limits_.maxRows, texts::kRowCountNotPositive, texts::kRowCountAbove) ||
            !ReadSize(problem_.cols, limits_.maxCols, texts::kColCountNotPositive, texts::kColCountAbove))
            return status_;
        const auto rows = static_cast<std::size_t>(problem_.rows);
        const auto cols = static_cast<std::size_t>(problem_.cols);
        needed_ = rows * cols + rows + cols;
        // The numbers are appended rather than written over zeros, which
        // would cost a clearing pass over all of them first.
        if (!ReadNumbers(problem_.cost, rows * cols) || !ReadNumbers(problem_.supply, rows) ||
            !ReadNumbers(problem_.demand, cols) || !CheckNothingFollows())
            return status_;
        out = std::move(problem_);
        return ReadStatus::Ok();
    }

private:
    bool ReadSize(int& size, int limit, const char* notPositive, const char* above) {
        if (!tokens_.Next(status_)) {
            if (status_.ok()) status_ = ReadStatus::Error(0, 0, texts::kNoData);
            return false;
        }
        std::int32_t value = 0;
        const std::string_view text = tokens_.Text();
        if (!TryStrToInt(text, value) || value < 1)
            return Fail(QuotedForMessage(text) + texts::kDash + notPositive);
        if (value > limit) return Fail(QuotedForMessage(text) + texts::kDash + above + std::to_string(limit));
        size = value;
        return true;
    }

    // Appends count numbers.
    template <typename Numbers>
    bool ReadNumbers(Numbers& numbers, std::size_t count) {
        numbers.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            std::int32_t number = 0;
            if (!tokens_.NextPlainNumber(number) && !ReadCheckedNumber(number)) return false;
            numbers.push_back(number);
        }
        return true;
    }

    // A number the quick way left: one that reaches the window's end, one in
    // another notation, or no number at all.
    bool ReadCheckedNumber(std::int32_t& number) {
        if (!tokens_.Next(status_)) {
            if (status_.ok())
                status_ = ReadStatus::Error(tokens_.Line(), 0, CountText() + texts::kButGiven + std::to_string(Given()));
            return false;
        }
        const std::string problemText = NumberProblem(tokens_.Text(), number);
        return problemText.empty() || Fail(problemText);
    }

    // The problem is complete; only a further number is looked for, and only
    // across a bounded gap.
    bool CheckNothingFollows() {
        if (!tokens_.Next(status_)) {
            status_ = ReadStatus::Ok();
            return true;
        }
        return Fail(QuotedForMessage(tokens_.Text()) + texts::kDash + texts::kExtraNumber + CountText());
    }

    // "задаче 2 × 3 нужно после размеров чисел: 11"
    std::string CountText() const {
        return std::string(texts::kProblemNeeds) + std::to_string(problem_.rows) + texts::kTimes +
               std::to_string(problem_.cols) + texts::kNumbersAfterSize + std::to_string(needed_);
    }

    std::size_t Given() const { return problem_.cost.size() + problem_.supply.size() + problem_.demand.size(); }

    bool Fail(std::string reason) {
        status_ = ReadStatus::Error(tokens_.Line(), tokens_.Column(), std::move(reason));
        return false;
    }

    TokenReader tokens_;
    const ProblemLimits& limits_;
    Problem problem_;
    ReadStatus status_ = ReadStatus::Ok();
    std::size_t needed_ = 0;
};

// ---- Tables ----------------------------------------------------------------

// Splits a line at the separator, outside double quotes; a quoted cell loses
// its quotes and "" becomes ". Empty cells at the end of the line are dropped,
// as spreadsheets pad short rows with them.
std::vector<std::string> SplitCells(std::string_view line, char separator) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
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

class TableReader {
public:
    TableReader(Source& source, char separator, const ProblemLimits& limits)
        : source_(source), separator_(separator), limits_(limits) {}

    // What memory ran out for: the rows so far, the one being read included.
    ReadStatus OutOfMemory() const {
        return ReadStatus::Error(line_, 0, OutOfMemoryText(problem_.rows + 1, problem_.cols));
    }

    ReadStatus Read(Problem& out) {
        const int maxLines = 2 * limits_.maxRows + 64;
        const std::size_t maxLineLength = (static_cast<std::size_t>(limits_.maxCols) + 2) * (kMaxCellLength + 1);
        std::string line;
        bool first = true;
        while (ReadLine(line, maxLineLength)) {
            if (++line_ > maxLines) return ReadStatus::Error(line_, 0, texts::kTooManyLines);
            if (tooLong_) return ReadStatus::Error(line_, 0, texts::kLineTooLong);
            const std::vector<std::string> cells = SplitCells(line, separator_);
            if (cells.empty()) continue;
            if (demandLine_ != 0)
                return ReadStatus::Error(line_, 0, texts::kAfterDemands + std::to_string(demandLine_));
            if (first && IsTitleRow(cells)) {
                if (IsSolutionTitleRow(cells)) return ReadStatus::Error(line_, 0, texts::kSolutionTable);
                first = false;
                continue;
            }
            first = false;
            if (const ReadStatus status = TakeRow(cells); !status.ok()) return status;
        }
        if (problem_.cols == 0) return ReadStatus::Error(0, 0, texts::kNoTable);
        if (demandLine_ == 0) return ReadStatus::Error(line_, 0, texts::kNoDemandRow);
        out = std::move(problem_);
        return ReadStatus::Ok();
    }

private:
    // False at the end of the input. A line longer than the longest a table
    // within the limits can have is read no further.
    bool ReadLine(std::string& line, std::size_t maxLength) {
        line.clear();
        tooLong_ = false;
        int c = source_.Get();
        if (c == kEnd) return false;
        for (; c != kEnd && c != '\n'; c = source_.Get()) {
            if (line.size() == maxLength) {
                tooLong_ = true;
                return true;
            }
            line.push_back(static_cast<char>(c));
        }
        return true;
    }

    // The titles of a saved solution end with the supplies and the row
    // potentials: its table holds the plan, not the costs.
    static bool IsSolutionTitleRow(const std::vector<std::string>& cells) {
        return cells.size() >= 2 && Trimmed(cells[cells.size() - 2]) == texts::kSupplyTitle &&
               Trimmed(cells.back()) == texts::kRowPotentialTitle;
    }

    static bool IsTitleRow(const std::vector<std::string>& cells) {
        return std::none_of(cells.begin(), cells.end(), [](const std::string& cell) { return IsInteger(cell); });
    }

    ReadStatus TakeRow(const std::vector<std::string>& cells) {
        if (problem_.cols == 0) named_ = !IsInteger(cells.front());
        const std::size_t skipped = named_ && !IsInteger(cells.front()) ? 1 : 0;
        const int count = static_cast<int>(cells.size() - skipped);
        if (problem_.cols == 0) {
            if (count < 2) return ReadStatus::Error(line_, 0, texts::kNoCostAndSupply);
            if (count - 1 > limits_.maxCols)
                return ReadStatus::Error(line_, 0, texts::kColCountAbove + std::to_string(limits_.maxCols));
            problem_.cols = count - 1;
        }
        const bool demands = count == problem_.cols;
        if (!demands && count != problem_.cols + 1)
            return ReadStatus::Error(line_, 0,
                                     texts::kCellCount + std::to_string(count) + texts::kCellCountWanted +
                                         std::to_string(problem_.cols + 1) + texts::kCostsAndSupply +
                                         std::to_string(problem_.cols) + texts::kDemands);
        if (!demands && problem_.rows == limits_.maxRows)
            return ReadStatus::Error(line_, 0, texts::kRowCountAbove + std::to_string(limits_.maxRows));
        for (std::size_t cell = skipped; cell < cells.size(); ++cell) {
            std::int32_t value = 0;
            const std::string reason = NumberProblem(cells[cell], value);
            if (!reason.empty()) return ReadStatus::Error(line_, static_cast<int>(cell + 1), reason);
            const bool supply = !demands && cell + 1 == cells.size();
            if (demands) problem_.demand.push_back(value);
            else if (supply) problem_.supply.push_back(value);
            else problem_.cost.push_back(value);
        }
        if (demands)
            demandLine_ = line_;
        else
            ++problem_.rows;
        return ReadStatus::Ok();
    }

    Source& source_;
    char separator_;
    const ProblemLimits& limits_;
    Problem problem_;
    int line_ = 0;
    bool tooLong_ = false;
    bool named_ = false;  // the rows begin with the names of the suppliers
    int demandLine_ = 0;
};

// ---- Telling the formats apart ---------------------------------------------

enum class Format { CommandLine, Table };

struct Detected {
    Format format = Format::CommandLine;
    char separator = '\t';
};

struct FirstLine {
    std::string_view text;
    bool complete = false;  // the whole line, not just its first kMaxHead characters
};

// Reads ahead the first line that is not blank.
FirstLine ReadFirstLine(Source& source) {
    std::size_t start = 0;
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

Detected Detect(Source& source, const ProblemLimits& limits) {
    const auto [line, complete] = ReadFirstLine(source);
    for (char separator : {'\t', ';', ','}) {
        if (line.find(separator) == std::string_view::npos) continue;
        if (separator == '\t' && complete) {
            const std::vector<std::string> cells = SplitCells(Trimmed(line.substr(0, line.find('\n'))), separator);
            if (cells.size() == 2 && IsInteger(cells[0]) && IsInteger(cells[1]) && !IsOneColumnTable(source, limits))
                return {};
        }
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

namespace {

// A problem larger than the memory there is, refused as any other: the
// numbers read so far are let go, the problem given stays as it was.
template <typename Reader>
ReadStatus ReadWithinMemory(Reader&& reader, Problem& problem) {
    try {
        return reader.Read(problem);
    } catch (const std::bad_alloc&) {
        return reader.OutOfMemory();
    }
}

}  // namespace

std::string OutOfMemoryText(int rows, int cols) {
    return texts::kOutOfMemoryFor + std::to_string(rows) + texts::kTimes + std::to_string(cols);
}

ReadStatus ReadProblem(std::istream& in, Problem& problem, const ProblemLimits& limits) {
    Source source(in);
    SkipByteOrderMark(source);
    const Detected detected = Detect(source, limits);
    if (detected.format == Format::Table) return ReadWithinMemory(TableReader(source, detected.separator, limits), problem);
    return ReadWithinMemory(CommandLineReader(source, limits), problem);
}

namespace {

// Decimal text of each number, after the separator (before the first one
// only when `leading`); a line is built whole, as streaming a million numbers
// one by one costs more than reading them.
void AppendNumbers(std::string& line, const std::int32_t* first, std::size_t count, char separator, bool leading) {
    char digits[12];
    for (std::size_t i = 0; i < count; ++i) {
        if (leading || i != 0) line.push_back(separator);
        line.append(digits, std::to_chars(digits, digits + sizeof digits, first[i]).ptr);
    }
}

}  // namespace

void WriteProblem(const Problem& problem, std::ostream& out) {
    out << problem.rows << ' ' << problem.cols << '\n';
    std::string line;
    auto write = [&](const std::int32_t* first, std::size_t count) {
        line.clear();
        AppendNumbers(line, first, count, ' ', false);
        out << line << '\n';
    };
    for (int row = 0; row < problem.rows; ++row)
        write(&problem.cost[problem.Index(row, 0)], static_cast<std::size_t>(problem.cols));
    write(problem.supply.data(), problem.supply.size());
    write(problem.demand.data(), problem.demand.size());
}

void WriteProblemTable(const Problem& problem, std::ostream& out) {
    out << "\xEF\xBB\xBF";
    for (int col = 0; col < problem.cols; ++col) out << ';' << texts::kConsumerPrefix << col + 1;
    out << ';' << texts::kSupplyTitle << '\n';
    std::string line;
    for (int row = 0; row < problem.rows; ++row) {
        line.clear();
        AppendNumbers(line, &problem.cost[problem.Index(row, 0)], static_cast<std::size_t>(problem.cols), ';', true);
        AppendNumbers(line, &problem.supply[static_cast<std::size_t>(row)], 1, ';', true);
        out << texts::kSupplierPrefix << row + 1 << line << '\n';
    }
    line.clear();
    AppendNumbers(line, problem.demand.data(), problem.demand.size(), ';', true);
    out << texts::kDemandTitle << line << '\n';
}

ReadStatus ParseIntBlock(std::string_view text, IntBlock& block, const ProblemLimits& limits) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    if (text.empty()) return ReadStatus::Error(0, 0, texts::kNoTable);
    IntBlock read;
    for (std::size_t start = 0; start <= text.size(); ++read.rows) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (read.rows == limits.maxRows)
            return ReadStatus::Error(read.rows + 1, 0, texts::kRowCountAbove + std::to_string(limits.maxRows));
        const int line = read.rows + 1;
        std::string_view rest = text.substr(start, end - start);
        int col = 0;
        for (bool more = true; more; ++col) {
            const std::size_t tab = rest.find('\t');
            more = tab != std::string_view::npos;
            if (col == limits.maxCols)
                return ReadStatus::Error(line, col + 1, texts::kColCountAbove + std::to_string(limits.maxCols));
            std::int32_t value = 0;
            const std::string reason = NumberProblem(rest.substr(0, tab), value);
            if (!reason.empty()) return ReadStatus::Error(line, col + 1, reason);
            read.values.push_back(value);
            if (more) rest.remove_prefix(tab + 1);
        }
        if (line == 1) read.cols = col;
        if (col != read.cols)
            return ReadStatus::Error(line, 0,
                                     texts::kCellCount + std::to_string(col) + texts::kFirstLineCount +
                                         std::to_string(read.cols));
        start = end + 1;
    }
    block = std::move(read);
    return ReadStatus::Ok();
}

void FillWorksheet(const Problem& problem, Worksheet& sheet) {
    sheet.SizeTo(problem.rows, problem.cols);
    for (int row = 0; row < problem.rows; ++row)
        for (int col = 0; col < problem.cols; ++col) sheet.StringGrid1.SetCell(col, row, std::to_string(problem.Cost(row, col)));
    for (int row = 0; row < problem.rows; ++row)
        sheet.StringGrid2.SetCell(0, row, std::to_string(problem.supply[static_cast<std::size_t>(row)]));
    for (int col = 0; col < problem.cols; ++col)
        sheet.StringGrid3.SetCell(col, 0, std::to_string(problem.demand[static_cast<std::size_t>(col)]));
}

}  // namespace worksheet
