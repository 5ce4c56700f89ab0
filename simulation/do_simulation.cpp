/*
 * Carries one calculation from the window's boxes to its result label. DoSimulation copies the
 * texts, has them read, writes them back and tests the ranges, in that order; Warn handles a
 * failure and leaves the label alone.
 */
#include "simulation/do_simulation.h"

#include "platform/message_box.h"
#include "platform/text.h"
#include "resources/product.h"
#include "simulation/calculation.h"
#include "simulation/inputs.h"
#include "simulation/numeric_text.h"

#include <array>
#include <cstddef>
#include <string>

namespace simulation {
namespace {

void Warn(platform::Window &window, const Input &input)
{
    platform::ShowMessageBox(std::u16string(input.warning), platform::MessageBoxStyle::Warning,
                             resources::kProductTitle);
    // The text is asked for again, since by now the box has been given the written-back figure,
    // whose length may differ from what was typed.
    platform::TextBox &box = window.TextBoxNamed(input.box);
    box.SetFocus();
    box.SetSelStart(0);
    box.SetSelLength(platform::CharacterCount(box.Text()));
}

} // namespace

std::optional<double> DoSimulation(platform::Window &window)
{
    // All five are read before any is written back.
    std::array<std::u16string, kInputs.size()> texts;
    FigureTexts views;
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        texts[i] = window.TextBoxNamed(kInputs[i].box).Text();
        // The view points into `texts`, which therefore has to stay unchanged until ReadFigures is
        // done.
        views[i] = texts[i];
    }
    const Figures figures = ReadFigures(views);
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        window.TextBoxNamed(kInputs[i].box).SetText(WrittenBack(figures, i));
    }
    if (const std::optional<InputIndex> failing = FirstOutOfRange(figures)) {
        Warn(window, kInputs[*failing]);
        return std::nullopt;
    }
    const double price = Price(figures);
    window.LabelNamed(kResultLabel).SetCaption(FormatGrouped(WholePart(price)));
    return price;
}

} // namespace simulation
