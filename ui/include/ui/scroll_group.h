// Grids whose rows (or columns) belong together scroll as one: moving any of
// them, by its bar, the keyboard or a click, moves the others to the same row
// (or column). Their bars share the largest range any of them needs, so that
// the last row lines up too where one grid shows fewer rows than another.
#pragma once

#include <QObject>
#include <QPointer>
#include <initializer_list>
#include <vector>

class QScrollBar;

namespace ui {

class StringGridView;

class ScrollGroup : public QObject {
    Q_OBJECT

public:
    ScrollGroup(Qt::Orientation orientation, std::initializer_list<StringGridView*> grids, QObject* parent);

private:
    QScrollBar* Bar(const StringGridView* grid) const;
    // The last row (or column) first in view, for the grid on its own.
    int OwnMaximum(const StringGridView* grid) const;
    void FollowValue(const QScrollBar* moved, int value);
    void ShareRange();

    Qt::Orientation orientation_;
    std::vector<QPointer<StringGridView>> grids_;
    bool applying_ = false;
    int sharedMaximum_ = 0;
    bool reshare_ = false;  // a grid set a range of its own while the group set its ranges
};

}  // namespace ui
