/*
 * Maps the entering rules and first-plan methods to short names and back, using one fixed table
 * for each. ResolveRule turns the two automatic entering rules into concrete ones by the balanced
 * size, and FirstPlanWords gives each first-plan method its words from the texts.
 */
#include "solver/solve_options.h"

#include "texts/methods.h"

#include <array>
#include <utility>

namespace solver {

namespace {

// Lookups go through this array in order, and each rule appears once, so RuleName and
// ParseRuleName undo each other.
constexpr std::array<std::pair<EnteringRule, const char*>, 5> kRuleNames{{
    {EnteringRule::Automatic, "auto"},
    {EnteringRule::TextOrder, "text"},
    {EnteringRule::BlockSearch, "fast"},
    {EnteringRule::LargestEstimate, "largest"},
    {EnteringRule::AutomaticLargest, "auto-largest"},
}};

constexpr std::array<std::pair<FirstPlanMethod, const char*>, 4> kFirstPlanNames{{
    {FirstPlanMethod::NorthWestCorner, "nw"},
    {FirstPlanMethod::MinimumElement, "min"},
    {FirstPlanMethod::Vogel, "vogel"},
    {FirstPlanMethod::DoublePreference, "double"},
}};

// Linear search; a value missing from the table gets "?".
template <typename Value, std::size_t N>
const char* NameOf(const std::array<std::pair<Value, const char*>, N>& names, Value value) {
    for (const auto& [known, name] : names)
        if (known == value) return name;
    return "?";
}

// The name must match exactly; on no match, value is left as it was and false is returned.
template <typename Value, std::size_t N>
bool ParseName(const std::array<std::pair<Value, const char*>, N>& names, const std::string& name, Value& value) {
    for (const auto& [known, knownName] : names)
        if (name == knownName) {
            value = known;
            return true;
        }
    return false;
}

}  // namespace

EnteringRule ResolveRule(EnteringRule requested, int balancedRows, int balancedCols) {
    // Both balanced sizes must be within kTextOrderLimit; if either one exceeds it, the automatic
    // rules resolve to BlockSearch.
    const bool fitsOldStorage = balancedRows <= kTextOrderLimit && balancedCols <= kTextOrderLimit;
    switch (requested) {
        case EnteringRule::Automatic: return fitsOldStorage ? EnteringRule::TextOrder : EnteringRule::BlockSearch;
        case EnteringRule::AutomaticLargest:
            return fitsOldStorage ? EnteringRule::LargestEstimate : EnteringRule::BlockSearch;
        // Rules that are already concrete pass through unchanged.
        default: return requested;
    }
}

const char* RuleName(EnteringRule rule) { return NameOf(kRuleNames, rule); }
bool ParseRuleName(const std::string& name, EnteringRule& rule) { return ParseName(kRuleNames, name, rule); }

const char* FirstPlanName(FirstPlanMethod method) { return NameOf(kFirstPlanNames, method); }

const char* FirstPlanWords(FirstPlanMethod method) {
    switch (method) {
        case FirstPlanMethod::NorthWestCorner: return texts::kNorthWestName;
        case FirstPlanMethod::Vogel: return texts::kVogelName;
        case FirstPlanMethod::DoublePreference: return texts::kDoublePreferenceName;
        // MinimumElement, and any value outside the listed cases, falls through to the
        // minimum-element words.
        case FirstPlanMethod::MinimumElement: break;
    }
    return texts::kMinimumElementName;
}
bool ParseFirstPlanName(const std::string& name, FirstPlanMethod& method) {
    return ParseName(kFirstPlanNames, name, method);
}

}  // namespace solver
