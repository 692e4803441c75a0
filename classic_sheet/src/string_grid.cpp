#include "classic_sheet/string_grid.h"

#include <algorithm>
#include <utility>

#include "problem/large_buffers.h"

namespace classic_sheet {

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
    if (!Dense()) {
        const std::string* text = SparseText(col, row);
        return text ? *text : kEmptyText;
    }
    if (col >= storedCols_ || row >= storedRows_) return kEmptyText;
    return texts_[static_cast<std::size_t>(row) * storedCols_ + col];
}

void StringGrid::SetCell(int col, int row, std::string text) {
    RunPendingWrite();
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return;
    if (!Dense()) {
        // Nothing stored there reads as empty already.
        if (text.empty() && !SparseText(col, row)) return;
        SetSparse(col, row, std::move(text));
        ++revision_;
        return;
    }
    if (col >= storedCols_ || row >= storedRows_) {
        if (text.empty()) return;  // nothing stored there reads as empty already
        EnsureStorage(colCount_, rowCount_);
    }
    texts_[static_cast<std::size_t>(row) * storedCols_ + col] = std::move(text);
    ++revision_;
}

void StringGrid::ClearCells() {
    // The pending write sets cells within the counts only, all of which are
    // cleared now: it would change nothing that is read afterwards.
    pendingWrite_ = nullptr;
    if (!Dense()) {
        const int rows = std::min(rowCount_, static_cast<int>(sparseRows_.size()));
        for (int row = 0; row < rows; ++row) {
            SparseRow& texts = sparseRows_[static_cast<std::size_t>(row)];
            const auto beyond = std::partition_point(texts.begin(), texts.end(),
                                                     [&](const auto& entry) { return entry.first < colCount_; });
            sparseTexts_ -= static_cast<std::size_t>(beyond - texts.begin());
            texts.erase(texts.begin(), beyond);
        }
        ++revision_;
        return;
    }
    const int rows = std::min(rowCount_, storedRows_);
    const int cols = std::min(colCount_, storedCols_);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            texts_[static_cast<std::size_t>(row) * storedCols_ + col].clear();
    ++revision_;
}

const std::string* StringGrid::SparseText(int col, int row) const {
    if (static_cast<std::size_t>(row) >= sparseRows_.size()) return nullptr;
    const SparseRow& texts = sparseRows_[static_cast<std::size_t>(row)];
    const auto at = std::lower_bound(texts.begin(), texts.end(), col,
                                     [](const auto& entry, int wanted) { return entry.first < wanted; });
    return at != texts.end() && at->first == col ? &at->second : nullptr;
}

void StringGrid::SetSparse(int col, int row, std::string text) {
    if (static_cast<std::size_t>(row) >= sparseRows_.size()) sparseRows_.resize(static_cast<std::size_t>(row) + 1);
    SparseRow& texts = sparseRows_[static_cast<std::size_t>(row)];
    const auto at = std::lower_bound(texts.begin(), texts.end(), col,
                                     [](const auto& entry, int wanted) { return entry.first < wanted; });
    const bool stored = at != texts.end() && at->first == col;
    if (text.empty()) {
        if (!stored) return;
        texts.erase(at);
        --sparseTexts_;
        return;
    }
    if (stored) {
        at->second = std::move(text);
        return;
    }
    texts.insert(at, {col, std::move(text)});
    if (WantsDense(++sparseTexts_)) EnsureStorage(colCount_, rowCount_);
}

// A plan holds at most rows + cols - 1 texts, and stays sparse; the costs, or
// the estimates of every free cell, go over to dense storage early, so that
// few of their texts pay for the sparse rows. Below some thousand cells the
// question does not matter.
bool StringGrid::WantsDense(std::size_t texts) const {
    return texts > 2 * (static_cast<std::size_t>(rowCount_) + static_cast<std::size_t>(colCount_)) + 64;
}

void StringGrid::WriteWhenRead(Writer write) {
    RunPendingWrite();
    pendingWrite_ = std::move(write);
    ++revision_;
}

void StringGrid::RunPendingWrite() const {
    if (!pendingWrite_) return;
    const Writer write = std::move(pendingWrite_);
    pendingWrite_ = nullptr;
    auto& grid = const_cast<StringGrid&>(*this);
    const std::uint64_t revision = revision_;
    write(grid);
    grid.revision_ = revision;
}

// Never doubled: a row added to a large grid must not double it. One row and
// one column more than asked for, as balancing adds one line to a solved
// table: at 1000 x 1000 moving the million texts of the costs into new
// storage for it took longer than the solve. Grown storage is new storage
// on huge pages, the texts moved in, the sparse ones too, wherever they are
// (also beyond the counts).
void StringGrid::EnsureStorage(int cols, int rows) {
    int newCols = std::max(cols + 1, storedCols_);
    int newRows = std::max(rows + 1, storedRows_);
    if (!Dense()) {
        newRows = std::max(newRows, static_cast<int>(sparseRows_.size()));
        for (const SparseRow& texts : sparseRows_)
            if (!texts.empty()) newCols = std::max(newCols, texts.back().first + 1);
    }
    const std::size_t cells = static_cast<std::size_t>(newRows) * static_cast<std::size_t>(newCols);
    std::vector<std::string> grown;
    problem::ReserveLarge(grown, cells);
    grown.resize(cells);
    for (int row = 0; row < storedRows_; ++row)
        for (int col = 0; col < storedCols_; ++col)
            grown[static_cast<std::size_t>(row) * newCols + col] =
                std::move(texts_[static_cast<std::size_t>(row) * storedCols_ + col]);
    for (std::size_t row = 0; row < sparseRows_.size(); ++row)
        for (auto& [col, text] : sparseRows_[row]) grown[row * static_cast<std::size_t>(newCols) + col] = std::move(text);
    sparseRows_ = {};
    sparseTexts_ = 0;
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

}  // namespace classic_sheet
