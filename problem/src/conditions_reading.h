// What both readers of problems take beyond whole tariffs and amounts: the
// maximisation keyword, tariffs with decimals, forbidden marks, and the keyword
// lines after the demands (problem_file.h). The readers find the tokens and
// their places; this is where they become the problem's conditions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "problem/large_buffers.h"

#include "problem/problem_file.h"

namespace problem {

enum class Keyword { None, Maximise, Storage, Shortage, Minimum, Capacity };

// The keyword a text is: any case, blanks inside collapsed, a colon at its
// end dropped. "Не менее", "не более:" and "max" are keywords; "12" is None.
Keyword KeywordOf(std::string_view text);

// The values a keyword line holds: one per supplier or consumer, or the
// route and the amount.
std::size_t ValuesOf(Keyword keyword, const Problem& problem);

// The keyword as the writers put it, "Не менее".
const char* KeywordName(Keyword keyword);

// "Не", which the command-line format reads as a token of its own before
// "менее" or "более".
bool IsFirstWordOfTwo(std::string_view text);

// A whole number, a decimal or a forbidden mark: a cell that can be a
// tariff, not a name.
bool LooksLikeTariff(std::string_view text);

// A place in the text, counted from 1 as ReadStatus counts.
struct Place {
    int line = 0;
    int column = 0;
};

struct PlacedText {
    std::string text;
    Place place;
};

struct KeywordLine {
    Keyword keyword = Keyword::None;
    PlacedText head;                 // the keyword as written
    std::vector<PlacedText> values;  // what follows it
};

// Collects the conditions into the problem being read, once its size is
// known. Decimal tariffs are kept as their digits while reading and brought
// to one scale at the end, as the most exact tariff may come last.
class ConditionsReading {
public:
    explicit ConditionsReading(Problem& problem) : problem_(problem) {}

    // A tariff cell that is not a plain whole number: a decimal or a forbidden
    // mark. `cell` is its index in the cost table. The reason it is no tariff,
    // or "" with value set (0 for a forbidden route).
    std::string TakeTariff(std::string_view text, std::size_t cell, std::int32_t& value);

    // One keyword line after the demands.
    ReadStatus TakeLine(const KeywordLine& line);

    // Every tariff on the scale of the most exact one. placeOfCell tells where
    // a cost cell stands, for the refusal of one that no longer fits 32 bits.
    ReadStatus Finish(const std::function<Place(std::size_t cell)>& placeOfCell);

private:
    struct Tariff {
        std::int32_t digits = 0;
        int decimals = 0;
    };

    std::string TakeLineTariff(std::string_view text, Tariff& tariff);
    ReadStatus TakeTariffLine(const KeywordLine& line, int count, std::vector<Tariff>& tariffs, int& firstLine);
    ReadStatus TakeRoute(const KeywordLine& line);
    ReadStatus Scale(const std::vector<Tariff>& tariffs, const std::vector<Place>& places,
                     std::vector<std::int32_t>& scaled) const;
    std::string OutOfRange(std::size_t cell, std::string_view written) const;
    void NoteDecimals(int decimals);
    void FillForbidden();

    Problem& problem_;
    int decimals_ = 0;  // the most any tariff has, trailing zeros dropped
    // Cost cells written with decimals, in the order read: (cell, decimals).
    std::vector<std::pair<std::size_t, int>> decimalCells_;
    std::vector<Tariff> storage_;
    std::vector<Tariff> shortage_;
    std::vector<Place> storagePlaces_;
    std::vector<Place> shortagePlaces_;
    int storageLine_ = 0;   // where the line was given, 0 before
    int shortageLine_ = 0;
    // The routes a keyword has set, and the line that set each. A file may
    // give a route line for a tenth of a million cells: a mark per cell
    // answers whether one was set, and only a route given twice looks its
    // line up (a map of them all was a third of reading such a file).
    struct RouteLines {
        std::vector<bool> set;                            // per cell, once a line came
        LargeVector<std::pair<std::size_t, int>> lines;   // (route, line) in the order read, on huge pages
        const int* Find(std::size_t cell) const;
        void Add(std::size_t cell, int line, std::size_t cells);
    };
    RouteLines minimumLines_;
    RouteLines capacityLines_;
};

}  // namespace problem
