/*
 * Recognises the keyword lines that may follow a problem's tables, and brings every tariff to one
 * decimal scale. TakeLine sends storage and shortage lines to TakeTariffLine, which keeps their
 * tariffs and places unscaled. Route lines go to TakeRoute, which writes minimums and capacities
 * into the problem's conditions at once. While cost cells are read, TakeTariff records forbidden
 * marks and the cells that have decimals, and decimals_ keeps the most decimals seen. Finish comes
 * after every cell and line: it pads the forbidden marks, scales costs and line tariffs up to
 * decimals_, and drops an all-zero minimum table.
 */
#include "conditions_reading.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "cells.h"
#include "problem/cell_grammar.h"
#include "problem/number_text.h"
#include "texts/files.h"
#include "texts/format.h"
#include "texts/problem_conditions.h"

namespace problem {

namespace {

// ASCII and Cyrillic letters in lower case; the keywords need no other letters.
std::string Lowered(std::string_view text) {
    // Builds a new string byte by byte. ASCII capitals shift down, and the listed two-byte
    // Cyrillic capitals are replaced by their lower-case pair, with the loop skipping the second
    // byte. Every other byte is copied as it is.
    std::string lowered;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // next is 0 at the end of the text and matches none of the Cyrillic cases, so a lone lead
        // byte is copied unchanged.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c >= 'A' && c <= 'Z') {
            lowered.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (c == 0xD0 && next >= 0x90 && next <= 0x9F) {  // А..П -> а..п
            lowered += {static_cast<char>(0xD0), static_cast<char>(next + 0x20)};
            ++i;
        } else if (c == 0xD0 && next >= 0xA0 && next <= 0xAF) {  // Р..Я -> р..я
            lowered += {static_cast<char>(0xD1), static_cast<char>(next - 0x20)};
            ++i;
        } else if (c == 0xD0 && next == 0x81) {  // Ё -> ё
            lowered += "\xD1\x91";
            ++i;
        } else {
            lowered.push_back(static_cast<char>(c));
        }
    }
    return lowered;
}

// Lower case, one space between words, no colon at the end.
std::string KeywordForm(std::string_view text) {
    std::string words;
    for (const char c : Lowered(text)) {
        if (IsBlankChar(c)) {
            // Runs of blanks collapse to one space, and leading blanks vanish, because a space is
            // added only after some text.
            if (!words.empty() && words.back() != ' ') words.push_back(' ');
        } else {
            words.push_back(c);
        }
    }
    while (!words.empty() && (words.back() == ' ' || words.back() == ':')) words.pop_back();
    return words;
}

std::string Quoted(std::string_view text, std::string_view reason) {
    // The text is trimmed before quoting, so padding around a cell does not show in the message.
    return texts::Format(texts::kQuotedReason, {QuotedForMessage(Trimmed(text)), std::string(reason)});
}

ReadStatus ErrorAt(Place place, std::string reason) { return ReadStatus::Error(place.line, place.column, std::move(reason)); }

// Why a cell is no tariff, in a file's words; a forbidden mark or a blank
// where a number must stand is no whole number.
std::string TariffRefusal(std::string_view text, CellFault fault) {
    // Only the two decimal faults get messages of their own. Every other fault, and a forbidden
    // mark that arrives with no fault, goes to NumberProblem, whose message depends on whether the
    // text is a too-large integer or no integer.
    switch (fault) {
        case CellFault::TooManyDecimals:
            return Quoted(text, texts::Format(texts::kDecimalsAbove, {std::to_string(kMaxDecimals)}));
        case CellFault::OutOfRange: return Quoted(text, texts::kIntegerOutOfRange);
        default: break;
    }
    std::int32_t whole = 0;
    // whole is only the out-parameter NumberProblem needs; its value is not used.
    return NumberProblem(text, whole);
}

// 10^power for the powers a scale of at most kMaxDecimals digits needs.
std::int64_t PowerOfTen(int power) {
    std::int64_t value = 1;
    for (int i = 0; i < power; ++i) value *= 10;
    return value;
}

// digits x 10^power when it fits 32 bits; |digits| < 2^31 and power <= 6 keep
// the product within 64 bits.
bool ScaledFits(std::int32_t digits, int power, std::int32_t& scaled) {
    // Example: 45 with power 2 gives 4500. 30000000 with power 2 gives 3000000000, above the
    // 32-bit maximum, so the result is false and scaled is left unchanged.
    const std::int64_t value = std::int64_t{digits} * PowerOfTen(power);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return false;
    scaled = static_cast<std::int32_t>(value);
    return true;
}

}  // namespace

