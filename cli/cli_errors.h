// What every command of transport-solve writes before a message of its own,
// and the error of a wrong call, which each command tells with its usage.
#pragma once

#include <stdexcept>

namespace cli {

inline constexpr const char* kPrefix = "transport-solve: ";

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cli
