#include "window/table_command.h"

#include "platform/text.h"
#include "simulation/inputs.h"
#include "simulation/numeric_text.h"
#include "window/buyer_checks.h"
#include "window/calculate_command.h"
#include "window/decimal_range.h"
#include "window/terminal_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

namespace window {
namespace {

using simulation::kPeriod;
using simulation::kRate;

int Refuse(const std::string &message, std::FILE *err)
{
    const std::string line = MessagePrefix() + message + "\n";
    std::fwrite(line.data(), 1, line.size(), err);
    return 2;
}

std::string Grouped(double whole)
{
    return platform::ToUtf8(simulation::FormatGrouped(whole));
}

std::string Plain(double whole)
{
    std::array<char, 32> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<long long>(whole));
    return {digits.data(), result.ptr};
}

// The answers, row by row, as text (grouped as the window shows them, or
// plain digits), and the rate and period of each row and column as the window
// wrote them back into their boxes.
struct Grid {
    std::vector<std::string> rates;
    std::vector<std::string> years;
    std::vector<std::string> cells;
};

std::string Corner()
{
    return std::string(kFigureNames[kRate]) + "＼" + std::string(kFigureNames[kPeriod]);
}

std::string AsText(const Grid &grid)
{
    const std::string corner = Corner();
    std::size_t first = DisplayWidth(corner);
    for (const std::string &rate : grid.rates) {
        first = std::max(first, DisplayWidth(rate));
    }
    std::size_t width = 0;
    for (const std::string &cell : grid.cells) {
        width = std::max(width, cell.size());
    }
    for (const std::string &year : grid.years) {
        width = std::max(width, DisplayWidth(year));
    }

    std::string text = AlignLeft(corner, first);
    const auto cell = [&text, width](const std::string &figure) {
        text.append(2 + width - std::min(width, DisplayWidth(figure)), ' ');
        text += figure;
    };
    for (const std::string &year : grid.years) {
        cell(year);
    }
    text += "\n";
    for (std::size_t row = 0; row < grid.rates.size(); ++row) {
        text += AlignLeft(grid.rates[row], first);
        for (std::size_t column = 0; column < grid.years.size(); ++column) {
            cell(grid.cells[row * grid.years.size() + column]);
        }
        text += "\n";
    }
    return text;
}

// No cell holds the separator, a quote or a line break, so none is quoted.
std::string AsSeparated(const Grid &grid, char separator)
{
    std::string text = Corner();
    for (const std::string &year : grid.years) {
        text += separator + year;
    }
    text += "\n";
    for (std::size_t row = 0; row < grid.rates.size(); ++row) {
        text += grid.rates[row];
        for (std::size_t column = 0; column < grid.years.size(); ++column) {
            text += separator + grid.cells[row * grid.years.size() + column];
        }
        text += "\n";
    }
    return text;
}

// What every cell shares, and where the cells go.
struct Plan {
    std::vector<std::u16string> figures; // all five; the rate and period are set per cell
    const Axis &rates;
    std::vector<std::u16string> years;
    const Options &options;
};

std::size_t Index(std::int64_t i)
{
    return static_cast<std::size_t>(i);
}

// The calculate command's answers for rows [begin, end) on a window of their
// own, into their places in `grid` (the columns' texts too, with row 0).
// False at a figure out of range.
bool FillRows(const Plan &plan, std::size_t begin, std::size_t end, Grid &grid)
{
    const bool plain = plan.options.format != TableFormat::Text;
    WindowCalculation calculation;
    for (std::size_t input = 0; input < kRate; ++input) {
        calculation.Type(input, plan.figures[input]);
    }
    const std::size_t columns = plan.years.size();
    for (std::size_t row = begin; row < end; ++row) {
        calculation.Type(kRate, platform::FromUtf8(plan.rates.Text(static_cast<std::int64_t>(row))));
        for (std::size_t column = 0; column < columns; ++column) {
            calculation.Type(kPeriod, plan.years[column]);
            const std::optional<double> price = calculation.Calculate();
            if (!price) {
                return false;
            }
            std::string &cell = grid.cells[row * columns + column];
            if (plan.options.costs) {
                const double afterCosts = PriceAfterCosts(*price, *plan.options.costs);
                cell = plain ? Plain(afterCosts) : Grouped(afterCosts);
            } else {
                cell = plain ? Plain(simulation::WholePart(*price)) : calculation.Result();
            }
            if (row == 0) {
                grid.years[column] = calculation.BoxText(kPeriod);
            }
        }
        grid.rates[row] = calculation.BoxText(kRate);
    }
    return true;
}

// Whether any cell has a figure out of range, told by the window's warning of
// the first cell that has one or, failing that, of the last. Each axis runs
// one way and the other figures are the same in every cell, so when the
// first and the last cell pass, every cell between them passes too.
bool CornersPass(const Plan &plan)
{
    WindowCalculation calculation;
    for (std::size_t input = 0; input < kRate; ++input) {
        calculation.Type(input, plan.figures[input]);
    }
    const auto passes = [&](std::int64_t row, const std::u16string &year) {
        calculation.Type(kRate, platform::FromUtf8(plan.rates.Text(row)));
        calculation.Type(kPeriod, year);
        return calculation.Calculate().has_value();
    };
    return passes(0, plan.years.front()) && passes(plan.rates.Count() - 1, plan.years.back());
}

// Threads for a table of `cells`: the cores there are, each with enough
// calculations to be worth a thread's start, one per row at most.
std::size_t Workers(std::size_t cells, std::size_t rows)
{
    constexpr std::size_t kCellsPerWorker = 200;
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(std::min(cores, cells / kCellsPerWorker), 1, rows);
}

} // namespace