Keyword KeywordOf(std::string_view text) {
    // The route lines as this program writes them, before any folding: a
    // file may hold a tenth of a million of them.
    if (text == "Не более:") return Keyword::Capacity;
    if (text == "Не менее:") return Keyword::Minimum;
    // "Не" alone is only the first word of a two-word keyword, never a keyword by itself;
    // returning here skips the folding.
    if (text == "Не") return Keyword::None;
    // Any other text is compared after lower-casing, collapsing blanks and dropping a final colon,
    // so "MAX:" and "Max" both name maximisation.
    const std::string form = KeywordForm(text);
    if (form == "максимизировать" || form == "max" || form == "maximize" || form == "maximise")
        return Keyword::Maximise;
    if (form == "хранение") return Keyword::Storage;
    if (form == "дефицит") return Keyword::Shortage;
    if (form == "не менее") return Keyword::Minimum;
    if (form == "не более") return Keyword::Capacity;
    return Keyword::None;
}

const char* KeywordName(Keyword keyword) {
    // The keyword's name for messages; None has no name and gives an empty string.
    switch (keyword) {
        case Keyword::Maximise: return texts::kMaximiseKeyword;
        case Keyword::Storage: return texts::kStorageKeyword;
        case Keyword::Shortage: return texts::kShortageKeyword;
        case Keyword::Minimum: return texts::kMinimumKeyword;
        case Keyword::Capacity: return texts::kCapacityKeyword;
        case Keyword::None: break;
    }
    return "";
}

std::size_t ValuesOf(Keyword keyword, const Problem& problem) {
    // How many values follow a keyword. Storage takes one per supplier, shortage one per consumer,
    // and a route line takes supplier, consumer and amount. Maximise and None take none.
    switch (keyword) {
        case Keyword::Storage: return static_cast<std::size_t>(problem.rows);
        case Keyword::Shortage: return static_cast<std::size_t>(problem.cols);
        case Keyword::Minimum:
        case Keyword::Capacity: return 3;
        case Keyword::Maximise:
        case Keyword::None: break;
    }
    return 0;
}

// The exact written form is checked first, as in KeywordOf, to skip the folding in the usual case.
bool IsFirstWordOfTwo(std::string_view text) { return text == "Не" || KeywordForm(text) == "не"; }

bool LooksLikeTariff(std::string_view text) {
    // True for a token that would pass as a table cell: a whole number, a forbidden mark or a
    // well-formed decimal. Readers use it to tell an extra number from an unknown keyword.
    return IsInteger(text) || IsForbiddenMark(text) || FractionDigits(text) > 0;
}

// For storage and shortage values, a forbidden mark is refused like any other non-number. The
// tariff keeps its own decimals until Finish scales it.
std::string ConditionsReading::TakeLineTariff(std::string_view text, Tariff& tariff) {
    CellValue cell;
    const CellFault fault = ReadTariffCell(text, cell);
    if (fault != CellFault::None || cell.kind != CellValue::Kind::Number) return TariffRefusal(text, fault);
    tariff = {static_cast<std::int32_t>(cell.number.digits), cell.number.decimals};
    NoteDecimals(cell.number.decimals);
    return "";
}

