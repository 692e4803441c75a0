// Inputs that never end, as /dev/zero or `yes` give them, to show that a
// reader stops on its own.
#pragma once

#include <streambuf>
#include <string>

namespace testing_support {

// An endless input: the text given, then `filler` for ever. Counts what was read.
class EndlessInput : public std::streambuf {
public:
    EndlessInput(std::string start, std::string filler) : start_(std::move(start)), filler_(std::move(filler)) {}
    std::size_t Read() const { return read_; }

protected:
    int_type underflow() override {
        chunk_ = read_ < start_.size() ? start_.substr(read_) : std::string();
        while (chunk_.size() < 4096) chunk_ += filler_;
        read_ += chunk_.size();
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    std::string start_;
    std::string filler_;
    std::string chunk_;
    std::size_t read_ = 0;
};

}  // namespace testing_support
