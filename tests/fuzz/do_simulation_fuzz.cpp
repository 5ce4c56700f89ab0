// The calculate command on five arbitrary texts in the in-memory window:
// - at most one warning, with the focus in its box and the whole text selected;
// - lblDebt is untouched after a warning, otherwise a grouped whole number no
//   larger than the largest accepted inputs give;
// - a second run on what the first left behind changes no text and gives the
//   same warning or the same result.
#include "platform/memory_window.h"
#include "platform/text.h"
#include "resources/product.h"
#include "simulation/do_simulation.h"
#include "simulation/inputs.h"
#include "simulation/numeric_text.h"
#include "tests/fuzz/fuzz_text.h"
#include "tests/support/message_box_recorder.h"
#include "window/frm_main_description.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using simulation::kInputs;
constexpr char16_t kUntouched[] = u"untouched";
// What the largest accepted inputs (9999, 999, 9999, 1 %, 50 years) give.
constexpr double kLargestPrice = 1268146;

using Texts = std::array<std::u16string, 5>;

// The five texts are separated by "|"; the last one takes the rest.
Texts Split(const std::u16string &text)
{
    Texts texts;
    std::size_t box = 0;
    for (const char16_t c : text) {
        if (c == u'|' && box + 1 < texts.size()) {
            ++box;
        } else {
            texts[box] += c;
        }
    }
    return texts;
}

struct Outcome {
    Texts texts;
    std::u16string warning; // empty when none was shown
    std::u16string result;
};

Outcome Run(platform::MemoryWindow &window)
{
    support::MessageBoxRecorder boxes;
    simulation::DoSimulation(window);
    Outcome outcome;
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        outcome.texts[i] = window.TextBoxNamed(kInputs[i].box).Text();
    }
    outcome.result = window.LabelNamed(simulation::kResultLabel).Caption();
    if (boxes.Boxes().size() > 1) {
        fuzz::Fail("at most one warning");
    }
    if (boxes.Boxes().empty()) {
        return outcome;
    }
    const support::RecordedBox &shown = boxes.Boxes().front();
    if (shown.style != platform::MessageBoxStyle::Warning || shown.title != resources::kProductTitle) {
        fuzz::Fail("a warning has the exclamation style and the product title");
    }
    outcome.warning = shown.prompt;
    std::size_t input = 0;
    while (input < kInputs.size() && shown.prompt != kInputs[input].warning) {
        ++input;
    }
    if (input == kInputs.size()) {
        fuzz::Print("prompt", shown.prompt);
        fuzz::Fail("the warning is one of the five");
    }
    const platform::TextBox &box = window.TextBoxNamed(kInputs[input].box);
    if (window.Focus() != kInputs[input].box || box.SelStart() != 0 ||
        box.SelLength() != platform::CharacterCount(box.Text())) {
        fuzz::Fail("the warned box has the focus and its whole text selected");
    }
    return outcome;
}

void CheckResult(const std::u16string &result)
{
    // Never negative: a price is at least the own funds, which are at least 0.
    std::u16string digits = result;
    std::erase(digits, u',');
    if (!fuzz::IsGrouped(result) || result[0] == u'-' || simulation::ReadNumber(digits) > kLargestPrice) {
        fuzz::Print(simulation::kResultLabel, result);
        fuzz::Fail("the result is a grouped whole number within the accepted range");
    }
}

void Check(const Texts &texts)
{
    const std::unique_ptr<platform::MemoryWindow> window = platform::MakeMemoryWindow(window::FrmMainDescription());
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        window->TextBoxNamed(kInputs[i].box).SetText(texts[i]);
    }
    window->LabelNamed(simulation::kResultLabel).SetCaption(kUntouched);

    const Outcome first = Run(*window);
    if (first.warning.empty()) {
        CheckResult(first.result);
    } else if (first.result != kUntouched) {
        fuzz::Fail("lblDebt is untouched after a warning");
    }

    const Outcome second = Run(*window);
    if (second.texts != first.texts || second.warning != first.warning || second.result != first.result) {
        for (std::size_t i = 0; i < kInputs.size(); ++i) {
            fuzz::Print("typed", texts[i]);
            fuzz::Print("first", first.texts[i]);
            fuzz::Print("second", second.texts[i]);
        }
        fuzz::Print("first warning", first.warning);
        fuzz::Print("second warning", second.warning);
        fuzz::Fail("a second run is a fixed point of the first");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Check(Split(fuzz::Typed(data, size)));
    Check(Split(fuzz::CodeUnits(data, size)));
    return 0;
}
