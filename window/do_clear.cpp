/*
 * Looks up each control by name and overwrites its text; the focus comes last, so the user can
 * type the first figure at once.
 */
#include "window/do_clear.h"

#include "simulation/inputs.h"

namespace window {

void DoClear(platform::Window &window)
{
    using namespace simulation;
    window.TextBoxNamed(kDepositBox).SetText(u"");
    window.TextBoxNamed(kRateBox).SetText(u"");
    window.TextBoxNamed(kPeriodBox).SetText(u"");
    window.TextBoxNamed(kMonthlyBox).SetText(u"");
    window.TextBoxNamed(kBonusBox).SetText(u"");
    window.LabelNamed(kResultLabel).SetCaption(u"0");
    window.TextBoxNamed(kDepositBox).SetFocus();
}

} // namespace window
