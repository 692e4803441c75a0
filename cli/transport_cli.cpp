#include "transport_cli.h"

#include <QGuiApplication>
#include <algorithm>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <memory>
#include <stdexcept>

#include "report/plain_text.h"
#include "report/report_file.h"
#include "solver/solve_action.h"
#include "worksheet/cell_text.h"
#include "worksheet/worksheet.h"

namespace cli {

namespace {

const char* const kUsage =
    "usage: transport-solve [--json | --steps] [--report REPORT] [--steps-detail all|auto] [FILE | -]\n"
    "Reads R and C, then R lines of C costs, a line of R supplies and a line of C demands\n"
    "(any white space between them) from FILE, or from standard input without FILE or with -.\n"
    "--steps prints the solution step by step instead of the plan; --report writes it\n"
    "to REPORT as PDF (.pdf) or HTML (.html, .htm). --steps-detail all shows the tables of every\n"
    "pass; auto (the default) keeps a long account to about 50 pages: the tables of the first\n"
    "passes and the last, a line for each pass between them.\n";

struct Options {
    bool json = false;
    bool steps = false;
    std::string report;  // empty: none
    report::ReportOptions reportOptions;
    std::string file = "-";
};

class UsageError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A bad problem: the message is for standard error, exit status 1.
class ProblemError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

Options ParseArgs(const std::vector<std::string>& args) {
    Options options;
    bool fileGiven = false;
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        if (*arg == "--json") {
            options.json = true;
        } else if (*arg == "--steps") {
            options.steps = true;
        } else if (*arg == "--report") {
            if (++arg == args.end()) throw UsageError("--report needs a file name");
            if (!report::ReportFormatOf(QString::fromStdString(*arg)))
                throw UsageError("the report must be a .pdf, .html or .htm file, not " + *arg);
            options.report = *arg;
        } else if (*arg == "--steps-detail") {
            if (++arg == args.end()) throw UsageError("--steps-detail needs all or auto");
            if (*arg != "all" && *arg != "auto") throw UsageError("--steps-detail takes all or auto, not " + *arg);
            options.reportOptions.detail = *arg == "all" ? report::StepsDetail::All : report::StepsDetail::Auto;
        } else if (*arg == "-" || !arg->starts_with("-")) {
            if (fileGiven) throw UsageError("more than one input file");
            options.file = *arg;
            fileGiven = true;
        } else {
            throw UsageError("unknown option " + *arg);
        }
    }
    if (options.json && options.steps) throw UsageError("--json and --steps exclude each other");
    return options;
}

std::vector<std::string> ReadTokens(std::istream& in) {
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

int ReadSize(const std::string& token, const char* what) {
    std::int32_t value = 0;
    if (!worksheet::TryStrToInt(token, value) || value < 1)
        throw ProblemError(std::string("the number of ") + what + " must be a positive whole number, not '" +
                           token + "'");
    if (value > kMaxLines)
        throw ProblemError(std::string("the number of ") + what + " must not exceed " +
                           std::to_string(kMaxLines) + ", not " + token);
    return value;
}

// Puts each token into its cell as a user would type it.
void FillWorksheet(const std::vector<std::string>& tokens, worksheet::Worksheet& sheet) {
    if (tokens.size() < 2) throw ProblemError("the problem must start with the number of rows and of columns");
    const int rows = ReadSize(tokens[0], "rows");
    const int cols = ReadSize(tokens[1], "columns");
    const std::size_t expected = 2 + static_cast<std::size_t>(rows) * cols + rows + cols;
    if (tokens.size() != expected)
        throw ProblemError("a " + std::to_string(rows) + " x " + std::to_string(cols) + " problem takes " +
                           std::to_string(expected - 2) + " numbers after its size, not " +
                           std::to_string(tokens.size() - 2));
    sheet.SizeTo(rows, cols);
    std::size_t next = 2;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) sheet.StringGrid1.SetCell(col, row, tokens[next++]);
    for (int row = 0; row < rows; ++row) sheet.StringGrid2.SetCell(0, row, tokens[next++]);
    for (int col = 0; col < cols; ++col) sheet.StringGrid3.SetCell(col, 0, tokens[next++]);
}

class CollectingMessenger : public solver::Messenger {
public:
    void Warning(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

std::string TotalText(const std::string& resultLine) {
    const std::size_t start = resultLine.find("= ");
    if (start == std::string::npos || resultLine.empty()) return "";
    return resultLine.substr(start + 2, resultLine.size() - start - 3);  // drop "= " and the "$"
}

nlohmann::json ResultAsJson(const worksheet::Worksheet& sheet, int pivots) {
    const auto& plan = sheet.StringGrid4;
    nlohmann::json planRows = nlohmann::json::array();
    for (int row = 0; row < plan.RowCount(); ++row) {
        nlohmann::json cells = nlohmann::json::array();
        for (int col = 0; col < plan.ColCount(); ++col) cells.push_back(plan.Cell(col, row));
        planRows.push_back(std::move(cells));
    }
    nlohmann::json u = nlohmann::json::array();
    for (int row = 0; row < sheet.StringGrid7.RowCount(); ++row) u.push_back(sheet.StringGrid7.Cell(0, row));
    nlohmann::json v = nlohmann::json::array();
    for (int col = 0; col < sheet.StringGrid6.ColCount(); ++col) v.push_back(sheet.StringGrid6.Cell(col, 0));
    return {{"rows", plan.RowCount()},
            {"cols", plan.ColCount()},
            {"plan", std::move(planRows)},
            {"u", std::move(u)},
            {"v", std::move(v)},
            {"total", TotalText(sheet.Label2.Caption)},
            {"result", sheet.Label2.Caption},
            {"pivots", pivots}};
}

// The plan with v above it and u to its left, as the window lays them out.
void PrintTable(const worksheet::Worksheet& sheet, std::ostream& out) {
    const auto& plan = sheet.StringGrid4;
    std::size_t width = 1;
    for (int row = 0; row < plan.RowCount(); ++row) {
        width = std::max(width, sheet.StringGrid7.Cell(0, row).size());
        for (int col = 0; col < plan.ColCount(); ++col) width = std::max(width, plan.Cell(col, row).size());
    }
    for (int col = 0; col < plan.ColCount(); ++col) width = std::max(width, sheet.StringGrid6.Cell(col, 0).size());
    const int w = static_cast<int>(width) + 1;
    out << std::setw(w + 1) << "v:";
    for (int col = 0; col < plan.ColCount(); ++col) out << std::setw(w) << sheet.StringGrid6.Cell(col, 0);
    out << '\n';
    for (int row = 0; row < plan.RowCount(); ++row) {
        out << std::setw(w) << sheet.StringGrid7.Cell(0, row) << '|';
        for (int col = 0; col < plan.ColCount(); ++col) out << std::setw(w) << plan.Cell(col, row);
        out << '\n';
    }
    out << sheet.Label2.Caption << '\n';
}

// The pictures and the PDF draw text, which needs Qt's application object;
// without a display the offscreen platform serves.
std::unique_ptr<QGuiApplication> GuiApplicationIfNone() {
    if (QCoreApplication::instance()) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "transport-solve";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

void WriteReportFile(const std::vector<report::Step>& steps, const std::string& path) {
    const auto application = GuiApplicationIfNone();
    const QString file = QString::fromStdString(path);
    if (report::WriteReport(steps, file, *report::ReportFormatOf(file)) != report::WriteOutcome::Written)
        throw UsageError("cannot write " + path);
}

std::vector<std::string> ReadProblem(const Options& options, std::istream& in) {
    if (options.file == "-") return ReadTokens(in);
    std::ifstream file(options.file);
    if (!file) throw UsageError("cannot open " + options.file);
    return ReadTokens(file);
}

}  // namespace

int RunTransportSolve(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err) {
    Options options;
    std::vector<std::string> tokens;
    try {
        options = ParseArgs(args);
        tokens = ReadProblem(options, in);
    } catch (const UsageError& error) {
        err << "transport-solve: " << error.what() << '\n' << kUsage;
        return 2;
    }
    try {
        worksheet::Worksheet sheet;
        FillWorksheet(tokens, sheet);
        std::vector<std::string>().swap(tokens);  // the worksheet holds the texts now
        CollectingMessenger messenger;
        solver::SolveRecord record;
        const bool recorded = options.steps || !options.report.empty();
        const solver::SolveResult result = solver::Button1Click(sheet, messenger, recorded ? &record : nullptr);
        if (!result.completed) {
            for (const std::string& message : messenger.messages) err << "transport-solve: " << message << '\n';
            return 1;
        }
        // Built in full before anything is written, so a failure leaves no half output.
        std::ostringstream text;
        const std::vector<report::Step> steps = recorded ? report::BuildSteps(record, options.reportOptions) : std::vector<report::Step>{};
        if (options.json)
            text << ResultAsJson(sheet, result.pivots).dump() << '\n';
        else if (options.steps)
            text << report::PlainText(steps);
        else
            PrintTable(sheet, text);
        if (!options.report.empty()) WriteReportFile(steps, options.report);
        out << text.str();
        return 0;
    } catch (const UsageError& error) {
        err << "transport-solve: " << error.what() << '\n';
        return 2;
    } catch (const ProblemError& error) {
        err << "transport-solve: " << error.what() << '\n';
    } catch (const worksheet::ConvertError& error) {
        err << "transport-solve: " << error.what() << '\n';
    }
    return 1;
}

}  // namespace cli
