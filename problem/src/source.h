// The input of a problem reader as characters (problem_file.h).
#pragma once

#include <algorithm>
#include <cstddef>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>

namespace problem {

inline constexpr int kEnd = std::char_traits<char>::eof();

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

}  // namespace problem
