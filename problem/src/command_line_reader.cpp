// The command-line format: "R C", R x C costs row after row, R supplies, C
// demands, separated by any white space; before them the maximisation
// keyword, after them the keyword lines of the conditions.
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "cells.h"
#include "conditions_reading.h"
#include "problem/number_text.h"
#include "readers.h"
#include "texts/files.h"
#include "texts/problem_conditions.h"
#include "texts/format.h"

namespace problem {

namespace {

// White space between two numbers, or after the last one, that is still read:
// a stream of blank lines must not keep the reader waiting for ever.
constexpr std::size_t kMaxGap = std::size_t{1} << 20;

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
                status = ReadStatus::Error(
                    line_, column_,
                    texts::Format(texts::kQuotedReason, {QuotedForMessage({token_, length_}), texts::kNumberTooLong}));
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
    CommandLineReader(Source& source, const ProblemLimits& limits)
        : tokens_(source), limits_(limits), conditions_(problem_) {}

    // What memory ran out for: the size the first line gave.
    ReadStatus OutOfMemory() const { return ReadStatus::Error(0, 0, OutOfMemoryText(problem_.rows, problem_.cols)); }

    ReadStatus Read(Problem& out) {
        if (!ReadMaximise() || !ReadSize(problem_.rows, limits_.maxRows, texts::kRowCountNotPositive, texts::kRowCountAbove) ||
            !ReadSize(problem_.cols, limits_.maxCols, texts::kColCountNotPositive, texts::kColCountAbove))
            return status_;
        const auto rows = static_cast<std::size_t>(problem_.rows);
        const auto cols = static_cast<std::size_t>(problem_.cols);
        needed_ = rows * cols + rows + cols;
        // In 16 bits for as long as every cost fits (problem/cost_table.h).
        problem_.cost.StartNarrow();
        // The numbers are appended rather than written over zeros, which
        // would cost a clearing pass over all of them first.
        const auto amount = [this](std::int32_t& number) { return ReadCheckedNumber(number, false); };
        const auto tariff = [this](std::int32_t& number) { return ReadCheckedNumber(number, true); };
        const auto plainTariff = [this](std::int32_t number) { NoteWholeTariff(number); };
        const auto plainAmount = [](std::int32_t) {};
        if (!ReadNumbers(problem_.cost, rows * cols, tariff, plainTariff) ||
            !ReadNumbers(problem_.supply, rows, amount, plainAmount) ||
            !ReadNumbers(problem_.demand, cols, amount, plainAmount) || !ReadConditionLines())
            return status_;
        out = std::move(problem_);
        return ReadStatus::Ok();
    }

private:
    // The first token, read here to see whether it is the maximisation keyword.
    bool ReadMaximise() {
        if (!tokens_.Next(status_)) {
            if (status_.ok()) status_ = ReadStatus::Error(0, 0, texts::kNoData);
            return false;
        }
        problem_.conditions.maximise = KeywordOf(tokens_.Text()) == Keyword::Maximise;
        pending_ = !problem_.conditions.maximise;
        return true;
    }

    bool ReadSize(int& size, int limit, const char* notPositive, const char* above) {
        if (!pending_ && !tokens_.Next(status_)) {
            if (status_.ok()) status_ = ReadStatus::Error(0, 0, texts::kNoData);
            return false;
        }
        pending_ = false;
        std::int32_t value = 0;
        const std::string_view text = tokens_.Text();
        if (!TryStrToInt(text, value) || value < 1)
            return Fail(texts::Format(texts::kQuotedReason, {QuotedForMessage(text), notPositive}));
        if (value > limit)
            return Fail(texts::Format(texts::kQuotedReason,
                                      {QuotedForMessage(text), texts::Format(above, {std::to_string(limit)})}));
        size = value;
        return true;
    }

    // Appends count numbers; those the quick way leaves go to `checked`,
    // those it reads are shown to `plain`.
    template <typename Numbers, typename Checked, typename Plain>
    bool ReadNumbers(Numbers& numbers, std::size_t count, const Checked& checked, const Plain& plain) {
        numbers.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            std::int32_t number = 0;
            if (tokens_.NextPlainNumber(number))
                plain(number);
            else if (!checked(number))
                return false;
            numbers.push_back(number);
        }
        return true;
    }

