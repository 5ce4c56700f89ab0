// velkar-core.mjs: the core for pages and tools. Each call reads its own
// texts and builds its own window, so nothing is kept from one call to the
// next; core_api.js checks every argument before it gets here, and
// velkar-core.d.ts documents what each function takes and gives.

#include "platform/memory_window.h"
#include "platform/text.h"
#include "platform/web/js_values.h"
#include "platform/web/returned_boxes.h"
#include "resources/product.h"
#include "simulation/buyer.h"
#include "simulation/calculation.h"
#include "simulation/do_simulation.h"
#include "simulation/exact_decimal.h"
#include "simulation/inputs.h"
#include "simulation/numeric_text.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace web {
namespace {

using emscripten::val;
using platform::web::ArrayOf;
using platform::web::TextOrNull;
using platform::web::TextsOf;
using simulation::kInputs;
using simulation::exact::Decimal;

// Figures read from texts in kInputs' order; the texts that are not given
// read as empty boxes do.
simulation::Figures Read(const std::vector<std::u16string> &texts)
{
    // Starts with every view empty and stops at the shorter of the two lengths, so given only two
    // texts it fills entries 0 and 1 and leaves the rest empty, and surplus texts are ignored.
    simulation::FigureTexts views{};
    for (std::size_t i = 0; i < views.size() && i < texts.size(); ++i) {
        views[i] = texts[i];
    }
    return simulation::ReadFigures(views);
}

// The warning of the first figure out of range.
std::optional<std::u16string> Warning(const std::optional<simulation::InputIndex> &failing)
{
    // No failing figure gives no text; the callers branch on that to choose between null fields
    // and results.
    if (!failing) {
        return std::nullopt;
    }
    // The index counts in kInputs' order, the same order in which Read fills the figures, so the
    // warning belongs to the figure that failed.
    return std::u16string(kInputs[*failing].warning);
}

// A decimal given as a number (its shortest digits, as JavaScript writes
// it) or as a text (the full-width digits, point and minus of an input
// method too, nothing else); nothing when it is none.
std::optional<Decimal> DecimalOf(const val &given)
{
    // Numbers and texts end in the same parser. Going through the written digits lets 0.1 be
    // parsed as exactly one tenth, not as the binary value nearest to it.
    const std::u16string text = given.isNumber() ? simulation::NumberToText(given.as<double>())
                                                 : simulation::NarrowNumber(given.as<std::u16string>());
    return Decimal::Parse(platform::ToUtf8(text));
}

// Runs the calculate command on a window that has only the input boxes and the result label, then
// reads the answer back from those controls. `texts` needs one entry for each element of kInputs,
// in that order, because entered[i] is indexed without a check here.
val Simulate(const val &texts, const std::u16string &captionBefore)
{
    const std::vector<std::u16string> entered = TextsOf(texts);
    platform::MemoryWindow window;
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        window.AddTextBox(std::string(kInputs[i].box), entered[i]);
    }
    // The label starts with the caller's caption, so a run that writes no result hands back the
    // caption it was given.
    window.AddLabel(simulation::kResultLabel, captionBefore);
    std::optional<std::u16string> warning;
    {
        // The block limits the life of `boxes` to the one command. The prompt is copied into
        // `warning`, which is declared outside, before `boxes` goes.
        platform::web::ReturnedBoxes boxes;
        simulation::DoSimulation(window);
        if (!boxes.Boxes().empty()) {
            warning = boxes.Boxes().front().prompt;
        }
    }
    // Read after the run, so these are the texts as the command left them, not as they were
    // entered.
    std::vector<std::u16string> written;
    for (const simulation::Input &input : kInputs) {
        written.push_back(window.TextBoxNamed(input.box).Text());
    }
    val answer = val::object();
    answer.set("texts", ArrayOf(written));
    answer.set("warning", TextOrNull(warning));
    // An empty focus name means that no control has the focus; there is then no box to look up,
    // and both fields are null.
    if (window.Focus().empty()) {
        answer.set("focus", val::null());
        answer.set("selection", val::null());
    } else {
        const platform::TextBox &box = window.TextBoxNamed(window.Focus());
        answer.set("focus", window.Focus());
        // The pair is start and length, not start and end.
        answer.set("selection", ArrayOf(std::array<int, 2>{box.SelStart(), box.SelLength()}));
    }
    answer.set("caption", window.LabelNamed(simulation::kResultLabel).Caption());
    return answer;
}

// Two kinds of refusal: an unusable percent makes the whole answer null, while a figure out of
// range gives an object with its warning and null amounts. The percent is checked first, so it
// hides a figure's warning.
val Costs(const val &texts, const val &percent)
{
    const std::optional<Decimal> share = DecimalOf(percent);
    if (!share || share->IsNegative()) {
        return val::null();
    }
    const simulation::Figures figures = Read(TextsOf(texts));
    const std::optional<std::u16string> warning = Warning(simulation::FirstOutOfRange(figures));
    val answer = val::object();
    answer.set("warning", TextOrNull(warning));
    // The same keys are set on both paths, so a caller finds each of them whatever the outcome.
    if (warning) {
        answer.set("price", val::null());
        answer.set("afterCosts", val::null());
        answer.set("costs", val::null());
        return answer;
    }
    // The price keeps its fraction for PriceAfterCosts; only the amount shown is cut to a whole
    // number.
    const double price = simulation::Price(figures);
    const double whole = simulation::WholePart(price);
    const double afterCosts = simulation::PriceAfterCosts(price, *share);
    answer.set("price", whole);
    answer.set("afterCosts", afterCosts);
    // Taken from the two shown amounts so that they add up: 6675 before and 6238 after leave 437.
    answer.set("costs", whole - afterCosts);
    return answer;
}

