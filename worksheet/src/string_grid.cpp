/*
 * Holds a grid of texts whose counts, each at least 1, are kept apart from the stored area, which
 * grows only when a non-empty text lands outside it; reads outside either return a shared empty
 * string. A writer passed to WriteWhenRead runs first on the next read, resize, cell write or new
 * writer. Each change bumps revision_.
 */
#include "worksheet/string_grid.h"

#include <algorithm>
#include <utility>

#include "problem/large_buffers.h"

namespace worksheet {

namespace {
const std::string kEmptyText;
}

StringGrid::StringGrid(int colCount, int rowCount, GridOptions options, bool visible)
    : colCount_(std::max(colCount, 1)),
      rowCount_(std::max(rowCount, 1)),
      options_(options),
      visible_(visible) {}

void StringGrid::SetRowCount(int count) {
    RunPendingWrite();
    rowCount_ = std::max(count, 1);
    ++revision_;
}

void StringGrid::SetColCount(int count) {
    RunPendingWrite();
    colCount_ = std::max(count, 1);
    ++revision_;
}

const std::string& StringGrid::Cell(int col, int row) const {
    RunPendingWrite();
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return kEmptyText;
    // Cells within the counts but beyond storage were never written, so they read as empty.
    if (col >= storedCols_ || row >= storedRows_) return kEmptyText;
    return texts_[static_cast<std::size_t>(row) * storedCols_ + col];
}

void StringGrid::SetCell(int col, int row, std::string text) {
    RunPendingWrite();
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return;
    if (col >= storedCols_ || row >= storedRows_) {
        if (text.empty()) return;  // nothing stored there reads as empty already
        // Storage grows to the full counts, not just to this cell: with counts 3x2 and nothing
        // stored, SetCell(1,1,"a") allocates 6 cells and writes index 1*3+1=4.
        EnsureStorage(colCount_, rowCount_);
    }
    texts_[static_cast<std::size_t>(row) * storedCols_ + col] = std::move(text);
    ++revision_;
}

void StringGrid::ClearCells() {
    // The pending write sets cells within the counts only, all of which are
    // cleared now: it would change nothing that is read afterwards.
    pendingWrite_ = nullptr;
    // Stored cells outside the current counts are left as they are.
    const int rows = std::min(rowCount_, storedRows_);
    const int cols = std::min(colCount_, storedCols_);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            texts_[static_cast<std::size_t>(row) * storedCols_ + col].clear();
    ++revision_;
}

void StringGrid::WriteWhenRead(Writer write) {
    RunPendingWrite();
    pendingWrite_ = std::move(write);
    ++revision_;
}

void StringGrid::RunPendingWrite() const {
    if (!pendingWrite_) return;
    // The writer is taken out and nulled before it runs, so its own SetCell calls see no pending
    // write and do not run it again.
    const Writer write = std::move(pendingWrite_);
    pendingWrite_ = nullptr;
    auto& grid = const_cast<StringGrid&>(*this);
    const std::uint64_t revision = revision_;
    write(grid);
    // WriteWhenRead already counted this write once, so its cell changes leave the revision
    // unchanged.
    grid.revision_ = revision;
}

// Exactly what is needed, never doubled: a row added to a large grid must not
// double it. Grown storage is new storage on huge pages, the texts moved in.
void StringGrid::EnsureStorage(int cols, int rows) {
    const int newCols = std::max(cols, storedCols_);
    const int newRows = std::max(rows, storedRows_);
    // Multiplied as size_t so large counts do not overflow int.
    const std::size_t cells = static_cast<std::size_t>(newRows) * static_cast<std::size_t>(newCols);
    std::vector<std::string> grown;
    problem::ReserveLarge(grown, cells);
    grown.resize(cells);
    // Each old cell keeps its column and row, while its index is recomputed with the new column
    // count.
    for (int row = 0; row < storedRows_; ++row)
        for (int col = 0; col < storedCols_; ++col)
            grown[static_cast<std::size_t>(row) * newCols + col] =
                std::move(texts_[static_cast<std::size_t>(row) * storedCols_ + col]);
    texts_ = std::move(grown);
    storedCols_ = newCols;
    storedRows_ = newRows;
}

void StringGrid::RemoveOptions(GridOptions options) {
    options_ = options_.Without(options);
    ++revision_;
}

void StringGrid::SetOptions(GridOptions options) {
    options_ = options;
    ++revision_;
}

void StringGrid::Show() {
    visible_ = true;
    ++revision_;
}

void StringGrid::Hide() {
    visible_ = false;
    ++revision_;
}

}  // namespace worksheet
