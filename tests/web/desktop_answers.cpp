// The desktop's answers, for the web build's tests to compare
// velkar-core.mjs with. The calculate command: the window as data, held in
// memory, takes the five texts and the result's caption, and DoSimulation
// runs on it as the desktop's 計算 runs it on the real window. The buyer's
// answers: the command line's steps on the five texts.
//
// Standard input: one case a line, fields separated by tabs: what to answer
// (simulate, costs or ratio), the five texts, then the caption before, the
// percent or the income. Each field but the first is its UTF-16 code units
// as four hexadecimal digits apiece, so that any text, lone surrogates and
// line feeds included, crosses unchanged. Standard output: one JSON object a
// line, as the module answers.

#include "platform/memory_window.h"
#include "platform/text.h"
#include "simulation/buyer.h"
#include "simulation/calculation.h"
#include "simulation/do_simulation.h"
#include "simulation/exact_decimal.h"
#include "simulation/inputs.h"
#include "simulation/numeric_text.h"
#include "tests/support/json_text.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/window_facts.h"
#include "window/frm_main_description.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test_support::Json;

std::u16string FromHex(const std::string &field)
{
    std::u16string text;
    for (std::size_t i = 0; i + 4 <= field.size(); i += 4) {
        text += static_cast<char16_t>(std::stoul(field.substr(i, 4), nullptr, 16));
    }
    return text;
}

std::vector<std::string> Fields(const std::string &line)
{
    std::vector<std::string> fields;
    std::istringstream stream(line);
    for (std::string field; std::getline(stream, field, '\t');) {
        fields.push_back(field);
    }
    if (!line.empty() && line.back() == '\t') {
        fields.emplace_back();
    }
    return fields;
}

std::string Json(const std::string &ascii)
{
    return Json(std::u16string(ascii.begin(), ascii.end()));
}

std::string Simulate(const std::vector<std::u16string> &texts, const std::u16string &captionBefore)
{
    const std::vector<std::string> boxes = support::InputBoxes();
    const std::unique_ptr<platform::MemoryWindow> window = platform::MakeMemoryWindow(window::FrmMainDescription());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        window->TextBoxNamed(boxes[i]).SetText(texts[i]);
    }
    platform::Label &result = window->LabelNamed(simulation::kResultLabel);
    result.SetCaption(captionBefore);
    support::MessageBoxRecorder recorder;
    simulation::DoSimulation(*window);

    std::string answer = "{\"texts\":[";
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        answer += (i > 0 ? "," : "") + Json(window->TextBoxNamed(boxes[i]).Text());
    }
    answer += "],\"warning\":";
    answer += recorder.Boxes().empty() ? "null" : Json(recorder.Boxes().front().prompt);
    if (window->Focus().empty()) {
        answer += ",\"focus\":null,\"selection\":null";
    } else {
        const platform::TextBox &box = window->TextBoxNamed(window->Focus());
        answer += ",\"focus\":" + Json(window->Focus()) + ",\"selection\":[" + std::to_string(box.SelStart()) + "," +
                  std::to_string(box.SelLength()) + "]";
    }
    return answer + ",\"caption\":" + Json(result.Caption()) + "}";
}

// A whole number of 万円 as JSON.
std::string Whole(double value)
{
    return platform::ToUtf8(simulation::NumberToText(value));
}

// The costs and the income ratio: null for a decimal the module refuses
// too, the warning alone for a figure out of range.
std::string Buyer(bool costs, const std::vector<std::u16string> &texts, const std::u16string &given)
{
    using simulation::exact::Decimal;
    const std::optional<Decimal> decimal = Decimal::Parse(platform::ToUtf8(simulation::NarrowNumber(given)));
    if (!decimal || decimal->IsNegative() || (!costs && decimal->IsZero())) {
        return "null";
    }
    simulation::FigureTexts views;
    for (std::size_t i = 0; i < views.size(); ++i) {
        views[i] = texts[i];
    }
    const simulation::Figures figures = simulation::ReadFigures(views);
    if (const auto failing = simulation::FirstOutOfRange(figures)) {
        const std::string warning = Json(std::u16string(simulation::kInputs[*failing].warning));
        return costs ? "{\"warning\":" + warning + ",\"price\":null,\"afterCosts\":null,\"costs\":null}"
                     : "{\"warning\":" + warning + ",\"yearly\":null,\"percent\":null,\"limit\":null,\"within\":null}";
    }
    if (costs) {
        const double price = simulation::Price(figures);
        const double afterCosts = simulation::PriceAfterCosts(price, *decimal);
        const double whole = simulation::WholePart(price);
        return "{\"warning\":null,\"price\":" + Whole(whole) + ",\"afterCosts\":" + Whole(afterCosts) +
               ",\"costs\":" + Whole(whole - afterCosts) + "}";
    }
    const simulation::IncomeRatio ratio = simulation::RatioToIncome(figures, *decimal);
    return "{\"warning\":null,\"yearly\":" + Json(ratio.yearly.Text()) +
           ",\"percent\":" + Json(ratio.percent.Fixed(1)) + ",\"limit\":" + std::to_string(ratio.limit) +
           ",\"within\":" + (ratio.within ? "true" : "false") + "}";
}

} // namespace

int main()
{
    for (std::string line; std::getline(std::cin, line);) {
        const std::vector<std::string> fields = Fields(line);
        if (fields.size() != simulation::kInputs.size() + 2) {
            std::cerr << "desktop_answers: a line needs " << simulation::kInputs.size() + 2 << " fields: " << line
                      << "\n";
            return 2;
        }
        std::vector<std::u16string> texts;
        for (std::size_t i = 1; i <= simulation::kInputs.size(); ++i) {
            texts.push_back(FromHex(fields[i]));
        }
        const std::u16string last = FromHex(fields.back());
        if (fields[0] == "simulate") {
            std::cout << Simulate(texts, last) << "\n";
        } else if (fields[0] == "costs" || fields[0] == "ratio") {
            std::cout << Buyer(fields[0] == "costs", texts, last) << "\n";
        } else {
            std::cerr << "desktop_answers: simulate, costs or ratio, not " << fields[0] << "\n";
            return 2;
        }
    }
    return std::cout.good() ? 0 : 1;
}
