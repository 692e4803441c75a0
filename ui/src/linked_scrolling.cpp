/*
 * Keeps groups of grids scrolling together: the grids in rowsTogether share their vertical bar,
 * and those in columnsTogether share their horizontal bar. Moving one bar sets the same value on
 * the other bars of its link. When a grid changes its range, one maximum per link is recomputed
 * from each grid's section count and visible room, the largest is taken, and it is applied to
 * every grid. The applying_ flag keeps the bars' own signals, fired during these updates, from
 * starting another round.
 */
#include "ui/linked_scrolling.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

#include "ui/string_grid_view.h"

namespace ui {

namespace {

QScrollBar* Bar(const StringGridView* grid, Qt::Orientation orientation) {
    return orientation == Qt::Vertical ? grid->verticalScrollBar() : grid->horizontalScrollBar();
}

}  // namespace

// The grid pointers are copied, not owned, and a null entry is skipped everywhere.
LinkedScrolling::LinkedScrolling(std::initializer_list<StringGridView*> rowsTogether,
                                 std::initializer_list<StringGridView*> columnsTogether, QObject* parent)
    : QObject(parent),
      rows_{Qt::Vertical, {rowsTogether.begin(), rowsTogether.end()}},
      columns_{Qt::Horizontal, {columnsTogether.begin(), columnsTogether.end()}} {
    // Connected before ShareRanges, so range changes made by the first sharing are already
    // watched.
    Connect(rows_);
    Connect(columns_);
    ShareRanges();
}

void LinkedScrolling::Connect(Link& link) {
    for (const StringGridView* grid : link.grids) {
        QScrollBar* bar = Bar(grid, link.orientation);
        // A grid sets its own range whenever its size or counts change.
        connect(bar, &QScrollBar::rangeChanged, this, [this, &link](int, int maximum) {
            // During Apply, a range that a grid changes away from the shared maximum marks the
            // sharing for another round instead of recursing.
            if (!applying_)
                ShareRanges();
            else if (maximum != link.maximum)
                reshare_ = true;
        });
        connect(bar, &QScrollBar::valueChanged, this,
                [this, &link, bar](int value) { FollowValue(link, bar, value); });
    }
}

void LinkedScrolling::FollowValue(const Link& link, const QScrollBar* moved, int value) {
    // setValue on the other bars emits valueChanged again, and this guard stops that echo.
    if (applying_) return;
    applying_ = true;
    for (const StringGridView* grid : link.grids)
        if (grid && Bar(grid, link.orientation) != moved) Bar(grid, link.orientation)->setValue(value);
    applying_ = false;
}

// Each bar a link needs shows in every grid of the link, and takes room from
// the grid's other direction: the ranges are found from no bars up until
// they hold still.
void LinkedScrolling::ShareRanges() {
    // At most four rounds, so grids that keep resetting their ranges cannot loop forever.
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        rows_.maximum = 0;
        columns_.maximum = 0;
        // Each link's maximum depends on whether the other link's bar shows, which takes room.
        // Starting from no bars, three passes let this settle. Example: the rows are counted first
        // with no horizontal bar; the columns then see a vertical bar; the rows are then counted
        // again with the horizontal bar's height taken off.
        for (int settle = 0; settle < 3; ++settle) {
            for (Link* link : {&rows_, &columns_}) {
                int maximum = 0;
                for (const StringGridView* grid : link->grids)
                    if (grid) maximum = std::max(maximum, OwnMaximum(grid, link->orientation));
                link->maximum = maximum;
            }
        }
        applying_ = true;
        reshare_ = false;
        Apply(rows_);
        Apply(columns_);
        applying_ = false;
        // Stops once no grid moved its range off the shared maximum while it was applied.
        if (!reshare_) return;
    }
}

int LinkedScrolling::OwnMaximum(const StringGridView* grid, Qt::Orientation orientation) const {
    const bool vertical = orientation == Qt::Vertical;
    const Link& across = vertical ? columns_ : rows_;
    const QScrollBar* acrossBar = Bar(grid, across.orientation);
    const bool acrossShows = (vertical ? grid->horizontalScrollBarPolicy() : grid->verticalScrollBarPolicy()) !=
                                 Qt::ScrollBarAlwaysOff &&
                             across.maximum > 0;
    const QSize room = grid->maximumViewportSize();
    const int barExtent = vertical ? acrossBar->sizeHint().height() : acrossBar->sizeHint().width();
    // The other direction's bar takes room only if its policy allows it and its link scrolls at
    // all.
    const int extent = (vertical ? room.height() : room.width()) - (acrossShows ? barExtent : 0);
    const QHeaderView* header = vertical ? grid->verticalHeader() : grid->horizontalHeader();
    // The count of whole sections in view, at least one. Example: room of 200, a shown bar of 17,
    // sections of 20 gives 183 / 20 = 9; with 30 rows, the maximum is 21.
    const int inView = std::max(1, extent / header->defaultSectionSize());
    return std::max(0, header->count() - inView);
}

void LinkedScrolling::Apply(const Link& link) {
    // The largest current value is kept, so no grid jumps back toward the top.
    int value = 0;
    for (const StringGridView* grid : link.grids)
        if (grid) value = std::max(value, Bar(grid, link.orientation)->value());
    for (const StringGridView* grid : link.grids) {
        if (!grid) continue;
        // The range is set first, so the shared value is clamped into it.
        Bar(grid, link.orientation)->setRange(0, link.maximum);
        Bar(grid, link.orientation)->setValue(value);
    }
}

}  // namespace ui
