// The grammar of one cell of a problem's table, the same wherever a cell is
// read: a problem file, the clipboard, a cell typed in the workbook, the
// texts of the solution window's grids.
// - An amount (a supply, a demand) is a whole number in the syntax of
//   StrToInt ("15", "-3", "$10").
// - A tariff is such a whole number, a decimal ("4,5" or "4.5", at most
//   kMaxDecimals digits after the separator, zeros at its end not counted)
//   or the mark of a forbidden route (IsForbiddenMark: M, М, м, -, x, ×, ∞).
// - Blanks around are no part of a cell; a blank cell holds nothing.
// What a refusal says is the reader's: a file names the place and quotes the
// text, the workbook gives a hint that fits its status bar.
#pragma once

#include <string_view>

#include "problem/conditions.h"
#include "problem/number_text.h"

namespace problem {

enum class CellFault {
    None,
    NotANumber,       // "12a"; also a whole number beyond 32 bits
    TwoSeparators,    // "7,2,5": one comma or point at most
    TooManyDecimals,  // "4,1234567": more than kMaxDecimals after the separator
    OutOfRange,       // a decimal beyond 32 bits once its separator is dropped
    NotWhole,         // a fraction where an amount is: "4,5", "4,0"
};

struct CellValue {
    enum class Kind { Empty, Number, Forbidden };
    Kind kind = Kind::Empty;
    // Kind::Number: the value, with the fewest decimals that hold it
    // ("4,50" is {45, 1}); always whole for an amount.
    DecimalNumber number;
    bool operator==(const CellValue&) const = default;
};

// `value` is set only when the fault is None.
CellFault ReadTariffCell(std::string_view text, CellValue& value);
// Negative amounts are read: where they are refused is the caller's check.
CellFault ReadAmountCell(std::string_view text, CellValue& value);

// How many digits follow the separator of a text shaped as a decimal ("4,5",
// "-0.125"); -1 for any other text, a whole number included.
int FractionDigits(std::string_view text);

}  // namespace problem
