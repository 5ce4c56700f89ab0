#include "cli/table_command.h"

#include "cli/calculate_command.h"
#include "cli/table_axis.h"
#include "cli/terminal_text.h"
#include "cli/usage.h"
#include "platform/text.h"
#include "simulation/buyer.h"
#include "simulation/calculation.h"
#include "simulation/inputs.h"
#include "simulation/numeric_text.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

namespace cli {
namespace {

using simulation::kPeriod;
using simulation::kRate;
using simulation::exact::Natural;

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
    return platform::ToUtf8(simulation::NumberToText(whole));
}

// The answers, row by row, as text (grouped as the window shows them, or
// plain digits), and the rate and period of each row and column as the window
// writes them back into their boxes.
struct Grid {
    std::string corner; // the heading over the rates, left of the periods
    std::vector<std::string> rates;
    std::vector<std::string> years;
    std::vector<std::string> cells;
};

// The heading says when the bonus is counted as lenders count it.
std::string Corner(simulation::BonusModel model)
{
    return std::string(kFigureNames[kRate]) + "＼" + std::string(kFigureNames[kPeriod]) +
           (model == simulation::BonusModel::HalfYearly ? "（ボーナス半年払い）" : "");
}

std::string AsText(const Grid &grid)
{
    const std::string &corner = grid.corner;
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
    std::string text = grid.corner;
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

// One axis's values as typed, and each as the calculate command reads it.
struct AxisValues {
    std::vector<std::string> texts;
    std::vector<simulation::Figures> read; // only the axis's own figure is set
};

AxisValues Values(const Axis &axis, std::size_t input)
{
    AxisValues values;
    const auto count = static_cast<std::int64_t>(*axis.Count().ToUint64());
    values.texts.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        values.texts.push_back(axis.Text(i));
        simulation::FigureTexts texts{};
        const std::u16string text = platform::FromUtf8(values.texts.back());
        texts[input] = text;
        values.read.push_back(simulation::ReadFigures(texts));
    }
    return values;
}

// Two values next to each other that the box reads as the same figure,
// which would make two rows or columns of the same answers. Nothing when
// every value is a figure of its own.
std::optional<std::size_t> FirstRepeat(const AxisValues &values, std::size_t input)
{
    for (std::size_t i = 1; i < values.read.size(); ++i) {
        if (values.read[i].values[input] == values.read[i - 1].values[input]) {
            return i;
        }
    }
    return std::nullopt;
}

// The calculate command's answer for every rate (row) and period (column).
// False at the first cell, rates down then periods across, with a figure out
// of range, whose warning is written to `err`.
bool Fill(const std::vector<std::string_view> &figures, const AxisValues &rates, const AxisValues &years,
          const Options &options, std::FILE *err, Grid &grid)
{
    std::vector<double> rateFigures;
    for (const simulation::Figures &rate : rates.read) {
        rateFigures.push_back(rate.values[kRate]);
        grid.rates.push_back(platform::ToUtf8(simulation::WrittenBack(rate, kRate)));
    }
    std::vector<std::int16_t> terms;
    for (const simulation::Figures &year : years.read) {
        terms.push_back(year.term);
        grid.years.push_back(platform::ToUtf8(simulation::WrittenBack(year, kPeriod)));
    }
    const simulation::PriceTable table =
        simulation::CalculateTable(ReadTypedFigures(figures), rateFigures, terms, BonusModelOf(options));
    if (table.failing) {
        const std::string warning = WarningLine(*table.failing);
        std::fwrite(warning.data(), 1, warning.size(), err);
        return false;
    }
    const bool plain = options.WordOf<TableFormat>(OptionId::Format) != TableFormat::Text;
    const auto &costs = options.Number(OptionId::Costs);
    grid.cells.reserve(table.prices.size());
    for (const double price : table.prices) {
        const double shown = costs ? simulation::PriceAfterCosts(price, *costs) : simulation::WholePart(price);
        grid.cells.push_back(plain ? Plain(shown) : Grouped(shown));
    }
    return true;
}

} // namespace

int RunTable(const std::vector<std::string_view> &figures, const Options &options, std::FILE *out, std::FILE *err)
{
    for (std::size_t i = 0; i < kRate; ++i) {
        if (figures[i].find("..") != std::string_view::npos) {
            return Refuse(std::string(kFigureNames[i]) + "には範囲を指定できません（範囲は" +
                              std::string(kFigureNames[kRate]) + "と" + std::string(kFigureNames[kPeriod]) +
                              "だけです）: " + Quoted(figures[i]),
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
    const Natural cells = rates->Count() * years->Count();
    if (cells > Natural(kMaxTableCells)) {
        return Refuse("表が大きすぎます（" + std::string(kFigureNames[kRate]) + " " + rates->Count().Digits() + " × " +
                          std::string(kFigureNames[kPeriod]) + " " + years->Count().Digits() + " ＝ " +
                          cells.GroupedDigits() + " 欄）。表は " + Grouped(kMaxTableCells) +
                          " 欄までです。範囲を狭めるか、刻みを大きくしてください。",
                      err);
    }
    const AxisValues rateValues = Values(*rates, kRate);
    const AxisValues yearValues = Values(*years, kPeriod);
    for (const auto &[axis, values, input] :
         {std::tuple{&figures[kRate], &rateValues, kRate}, std::tuple{&figures[kPeriod], &yearValues, kPeriod}}) {
        if (const std::optional<std::size_t> repeat = FirstRepeat(*values, input)) {
            const std::string shown = platform::ToUtf8(simulation::WrittenBack(values->read[*repeat], input));
            return Refuse(std::string(kFigureNames[input]) + "の範囲の " + values->texts[*repeat - 1] + " と " +
                              values->texts[*repeat] + " は、入力欄ではどちらも " + shown +
                              " と読まれ、同じ行や列が並びます。刻みを大きくしてください: " + Quoted(*axis),
                          err);
        }
    }
    Grid grid;
    if (!Fill(figures, rateValues, yearValues, options, err, grid)) {
        return 1;
    }

    const TableFormat format = options.WordOf<TableFormat>(OptionId::Format);
    const auto *separated = std::find_if(kSeparators.begin(), kSeparators.end(),
                                         [format](const FormatSpec &entry) { return entry.format == format; });
    grid.corner = Corner(BonusModelOf(options));
    const std::string table = separated == kSeparators.end() ? AsText(grid) : AsSeparated(grid, separated->separator);
    std::fwrite(table.data(), 1, table.size(), out);
    return 0;
}

} // namespace cli