    // The format keeps no place of every cell; a tariff refused once every
    // tariff has the decimals of the finest must still be named by its line
    // and column. Those that can be refused are noted: every tariff with
    // decimals, and of the whole ones, for each number of decimals, the first
    // that would not fit with them (the first the scaling meets). A tariff
    // that fits with 6 decimals, the most there are, is never refused.
    void NoteWholeTariff(std::int32_t value) {
        if (value <= wholeFitsUpTo_ && value >= -wholeFitsUpTo_) return;
        int fitsWith = 0;  // the most decimals the value takes
        while (fitsWith < kMaxDecimals && FitsScaled(value, fitsWith + 1)) ++fitsWith;
        if (fitsWith + 1 >= firstRefusedFrom_) return;
        tariffPlaces_.push_back({problem_.cost.size(), {tokens_.Line(), tokens_.Column()}});
        firstRefusedFrom_ = fitsWith + 1;
        // Values within this bound fit with every number of decimals still unnoted.
        wholeFitsUpTo_ = firstRefusedFrom_ <= 1 ? std::numeric_limits<std::int32_t>::max()
                                                : static_cast<std::int32_t>(std::numeric_limits<std::int32_t>::max() /
                                                                            PowerOfTen(firstRefusedFrom_ - 1));
    }
    static bool FitsScaled(std::int32_t value, int decimals) {
        const std::int64_t scaled = static_cast<std::int64_t>(value) * PowerOfTen(decimals);
        return scaled <= std::numeric_limits<std::int32_t>::max() && scaled >= std::numeric_limits<std::int32_t>::min();
    }
    static std::int64_t PowerOfTen(int power) {
        std::int64_t value = 1;
        for (int k = 0; k < power; ++k) value *= 10;
        return value;
    }
    Place PlaceOfTariff(std::size_t cell) const {
        for (const auto& [noted, place] : tariffPlaces_)
            if (noted == cell) return place;
        return {};
    }

    // A number the quick way left: one that reaches the window's end, one in
    // another notation, or no number at all. A tariff may also be a decimal
    // or a forbidden mark.
    bool ReadCheckedNumber(std::int32_t& number, bool tariff) {
        if (!tokens_.Next(status_)) {
            if (status_.ok())
                status_ = ReadStatus::Error(tokens_.Line(), 0,
                                            texts::Format(texts::kTooFewNumbers, {std::to_string(problem_.rows),
                                                                                  std::to_string(problem_.cols),
                                                                                  std::to_string(needed_),
                                                                                  std::to_string(Given())}));
            return false;
        }
        const std::string problemText = tariff ? conditions_.TakeTariff(tokens_.Text(), problem_.cost.size(), number)
                                               : NumberProblem(tokens_.Text(), number);
        if (!problemText.empty()) return Fail(problemText);
        if (tariff && tokens_.Text().find_first_of(",.") != std::string_view::npos)
            tariffPlaces_.push_back({problem_.cost.size(), {tokens_.Line(), tokens_.Column()}});
        else if (tariff)
            NoteWholeTariff(number);
        return true;
    }

    // The numbers are complete; what may follow are keyword lines, looked for
    // across a bounded gap. Anything else is a number too many, as before
    // there were keyword lines.
    bool ReadConditionLines() {
        if (!tokens_.Next(status_)) {
            status_ = ReadStatus::Ok();
            return Finish();
        }
        KeywordLine line;
        if (!ReadKeyword(line)) return false;
        if (line.keyword == Keyword::None && !LooksLikeTariff(line.head.text))
            return Fail(texts::Format(texts::kQuotedReason, {QuotedForMessage(line.head.text), texts::kUnknownKeyword}));
        if (line.keyword == Keyword::None) {
            const std::string extra = texts::Format(
                texts::kExtraNumber,
                {std::to_string(problem_.rows), std::to_string(problem_.cols), std::to_string(needed_)});
            return Fail(texts::Format(texts::kQuotedReason, {QuotedForMessage(tokens_.Text()), extra}));
        }
        for (bool more = true; more;) {
            // The maximisation keyword is refused where it stands, before any value.
            more = line.keyword == Keyword::Maximise || ReadValues(line);
            if (!status_.ok()) return false;
            if (const ReadStatus taken = conditions_.TakeLine(line); !taken.ok()) {
                status_ = taken;
                return false;
            }
            if (more && !ReadKeyword(line)) return false;
            if (more && line.keyword == Keyword::None) return Fail(texts::Format(
                texts::kQuotedReason, {QuotedForMessage(line.head.text), texts::kUnknownKeyword}));
        }
        return Finish();
    }