// decimals_ only grows; it is the scale that Finish brings every tariff to.
void ConditionsReading::NoteDecimals(int decimals) { decimals_ = std::max(decimals_, decimals); }

// For the cost cell at index cell, value receives the tariff's digits unscaled, or 0 for a
// forbidden mark.
std::string ConditionsReading::TakeTariff(std::string_view text, std::size_t cell, std::int32_t& value) {
    CellValue read;
    const CellFault fault = ReadTariffCell(text, read);
    if (fault == CellFault::None && read.kind == CellValue::Kind::Forbidden) {
        // A table's rows are not counted before its end: the marks grow with
        // the cells read and are filled out to the whole table later.
        auto& forbidden = problem_.conditions.forbidden;
        if (forbidden.size() <= cell) forbidden.resize(cell + 1, 0);
        forbidden[cell] = 1;
        value = 0;
        return "";
    }
    if (fault != CellFault::None || read.kind != CellValue::Kind::Number) return TariffRefusal(text, fault);
    const Tariff tariff{static_cast<std::int32_t>(read.number.digits), read.number.decimals};
    NoteDecimals(tariff.decimals);
    // Only cells with decimals are listed, in the order read. Finish walks this list in step with
    // ascending cell indexes, so cells must arrive in increasing order.
    if (tariff.decimals > 0) decimalCells_.emplace_back(cell, tariff.decimals);
    value = tariff.digits;
    return "";
}

void ConditionsReading::FillForbidden() {
    auto& forbidden = problem_.conditions.forbidden;
    // Pads the marks to rows × cols with zeros once any mark exists; an empty list is left empty.
    if (!forbidden.empty()) forbidden.resize(static_cast<std::size_t>(problem_.rows) * problem_.cols, 0);
}

ReadStatus ConditionsReading::TakeLine(const KeywordLine& line) {
    // Padding first lets TakeRoute look up any cell of the table among the forbidden marks.
    FillForbidden();
    switch (line.keyword) {
        case Keyword::Storage: return TakeTariffLine(line, problem_.rows, storage_, storageLine_);
        case Keyword::Shortage: return TakeTariffLine(line, problem_.cols, shortage_, shortageLine_);
        case Keyword::Minimum:
        case Keyword::Capacity: return TakeRoute(line);
        // Maximisation is accepted only as the first token, so reaching here means it came after
        // the tables.
        case Keyword::Maximise: return ErrorAt(line.head.place, texts::kMaximiseNotFirst);
        case Keyword::None: break;
    }
    return ErrorAt(line.head.place, Quoted(line.head.text, texts::kUnknownKeyword));
}

ReadStatus ConditionsReading::TakeTariffLine(const KeywordLine& line, int count, std::vector<Tariff>& tariffs,
                                             int& firstLine) {
    const char* name = KeywordName(line.keyword);
    // firstLine stays 0 until the line is taken once, so a second storage or shortage line is
    // refused, naming the line of the first.
    if (firstLine != 0)
        return ErrorAt(line.head.place, texts::Format(texts::kKeywordLineTwice, {name, std::to_string(firstLine)}));
    if (line.values.size() != static_cast<std::size_t>(count)) {
        const char* pattern = line.keyword == Keyword::Storage ? texts::kStorageCount : texts::kShortageCount;
        return ErrorAt(line.head.place,
                       texts::Format(pattern, {std::to_string(count), std::to_string(line.values.size())}));
    }
    // The places run parallel to the tariffs, so Scale can name the value it refuses.
    std::vector<Place>& places = line.keyword == Keyword::Storage ? storagePlaces_ : shortagePlaces_;
    for (const PlacedText& value : line.values) {
        Tariff tariff;
        if (std::string reason = TakeLineTariff(value.text, tariff); !reason.empty())
            return ErrorAt(value.place, std::move(reason));
        tariffs.push_back(tariff);
        places.push_back(value.place);
    }
    // Recorded only once every value has been accepted.
    firstLine = line.head.place.line;
    return ReadStatus::Ok();
}

