// The problem document without windows: the table as entered, solving it,
// its file, and what counts as a change that was not saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "document/problem_document.h"
#include "solver/solution_file.h"
#include "solver/solve.h"
#include "problem/problem_file.h"

namespace {

using document::EnteredTable;
using document::Part;
using document::Place;
using document::ProblemDocument;

// The classic exercise: an optimum of 435.
problem::Problem Textbook() {
    return {3, 4, {10, 2, 20, 11, 12, 7, 9, 20, 4, 14, 16, 18}, {15, 25, 10}, {5, 15, 15, 15}, {}};
}

// A folder of the test's own, removed with it.
class Folder {
public:
    Folder() {
        std::string name = (std::filesystem::temp_directory_path() / "document_test.XXXXXX").string();
        path_ = mkdtemp(name.data());
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    std::string Path(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each cell holds a number that names its place: inserted cells stand out
// as empty, moved ones by their numbers.
EnteredTable Numbered(int rows, int cols) {
    EnteredTable table(rows, cols);
    for (int row = 0; row < rows; ++row) {
        table.Set({Part::Supplies, row, 0}, 1000 + row);
        for (int col = 0; col < cols; ++col) table.Set({Part::Costs, row, col}, row * 10 + col);
    }
    for (int col = 0; col < cols; ++col) table.Set({Part::Demands, 0, col}, 2000 + col);
    return table;
}

// Lines inserted into or removed from a table, and where each line of the
// table after it came from.
struct LineChange {
    const char* name;
    bool rows, insert;
    int at, count;

    void Apply(EnteredTable& table) const {
        if (rows)
            insert ? table.InsertRows(at, count) : table.RemoveRows(at, count);
        else
            insert ? table.InsertCols(at, count) : table.RemoveCols(at, count);
    }
    // The line an index along rows or columns came from: -1 for an inserted one.
    int Origin(int index, bool alongRows) const {
        if (alongRows != rows || index < at) return index;
        if (insert) return index < at + count ? -1 : index - count;
        return index + count;
    }
};

TEST(EnteredTable, InsertedAndRemovedLinesMoveTheRestWithThem) {
    using Case = LineChange;
    for (const Case& c : {Case{"rows inserted at the top", true, true, 0, 2}, Case{"rows inserted inside", true, true, 1, 1},
                          Case{"rows appended", true, true, 3, 1}, Case{"rows removed", true, false, 1, 2},
                          Case{"columns inserted inside", false, true, 2, 3}, Case{"columns appended", false, true, 4, 1},
                          Case{"columns removed at the left", false, false, 0, 1},
                          Case{"columns removed at the right", false, false, 2, 2}}) {
        SCOPED_TRACE(c.name);
        EnteredTable table = Numbered(3, 4);
        c.Apply(table);
        const int delta = c.insert ? c.count : -c.count;
        ASSERT_EQ(table.Rows(), 3 + (c.rows ? delta : 0));
        ASSERT_EQ(table.Cols(), 4 + (c.rows ? 0 : delta));
        const auto origin = [&c](int index, bool alongRows) { return c.Origin(index, alongRows); };
        for (int row = 0; row < table.Rows(); ++row) {
            const int from = origin(row, true);
            EXPECT_EQ(table.At({Part::Supplies, row, 0}), from < 0 ? EnteredTable::Value() : 1000 + from);
            for (int col = 0; col < table.Cols(); ++col) {
                const int fromCol = origin(col, false);
                const EnteredTable::Value expected =
                    from < 0 || fromCol < 0 ? EnteredTable::Value() : EnteredTable::Value(from * 10 + fromCol);
                EXPECT_EQ(table.At({Part::Costs, row, col}), expected) << row << ", " << col;
            }
        }
        for (int col = 0; col < table.Cols(); ++col) {
            const int from = origin(col, false);
            EXPECT_EQ(table.At({Part::Demands, 0, col}), from < 0 ? EnteredTable::Value() : 2000 + from);
        }
    }
}

TEST(EnteredTable, IsAProblemOnceEveryCellHoldsANumber) {
    EnteredTable table = EnteredTable::Of(Textbook());
    EXPECT_EQ(table.ToProblem(), Textbook());
    EXPECT_FALSE(table.FirstEmpty());
    for (const Place& place : {Place{Part::Demands, 0, 3}, Place{Part::Supplies, 2, 0}, Place{Part::Costs, 1, 2}}) {
        table.Set(place, std::nullopt);
        EXPECT_EQ(table.FirstEmpty(), place);  // the costs before the supplies before the demands
        EXPECT_FALSE(table.ToProblem());
    }
    EXPECT_TRUE(EnteredTable(2, 2).IsBlank());
    EXPECT_FALSE(table.IsBlank());
}

// The conditions of a table whose every route has its own: a route (r, c)
// forbidden when r == c, at least 100 + 10r + c, at most 200 + 10r + c; the
// storage of row r 300 + r, the shortage of column c 400 + c.
problem::Conditions NumberedConditions(int rows, int cols) {
    problem::Conditions conditions;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            conditions.forbidden.push_back(row == col ? 1 : 0);
            conditions.minimum.push_back(row == col ? 0 : 100 + row * 10 + col);
            conditions.capacity.push_back(200 + row * 10 + col);
        }
        conditions.storage.push_back(300 + row);
    }
    for (int col = 0; col < cols; ++col) conditions.shortage.push_back(400 + col);
    return conditions;
}

// A line's conditions go with it; an inserted line has none.
TEST(EnteredTable, ConditionsMoveWithTheirLines) {
    using Case = LineChange;
    for (const Case& c : {Case{"rows inserted inside", true, true, 1, 2}, Case{"rows removed", true, false, 0, 2},
                          Case{"columns inserted at the left", false, true, 0, 1},
                          Case{"columns removed inside", false, false, 1, 2}}) {
        SCOPED_TRACE(c.name);
        EnteredTable table = Numbered(3, 4);
        table.SetConditions(NumberedConditions(3, 4));
        ASSERT_EQ(table.Conditions(), NumberedConditions(3, 4));
        c.Apply(table);
        const problem::Conditions& moved = table.Conditions();
        const auto origin = [&c](int index, bool alongRows) { return c.Origin(index, alongRows); };
        for (int row = 0; row < table.Rows(); ++row) {
            const int from = origin(row, true);
            EXPECT_EQ(table.At({Part::Storage, row, 0}), from < 0 ? 0 : 300 + from);
            for (int col = 0; col < table.Cols(); ++col) {
                const int fromCol = origin(col, false);
                const std::size_t cell = static_cast<std::size_t>(row * table.Cols() + col);
                const bool inserted = from < 0 || fromCol < 0;
                EXPECT_EQ(moved.Forbidden(cell), !inserted && from == fromCol) << row << ", " << col;
                EXPECT_EQ(moved.Minimum(cell), inserted || from == fromCol ? 0 : 100 + from * 10 + fromCol);
                EXPECT_EQ(moved.Capacity(cell), inserted ? problem::kNoCapacity : 200 + from * 10 + fromCol);
            }
        }
        for (int col = 0; col < table.Cols(); ++col) {
            const int from = origin(col, false);
            EXPECT_EQ(table.At({Part::Shortage, 0, col}), from < 0 ? 0 : 400 + from);
        }
    }
}

// The problem of a table carries only the conditions it has: a plain table
// stays a plain problem however it was edited.
TEST(EnteredTable, ProblemCarriesItsConditionsInTheirShortestForm) {
    EnteredTable table = EnteredTable::Of(Textbook());
    problem::Conditions nothing;
    nothing.forbidden.assign(12, 0);
    nothing.minimum.assign(12, 0);
    nothing.capacity.assign(12, problem::kNoCapacity);
    nothing.storage.assign(3, 0);
    nothing.shortage.assign(4, 0);
    table.SetConditions(nothing);
    ASSERT_TRUE(table.Rescale(2));
    EXPECT_EQ(table.At({Part::Costs, 0, 0}), 1000);
    EXPECT_EQ(table.ToProblem(), Textbook());

    table.Set({Part::Costs, 0, 1}, 250);  // 2,5
    table.Set({Part::Storage, 1, 0}, 5);  // 0,05
    problem::Conditions some = table.Conditions();
    some.forbidden[3] = 1;
    some.forbidden[5] = 1;  // a typed tariff of 7 is kept in the table, none in the problem
    some.maximise = true;
    table.SetConditions(some);
    table.Set({Part::Costs, 0, 3}, std::nullopt);  // a forbidden route needs no tariff
    EXPECT_FALSE(table.FirstEmpty());
    const std::optional<problem::Problem> solved = table.ToProblem();
    ASSERT_TRUE(solved);
    EXPECT_EQ(solved->conditions.decimals, 2);
    EXPECT_EQ(solved->Cost(0, 1), 250);
    EXPECT_EQ(solved->Cost(1, 1), 0);
    EXPECT_EQ(table.At({Part::Costs, 1, 1}), 700);
    EXPECT_EQ(solved->conditions.storage, (std::vector<std::int32_t>{0, 5, 0}));
    EXPECT_TRUE(solved->conditions.shortage.empty());
    EXPECT_TRUE(solved->conditions.minimum.empty());
    EXPECT_TRUE(solved->conditions.Forbidden(3));
    EXPECT_TRUE(solved->conditions.maximise);
}

TEST(EnteredTable, RescaleRefusesTariffsBeyondThirtyTwoBits) {
    EnteredTable table = EnteredTable::Of(Textbook());
    table.Set({Part::Shortage, 0, 2}, 3);
    EXPECT_TRUE(table.Rescale(1));
    EXPECT_EQ(table.At({Part::Shortage, 0, 2}), 30);
    table.Set({Part::Costs, 2, 3}, 2'000'000'000);
    const EnteredTable before = table;
    EXPECT_FALSE(table.Rescale(2));
    EXPECT_EQ(table, before);
    EXPECT_TRUE(table.Rescale(0));  // fewer decimals than the table's: nothing to do
    EXPECT_EQ(table, before);
}

TEST(EnteredTable, ScaledBackIsTheTableBeforeItsRescale) {
    EnteredTable table = EnteredTable::Of(Textbook());
    table.Set({Part::Costs, 0, 0}, std::nullopt);  // an empty cell stays empty
    table.Set({Part::Storage, 1, 0}, -7);
    const EnteredTable before = table;
    ASSERT_TRUE(table.FitsDecimals(3));
    ASSERT_TRUE(table.Rescale(3));
    EXPECT_EQ(table.At({Part::Costs, 0, 1}), 2000);
    EXPECT_EQ(table.At({Part::Storage, 1, 0}), -7000);
    table.ScaleBack(0);
    EXPECT_EQ(table, before);
    table.Set({Part::Costs, 2, 3}, 2'000'000'000);
    EXPECT_FALSE(table.FitsDecimals(1));
}

// A storage or shortage tariff set back to none leaves the table as one
// that never had it: an undone edit gives the very table before it.
TEST(EnteredTable, AddedLineTariffsBackToNoneAreNone) {
    EnteredTable table = EnteredTable::Of(Textbook());
    const EnteredTable before = table;
    table.Set({Part::Shortage, 0, 1}, 4);
    EXPECT_NE(table, before);
    table.Set({Part::Shortage, 0, 1}, 0);
    EXPECT_EQ(table, before);
}

// What an undo step keeps of a change of the conditions: both ways it gives
// the conditions exactly, lists made and dropped included, and it holds the
// routes that changed, not the lists.
TEST(ConditionsChange, RedoAndUndoGiveEachSideExactly) {
    constexpr std::size_t kRoutes = 12;
    problem::Conditions none;
    problem::Conditions forbidden = none;
    forbidden.forbidden.assign(kRoutes, 0);
    forbidden.forbidden[5] = 1;
    problem::Conditions limits = forbidden;
    limits.minimum.assign(kRoutes, 0);
    limits.minimum[2] = 4;
    limits.capacity.assign(kRoutes, problem::kNoCapacity);
    limits.capacity[2] = 9;
    limits.capacity[7] = 3;
    problem::Conditions goal = limits;
    goal.maximise = true;
    goal.decimals = 2;
    goal.storage = {0, 150, 0};
    goal.shortage = {1, 2, 3, 4};
    problem::Conditions allowedAgain = forbidden;
    allowedAgain.forbidden[5] = 0;  // a list of zeros: held, not dropped
    struct Case {
        const char* name;
        const problem::Conditions& before;
        const problem::Conditions& after;
        std::size_t routes;  // the routes the change holds
    };
    const Case cases[] = {
        {"a route forbidden in a table of none", none, forbidden, 1},
        {"limits set beside it", forbidden, limits, 2},
        {"the goal, the decimals and the added line", limits, goal, 0},
        {"everything taken back at once", goal, none, 3},
        {"a route allowed, its list kept", forbidden, allowedAgain, 1},
        {"nothing", limits, limits, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const document::ConditionsChange change = document::ConditionsChange::Between(test.before, test.after);
        EXPECT_EQ(change.Empty(), test.before == test.after);
        problem::Conditions conditions = test.before;
        change.Redo(conditions);
        EXPECT_EQ(conditions, test.after);
        change.Undo(conditions);
        EXPECT_EQ(conditions, test.before);
        const std::size_t lines = (test.before.storage.size() + test.after.storage.size() +
                                   test.before.shortage.size() + test.after.shortage.size()) * sizeof(std::int32_t);
        EXPECT_LE(change.Bytes(), sizeof(change) + lines + test.routes * 32);
    }
}

// At 1000 x 1000 a route forbidden is a few bytes to keep, not the 9 MB of
// the lists.
TEST(ConditionsChange, OneRouteOfAMillionIsKeptAlone) {
    constexpr std::size_t kRoutes = 1000 * 1000;
    problem::Conditions before;
    before.forbidden.assign(kRoutes, 0);
    before.minimum.assign(kRoutes, 0);
    before.capacity.assign(kRoutes, problem::kNoCapacity);
    problem::Conditions after = before;
    after.forbidden[654'321] = 1;
    const document::ConditionsChange change = document::ConditionsChange::Between(before, after);
    EXPECT_LT(change.Bytes(), 1024u);
    problem::Conditions conditions = after;
    change.Undo(conditions);
    EXPECT_EQ(conditions, before);
}

// Every condition is a change of the table: the solution goes out of date
// and the question before closing covers it.
TEST(ProblemDocument, ConditionsAreChangesOfTheTable) {
    Folder folder;
    ProblemDocument document;
    document.SetTable(EnteredTable::Of(Textbook()));
    ASSERT_TRUE(document.SaveProblem(folder.Path("problem.txt")).ok());
    ASSERT_TRUE(document.Solve().ok());
    problem::Conditions conditions;
    conditions.maximise = true;
    document.SetConditions(conditions);
    EXPECT_TRUE(document.HasUnsavedChanges());
    EXPECT_FALSE(document.SolutionIsCurrent());
    document.SetConditions({});
    EXPECT_FALSE(document.HasUnsavedChanges());
}

TEST(ProblemDocument, SolvesAsTheSolverDoesAndKnowsWhenItsSolutionIsOld) {
    ProblemDocument document;
    document.New(3, 4);
    document.SetTable(EnteredTable::Of(Textbook()));
    ASSERT_TRUE(document.Solve().ok());
    EXPECT_EQ(document.Solution(), solver::Solve(Textbook()).solution);
    EXPECT_EQ(document.Solution().total, 435);
    EXPECT_TRUE(document.SolutionIsCurrent());
    EXPECT_EQ(document.Record().enteredRows, 3);

    document.Set({Part::Costs, 0, 0}, 10);  // no change
    EXPECT_TRUE(document.SolutionIsCurrent());
    document.Set({Part::Costs, 0, 0}, 11);
    EXPECT_TRUE(document.HasSolution());
    EXPECT_FALSE(document.SolutionIsCurrent());
    ASSERT_TRUE(document.Solve().ok());
    EXPECT_TRUE(document.SolutionIsCurrent());

    solver::SolveOptions vogel;
    vogel.firstPlan = solver::FirstPlanMethod::Vogel;
    document.SetMethods(vogel);
    EXPECT_FALSE(document.SolutionIsCurrent());
    document.DropSolution();
    EXPECT_FALSE(document.HasSolution());
}

// The line balancing adds stands in the table as soon as every amount is
// in and they differ; the cells about to change count as changed.
// The texts of a window's grids become a table by the one cell grammar:
// decimals on the finest tariff's scale, marks as forbidden routes, and a
// text that is no number of its cell, or a tariff that leaves 32 bits on that
// scale, as an empty cell.
TEST(EnteredTable, OfTheTextsOfItsCells) {
    struct Grids {
        std::vector<std::string> costs, supplies, demands;
        std::string At(const Place& place) const {
            switch (place.part) {
                case Part::Supplies: return supplies[static_cast<std::size_t>(place.row)];
                case Part::Demands: return demands[static_cast<std::size_t>(place.col)];
                default: return costs[static_cast<std::size_t>(place.row * 2 + place.col)];
            }
        }
    };
    const Grids typed{{"4,5", "\xD0\x9C", "$10", " 7"}, {"5", "1,5"}, {"3", ""}};
    bool allRead = true;
    const EnteredTable table =
        document::TableOfTexts(2, 2, [&typed](const Place& place) { return typed.At(place); }, allRead);
    EXPECT_FALSE(allRead);  // a supply of 1,5
    EXPECT_EQ(table.Decimals(), 1);
    EXPECT_EQ(table.At({Part::Costs, 0, 0}), 45);
    EXPECT_FALSE(table.At({Part::Costs, 0, 1}));
    EXPECT_TRUE(table.Conditions().Forbidden(table.RouteIndex(0, 1)));
    EXPECT_EQ(table.At({Part::Costs, 1, 0}), 160);
    EXPECT_EQ(table.At({Part::Costs, 1, 1}), 70);
    EXPECT_EQ(table.At({Part::Supplies, 0, 0}), 5);
    EXPECT_FALSE(table.At({Part::Supplies, 1, 0}));
    EXPECT_EQ(table.At({Part::Demands, 0, 0}), 3);
    EXPECT_FALSE(table.At({Part::Demands, 0, 1}));

    const Grids tooLarge{{"0,5", "2147483647", "1", "2"}, {"5", "5"}, {"5", "5"}};
    const EnteredTable scaled =
        document::TableOfTexts(2, 2, [&tooLarge](const Place& place) { return tooLarge.At(place); }, allRead);
    EXPECT_FALSE(allRead);
    EXPECT_FALSE(scaled.At({Part::Costs, 0, 1}));
    EXPECT_EQ(scaled.At({Part::Costs, 1, 1}), 20);
}

TEST(EnteredTable, BalancingOfTheTableAsEntered) {
    using document::ProblemDocument;
    const EnteredTable textbook = EnteredTable::Of(Textbook());  // supplies 50, demands 50
    EnteredTable noSupply = textbook;
    noSupply.Set({Part::Supplies, 1, 0}, std::nullopt);
    struct Case {
        const char* name;
        const EnteredTable& table;
        std::vector<ProblemDocument::CellValue> changed;
        solver::Balancing added;
        std::int64_t imbalance;  // of the table before the change
    };
    const Case cases[] = {
        {"balanced", textbook, {}, solver::Balancing::Balanced, 0},
        {"a supply raised", textbook, {{{Part::Supplies, 0, 0}, 25}}, solver::Balancing::AddedConsumer, 0},
        {"a demand raised", textbook, {{{Part::Demands, 0, 3}, 16}}, solver::Balancing::AddedSupplier, 0},
        {"an amount empty", noSupply, {}, solver::Balancing::Balanced, 25},
        {"an empty amount filled", noSupply, {{{Part::Supplies, 1, 0}, 20}}, solver::Balancing::AddedSupplier, 25},
        {"a cost changed", textbook, {{{Part::Costs, 0, 0}, 1}}, solver::Balancing::Balanced, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(document::EnteredBalancing(test.table, test.changed), test.added);
        EXPECT_EQ(document::EnteredImbalance(test.table), test.imbalance);
    }
}

// A problem with no plan its conditions allow is refused in one sentence
// of the textbook's words: the plain cause where a line is cut off, else
// the routes named as the table names them.
TEST(ProblemDocument, ProblemWithoutAPlanIsRefusedInTheTablesWords) {
    struct Case {
        const char* name;
        problem::Problem problem;
        std::vector<std::pair<int, int>> forbidden;   // row, col
        std::vector<std::pair<int, int>> capped;      // row, col: at most 4
        std::string starts;                           // the refusal begins so; empty: solved
        std::string ends;
    };
    const problem::Problem twoByTwo{2, 2, {1, 2, 3, 4}, {10, 5}, {5, 10}, {}};
    const problem::Problem surplus{2, 2, {1, 2, 3, 4}, {10, 5}, {3, 2}, {}};
    const problem::Problem threeByThree{3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {5, 5, 10}, {5, 5, 10}, {}};
    const std::string noPlan = "Задача не имеет допустимого плана: ";
    const Case cases[] = {
        {"every route to a consumer forbidden", twoByTwo, {{0, 1}, {1, 1}}, {},
         noPlan + "все маршруты к потребителю B2 запрещены.", ""},
        {"every route from a supplier forbidden", twoByTwo, {{0, 0}, {0, 1}}, {},
         noPlan + "все маршруты от поставщика A1 запрещены.", ""},
        {"a supplier cut off whose supply the added consumer takes", surplus, {{0, 0}, {0, 1}}, {}, "", ""},
        {"two suppliers with more than the one consumer they reach", threeByThree,
         {{0, 1}, {0, 2}, {1, 1}, {1, 2}}, {}, noPlan + "без перевозк", "спрос не удовлетворить."},
        {"a supplier whose routes carry too little", twoByTwo, {}, {{0, 0}, {0, 1}},
         noPlan + "ограничения «не более» и «не менее» не выполнить — план требует перевозк", "."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        problem::Problem posed = test.problem;
        const auto routes = static_cast<std::size_t>(posed.rows * posed.cols);
        for (const auto& [row, col] : test.forbidden) {
            posed.conditions.forbidden.resize(routes, 0);
            posed.conditions.forbidden[static_cast<std::size_t>(row * posed.cols + col)] = 1;
        }
        for (const auto& [row, col] : test.capped) {
            posed.conditions.capacity.resize(routes, problem::kNoCapacity);
            posed.conditions.capacity[static_cast<std::size_t>(row * posed.cols + col)] = 4;
        }
        ProblemDocument document;
        document.SetTable(EnteredTable::Of(posed));
        const document::Status solved = document.Solve();
        if (test.starts.empty()) {
            EXPECT_TRUE(solved.ok()) << solved.reason();
            continue;
        }
        const std::string& reason = solved.reason();
        EXPECT_TRUE(reason.starts_with(test.starts)) << reason;
        EXPECT_TRUE(reason.ends_with(test.ends)) << reason;
        EXPECT_EQ(reason.find("Задача", 1), std::string::npos) << reason;  // one prefix
        EXPECT_EQ(reason.find('('), std::string::npos) << reason;          // routes as A1 → B1
        EXPECT_EQ(reason.find(".."), std::string::npos) << reason;
        if (!test.ends.empty()) {
            EXPECT_NE(reason.find(" → B"), std::string::npos) << reason;
        }
        EXPECT_FALSE(document.HasSolution());
    }
}

TEST(ProblemDocument, RefusesToSolveOrSaveATableWithAnEmptyCellAndNamesIt) {
    Folder folder;
    ProblemDocument document;
    document.SetTable(EnteredTable::Of(Textbook()));
    document.Set({Part::Costs, 1, 2}, std::nullopt);
    const document::Status solved = document.Solve();
    EXPECT_FALSE(solved.ok());
    EXPECT_EQ(solved.reason(), "Задача не решена: не заполнен тариф A2 → B3.");
    EXPECT_FALSE(document.HasSolution());
    EXPECT_EQ(document.SaveProblem(folder.Path("never.txt")).reason(), "не заполнен тариф A2 → B3");
    EXPECT_FALSE(std::filesystem::exists(folder.Path("never.txt")));
    EXPECT_EQ(document.SaveSolution(folder.Path("never.json")).reason(), "задача ещё не решена");
}

TEST(ProblemDocument, SavedFilesOpenAsTheSameTable) {
    Folder folder;
    for (const char* name : {"problem.txt", "problem.csv"}) {
        SCOPED_TRACE(name);
        ProblemDocument document;
        document.SetTable(EnteredTable::Of(Textbook()));
        ASSERT_TRUE(document.SaveProblem(folder.Path(name)).ok());
        EXPECT_EQ(document.Path(), folder.Path(name));
        EXPECT_FALSE(document.HasUnsavedChanges());
        ProblemDocument opened;
        ASSERT_TRUE(opened.Open(folder.Path(name), problem::kWindowLimits).ok());
        EXPECT_EQ(opened.Table(), document.Table());
        EXPECT_EQ(opened.Path(), folder.Path(name));
        EXPECT_FALSE(opened.HasUnsavedChanges());
    }
}

TEST(ProblemDocument, SavedSolutionIsTheCommandLineSolversFile) {
    Folder folder;
    ProblemDocument document;
    document.SetTable(EnteredTable::Of(Textbook()));
    ASSERT_TRUE(document.Solve().ok());
    ASSERT_TRUE(document.SaveSolution(folder.Path("solution.json")).ok());
    EXPECT_EQ(Read(folder.Path("solution.json")), solver::SolutionJson(document.Solution()));
    ASSERT_TRUE(document.SaveSolution(folder.Path("solution.csv")).ok());
    std::ostringstream csv;
    solver::WriteSolutionCsv(document.Solution(), csv);
    EXPECT_EQ(Read(folder.Path("solution.csv")), csv.str());
}

// The conditions of every kind, decimals among them, come back from both
// forms of the file.
TEST(ProblemDocument, ConditionsComeBackFromTheSavedFile) {
    Folder folder;
    EnteredTable table = EnteredTable::Of({2, 3, {9, 2, 8, 9, 8, 6}, {30, 45}, {15, 30, 20}, {}});
    ASSERT_TRUE(table.Rescale(1));
    table.Set({Part::Costs, 0, 0}, 45);  // 4,5
    problem::Conditions conditions = table.Conditions();
    conditions.maximise = true;
    conditions.forbidden = {0, 0, 1, 0, 0, 0};
    conditions.minimum = {0, 5, 0, 0, 0, 0};
    conditions.capacity = {problem::kNoCapacity, 20, problem::kNoCapacity, 10, problem::kNoCapacity,
                           problem::kNoCapacity};
    conditions.storage = {15, 0};  // 1,5
    table.SetConditions(conditions);
    for (const char* name : {"problem.txt", "problem.csv"}) {
        SCOPED_TRACE(name);
        ProblemDocument document;
        document.SetTable(table);
        ASSERT_TRUE(document.SaveProblem(folder.Path(name)).ok());
        ProblemDocument opened;
        const document::Status open = opened.Open(folder.Path(name), problem::kWindowLimits);
        ASSERT_TRUE(open.ok()) << open.reason() << "\n" << Read(folder.Path(name));
        EXPECT_EQ(opened.Table().ToProblem(), table.ToProblem()) << Read(folder.Path(name));
        EXPECT_FALSE(opened.HasUnsavedChanges());
    }
}

// A typed table is at risk until it is saved; one as its file holds it, or
// edited back to that, is not.
TEST(ProblemDocument, UnsavedChangesAreThoseNotInTheFile) {
    Folder folder;
    ProblemDocument document;
    document.New(3, 4);
    EXPECT_FALSE(document.HasUnsavedChanges());
    document.Set({Part::Costs, 0, 0}, 10);
    EXPECT_TRUE(document.HasUnsavedChanges());
    document.SetTable(EnteredTable::Of(Textbook()));
    ASSERT_TRUE(document.SaveProblem(folder.Path("problem.txt")).ok());
    EXPECT_FALSE(document.HasUnsavedChanges());
    document.Set({Part::Demands, 0, 1}, 16);
    EXPECT_TRUE(document.HasUnsavedChanges());
    document.Set({Part::Demands, 0, 1}, 15);
    EXPECT_FALSE(document.HasUnsavedChanges());
    document.Adopt(Textbook());
    EXPECT_TRUE(document.Path().empty());
    EXPECT_TRUE(document.HasUnsavedChanges());
}

// A table handed over as a problem is made only when next needed: it must
// read, compare, change and give way to a later table exactly as the
// problem's table would have, and count as a change of the table.
TEST(ProblemDocument, ATableGivenAsAProblemIsThatProblemsTable) {
    Folder folder;
    ProblemDocument document;
    document.SetTable(EnteredTable::Of(Textbook()));
    ASSERT_TRUE(document.SaveProblem(folder.Path("problem.txt")).ok());
    ASSERT_TRUE(document.Solve().ok());
    document.SetTable(Textbook());
    EXPECT_FALSE(document.SolutionIsCurrent()) << "a table set is a change of the table";
    const ProblemDocument copy = document;
    EXPECT_FALSE(document.HasUnsavedChanges());
    EXPECT_TRUE(document.Table() == EnteredTable::Of(Textbook()));
    EXPECT_TRUE(copy.Table() == EnteredTable::Of(Textbook()));

    document.SetTable(Textbook());
    document.Set({Part::Costs, 0, 0}, 99);
    EXPECT_EQ(document.Table().At({Part::Costs, 0, 0}), 99);
    EXPECT_EQ(document.Table().At({Part::Costs, 2, 3}), 18);
    EXPECT_TRUE(document.HasUnsavedChanges());

    document.SetTable(Textbook());
    document.SetTable(Numbered(2, 2));
    EXPECT_TRUE(document.Table() == Numbered(2, 2));
    document.SetTable(Textbook());
    document.InsertRows(0, 1);
    EXPECT_EQ(document.Table().Rows(), 4);
    EXPECT_EQ(document.Table().At({Part::Costs, 1, 0}), 10);
}

// Refused, the document keeps its table, its file and its state.
TEST(ProblemDocument, ARefusedOpenOrSaveChangesNothing) {
    Folder folder;
    ProblemDocument document;
    ASSERT_TRUE((std::ofstream(folder.Path("problem.txt")) << "1 1\n5\n5\n5\n").good());
    ASSERT_TRUE(document.Open(folder.Path("problem.txt"), problem::kWindowLimits).ok());
    document.Set({Part::Costs, 0, 0}, 6);
    const EnteredTable before = document.Table();
    ASSERT_TRUE((std::ofstream(folder.Path("bad.txt")) << "1 1\n5x\n5\n5\n").good());
    const document::Status open = document.Open(folder.Path("bad.txt"), problem::kWindowLimits);
    EXPECT_NE(open.reason().find("строка 2"), std::string::npos) << open.reason();
    EXPECT_EQ(document.Open(folder.Path("missing.txt"), problem::kWindowLimits).reason(),
              "файл не найден или не читается");
    const document::Status saved = document.SaveProblem(folder.Path("no folder/problem.txt"));
    EXPECT_FALSE(saved.ok());
    EXPECT_FALSE(saved.reason().empty());
    EXPECT_EQ(document.Table(), before);
    EXPECT_EQ(document.Path(), folder.Path("problem.txt"));
    EXPECT_TRUE(document.HasUnsavedChanges());
    EXPECT_EQ(Read(folder.Path("problem.txt")), "1 1\n5\n5\n5\n");
}

// A solution saved as a table names itself when opened as a problem, and
// the document stays as it was.
TEST(ProblemDocument, ASavedSolutionIsRefusedAsNoProblem) {
    Folder folder;
    ProblemDocument solved;
    solved.SetTable(EnteredTable::Of(Textbook()));
    ASSERT_TRUE(solved.Solve().ok());
    ASSERT_TRUE(solved.SaveSolution(folder.Path("solution.csv")).ok());
    ProblemDocument document;
    document.New(2, 2);
    const document::Status open = document.Open(folder.Path("solution.csv"), problem::kWindowLimits);
    EXPECT_NE(open.reason().find("сохранённое решение"), std::string::npos) << open.reason();
    EXPECT_NE(open.reason().find("Сохранить условие"), std::string::npos) << open.reason();
    EXPECT_EQ(document.Table(), EnteredTable(2, 2));
}

// Cells set together and lines inserted or removed are changes of the table
// like any other: the solution is then of the table as it was.
TEST(ProblemDocument, BlocksAndLinesChangeTheTable) {
    ProblemDocument document;
    document.SetTable(EnteredTable::Of(Textbook()));
    ASSERT_TRUE(document.Solve().ok());
    document.SetCells({{{Part::Costs, 0, 0}, 10}, {{Part::Supplies, 0, 0}, 15}});  // as they were
    EXPECT_TRUE(document.SolutionIsCurrent());
    document.SetCells({{{Part::Costs, 0, 0}, 10}, {{Part::Demands, 0, 3}, std::nullopt}});
    EXPECT_FALSE(document.SolutionIsCurrent());
    EXPECT_EQ(document.Table().FirstEmpty(), (Place{Part::Demands, 0, 3}));

    const struct {
        const char* name;
        void (ProblemDocument::*change)(int, int);
        int rows, cols;
    } changes[] = {{"rows inserted", &ProblemDocument::InsertRows, 5, 4},
                   {"rows removed", &ProblemDocument::RemoveRows, 1, 4},
                   {"columns inserted", &ProblemDocument::InsertCols, 3, 6},
                   {"columns removed", &ProblemDocument::RemoveCols, 3, 2}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        document.SetTable(EnteredTable::Of(Textbook()));
        ASSERT_TRUE(document.Solve().ok());
        (document.*c.change)(1, 2);
        EXPECT_EQ(document.Table().Rows(), c.rows);
        EXPECT_EQ(document.Table().Cols(), c.cols);
        EXPECT_FALSE(document.SolutionIsCurrent());
    }
}

}  // namespace
