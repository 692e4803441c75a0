/*
 * Turns a solver::Sensitivity into one report Step of headings and paragraphs. SensitivityStep
 * hands the data to SensitivityText, whose Build either writes a single paragraph saying why no
 * analysis is given (bounded routes, a table too large, a plan not optimal) or, for the Given
 * status, adds the tariff range of every cell and then the shadow prices. RangesNotes and
 * ShadowPriceNotes choose the paragraphs that open those two parts from the maximise, decimals,
 * degenerate and balancing fields. Amounts print with s_.decimals places.
 */
#include "report/sensitivity_step.h"

#include "texts/format.h"
#include "texts/sensitivity.h"

namespace report {

namespace {

using texts::Format;

// Pairs of a closed problem listed one a line up to this many; a larger
// table's are in the JSON.
constexpr std::size_t kPairsListedAtMost = 400;

// A heading or paragraph block carries only text; its grid member is left value-initialised.
Block Heading(std::string text) { return {Block::Kind::Heading, std::move(text), {}}; }
Block Paragraph(std::string text) { return {Block::Kind::Paragraph, std::move(text), {}}; }

// The separator goes only between items: {"a", "b"} with "\n" gives "a\nb", one item gives itself,
// and an empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines, const char* separator) {
    std::string text;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k > 0) text += separator;
        text += lines[k];
    }
    return text;
}

// Holds a reference to the Sensitivity; SensitivityStep builds and uses it at once, so the
// referenced object outlives it.
class SensitivityText {
public:
    explicit SensitivityText(const solver::Sensitivity& sensitivity) : s_(sensitivity) {}

    // The three early returns leave the step with one paragraph each; only Given falls through to
    // both the ranges and the shadow prices, in that order.
    Step Build() const {
        Step step{texts::kSensitivityHeading, {}};
        switch (s_.status) {
            case solver::SensitivityStatus::BoundedRoutes:
                step.blocks.push_back(Paragraph(texts::kSensitivityBoundedRoutes));
                return step;
            case solver::SensitivityStatus::TooLarge:
                // The TooLarge pattern takes the size limit first, then the table's rows and
                // columns, in that placeholder order.
                step.blocks.push_back(Paragraph(Format(texts::kSensitivityTooLarge,
                                                       {std::to_string(solver::kSensitivityLimit),
                                                        std::to_string(s_.rows), std::to_string(s_.cols)})));
                return step;
            case solver::SensitivityStatus::NotOptimal:
                step.blocks.push_back(Paragraph(texts::kSensitivityNotOptimal));
                return step;
            case solver::SensitivityStatus::Given: break;
        }
        AddRanges(step);
        AddShadowPrices(step);
        return step;
    }

private:
    // Widens to Int128 so that the shared Number formatter prints the value with s_.decimals
    // places.
    std::string Money(std::int64_t value) const { return Number(problem::Int128{value}, s_.decimals); }
    // A change with its sign always written: "+3", "−2", "0".
    std::string Change(const std::optional<std::int64_t>& value) const {
        // An empty value stands for a change that cannot be reached; the fixed kShadowUnreachable
        // text replaces a number.
        if (!value) return texts::kShadowUnreachable;
        // Only a positive value gets a "+" prefixed; a negative one already carries the minus that
        // Number writes, and zero prints bare.
        return *value > 0 ? std::string("+").append(Money(*value)) : Money(*value);
    }

    // Notes come first, then one range line per cell in row-major order, all joined into a single
    // paragraph with line breaks, so an r×c table gives r·c lines.
    void AddRanges(Step& step) const {
        for (std::string& note : RangesNotes(s_)) step.blocks.push_back(Paragraph(std::move(note)));
        std::vector<std::string> lines;
        for (int row = 0; row < s_.rows; ++row)
            for (int col = 0; col < s_.cols; ++col)
                lines.push_back(RangeLine(row, col, s_.costs[static_cast<std::size_t>(row * s_.cols + col)]));
        step.blocks.push_back(Paragraph(Join(lines, "\n")));
    }

    std::string RangeLine(int row, int col, const solver::TariffRange& range) const {
        const std::string supplier = SupplierName(row);
        const std::string consumer = ConsumerName(col);
        // A cell whose range is not defined is written with the forbidden pattern and no bounds.
        if (!range.defined) return Format(texts::kTariffForbidden, {supplier, consumer});
        // maximise only switches each pattern to its profit wording; the bounds print the same way
        // in both.
        const bool profit = s_.maximise;
        // Both bounds present uses the range pattern; one bound the From or UpTo pattern; neither
        // the Any pattern with just the two names.
        if (range.low && range.high)
            return Format(profit ? texts::kProfitRange : texts::kTariffRange,
                          {supplier, consumer, Money(*range.low), Money(*range.high)});
        if (range.low) return Format(profit ? texts::kProfitFrom : texts::kTariffFrom, {supplier, consumer, Money(*range.low)});
        if (range.high) return Format(profit ? texts::kProfitUpTo : texts::kTariffUpTo, {supplier, consumer, Money(*range.high)});
        return Format(profit ? texts::kProfitAny : texts::kTariffAny, {supplier, consumer});
    }

