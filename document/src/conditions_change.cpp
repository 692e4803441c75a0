/*
 * Builds a ConditionsChange by comparing two sets of conditions and replays it in either
 * direction. Between records the longest route list of either side, which lists each side holds,
 * every route whose state differs, and each scalar or added-line tariff list that differs. Apply
 * rebuilds the target side's lists from these records and leaves every other route untouched.
 */
#include "document/conditions_change.h"

#include <algorithm>

namespace document {

namespace {

template <typename T>
std::size_t VectorBytes(const std::vector<T>& values) {
    // Counts capacity rather than size, so room reserved but unused is reported too.
    return values.capacity() * sizeof(T);
}

}  // namespace

ConditionsChange::RouteState ConditionsChange::StateOf(const problem::Conditions& conditions, std::size_t route) {
    // Folds the forbidden mark to 1 or 0, so two states compare equal whenever both routes are
    // forbidden.
    return {static_cast<std::uint8_t>(conditions.Forbidden(route) ? 1 : 0), conditions.Minimum(route),
            conditions.Capacity(route)};
}

ConditionsChange::Lists ConditionsChange::ListsOf(const problem::Conditions& conditions) {
    return {!conditions.forbidden.empty(), !conditions.minimum.empty(), !conditions.capacity.empty()};
}

ConditionsChange ConditionsChange::Between(const problem::Conditions& before, const problem::Conditions& after) {
    ConditionsChange change;
    for (const problem::Conditions* side : {&before, &after})
        change.routes_ = std::max({change.routes_, side->forbidden.size(), side->minimum.size(), side->capacity.size()});
    change.listsBefore_ = ListsOf(before);
    change.listsAfter_ = ListsOf(after);
    // Only routes some list of either side holds can differ.
    if (change.listsBefore_ != Lists{} || change.listsAfter_ != Lists{})
        for (std::size_t route = 0; route < change.routes_; ++route) {
            const RouteState old = StateOf(before, route);
            const RouteState now = StateOf(after, route);
            // Both states are kept, so one record serves Undo and Redo alike.
            if (!(old == now)) change.changed_.push_back({route, old, now});
        }
    // Drops the spare room growth left, which Bytes would otherwise count.
    change.changed_.shrink_to_fit();
    if (before.maximise != after.maximise) change.maximise_ = Pair<bool>{before.maximise, after.maximise};
    if (before.decimals != after.decimals) change.decimals_ = Pair<int>{before.decimals, after.decimals};
    if (before.storage != after.storage) change.storage_ = {before.storage, after.storage};
    if (before.shortage != after.shortage) change.shortage_ = {before.shortage, after.shortage};
    return change;
}

bool ConditionsChange::Empty() const {
    // A change that only adds or drops a list still counts, because the two Lists then differ.
    return changed_.empty() && listsBefore_ == listsAfter_ && !maximise_ && !decimals_ && !storage_ && !shortage_;
}

std::size_t ConditionsChange::Bytes() const {
    std::size_t bytes = sizeof(*this) + VectorBytes(changed_);
    for (const auto* line : {&storage_, &shortage_})
        if (*line) bytes += VectorBytes((*line)->before) + VectorBytes((*line)->after);
    return bytes;
}

void ConditionsChange::Apply(problem::Conditions& conditions, bool redo) const {
    // Which lists are kept and made whole depends on the side being moved to.
    const Lists& lists = redo ? listsAfter_ : listsBefore_;
    // A list that is to hold values is made whole first; one that is to hold
    // none is dropped after the routes are set.
    if (lists.forbidden && conditions.forbidden.empty()) conditions.forbidden.assign(routes_, 0);
    if (lists.minimum && conditions.minimum.empty()) conditions.minimum.assign(routes_, 0);
    if (lists.capacity && conditions.capacity.empty()) conditions.capacity.assign(routes_, problem::kNoCapacity);
    // A list just made whole takes its fill at routes not recorded. For example, redoing a
    // forbidden mark on route 5 of 12 gives twelve zeros and then a 1 at index 5.
    for (const Route& route : changed_) {
        const RouteState& state = redo ? route.after : route.before;
        if (lists.forbidden) conditions.forbidden[route.index] = state.forbidden;
        if (lists.minimum) conditions.minimum[route.index] = state.minimum;
        if (lists.capacity) conditions.capacity[route.index] = state.capacity;
    }
    if (!lists.forbidden) conditions.forbidden.clear();
    if (!lists.minimum) conditions.minimum.clear();
    if (!lists.capacity) conditions.capacity.clear();
    // Scalars and tariff lists are touched only when the edit changed them.
    if (maximise_) conditions.maximise = redo ? maximise_->after : maximise_->before;
    if (decimals_) conditions.decimals = redo ? decimals_->after : decimals_->before;
    if (storage_) conditions.storage = redo ? storage_->after : storage_->before;
    if (shortage_) conditions.shortage = redo ? shortage_->after : shortage_->before;
}

}  // namespace document
