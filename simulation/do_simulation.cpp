/*
 * Runs one calculation from the window's input boxes to its result label. All texts are read and
 * written back before the first range test, so even a refused figure already shows its normalised
 * form. The values array follows the order of kInputs, which lets the InputIndex names address
 * both.
 */
#include "simulation/do_simulation.h"

#include "platform/message_box.h"
#include "platform/text.h"
#include "resources/product.h"
#include "simulation/calc_debt.h"
#include "simulation/inputs.h"
#include "simulation/numeric_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace simulation {
namespace {

void Warn(platform::Window &window, const Input &input)
{
    platform::ShowMessageBox(std::u16string(input.warning), platform::MessageBoxStyle::Warning,
                             resources::kProductTitle);
    platform::TextBox &box = window.TextBoxNamed(input.box);
    box.SetFocus();
    box.SetSelStart(0);
    box.SetSelLength(platform::CharacterCount(box.Text()));
}

} // namespace

std::optional<double> DoSimulation(platform::Window &window)
{
    std::array<double, kInputs.size()> values{};
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        values[i] = ReadNumber(window.TextBoxNamed(kInputs[i].box).Text());
    }
    // Rounded before the range test: 10.5 becomes 10 and passes, while 100000 is clamped to 32767
    // and refused.
    const std::int16_t term = RoundToInteger(values[kPeriod]);
    values[kPeriod] = term;

    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        window.TextBoxNamed(kInputs[i].box).SetText(i == kPeriod ? IntegerToText(term) : NumberToText(values[i]));
    }

    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        if (values[i] < kInputs[i].low || values[i] > kInputs[i].high) {
            Warn(window, kInputs[i]);
            return std::nullopt;
        }
    }

    const double deposit = values[kDeposit];
    const double monthly = values[kMonthly];
    const double bonus = values[kBonus];
    const double annualRate = values[kRate];

    const double yearly = monthly * 12.0 + bonus * 2.0;
    // The range test holds term to 10 to 50, so months is 120 to 600 and fits 16 bits.
    const std::int16_t months = static_cast<std::int16_t>(term * 12);
    // Bonuses are spread over the year: 15 monthly and 40 per bonus make 260 a year, about 216,667
    // yen a month.
    const double payment = yearly / 12.0 * 10000.0;
    const double monthlyRate = annualRate / 12.0;
    const double loan = CalcDebt(monthlyRate, payment, months);
    const double price = deposit + loan / 10000.0;
    window.LabelNamed(kResultLabel).SetCaption(FormatGrouped(WholePart(price)));
    return price;
}

} // namespace simulation
