#include "window/do_clear.h"

namespace window {

void DoClear(platform::Window &window)
{
    window.TextBoxNamed("txtDeposit").SetText(u"");
    window.TextBoxNamed("txtKinri").SetText(u"");
    window.TextBoxNamed("txtPayTrm").SetText(u"");
    window.TextBoxNamed("txtPayMon").SetText(u"");
    window.TextBoxNamed("txtPayBns").SetText(u"");
    window.LabelNamed("lblDebt").SetCaption(u"0");
    window.TextBoxNamed("txtDeposit").SetFocus();
}

} // namespace window
