/*
 * Converts between the worksheet's grids and a problem::Problem, and keeps the worksheet's input
 * side in order. Every reader here takes only the entered part, sized by EnteredRows and
 * EnteredCols, so a supplier or consumer that balancing added never counts as input. ReturnToInput
 * undoes a solve: DropLastColumn and DropLastRow remove the added lines and reset AddedColumn and
 * AddedRow to -1, then the input grids become editable again.
 */
#include "classic_sheet/problem_sheet.h"

#include "problem/number_text.h"

namespace classic_sheet {

namespace {

// FNV-1a, over the bytes of each text and a separator after it.
class Fingerprint {
public:
    // The zero byte after each text keeps ("ab", "c") and ("a", "bc") from hashing alike.
    void Add(std::string_view text) {
        for (const char c : text) Byte(static_cast<unsigned char>(c));
        Byte(0);
    }
    std::uint64_t Value() const { return hash_; }

private:
    void Byte(unsigned char byte) {
        hash_ ^= byte;
        hash_ *= 1099511628211ull;
    }
    std::uint64_t hash_ = 14695981039346656037ull;
};

// Clears the added column's texts before shrinking, because a smaller count alone leaves them
// stored and a later growth would show them again. Supplies and U keep their column counts.
void DropLastColumn(Worksheet& sheet) {
    const int last = sheet.AddedColumn;
    for (int row = 0; row < sheet.Costs().RowCount(); ++row) sheet.Costs().SetCell(last, row, {});
    sheet.Demands().SetCell(last, 0, {});
    for (StringGrid* grid : {&sheet.Costs(), &sheet.Demands(), &sheet.Plan(), &sheet.Estimates(),
                             &sheet.V()})
        grid->SetColCount(last);
    sheet.AddedColumn = -1;
}

// The same for the added row; Demands and V keep their row counts.
void DropLastRow(Worksheet& sheet) {
    const int last = sheet.AddedRow;
    for (int col = 0; col < sheet.Costs().ColCount(); ++col) sheet.Costs().SetCell(col, last, {});
    sheet.Supplies().SetCell(0, last, {});
    for (StringGrid* grid : {&sheet.Costs(), &sheet.Supplies(), &sheet.Plan(), &sheet.Estimates(),
                             &sheet.U()})
        grid->SetRowCount(last);
    sheet.AddedRow = -1;
}

}  // namespace

// A 3 x 4 problem balanced by a supplier at row 3 gives 3; without an added row, the full cost
// grid count.
int EnteredRows(const Worksheet& sheet) { return sheet.AddedRow >= 0 ? sheet.AddedRow : sheet.Costs().RowCount(); }

int EnteredCols(const Worksheet& sheet) {
    return sheet.AddedColumn >= 0 ? sheet.AddedColumn : sheet.Costs().ColCount();
}

// Costs go row-major, cell (col, row) of the grid becoming entry row * cols + col.
problem::Problem EnteredProblem(const Worksheet& sheet) {
    problem::Problem problem;
    problem.rows = EnteredRows(sheet);
    problem.cols = EnteredCols(sheet);
    problem.cost.reserve(static_cast<std::size_t>(problem.rows) * static_cast<std::size_t>(problem.cols));
    for (int row = 0; row < problem.rows; ++row)
        for (int col = 0; col < problem.cols; ++col) problem.cost.push_back(problem::StrToInt(sheet.Costs().Cell(col, row)));
    for (int row = 0; row < problem.rows; ++row) problem.supply.push_back(problem::StrToInt(sheet.Supplies().Cell(0, row)));
    for (int col = 0; col < problem.cols; ++col) problem.demand.push_back(problem::StrToInt(sheet.Demands().Cell(col, 0)));
    return problem;
}

// Both added lines go first, so that only the entered part is left to reset.
void ReturnToInput(Worksheet& sheet) {
    if (sheet.AddedColumn >= 0) DropLastColumn(sheet);
    if (sheet.AddedRow >= 0) DropLastRow(sheet);
    // The plan shows again in place of the costs, and the result line returns to its first
    // caption.
    for (StringGrid* grid : {&sheet.Plan(), &sheet.Estimates(), &sheet.V(), &sheet.U()})
        grid->ClearCells();
    sheet.Supplies().SetOptions(kInputOptions);
    sheet.Demands().SetOptions(kInputOptions);
    sheet.Costs().Show();
    sheet.Plan().Hide();
    sheet.Estimates().Hide();
    sheet.ResultLine() = kInitialResultCaption;
}

// Only cells within the current counts are cleared.
void ClearInput(Worksheet& sheet) {
    for (StringGrid* grid : {&sheet.Costs(), &sheet.Supplies(), &sheet.Demands()}) grid->ClearCells();
}

// True only if no supply, cost or demand cell of the entered part is occupied; added lines are not
// looked at.
bool InputIsEmpty(const Worksheet& sheet) {
    const int rows = EnteredRows(sheet);
    const int cols = EnteredCols(sheet);
    for (int row = 0; row < rows; ++row) {
        if (sheet.Supplies().IsOccupied(0, row)) return false;
        for (int col = 0; col < cols; ++col)
            if (sheet.Costs().IsOccupied(col, row)) return false;
    }
    for (int col = 0; col < cols; ++col)
        if (sheet.Demands().IsOccupied(col, 0)) return false;
    return true;
}

// The sizes go in first, so the same texts laid out as 2 x 3 and as 3 x 2 give different values.
std::uint64_t InputFingerprint(const Worksheet& sheet) {
    const int rows = EnteredRows(sheet);
    const int cols = EnteredCols(sheet);
    Fingerprint fingerprint;
    fingerprint.Add(problem::IntToStr(std::int64_t{rows}));
    fingerprint.Add(problem::IntToStr(std::int64_t{cols}));
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) fingerprint.Add(sheet.Costs().Cell(col, row));
    for (int row = 0; row < rows; ++row) fingerprint.Add(sheet.Supplies().Cell(0, row));
    for (int col = 0; col < cols; ++col) fingerprint.Add(sheet.Demands().Cell(col, 0));
    return fingerprint.Value();
}

// A tab between columns and a newline after every row, the last one too; a 2 x 2 plan holding only
// 5 and 7 on its diagonal gives "5\t\n\t7\n".
std::string PlanAsTabSeparated(const Worksheet& sheet) {
    const StringGrid& plan = sheet.Plan();
    std::string text;
    for (int row = 0; row < plan.RowCount(); ++row) {
        for (int col = 0; col < plan.ColCount(); ++col) {
            if (col > 0) text += '\t';
            text += plan.Cell(col, row);
        }
        text += '\n';
    }
    return text;
}

// SizeTo comes first so every cell written below lies within the counts; SetCell drops cells
// outside them.
void FillWorksheet(const problem::Problem& problem, Worksheet& sheet) {
    sheet.SizeTo(problem.rows, problem.cols);
    for (int row = 0; row < problem.rows; ++row)
        for (int col = 0; col < problem.cols; ++col) sheet.Costs().SetCell(col, row, std::to_string(problem.Cost(row, col)));
    for (int row = 0; row < problem.rows; ++row)
        sheet.Supplies().SetCell(0, row, std::to_string(problem.supply[static_cast<std::size_t>(row)]));
    for (int col = 0; col < problem.cols; ++col)
        sheet.Demands().SetCell(col, 0, std::to_string(problem.demand[static_cast<std::size_t>(col)]));
}

}  // namespace classic_sheet
