#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace simulation {

// The controls that the calculate and clear commands reach on the window by
// name. The window's description creates them under these names.
inline constexpr char kDepositBox[] = "txtDeposit"; // own funds, 万円
inline constexpr char kMonthlyBox[] = "txtPayMon";  // monthly repayment, 万円
inline constexpr char kBonusBox[] = "txtPayBns";    // repayment at each of two bonuses, 万円
inline constexpr char kRateBox[] = "txtKinri";      // annual interest rate, %
inline constexpr char kPeriodBox[] = "txtPayTrm";   // repayment period, years
inline constexpr char kResultLabel[] = "lblDebt";   // the affordable price, 万円

// One figure of the calculate command: its box, the range it accepts (both
// bounds included) and the warning that names that range.
struct Input {
    std::string_view box;
    double low;
    double high;
    std::u16string_view warning;
};

// In the order they are read, written back and tested.
inline constexpr std::array<Input, 5> kInputs = {{
    {kDepositBox, 0, 9999, u"計算可能な自己資金の範囲は 0～9999万円 です"},
    {kMonthlyBox, 0, 999, u"計算可能な毎月支払額の範囲は 0～999万円 です"},
    {kBonusBox, 0, 9999, u"計算可能なボーナス払い額の範囲は 0～9999万円 です"},
    {kRateBox, 1, 10, u"計算可能な年利の範囲は 1～10％ です"},
    {kPeriodBox, 10, 50, u"計算可能な支払期間の範囲は 10～50年 です"},
}};

// Where each figure stands in kInputs.
enum InputIndex : std::size_t { kDeposit, kMonthly, kBonus, kRate, kPeriod };

} // namespace simulation