ReadStatus ConditionsReading::TakeRoute(const KeywordLine& line) {
    const bool minimum = line.keyword == Keyword::Minimum;
    const char* name = KeywordName(line.keyword);
    if (line.values.size() != 3)
        return ErrorAt(line.head.place,
                       texts::Format(texts::kRouteLineCount, {name, std::to_string(line.values.size())}));
    std::int32_t numbers[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const PlacedText& value = line.values[i];
        std::string reason = NumberProblem(value.text, numbers[i]);
        // An amount written as a decimal gets its own message; a decimal supplier or consumer
        // number keeps NumberProblem's message.
        if (!reason.empty() && i == 2 && FractionDigits(value.text) > 0) reason = Quoted(value.text, texts::kAmountNotWhole);
        if (!reason.empty()) return ErrorAt(value.place, std::move(reason));
    }
    const auto [row, col, amount] = numbers;
    if (row < 1 || row > problem_.rows)
        return ErrorAt(line.values[0].place,
                       Quoted(line.values[0].text,
                              texts::Format(texts::kSupplierNumberOutside, {std::to_string(problem_.rows)})));
    if (col < 1 || col > problem_.cols)
        return ErrorAt(line.values[1].place,
                       Quoted(line.values[1].text,
                              texts::Format(texts::kConsumerNumberOutside, {std::to_string(problem_.cols)})));
    const Place amountPlace = line.values[2].place;
    if (amount < 0)
        return ErrorAt(amountPlace,
                       Quoted(line.values[2].text, minimum ? texts::kMinimumNegative : texts::kCapacityNegative));
    // Supplier and consumer numbers are 1-based in the text, while Index takes 0-based positions.
    const std::size_t cell = problem_.Index(row - 1, col - 1);
    auto& lines = minimum ? minimumLines_ : capacityLines_;
    // A false flag answers the usual miss at once; the list of lines is scanned only for a route
    // already given.
    if (const int* given = lines.Find(cell))
        return ErrorAt(line.head.place, texts::Format(texts::kRouteTwice, {std::to_string(row), std::to_string(col),
                                                                          name, std::to_string(*given)}));
    Conditions& conditions = problem_.conditions;
    const std::size_t cells = static_cast<std::size_t>(problem_.rows) * problem_.cols;
    // A minimum on a forbidden route is refused; a capacity there is accepted.
    if (minimum && conditions.Forbidden(cell))
        return ErrorAt(line.head.place,
                       texts::Format(texts::kMinimumOnForbiddenRoute, {std::to_string(row), std::to_string(col)}));
    // The new bound is checked against the other bound already set on this route, whichever of the
    // two lines came first. Example: a minimum of 5 followed by a capacity of 3 is refused at the
    // capacity's amount.
    const std::int32_t least = minimum ? amount : conditions.Minimum(cell);
    const std::int32_t most = minimum ? conditions.Capacity(cell) : amount;
    if (most != kNoCapacity && most < least)
        return ErrorAt(amountPlace, texts::Format(texts::kRouteCapacityBelowMinimum,
                                                  {std::to_string(row), std::to_string(col), std::to_string(least),
                                                   std::to_string(most)}));
    if (minimum) {
        // Each table is allocated at full size only when its first route line arrives. Minimums
        // default to 0 and capacities to kNoCapacity.
        if (conditions.minimum.empty()) conditions.minimum.assign(cells, 0);
        conditions.minimum[cell] = amount;
    } else {
        if (conditions.capacity.empty()) conditions.capacity.assign(cells, kNoCapacity);
        conditions.capacity[cell] = amount;
    }
    lines.Add(cell, line.head.place.line, cells);
    return ReadStatus::Ok();
}

