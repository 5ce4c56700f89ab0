/*
 * Answers the table command by running the window's calculation once for each cell. RunTable
 * refuses ranges where none are allowed, parses the rate and period axes and limits the number of
 * cells. Fill then types the figures into one in-memory window and collects the answers as text in
 * a Grid, which AsText or AsSeparated turns into a single string. That string is written only
 * after the whole grid is filled, so a cell that fails leaves the output untouched.
 */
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

namespace window {
namespace {

using simulation::kPeriod;
using simulation::kRate;

// Returns the exit code for a wrong use, so a caller can report and leave in one statement.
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
    // A long long needs at most 20 characters, sign included, so 32 suffice and the conversion's
    // error code need not be looked at. The cast requires a value within the range of long long.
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
    // Stored row after row: with 3 years, row 1 and column 2, both counted from 0, are at 1 * 3 +
    // 2 = 5.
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
        // The min keeps the unsigned subtraction from wrapping, so at least two blanks part the
        // columns. With a width of 5, the figure 980 gets 2 + 5 - 3 = 4 blanks.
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

// The calculate command's answer for every rate (row) and period (column),
// typed into one in-memory window: the first three figures once, a rate once
// a row, a period in every cell. False at the first cell with a figure out of
// range, whose warning the window has shown.
bool Fill(const std::vector<std::string_view> &figures, const Axis &rates, const Axis &years, const Options &options,
          Grid &grid)
{
    const auto rows = static_cast<std::size_t>(rates.Count());
    const auto columns = static_cast<std::size_t>(years.Count());
    // Converted once here, since each row types the same periods again.
    std::vector<std::u16string> periods;
    periods.reserve(columns);
    for (std::size_t column = 0; column < columns; ++column) {
        periods.push_back(platform::FromUtf8(years.Text(static_cast<std::int64_t>(column))));
    }
    grid.rates.reserve(rows);
    grid.years.reserve(columns);
    grid.cells.reserve(rows * columns);

    // CSV and TSV take digits without grouping, as the comma in 1,234 would split a CSV cell in
    // two.
    const bool plain = options.format != TableFormat::Text;
    WindowCalculation calculation;
    for (std::size_t input = 0; input < kRate; ++input) {
        calculation.Type(input, platform::FromUtf8(figures[input]));
    }
    for (std::size_t row = 0; row < rows; ++row) {
        calculation.Type(kRate, platform::FromUtf8(rates.Text(static_cast<std::int64_t>(row))));
        for (const std::u16string &period : periods) {
            calculation.Type(kPeriod, period);
            const std::optional<double> price = calculation.Calculate();
            // The grid is left partly filled, so the caller must not print it.
            if (!price) {
                return false;
            }
            if (options.costs) {
                const double afterCosts = PriceAfterCosts(*price, *options.costs);
                grid.cells.push_back(plain ? Plain(afterCosts) : Grouped(afterCosts));
            } else {
                grid.cells.push_back(plain ? Plain(simulation::WholePart(*price)) : calculation.Result());
            }
            // Only the first row adds headings; more would break the years.size() step by which
            // the cells are indexed. The box is read after Calculate, when it holds the period as
            // written back.
            if (row == 0) {
                grid.years.push_back(calculation.BoxText(kPeriod));
            }
        }
        grid.rates.push_back(calculation.BoxText(kRate));
    }
    return true;
}

} // namespace

int RunTable(const std::vector<std::string_view> &figures, const Options &options, std::FILE *out, std::FILE *err)
{
    // Only the rate and the period may be ranges; they are parsed below. The figures are indexed
    // directly, so the caller must supply all of them.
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
    // The builtin returns true on overflow, and cells then holds a wrapped value; that is why
    // countable is tested before cells is compared or printed.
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
    // Set up before Fill and alive until the return, so that a warning raised while filling goes
    // to err.
    const WarningLines warnings(err);
    Grid grid;
    if (!Fill(figures, *rates, *years, options, grid)) {
        return 1;
    }

    // A format without an entry in kFormats gets the aligned text; the end is tested before
    // separated is dereferenced.
    const auto *separated = std::find_if(kFormats.begin(), kFormats.end(), [&options](const FormatSpec &entry) {
        return entry.format == options.format;
    });
    const std::string table = separated == kFormats.end() ? AsText(grid) : AsSeparated(grid, separated->separator);
    // A failed write is not reported here: the launcher's Finish flushes and checks standard
    // output and then turns the 0 into 2.
    std::fwrite(table.data(), 1, table.size(), out);
    return 0;
}

} // namespace window