// Follows the pattern of Costs, but refuses zero as well as negative numbers, because the income
// is what the yearly repayment is divided by.
val IncomeRatio(const val &texts, const val &income)
{
    const std::optional<Decimal> yearly = DecimalOf(income);
    if (!yearly || yearly->IsNegative() || yearly->IsZero()) {
        return val::null();
    }
    const simulation::Figures figures = Read(TextsOf(texts));
    const std::optional<std::u16string> warning = Warning(simulation::FirstOutOfRange(figures));
    val answer = val::object();
    answer.set("warning", TextOrNull(warning));
    if (warning) {
        // These names must match the fields set at the end of the function, or the two outcomes
        // would have different keys.
        for (const char *field : {"yearly", "percent", "limit", "within"}) {
            answer.set(field, val::null());
        }
        return answer;
    }
    const simulation::IncomeRatio ratio = simulation::RatioToIncome(figures, *yearly);
    answer.set("yearly", ratio.yearly.Text());
    answer.set("percent", ratio.percent.Fixed(1));
    answer.set("limit", static_cast<double>(ratio.limit));
    // The verdict comes from the ratio itself and is not worked out from the one-decimal text
    // above it.
    answer.set("within", ratio.within);
    return answer;
}

// The casts give plain JavaScript numbers whatever integer type the limits are kept in.
val IncomeLimits()
{
    std::vector<val> limits;
    for (const simulation::IncomeLimit &limit : simulation::kIncomeLimits) {
        val entry = val::object();
        entry.set("income", static_cast<double>(limit.income));
        entry.set("percent", static_cast<double>(limit.percent));
        limits.push_back(entry);
    }
    return ArrayOf(limits);
}

// Builds a grid with one row for each rate and one column for each period. An undefined or null
// `percent` asks for plain whole prices; one that is given but unusable makes the whole answer
// null.
val Table(const val &funds, const val &rateTexts, const val &periodTexts, const val &percent)
{
    std::optional<Decimal> share;
    if (!percent.isUndefined() && !percent.isNull()) {
        share = DecimalOf(percent);
        if (!share || share->IsNegative()) {
            return val::null();
        }
    }
    // Each rate and period read as its box reads it, alone.
    std::vector<double> rates;
    // Grows in step with `rates`: entry i of both comes from the same text.
    std::vector<std::u16string> ratesShown;
    for (const std::u16string &text : TextsOf(rateTexts)) {
        // A new set of empty views for each text, so only the rate is filled in and nothing
        // carries over from the text before.
        simulation::FigureTexts views{};
        views[simulation::kRate] = text;
        const simulation::Figures read = simulation::ReadFigures(views);
        rates.push_back(read.values[simulation::kRate]);
        ratesShown.push_back(simulation::WrittenBack(read, simulation::kRate));
    }
    std::vector<std::int16_t> terms;
    std::vector<std::u16string> periodsShown;
    for (const std::u16string &text : TextsOf(periodTexts)) {
        simulation::FigureTexts views{};
        views[simulation::kPeriod] = text;
        const simulation::Figures read = simulation::ReadFigures(views);
        terms.push_back(read.term);
        periodsShown.push_back(simulation::WrittenBack(read, simulation::kPeriod));
    }
    const simulation::PriceTable table = simulation::CalculateTable(Read(TextsOf(funds)), rates, terms);
    val answer = val::object();
    answer.set("warning", TextOrNull(Warning(table.failing)));
    answer.set("rates", ArrayOf(ratesShown));
    answer.set("periods", ArrayOf(periodsShown));
    // The rates and periods are already in the answer here, so a caller gets them as read even
    // when no price could be worked out.
    if (table.failing) {
        answer.set("prices", val::null());
        return answer;
    }
    std::vector<val> rows;
    for (std::size_t row = 0; row < rates.size(); ++row) {
        std::vector<double> prices;
        for (std::size_t column = 0; column < terms.size(); ++column) {
            // Prices lie row after row: with three periods, row 1 and column 2 are at 1 * 3 + 2 =
            // 5.
            const double price = table.prices[row * terms.size() + column];
            prices.push_back(share ? simulation::PriceAfterCosts(price, *share) : simulation::WholePart(price));
        }
        rows.push_back(ArrayOf(prices));
    }
    answer.set("prices", ArrayOf(rows));
    return answer;
}

// The names come in the order in which Simulate takes and returns its texts.
val Boxes()
{
    std::vector<std::string> names;
    for (const simulation::Input &input : kInputs) {
        names.emplace_back(input.box);
    }
    return ArrayOf(names);
}

std::u16string Title()
{
    return resources::kProductTitle;
}

} // namespace
} // namespace web

// The checked functions of the same names, without "unchecked", are the
// module's face (core_api.js).
EMSCRIPTEN_BINDINGS(velkar_core)
{
    // The functions that take arguments are bound with the "unchecked" prefix; the three without
    // arguments have nothing to check and keep their plain names.
    emscripten::function("uncheckedSimulate", &web::Simulate);
    emscripten::function("uncheckedCosts", &web::Costs);
    emscripten::function("uncheckedIncomeRatio", &web::IncomeRatio);
    emscripten::function("uncheckedTable", &web::Table);
    emscripten::function("incomeLimits", &web::IncomeLimits);
    emscripten::function("boxes", &web::Boxes);
    emscripten::function("title", &web::Title);
}
