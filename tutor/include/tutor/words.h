// How the check writes routes, numbers and formulas: "A2 → B3", "u2",
// "c23" (c2,13 where an index has two digits), a true minus, a negative term
// in brackets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tutor/check.h"

namespace tutor::words {

std::string Route(Cell cell);
// "23", or "2,13" where an index has two digits.
std::string Subscript(Cell cell);
std::string Index(int line);  // counted from 1
// A tariff, potential, estimate or total of 10^-decimals, with a true minus.
std::string Money(Int128 value, int decimals);
// An amount, with a true minus.
std::string Amount(Int128 value);
// A term of a sum: a negative one in brackets.
std::string Term(const std::string& text);
std::string Join(const std::vector<std::string>& parts, const char* separator);
// A tariff as the table shows it: M for a forbidden route.
std::string Tariff(const Task& task, Cell cell);

}  // namespace tutor::words