const int* ConditionsReading::RouteLines::Find(std::size_t cell) const {
    // set stays empty until the first Add, so Find answers nullptr before any route line.
    if (set.empty() || !set[cell]) return nullptr;
    for (const auto& [route, line] : lines)
        if (route == cell) return &line;
    return nullptr;
}

void ConditionsReading::RouteLines::Add(std::size_t cell, int line, std::size_t cells) {
    if (set.empty()) set.assign(cells, false);
    set[cell] = true;
    lines.emplace_back(cell, line);
}

// Cells are numbered row by row, so cell / cols and cell % cols give the supplier and consumer.
// With 4 columns, cell 6 is supplier 2, consumer 3.
std::string ConditionsReading::OutOfRange(std::size_t cell, std::string_view written) const {
    const auto cols = static_cast<std::size_t>(problem_.cols);
    return texts::Format(texts::kScaledTariffOutOfRange,
                         {std::to_string(cell / cols + 1), std::to_string(cell % cols + 1),
                          QuotedForMessage(written), std::to_string(decimals_)});
}

ReadStatus ConditionsReading::Scale(const std::vector<Tariff>& tariffs, const std::vector<Place>& places,
                                    std::vector<std::int32_t>& scaled) const {
    // The output holds only this call's values, and the first tariff that does not fit stops the
    // pass.
    scaled.clear();
    for (std::size_t i = 0; i < tariffs.size(); ++i) {
        std::int32_t value = 0;
        // Each tariff is raised by the decimals it lacks: with decimals_ at 2, "1,5", held as 15
        // with 1 decimal, becomes 150.
        if (!ScaledFits(tariffs[i].digits, decimals_ - tariffs[i].decimals, value)) {
            const std::string written = DecimalText(tariffs[i].digits, tariffs[i].decimals);
            return ErrorAt(places[i], Quoted(written, texts::Format(texts::kScaledLineTariffOutOfRange,
                                                                    {std::to_string(decimals_)})));
        }
        scaled.push_back(value);
    }
    return ReadStatus::Ok();
}

ReadStatus ConditionsReading::Finish(const std::function<Place(std::size_t cell)>& placeOfCell) {
    FillForbidden();
    Conditions& conditions = problem_.conditions;
    // With no decimals anywhere, the costs stay as read and no pass is made.
    if (decimals_ > 0) {
        auto decimalCell = decimalCells_.begin();
        const std::span<std::int32_t> costs = problem_.cost.MutableWide();
        for (std::size_t cell = 0; cell < costs.size(); ++cell) {
            int decimals = 0;
            // decimalCells_ is in ascending cell order, so one iterator advances in step with
            // cell; cells not listed have no decimals.
            if (decimalCell != decimalCells_.end() && decimalCell->first == cell) decimals = (decimalCell++)->second;
            std::int32_t& cost = costs[cell];
            // Costs are rewritten in place. On failure ScaledFits leaves cost unchanged, so
            // DecimalText shows the tariff as written, and placeOfCell, given by the caller, names
            // where it stood.
            if (!ScaledFits(cost, decimals_ - decimals, cost))
                return ErrorAt(placeOfCell(cell), OutOfRange(cell, DecimalText(cost, decimals)));
        }
    }
    if (const ReadStatus status = Scale(storage_, storagePlaces_, conditions.storage); !status.ok()) return status;
    if (const ReadStatus status = Scale(shortage_, shortagePlaces_, conditions.shortage); !status.ok()) return status;
    // Recorded only after every scaling succeeds.
    conditions.decimals = decimals_;
    // A minimum of 0 asks nothing; a problem that asks nothing of any route
    // has no minimums at all, as a writer leaves them out.
    if (std::all_of(conditions.minimum.begin(), conditions.minimum.end(), [](std::int32_t m) { return m == 0; }))
        conditions.minimum.clear();
    return ReadStatus::Ok();
}

}  // namespace problem
