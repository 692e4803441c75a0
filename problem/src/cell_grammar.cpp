/*
 * Reads one table cell's text into a CellValue, and names the reason as a CellFault when the text
 * is refused. ReadAmountCell takes only whole numbers, and a blank cell gives the default value.
 * ReadTariffCell checks for the forbidden mark first, then reuses ReadAmountCell. Only when that
 * reports NotWhole does it parse a decimal of up to kMaxDecimals fraction digits and strip its
 * trailing zeros. FractionDigits is the shared test for an optional sign, digits, one separator
 * and more digits.
 */
#include "problem/cell_grammar.h"

#include <algorithm>

#include "cells.h"

namespace problem {

namespace {

// Strips every character IsBlankChar accepts, tabs and newlines included, unlike Trimmed, which
// drops only spaces and carriage returns.
std::string_view WithoutBlanks(std::string_view text) {
    while (!text.empty() && IsBlankChar(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlankChar(text.back())) text.remove_suffix(1);
    return text;
}

bool HasTwoSeparators(std::string_view text) {
    // True when commas and points together number two or more: "1.000,5" counts 2, while "1,5"
    // counts 1.
    return std::count(text.begin(), text.end(), ',') + std::count(text.begin(), text.end(), '.') > 1;
}

}  // namespace

// Counts the digits after the one comma or point, once the text is trimmed and one sign is
// dropped. It gives -1 for no separator, nothing on either side of it, or a non-digit anywhere.
// Example: "-12,50" gives 2; ",5" and "3." give -1; "1,2,3" gives -1, since the part after the
// first separator holds a comma.
int FractionDigits(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    const std::size_t separator = text.find_first_of(",.");
    if (separator == std::string_view::npos || separator == 0 || separator + 1 == text.size()) return -1;
    const auto digits = [](std::string_view part) { return std::all_of(part.begin(), part.end(), IsDigitChar); };
    if (!digits(text.substr(0, separator)) || !digits(text.substr(separator + 1))) return -1;
    return static_cast<int>(text.size() - separator - 1);
}

CellFault ReadAmountCell(std::string_view text, CellValue& value) {
    text = WithoutBlanks(text);
    // A blank cell is no fault here: the value is reset to its default, and the caller decides
    // whether a blank may stand.
    if (text.empty()) {
        value = {};
        return CellFault::None;
    }
    std::int32_t whole = 0;
    if (TryStrToInt(text, whole)) {
        value = {CellValue::Kind::Number, {whole, 0}};
        return CellFault::None;
    }
    // Only a well-formed decimal is NotWhole, and ReadTariffCell relies on that fault to try the
    // decimal parse. Text such as "1.2.3" falls through to the separator count.
    if (FractionDigits(text) > 0) return CellFault::NotWhole;
    return HasTwoSeparators(text) ? CellFault::TwoSeparators : CellFault::NotANumber;
}

CellFault ReadTariffCell(std::string_view text, CellValue& value) {
    text = WithoutBlanks(text);
    if (IsForbiddenMark(text)) {
        value = {CellValue::Kind::Forbidden, {}};
        return CellFault::None;
    }
    CellValue whole;
    const CellFault amountFault = ReadAmountCell(text, whole);
    // Success and every fault but NotWhole are final. whole is copied out only on success, so
    // value stays as it was on a fault.
    if (amountFault != CellFault::NotWhole) {
        if (amountFault == CellFault::None) value = whole;
        return amountFault;
    }
    if (FractionDigits(text) > kMaxDecimals) return CellFault::TooManyDecimals;
    DecimalNumber number;
    if (!ParseDecimal(text, kMaxDecimals, number)) return CellFault::OutOfRange;
    // "4,50" is as exact as "4,5": the scale of a table is the fewest
    // decimals that hold every tariff, so a problem written and read again is
    // the same.
    while (number.decimals > 0 && number.digits % 10 == 0) {
        // Example: 450 with 2 decimals becomes 45 with 1. 500 with 2 becomes 5 with 0, so "5,00"
        // ends up whole.
        number.digits /= 10;
        --number.decimals;
    }
    value = {CellValue::Kind::Number, number};
    return CellFault::None;
}

}  // namespace problem
