/*
 * Shows the sensitivity of a solved transport plan in a window of its own, under a line giving the
 * plan's total. ShowPlan works out the report and hands it to ShowReport, which either fills two
 * read-only text tables or shows why no report is given. The ranges tab lists, route by route, how
 * far each tariff may move; the shadow-prices tab gives potentials and the change for one more
 * unit. MarkStale greys the contents once the plan shown no longer holds, and ShowsPlan tells
 * whether a fresh report is still needed. The Copy button copies the whole shown table and Ctrl+C
 * the selected block, both as tab-separated text.
 */
#include "workbook/sensitivity_window.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "report/html.h"
#include "report/sensitivity_step.h"
#include "report/steps.h"
#include "texts/format.h"
#include "texts/sensitivity.h"
#include "ui/table_clipboard.h"
#include "ui/wait_cursor.h"

namespace workbook {

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Paragraphs of the report's texts, their u_{i} as subscripts.
QString NotesHtml(const std::vector<std::string>& paragraphs) {
    QString html;
    // Each paragraph gets its own <p>, so an empty list gives an empty string and a blank notes
    // label.
    for (const std::string& paragraph : paragraphs) html += QStringLiteral("<p>%1</p>").arg(report::ParagraphHtml(paragraph));
    return html;
}

}  // namespace

// Rows of texts under the headings of their columns, read only; a cell may
// explain itself in a tooltip.
class TextTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // One shown cell; an empty tip means the cell has no tooltip.
    struct Cell {
        QString text;
        QString tip;
        bool potential = false;  // shaded as the workbook's table shades the potentials
    };

    // Replaces everything at once. Each row must hold as many cells as there are headings, because
    // data and At index the rows without checking.
    void Set(QStringList headings, std::vector<std::vector<Cell>> rows) {
        beginResetModel();
        headings_ = std::move(headings);
        rows_ = std::move(rows);
        endResetModel();
    }

    const QStringList& Headings() const { return headings_; }
    // Used by TableText to copy cells; row and col must lie within the table.
    const QString& At(int row, int col) const {
        return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].text;
    }

    // A flat table: any valid parent has no children.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(headings_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const Cell& cell = rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
        switch (role) {
            case Qt::DisplayRole: return cell.text;
            // An empty tip returns no value, so the view shows no tooltip at all.
            case Qt::ToolTipRole: return cell.tip.isEmpty() ? QVariant() : QVariant(cell.tip);
            case Qt::BackgroundRole: return cell.potential ? QVariant(QColor(252, 248, 235)) : QVariant();
            // Names on the left, numbers lined up on the right.
            case Qt::TextAlignmentRole:
                return QVariant::fromValue(Qt::AlignVCenter | (index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight));
            default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Only column headings come from the model; row headings fall back to the base class, and
        // MakeTable hides them anyway.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headings_.size()) return headings_[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    QStringList headings_;
    std::vector<std::vector<Cell>> rows_;
};

namespace {

using Cell = TextTableModel::Cell;

// Writes the report's integer values with report::Number, always with the same count of decimals
// taken from the report.
class Numbers {
public:
    explicit Numbers(int decimals) : decimals_(decimals) {}
    // As the account writes a tariff or a potential: a decimal comma, a true minus.
    QString Money(std::int64_t value) const { return Text(report::Number(problem::Int128{value}, decimals_)); }
    // A potential has no tooltip and is always shaded.
    Cell Potential(std::int64_t value) const { return {Money(value), {}, true}; }
    // A missing bound means the range is open on that side and is written with the no-bound text.
    QString Bound(const std::optional<std::int64_t>& bound) const {
        return bound ? Money(*bound) : Text(texts::kNoBoundCell);
    }
    // A change with its sign always written, as in the account: "+3", "−2", "0".
    Cell Change(const std::optional<std::int64_t>& change) const {
        // No change known: the cell shows the undefined mark and explains itself in a tooltip.
        if (!change) return {Text(texts::kShadowUndefinedCell), Text(texts::kShadowUnreachable)};
        // Only a positive change gets a plus added, so 3 gives "+3", while −2 and 0 are written by
        // Money unchanged.
        return {*change > 0 ? QStringLiteral("+") + Money(*change) : Money(*change), {}};
    }

private:
    int decimals_;
};

// A read-only table with no row numbers; extended selection allows a block to be picked for
// Ctrl+C.
QTableView* MakeTable(TextTableModel* model, QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setModel(model);
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->horizontalHeader()->setHighlightSections(false);
    // The pairs' columns hold a few digits each: no narrower than a
    // four-digit change, so that the matrix reads as a table.
    table->horizontalHeader()->setMinimumSectionSize(table->fontMetrics().horizontalAdvance(QStringLiteral("+0000")) + 12);
    return table;
}

// Rich text lets the subscripts from ParagraphHtml render; the notes can be selected with the
// mouse but not edited.
QLabel* MakeNotes(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

// Qt::Window makes this a top-level window of its own, owned by the parent. The models must exist
// before CreateControls, which hands them to the tables.
SensitivityWindow::SensitivityWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(Text(texts::kSensitivityHeading));
    ranges_ = new TextTableModel(this);
    shadow_ = new TextTableModel(this);
    CreateControls();
    connect(CopyButton, &QPushButton::clicked, this, [this] { Copy(false); });
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    // Ctrl+C wherever the focus is in the window: the cells selected.
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, [this] { Copy(true); });
    connect(Tabs, &QTabWidget::currentChanged, this, [this] { UpdateEnabled(); });
    // Within the screen at any scale.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // On a 1280×800 area the window gets 720×560; on 640×480 it gets 576×432, nine tenths of each
    // side.
    resize(std::min(720, screen.width() * 9 / 10), std::min(560, screen.height() * 9 / 10));
    // Sets the lines and the Copy button to match the state before any report is shown.
    UpdateEnabled();
}

