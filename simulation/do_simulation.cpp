#include "simulation/do_simulation.h"

#include "platform/message_box.h"
#include "platform/text.h"
#include "simulation/calc_debt.h"
#include "simulation/numeric_text.h"
#include "simulation/product.h"

#include <cstdint>

namespace simulation {
namespace {

struct Input {
    const char *box;
    double low;
    double high;
    const char16_t *warning;
};

// Read, written back and tested in this order.
constexpr Input kInputs[] = {
    {"txtDeposit", 0, 9999, u"計算可能な自己資金の範囲は 0～9999万円 です"},
    {"txtPayMon", 0, 999, u"計算可能な毎月支払額の範囲は 0～999万円 です"},
    {"txtPayBns", 0, 9999, u"計算可能なボーナス払い額の範囲は 0～9999万円 です"},
    {"txtKinri", 1, 10, u"計算可能な年利の範囲は 1～10％ です"},
    {"txtPayTrm", 10, 50, u"計算可能な支払期間の範囲は 10～50年 です"},
};
constexpr int kTerm = 4;

void Warn(platform::Window &window, const Input &input)
{
    platform::MsgBox(input.warning, platform::MsgBoxStyle::Exclamation, kProductTitle);
    platform::TextBox &box = window.TextBoxNamed(input.box);
    box.SetFocus();
    box.SetSelStart(0);
    box.SetSelLength(platform::CharacterCount(box.Text()));
}

} // namespace

void DoSimulation(platform::Window &window)
{
    double values[5];
    for (int i = 0; i < 5; ++i) {
        values[i] = ReadNumber(window.TextBoxNamed(kInputs[i].box).Text());
    }
    const std::int16_t term = RoundToInteger(values[kTerm]);
    values[kTerm] = term;

    for (int i = 0; i < 5; ++i) {
        window.TextBoxNamed(kInputs[i].box).SetText(i == kTerm ? IntegerToText(term) : NumberToText(values[i]));
    }

    for (const Input &input : kInputs) {
        const double value = values[&input - kInputs];
        if (value < input.low || value > input.high) {
            Warn(window, input);
            return;
        }
    }

    const double deposit = values[0];
    const double monthly = values[1];
    const double bonus = values[2];
    const double annualRate = values[3];

    const double yearly = monthly * 12.0 + bonus * 2.0;
    const std::int16_t months = static_cast<std::int16_t>(term * 12);
    const double payment = yearly / 12.0 * 10000.0;
    const double monthlyRate = annualRate / 12.0;
    const double loan = CalcDebt(monthlyRate, payment, months);
    const double price = deposit + loan / 10000.0;
    window.LabelNamed("lblDebt").SetCaption(FormatGrouped(WholePart(price)));
}

} // namespace simulation
