#include "ui/scroll_group.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

#include "ui/string_grid_view.h"

namespace ui {

ScrollGroup::ScrollGroup(Qt::Orientation orientation, std::initializer_list<StringGridView*> grids, QObject* parent)
    : QObject(parent), orientation_(orientation), grids_(grids.begin(), grids.end()) {
    for (StringGridView* grid : grids) {
        QScrollBar* bar = Bar(grid);
        // The grid sets its own range whenever its size or counts change.
        connect(bar, &QScrollBar::rangeChanged, this, [this](int, int maximum) {
            if (!applying_)
                ShareRange();
            else if (maximum != sharedMaximum_)
                reshare_ = true;
        });
        connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { FollowValue(bar, value); });
    }
    ShareRange();
}

QScrollBar* ScrollGroup::Bar(const StringGridView* grid) const {
    return orientation_ == Qt::Vertical ? grid->verticalScrollBar() : grid->horizontalScrollBar();
}

// The grids scroll a whole row or column at a time, all of one size.
int ScrollGroup::OwnMaximum(const StringGridView* grid) const {
    const bool vertical = orientation_ == Qt::Vertical;
    const QHeaderView* header = vertical ? grid->verticalHeader() : grid->horizontalHeader();
    const int extent = vertical ? grid->viewport()->height() : grid->viewport()->width();
    const int inView = std::max(1, extent / header->defaultSectionSize());
    return std::max(0, header->count() - inView);
}

void ScrollGroup::FollowValue(const QScrollBar* moved, int value) {
    if (applying_) return;
    applying_ = true;
    for (const StringGridView* grid : grids_)
        if (grid && Bar(grid) != moved) Bar(grid)->setValue(value);
    applying_ = false;
}

// A bar that appears narrows its grid, which then sets a range of its own
// again: a few rounds settle it.
void ScrollGroup::ShareRange() {
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        int value = 0;
        sharedMaximum_ = 0;
        for (const StringGridView* grid : grids_) {
            if (!grid) continue;
            sharedMaximum_ = std::max(sharedMaximum_, OwnMaximum(grid));
            value = std::max(value, Bar(grid)->value());
        }
        applying_ = true;
        reshare_ = false;
        for (const StringGridView* grid : grids_) {
            if (!grid) continue;
            Bar(grid)->setRange(0, sharedMaximum_);
            Bar(grid)->setValue(value);
        }
        applying_ = false;
        if (!reshare_) return;
    }
}

}  // namespace ui
