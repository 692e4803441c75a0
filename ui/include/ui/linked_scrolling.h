// Grids whose rows, or columns, belong together scroll as one: moving any of
// them, by its bar, the keyboard or a click, moves the others to the same row
// or column. Their bars share the largest range any of them needs, so that
// the last row or column lines up too where one grid shows fewer of them
// than another (its other bar takes room).
#pragma once

#include <QObject>
#include <QPointer>
#include <initializer_list>
#include <vector>

class QScrollBar;

namespace ui {

class StringGridView;

class LinkedScrolling : public QObject {
    Q_OBJECT

public:
    LinkedScrolling(std::initializer_list<StringGridView*> rowsTogether,
                    std::initializer_list<StringGridView*> columnsTogether, QObject* parent);

private:
    struct Link {
        Qt::Orientation orientation;
        std::vector<QPointer<StringGridView>> grids;
        int maximum = 0;
    };

    void Connect(Link& link);
    void FollowValue(const Link& link, const QScrollBar* moved, int value);
    void ShareRanges();
    // The last row (or column) that can come first into view in the grid,
    // with the bars the links need.
    int OwnMaximum(const StringGridView* grid, Qt::Orientation orientation) const;
    void Apply(const Link& link);

    Link rows_;
    Link columns_;
    bool applying_ = false;
    bool reshare_ = false;  // a grid set a range of its own while the links set theirs
};

}  // namespace ui
