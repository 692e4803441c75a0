#include "pricing_rule.h"

#include "block_search_pricing.h"
#include "text_order_pricing.h"

namespace solver {

std::unique_ptr<PricingRule> MakePricingRule(EnteringRule rule, const SolveState& state,
                                             const Potentials& potentials) {
    if (rule == EnteringRule::BlockSearch) return std::make_unique<BlockSearchPricing>(state, potentials);
    if (rule == EnteringRule::LargestEstimate) return std::make_unique<LargestEstimatePricing>(state, potentials);
    return std::make_unique<TextOrderPricing>(state, potentials);
}

}  // namespace solver