SensitivityWindow::~SensitivityWindow() = default;

void SensitivityWindow::CreateControls() {
    PlanLine = new QLabel(this);
    PlanLine->setWordWrap(true);
    QFont bold = PlanLine->font();
    bold.setBold(true);
    PlanLine->setFont(bold);
    // Hidden until MarkStale is called, and hidden again by the next report.
    StaleLine = new QLabel(Text(texts::kSensitivityStale), this);
    StaleLine->setWordWrap(true);
    StaleLine->setFont(bold);
    StaleLine->setStyleSheet(QStringLiteral("color: #b00000"));
    StaleLine->hide();
    // Hidden until a report is refused; it then takes the place of the tabs.
    RefusalLine = new QLabel(this);
    RefusalLine->setWordWrap(true);
    RefusalLine->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    RefusalLine->hide();

    Tabs = new QTabWidget(this);
    // Builds one tab page, with the notes above and the table taking the spare height, and returns
    // the two widgets through the reference parameters. The ranges page is added first, so it is
    // tab 0; setTabText and ShownTable rely on this order.
    const auto page = [this](QLabel*& notes, QTableView*& table, TextTableModel* model, const char* title) {
        auto* widget = new QWidget(Tabs);
        notes = MakeNotes(widget);
        table = MakeTable(model, widget);
        auto* layout = new QVBoxLayout(widget);
        layout->addWidget(notes);
        layout->addWidget(table, 1);
        Tabs->addTab(widget, Text(title));
    };
    page(RangesNotes, RangesTable, ranges_, texts::kRangesTab);
    page(ShadowNotes, ShadowTable, shadow_, texts::kShadowPricesHeading);

    CopyButton = new QPushButton(Text(texts::kCopyButton), this);
    CopyButton->setToolTip(QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
    CloseButton = new QPushButton(Text(texts::kCloseButton), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CopyButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PlanLine);
    layout->addWidget(StaleLine);
    // Both the refusal and the tabs stretch, but ShowReport keeps only one of them visible.
    layout->addWidget(RefusalLine, 1);
    layout->addWidget(Tabs, 1);
    layout->addLayout(buttons);
}

void SensitivityWindow::ShowPlan(const problem::Problem& problem, const solver::Solution& solution) {
    solver::Sensitivity report;
    {
        // A shortest-path search per tariff: some tenths of a second at the
        // largest table the report is worked out for.
        const ui::WaitCursor wait;
        // The wait cursor covers only the computation and is gone before the tables are filled.
        report = solver::SensitivityOf(problem, solution);
    }
    ShowReport(report, problem, solution);
}

void SensitivityWindow::ShowReport(const solver::Sensitivity& report, const problem::Problem& problem,
                                   const solver::Solution& solution) {
    // The plan is kept so that ShowsPlan can compare it, and a new report is never stale.
    plan_ = solution;
    stale_ = false;
    const QString total = Text(report::Number(solution.total, solution.decimals));
    PlanLine->setText(Text(report.maximise ? texts::kSensitivityOfProfitPlan : texts::kSensitivityOfCostPlan).arg(total));
    // Only a Given status fills the tables; every other status gets its reason written into the
    // refusal line.
    given_ = report.status == solver::SensitivityStatus::Given;
    switch (report.status) {
        case solver::SensitivityStatus::BoundedRoutes: RefusalLine->setText(Text(texts::kSensitivityBoundedRoutes)); break;
        case solver::SensitivityStatus::TooLarge:
            // The refusal names the size limit together with the table's own rows and columns.
            RefusalLine->setText(Text(texts::Format(texts::kSensitivityTooLarge,
                                                    {std::to_string(solver::kSensitivityLimit),
                                                     std::to_string(report.rows), std::to_string(report.cols)})));
            break;
        case solver::SensitivityStatus::NotOptimal: RefusalLine->setText(Text(texts::kSensitivityNotOptimal)); break;
        case solver::SensitivityStatus::Given: break;
    }
    if (given_) {
        ShowRanges(report, problem, solution);
        ShowShadowPrices(report);
    } else {
        // Emptied so that no tables from an earlier report stay behind a refusal.
        ranges_->Set({}, {});
        shadow_->Set({}, {});
    }
    RefusalLine->setVisible(!given_);
    Tabs->setVisible(given_);
    UpdateEnabled();
}

void SensitivityWindow::ShowRanges(const solver::Sensitivity& report, const problem::Problem& problem,
                                   const solver::Solution& solution) {
    RangesNotes->setText(NotesHtml(report::RangesNotes(report)));
    // Tab 0 is renamed when the plan maximises profit rather than minimising cost.
    Tabs->setTabText(0, Text(report.maximise ? texts::kProfitRangesTab : texts::kRangesTab));

    const Numbers numbers(report.decimals);
    std::vector<std::vector<Cell>> rows;
    rows.reserve(report.costs.size());
    for (int row = 0; row < report.rows; ++row)
        for (int col = 0; col < report.cols; ++col) {
            // Rows are walked in row-major order; problem.Index maps each route to its slot in
            // report.costs.
            const std::size_t cell = problem.Index(row, col);
            const solver::TariffRange& range = report.costs[cell];
            const bool forbidden = problem.conditions.Forbidden(cell);
            const QString route = Text(report::SupplierName(row)) + QStringLiteral(" → ") + Text(report::ConsumerName(col));
            // A zero shipment of a degenerate plan is in the plan: its 0 is shown.
            const QString amount = solution.Occupied(row, col) ? QString::number(solution.Amount(row, col)) : QString();
            const QString tariff = forbidden ? Text(texts::kForbiddenRouteCell) : numbers.Money(problem.Cost(row, col));
            // A range without a definition gets the undefined mark in both its low and high cells,
            // each with a tooltip naming the route.
            if (!range.defined) {
                const QString why = Text(texts::Format(texts::kTariffForbidden,
                                                       {report::SupplierName(row), report::ConsumerName(col)}));
                rows.push_back({{route, {}}, {tariff, {}}, {amount, {}}, {Text(texts::kRangeUndefinedCell), why},
                                {Text(texts::kRangeUndefinedCell), why}});
            } else {
                rows.push_back({{route, {}}, {tariff, {}}, {amount, {}}, {numbers.Bound(range.low), {}},
                                {numbers.Bound(range.high), {}}});
            }
        }
    // Five headings, matching the five cells pushed for each route above.
    ranges_->Set({Text(texts::kRouteColumn), Text(report.maximise ? texts::kProfitColumn : texts::kTariffColumn),
                  Text(texts::kAmountColumn), Text(texts::kLowColumn), Text(texts::kHighColumn)},
                 std::move(rows));
    RangesTable->resizeColumnsToContents();
}

// An open problem: a line for each supplier and each consumer, its potential
// and the change for one more unit there. A closed one: the changes for each
// pair, the potentials u to the left and v above, as a plan is laid out.
void SensitivityWindow::ShowShadowPrices(const solver::Sensitivity& report) {
    const Numbers numbers(report.decimals);
    // Anything but Balanced is shown as a list of lines, one per supplier and one per consumer.
    const bool open = report.balancing != solver::Balancing::Balanced;
    std::vector<std::string> notes = report::ShadowPriceNotes(report);
    std::vector<std::vector<Cell>> rows;
    QStringList headings;
    if (open) {
        headings = {Text(texts::kShadowLineColumn), Text(texts::kShadowPotentialColumn), Text(texts::kShadowChangeColumn)};
        for (int row = 0; row < report.rows; ++row)
            rows.push_back({{Text(report::SupplierName(row)), {}},
                            numbers.Potential(report.u[static_cast<std::size_t>(row)]),
                            numbers.Change(report.supplierChange[static_cast<std::size_t>(row)])});
        for (int col = 0; col < report.cols; ++col)
            rows.push_back({{Text(report::ConsumerName(col)), {}},
                            numbers.Potential(report.v[static_cast<std::size_t>(col)]),
                            numbers.Change(report.consumerChange[static_cast<std::size_t>(col)])});
    } else {
        notes.emplace_back(texts::kShadowPairsCaption);
        // In the closed layout, column 0 holds the names and column 1 the u potentials, with one
        // column per consumer after them. For a 2×3 table that makes five columns and three rows,
        // the first of them holding the v potentials.
        headings = {QString(), QStringLiteral("u")};
        // The "v" label and the empty cell below the "u" heading are shaded like the potentials
        // next to them.
        std::vector<Cell> potentials{{QStringLiteral("v"), {}, true}, {{}, {}, true}};
        for (int col = 0; col < report.cols; ++col) {
            headings << Text(report::ConsumerName(col));
            potentials.push_back(numbers.Potential(report.v[static_cast<std::size_t>(col)]));
        }
        rows.push_back(std::move(potentials));
        for (int row = 0; row < report.rows; ++row) {
            std::vector<Cell> line{{Text(report::SupplierName(row)), {}},
                                   numbers.Potential(report.u[static_cast<std::size_t>(row)])};
            for (int col = 0; col < report.cols; ++col)
                line.push_back(numbers.Change(report.pairChange[static_cast<std::size_t>(row * report.cols + col)]));
            rows.push_back(std::move(line));
        }
    }
    ShadowNotes->setText(NotesHtml(notes));
    shadow_->Set(headings, std::move(rows));
    ShadowTable->resizeColumnsToContents();
}

void SensitivityWindow::MarkStale() {
    // Does nothing when already stale or when no plan has been shown yet.
    if (stale_ || !plan_) return;
    stale_ = true;
    UpdateEnabled();
}

bool SensitivityWindow::ShowsPlan(const solver::Solution& solution) const {
    // A stale window never counts as showing the plan, even when the solution compares equal.
    return !stale_ && plan_ && *plan_ == solution;
}

void SensitivityWindow::UpdateEnabled() {
    StaleLine->setVisible(stale_);
    Tabs->setEnabled(!stale_);
    RefusalLine->setEnabled(!stale_);
    PlanLine->setEnabled(!stale_);
    // Copy is possible only for a given, current report; Copy checks this too, which also stops
    // Ctrl+C.
    CopyButton->setEnabled(given_ && !stale_);
}

// Relies on the page order set up in CreateControls: tab 0 holds the ranges and tab 1 the shadow
// prices.
const QTableView* SensitivityWindow::ShownTable() const { return Tabs->currentIndex() == 0 ? RangesTable : ShadowTable; }

QString SensitivityWindow::TableText(bool selectedOnly) const {
    const QTableView* table = ShownTable();
    const auto* model = static_cast<const TextTableModel*>(table->model());
    // By default the whole table is copied; with no rows or columns only the heading line's
    // newline is left.
    int top = 0;
    int left = 0;
    int bottom = model->rowCount() - 1;
    int right = model->columnCount() - 1;
    // The block that holds every cell selected.
    const QModelIndexList selected = table->selectionModel()->selectedIndexes();
    // The bounding block of the selection is copied, gaps included: cells (1,2) and (3,0) give
    // rows 1 to 3 and columns 0 to 2. With nothing selected, Ctrl+C falls back to the whole table.
    if (selectedOnly && !selected.isEmpty()) {
        top = bottom = selected.front().row();
        left = right = selected.front().column();
        for (const QModelIndex& index : selected) {
            top = std::min(top, index.row());
            bottom = std::max(bottom, index.row());
            left = std::min(left, index.column());
            right = std::max(right, index.column());
        }
    }
    QString text;
    // Cells of one line are joined by tabs and each line ends with a newline, so spreadsheets
    // paste them into their own cells.
    const auto line = [&text, left, right](const auto& cell) {
        for (int col = left; col <= right; ++col) {
            if (col > left) text += QLatin1Char('\t');
            text += cell(col);
        }
        text += QLatin1Char('\n');
    };
    // The headings come first, cut to the same columns as the cells.
    line([model](int col) { return model->Headings()[col]; });
    for (int row = top; row <= bottom; ++row) line([model, row](int col) { return model->At(row, col); });
    return text;
}

void SensitivityWindow::Copy(bool selectedOnly) {
    // The button's enabled state gates both the button and the Ctrl+C shortcut.
    if (!CopyButton->isEnabled()) return;
    ui::CopyTable(TableText(selectedOnly));
}

}  // namespace workbook
