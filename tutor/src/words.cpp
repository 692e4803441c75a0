/*
 * Formats the pieces of the explanation texts: route names, one-based subscripts, money with a
 * true minus sign, bracketed negative terms, joined lists, and tariffs that show M for a forbidden
 * route.
 */
#include "tutor/words.h"

#include "texts/names.h"

namespace tutor::words {

namespace {
const char* const kMinus = "\u2212";
}

std::string Route(Cell cell) { return texts::SupplierName(cell.row) + " \u2192 " + texts::ConsumerName(cell.col); }

std::string Subscript(Cell cell) {
    const std::string row = Index(cell.row);
    const std::string col = Index(cell.col);
    // "c1,12" and "c11,2" would both read "c112" without the comma.
    return row.size() > 1 || col.size() > 1 ? row + "," + col : row + col;
}

// Zero-based line numbers are shown from 1.
std::string Index(int line) { return std::to_string(line + 1); }

std::string Money(Int128 value, int decimals) {
    const std::string digits = problem::DecimalText(value, decimals);
    // For a negative value, substr(1) drops the first character, the '-' sign, and U+2212 takes
    // its place.
    return value < 0 ? kMinus + digits.substr(1) : digits;
}

std::string Amount(Int128 value) { return Money(value, 0); }

// rfind from position 0 tests only for a leading minus sign.
std::string Term(const std::string& text) { return text.rfind(kMinus, 0) == 0 ? "(" + text + ")" : text; }

std::string Join(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) text += separator;
        text += parts[k];
    }
    return text;
}

std::string Tariff(const Task& task, Cell cell) {
    if (task.Forbidden(cell)) return "M";
    return Money(task.Cost(cell), task.decimals);
}

}  // namespace tutor::words