    // u potentials numbered from 1, then v, all joined with commas, e.g. "u_{1} = 0, u_{2} = 3,
    // v_{1} = 5"; the counts come from the u and v vectors, not from rows and cols.
    std::string PotentialsLine() const {
        std::vector<std::string> parts;
        for (std::size_t row = 0; row < s_.u.size(); ++row)
            parts.push_back(std::string("u_{").append(std::to_string(row + 1)).append("} = ").append(Money(s_.u[row])));
        for (std::size_t col = 0; col < s_.v.size(); ++col)
            parts.push_back(std::string("v_{").append(std::to_string(col + 1)).append("} = ").append(Money(s_.v[col])));
        return Format(texts::kShadowPotentials, {Join(parts, ", ")});
    }

    // Heading, potentials line and notes first; the per-pair or per-line changes follow as one
    // paragraph.
    void AddShadowPrices(Step& step) const {
        step.blocks.push_back(Heading(texts::kShadowPricesHeading));
        step.blocks.push_back(Paragraph(PotentialsLine()));
        for (std::string& note : ShadowPriceNotes(s_)) step.blocks.push_back(Paragraph(std::move(note)));
        std::vector<std::string> lines;
        switch (s_.balancing) {
            case solver::Balancing::Balanced: {
                // Above 400 pairs (a 21×20 table has 420) the list is replaced by one paragraph
                // and the function returns before the joined lines are added.
                if (s_.pairChange.size() > kPairsListedAtMost) {
                    step.blocks.push_back(Paragraph(Format(texts::kShadowPairsLeftOut, {std::to_string(kPairsListedAtMost)})));
                    return;
                }
                for (int row = 0; row < s_.rows; ++row)
                    for (int col = 0; col < s_.cols; ++col)
                        lines.push_back(Format(texts::kShadowPair,
                                               {SupplierName(row), ConsumerName(col),
                                                Change(s_.pairChange[static_cast<std::size_t>(row * s_.cols + col)])}));
                break;
            }
            // With an added line the changes are given per supplier and per consumer; the loops
            // stop at s_.rows and s_.cols, and ShadowPriceNotes names the added line at exactly
            // those indices.
            case solver::Balancing::AddedConsumer:
            case solver::Balancing::AddedSupplier: {
                for (int row = 0; row < s_.rows; ++row)
                    lines.push_back(Format(texts::kShadowSupplier,
                                           {SupplierName(row), Change(s_.supplierChange[static_cast<std::size_t>(row)])}));
                for (int col = 0; col < s_.cols; ++col)
                    lines.push_back(Format(texts::kShadowConsumer,
                                           {ConsumerName(col), Change(s_.consumerChange[static_cast<std::size_t>(col)])}));
                break;
            }
        }
        // Shared by both balancing cases; the oversized Balanced case has already returned.
        step.blocks.push_back(Paragraph(Join(lines, "\n")));
    }

    const solver::Sensitivity& s_;
};

}  // namespace

// The returned Step holds its own strings, so nothing in it refers back to the Sensitivity.
Step SensitivityStep(const solver::Sensitivity& sensitivity) { return SensitivityText(sensitivity).Build(); }

// The list starts with one rule paragraph, the maximise variant or the plain one; decimals,
// degeneracy and an added line each add one note in that order, so it holds one to four notes.
std::vector<std::string> RangesNotes(const solver::Sensitivity& s) {
    std::vector<std::string> notes{s.maximise ? texts::kSensitivityMaximise : texts::kSensitivityRangesRule};
    if (s.decimals > 0) notes.emplace_back(texts::kSensitivityDecimal);
    if (s.degenerate) notes.emplace_back(s.maximise ? texts::kSensitivityDegenerateMaximise : texts::kSensitivityDegenerate);
    if (s.balancing != solver::Balancing::Balanced) notes.emplace_back(texts::kSensitivityAddedLine);
    return notes;
}

// The first note states the sign convention for costs or profits; a closed problem then adds its
// note and perhaps the degenerate one and returns, so the added-line notes never appear with it.
std::vector<std::string> ShadowPriceNotes(const solver::Sensitivity& s) {
    std::vector<std::string> notes{s.maximise ? texts::kShadowSignProfit : texts::kShadowSignCost};
    if (s.balancing == solver::Balancing::Balanced) {
        notes.emplace_back(texts::kShadowClosed);
        if (s.degenerate) notes.emplace_back(texts::kShadowClosedDegenerate);
        return notes;
    }
    const bool consumerAdded = s.balancing == solver::Balancing::AddedConsumer;
    // The added line's name uses index cols or rows, one past the last entered consumer or
    // supplier.
    notes.push_back(Format(consumerAdded ? texts::kShadowAddedConsumer : texts::kShadowAddedSupplier,
                           {consumerAdded ? ConsumerName(s.cols) : SupplierName(s.rows)}));
    if (s.degenerate) notes.emplace_back(texts::kShadowOpenDegenerate);
    return notes;
}

}  // namespace report