int RunTable(const std::vector<std::string_view> &figures, const Options &options, std::FILE *out, std::FILE *err)
{
    for (std::size_t i = 0; i < kRate; ++i) {
        if (figures[i].find("..") != std::string_view::npos) {
            return Refuse(std::string(kFigureNames[i]) + "には範囲を指定できません（範囲は" +
                              std::string(kFigureNames[kRate]) + "と" + std::string(kFigureNames[kPeriod]) +
                              "だけです）: 「" + std::string(figures[i]) + "」",
                          err);
        }
    }
    std::string error;
    const std::optional<Axis> rates = Axis::Parse(figures[kRate], kFigureNames[kRate], false, error);
    if (!rates) {
        return Refuse(error, err);
    }
    const std::optional<Axis> years = Axis::Parse(figures[kPeriod], kFigureNames[kPeriod], true, error);
    if (!years) {
        return Refuse(error, err);
    }
    std::int64_t cells = 0;
    const bool countable = !__builtin_mul_overflow(rates->Count(), years->Count(), &cells);
    if (!countable || cells > kMaxTableCells) {
        const std::string size =
            countable ? "（" + std::string(kFigureNames[kRate]) + " " + std::to_string(rates->Count()) + " × " +
                            std::string(kFigureNames[kPeriod]) + " " + std::to_string(years->Count()) + " ＝ " +
                            Grouped(static_cast<double>(cells)) + " 欄）"
                      : "";
        return Refuse("表が大きすぎます" + size + "。表は " + Grouped(kMaxTableCells) +
                          " 欄までです。範囲を狭めるか、刻みを大きくしてください。",
                      err);
    }
    const auto rows = Index(rates->Count());
    const auto columns = Index(years->Count());
    Plan plan{{}, *rates, {}, options};
    for (const std::string_view figure : figures) {
        plan.figures.push_back(platform::FromUtf8(figure));
    }
    for (std::size_t column = 0; column < columns; ++column) {
        plan.years.push_back(platform::FromUtf8(years->Text(static_cast<std::int64_t>(column))));
    }
    const WarningLines warnings(err);
    if (!CornersPass(plan)) {
        return 1;
    }

    // The rows in even shares, each share on a thread of its own (the first
    // on this one): the cells do not depend on each other.
    Grid grid;
    grid.rates.resize(rows);
    grid.years.resize(columns);
    grid.cells.resize(rows * columns);
    const std::size_t workers = Workers(rows * columns, rows);
    std::vector<char> passed(workers, 0);
    {
        std::vector<std::jthread> threads;
        const auto share = [&](std::size_t worker) {
            passed[worker] = FillRows(plan, rows * worker / workers, rows * (worker + 1) / workers, grid) ? 1 : 0;
        };
        for (std::size_t worker = 1; worker < workers; ++worker) {
            try {
                threads.emplace_back(share, worker);
            } catch (const std::system_error &) {
                share(worker); // no thread to be had: this one does that share too
            }
        }
        share(0);
    }
    if (std::find(passed.begin(), passed.end(), 0) != passed.end()) {
        return 1;
    }

    const auto *separated = std::find_if(kFormats.begin(), kFormats.end(),
                                         [&options](const FormatSpec &spec) { return spec.format == options.format; });
    const std::string table = separated == kFormats.end() ? AsText(grid) : AsSeparated(grid, separated->separator);
    std::fwrite(table.data(), 1, table.size(), out);
    return 0;
}

} // namespace window
