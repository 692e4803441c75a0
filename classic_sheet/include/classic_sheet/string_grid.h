// A grid of cell texts addressed (column, row) from 0, with the counts, options
// and visibility that the windows show. Holds no numbers: every value is text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace classic_sheet {

enum class GridOption : std::uint32_t {
    FixedVertLine = 1u << 0,
    FixedHorzLine = 1u << 1,
    VertLine = 1u << 2,
    HorzLine = 1u << 3,
    RangeSelect = 1u << 4,
    Editing = 1u << 5,
    Tabs = 1u << 6,
    AlwaysShowEditor = 1u << 7,
};

class GridOptions {
public:
    constexpr GridOptions() = default;
    constexpr GridOptions(std::initializer_list<GridOption> options) {
        for (GridOption option : options) bits_ |= static_cast<std::uint32_t>(option);
    }
    constexpr bool Has(GridOption option) const {
        return (bits_ & static_cast<std::uint32_t>(option)) != 0;
    }
    constexpr GridOptions Without(GridOptions other) const { return FromBits(bits_ & ~other.bits_); }
    constexpr bool operator==(const GridOptions&) const = default;

private:
    static constexpr GridOptions FromBits(std::uint32_t bits) {
        GridOptions options;
        options.bits_ = bits;
        return options;
    }
    std::uint32_t bits_ = 0;
};

// Grid lines, range selection, editing in place with the editor always open,
// Tab moving between cells.
inline constexpr GridOptions kInputOptions{
    GridOption::FixedVertLine, GridOption::FixedHorzLine, GridOption::VertLine,
    GridOption::HorzLine,      GridOption::RangeSelect,   GridOption::Editing,
    GridOption::Tabs,          GridOption::AlwaysShowEditor};
// Grid lines and range selection only.
inline constexpr GridOptions kDisplayOptions{GridOption::FixedVertLine, GridOption::FixedHorzLine,
                                             GridOption::VertLine, GridOption::HorzLine,
                                             GridOption::RangeSelect};

class StringGrid {
public:
    StringGrid(int colCount, int rowCount, GridOptions options, bool visible);

    int RowCount() const { return rowCount_; }
    int ColCount() const { return colCount_; }
    // A count below 1 becomes 1. Texts are kept, also those beyond a smaller
    // count: they show again if the count grows back.
    void SetRowCount(int count);
    void SetColCount(int count);

    // The empty text outside the current counts or where nothing was written.
    const std::string& Cell(int col, int row) const;
    // Writes outside the current counts are ignored, as nothing may live there.
    void SetCell(int col, int row, std::string text);
    bool IsOccupied(int col, int row) const { return !Cell(col, row).empty(); }
    // Every cell within the counts gets the empty text.
    void ClearCells();

    // Texts that are dear to write and may never be read: write sets them
    // (through SetCell) just before anything else reads or changes the grid,
    // so that every cell reads as if it had been run now. Counts, options
    // and visibility do not wait for it; clearing the cells drops it unrun.
    using Writer = std::function<void(StringGrid&)>;
    void WriteWhenRead(Writer write);

    GridOptions Options() const { return options_; }
    void RemoveOptions(GridOptions options);
    void SetOptions(GridOptions options);

    bool Visible() const { return visible_; }
    void Show();
    void Hide();

    // Grows on every change, so that a view can tell whether to refresh.
    std::uint64_t Revision() const { return revision_; }

private:
    using SparseRow = std::vector<std::pair<int, std::string>>;  // by column

    bool Dense() const { return storedCols_ > 0; }
    const std::string* SparseText(int col, int row) const;
    void SetSparse(int col, int row, std::string text);
    // Whether a grid holding this many texts keeps one for every cell.
    bool WantsDense(std::size_t texts) const;
    void EnsureStorage(int cols, int rows);
    // What WriteWhenRead left, run once; the revision stays, as the texts
    // are those the grid has held since then.
    void RunPendingWrite() const;

    int colCount_;
    int rowCount_;
    GridOptions options_;
    bool visible_;
    // Few texts (a plan: some rows + cols of them in a million cells) are
    // kept row by row, the texts of a row by column; a grid that comes to
    // hold many keeps one text for every cell instead. Writing a million
    // empty texts for a plan cost more than the solve they show.
    // Mutable for the pending write, which a reader may run.
    mutable std::vector<SparseRow> sparseRows_;
    mutable std::size_t sparseTexts_ = 0;
    mutable int storedCols_ = 0;  // 0 while sparse
    mutable int storedRows_ = 0;
    mutable std::vector<std::string> texts_;  // storedRows_ x storedCols_, row after row
    mutable std::uint64_t revision_ = 0;
    mutable Writer pendingWrite_;
};

}  // namespace classic_sheet
