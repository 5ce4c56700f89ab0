/*
 * Runs one calculation with no visible window and turns it into text and an exit status.
 * RunCalculate first puts WarningLines in place, so that message boxes become lines on a stream,
 * then has WindowCalculation type the figures into an in-memory window and run DoSimulation on it.
 * What the user sees is read back from that window's label and boxes, and reaches the output in a
 * single write once a price exists.
 */
#include "window/calculate_command.h"

#include "platform/text.h"
#include "simulation/do_simulation.h"
#include "simulation/inputs.h"
#include "simulation/numeric_text.h"
#include "window/buyer_checks.h"
#include "window/frm_main_description.h"

#include <cstdlib>

namespace window {

// SetMessageBoxHost hands back the host it replaced, and the destructor reinstates it, so nested
// instances must end in reverse order.
WarningLines::WarningLines(std::FILE *stream) : stream_(stream), previous_(platform::SetMessageBoxHost(this)) {}

WarningLines::~WarningLines()
{
    platform::SetMessageBoxHost(previous_);
}

void WarningLines::Show(const std::u16string &prompt, platform::MessageBoxStyle /*style*/,
                        const std::u16string & /*title*/)
{
    const std::string line = platform::ToUtf8(prompt) + "\n";
    std::fwrite(line.data(), 1, line.size(), stream_);
}

WindowCalculation::WindowCalculation()
    : window_(platform::MakeMemoryWindow(FrmMainDescription())), result_(&window_->LabelNamed(simulation::kResultLabel))
{
    for (const simulation::Input &input : simulation::kInputs) {
        boxes_.push_back(&window_->TextBoxNamed(input.box));
    }
}

std::optional<double> WindowCalculation::Run(const std::vector<std::string_view> &figures)
{
    // Type() indexes boxes_ without a check, so the count must match here. ParseCommandLine
    // already turns a wrong count into a message, which makes a mismatch a caller's mistake.
    if (figures.size() != simulation::kInputs.size()) {
        std::fprintf(stderr, "%zu figures for %zu input boxes\n", figures.size(), simulation::kInputs.size());
        std::abort();
    }
    for (std::size_t i = 0; i < figures.size(); ++i) {
        Type(i, platform::FromUtf8(figures[i]));
    }
    return Calculate();
}

void WindowCalculation::Type(std::size_t input, const std::u16string &text)
{
    boxes_[input]->SetText(text);
}

std::optional<double> WindowCalculation::Calculate()
{
    return simulation::DoSimulation(*window_);
}

std::string WindowCalculation::Result() const
{
    return platform::ToUtf8(result_->Caption());
}

std::string WindowCalculation::BoxText(std::size_t input) const
{
    return platform::ToUtf8(boxes_[input]->Text());
}

int RunCalculate(const std::vector<std::string_view> &figures, const Options &options, std::FILE *out, std::FILE *err)
{
    const WarningLines warnings(err);
    WindowCalculation calculation;
    const std::optional<double> price = calculation.Run(figures);
    if (!price) {
        return 1;
    }
    std::string answer;
    if (options.costs) {
        const double afterCosts = PriceAfterCosts(*price, *options.costs);
        // The costs are the whole price minus the first line's figure, not the percentage applied
        // again, so the two amounts add up to the whole price.
        answer = platform::ToUtf8(simulation::FormatGrouped(afterCosts)) + "\n" + "諸費用 " +
                 platform::ToUtf8(simulation::FormatGrouped(simulation::WholePart(*price) - afterCosts)) + "\n";
    } else {
        answer = calculation.Result() + "\n";
    }
    if (options.income) {
        // Reads the boxes after the calculation, not `figures`, so the ratio rests on the values
        // the window holds.
        const auto value = [&calculation](std::size_t input) {
            return simulation::ReadNumber(platform::FromUtf8(calculation.BoxText(input)));
        };
        answer += IncomeLines(value(simulation::kMonthly), value(simulation::kBonus), *options.income);
    }
    std::fwrite(answer.data(), 1, answer.size(), out);
    return 0;
}

} // namespace window