    // The keyword at the token just read; "Не" takes the next token with it.
    bool ReadKeyword(KeywordLine& line) {
        // Cleared rather than made anew: its list of values keeps its room
        // from one route line to the next.
        line.keyword = Keyword::None;
        line.values.clear();
        line.head.text.assign(tokens_.Text());
        line.head.place = {tokens_.Line(), tokens_.Column()};
        if (IsFirstWordOfTwo(line.head.text)) {
            if (!tokens_.Next(status_))
                return status_.ok() &&
                       Fail(texts::Format(texts::kQuotedReason, {QuotedForMessage(line.head.text), texts::kUnknownKeyword}));
            line.head.text += ' ';
            line.head.text += tokens_.Text();
        }
        line.keyword = KeywordOf(line.head.text);
        return true;
    }

    // The values after a keyword, up to the next keyword; false at the end of
    // the input. One value more than the line holds is refused where it stands.
    bool ReadValues(KeywordLine& line) {
        const std::size_t wanted = ValuesOf(line.keyword, problem_);
        while (tokens_.Next(status_)) {
            const std::string_view text = tokens_.Text();
            // Most values are numbers, which no keyword begins with.
            const bool number = IsDigitChar(text.front()) || (text.size() > 1 && IsDigitChar(text[1]));
            if (!number && (KeywordOf(text) != Keyword::None || IsFirstWordOfTwo(text))) return true;
            if (line.values.size() == wanted && !LooksLikeTariff(text)) {
                Fail(texts::Format(texts::kQuotedReason, {QuotedForMessage(text), texts::kUnknownKeyword}));
                return false;
            }
            if (line.values.size() == wanted) {
                Fail(texts::Format(texts::kQuotedReason,
                                   {QuotedForMessage(text), texts::Format(texts::kExtraInLine,
                                                                          {KeywordName(line.keyword),
                                                                           std::to_string(wanted)})}));
                return false;
            }
            line.values.push_back({std::string(text), {tokens_.Line(), tokens_.Column()}});
        }
        return false;
    }

    // A tariff refused when brought to the common scale is named by its
    // place as noted, and by its supplier and consumer.
    bool Finish() {
        status_ = conditions_.Finish([this](std::size_t cell) { return PlaceOfTariff(cell); });
        return status_.ok();
    }

    std::size_t Given() const { return problem_.cost.size() + problem_.supply.size() + problem_.demand.size(); }

    bool Fail(std::string reason) {
        status_ = ReadStatus::Error(tokens_.Line(), tokens_.Column(), std::move(reason));
        return false;
    }

    TokenReader tokens_;
    const ProblemLimits& limits_;
    Problem problem_;
    ConditionsReading conditions_;
    ReadStatus status_ = ReadStatus::Ok();
    std::size_t needed_ = 0;
    bool pending_ = false;  // the token read last is still to be taken
    // The cells a scaled tariff may be refused at, with their places.
    std::vector<std::pair<std::size_t, Place>> tariffPlaces_;
    int firstRefusedFrom_ = kMaxDecimals + 1;  // the decimals from which a whole tariff is noted
    std::int32_t wholeFitsUpTo_ = static_cast<std::int32_t>(std::numeric_limits<std::int32_t>::max() / 1'000'000);
};

}  // namespace

ReadStatus ReadCommandLineFormat(Source& source, const ProblemLimits& limits, Problem& problem) {
    return ReadWithinMemory(CommandLineReader(source, limits), problem);
}

}  // namespace problem
