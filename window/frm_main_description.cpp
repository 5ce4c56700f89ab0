/*
 * Describes the main window as data, which FrmMain turns into a form. Small helpers fill in what
 * the text boxes, buttons and bordered labels have in common, Build lists the controls and menus,
 * and FrmMainDescription keeps the one result. The input boxes and the result label take their
 * names from the simulation constants that DoClear also uses, so both sides always address the
 * same control.
 */
#include "window/frm_main_description.h"

#include "resources/product.h"
#include "simulation/inputs.h"

namespace window {
namespace {

using platform::Alignment;
using platform::Border;
using platform::CharacterSet;
using platform::Colour;
using platform::ControlKind;
using platform::FontDescription;
using platform::Rgb;
using platform::SystemColour;

// Cyan backs the headings of the five inputs, light yellow the unit labels, green the prompt and
// the result's heading, white the result itself. Blue is the text colour of the input boxes and
// the notice line.
constexpr Rgb kLightGrey{192, 192, 192};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kLightYellow{255, 255, 128};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr SystemColour kWindowBackground = SystemColour::WindowBackground;
constexpr SystemColour kWindowText = SystemColour::WindowText;

// Functions rather than globals: the description may be asked for while
// other files' globals are being set up.
FontDescription Gothic(double points)
{
    // Called with 9.75 points for the form and 12 for the result label. The Latin letters of the
    // family name are full-width; ASCII letters would make it a different name.
    return {u"ＭＳ ゴシック", points, CharacterSet::Japanese, 400};
}
FontDescription Serif()
{
    return {u"Times New Roman", 9.75, CharacterSet::Western, 400};
}

// The length limit includes the decimal point: the rate's 5 characters just hold its creation
// value 2.375, and the period's 2 allow at most 99.
platform::ControlDescription TextBox(const char *name, int left, int top, int width, int height, const char16_t *text,
                                     int tabPosition, int maxLength, const char16_t *accessibleName)
{
    return {.name = name,
            .kind = ControlKind::TextBox,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .text = text,
            .textColour = kBlue,
            .background = kWindowBackground,
            .alignment = Alignment::Left,
            .tabPosition = tabPosition,
            .maxLength = maxLength,
            .accessibleName = accessibleName};
}

// The caption carries its access key after an ampersand, as in 終了(&X), so a plain accessible name
// is passed separately. Of the three buttons only cmdSimulation is the default.
platform::ControlDescription Button(const char *name, int left, int top, int width, int height, const char16_t *text,
                                    int tabPosition, bool isDefault, const char16_t *accessibleName)
{
    return {.name = name,
            .kind = ControlKind::PushButton,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .text = text, // on the desktop's button face
            .alignment = Alignment::Centre,
            .tabPosition = tabPosition,
            .isDefault = isDefault,
            .accessibleName = accessibleName};
}

// Covers the labels with a single border and centred text. The notice line and the result differ
// in border, alignment and font, so Build writes those two out in full.
platform::ControlDescription Label(const char *name, int left, int top, int width, int height, const char16_t *text,
                                   Colour fore, Colour back, int tabPosition)
{
    return {.name = name,
            .kind = ControlKind::Label,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .text = text,
            .textColour = fore,
            .background = back,
            .border = Border::Single,
            .alignment = Alignment::Centre,
            .tabPosition = tabPosition};
}

platform::FormDescription Build()
{
    // Neighbouring fields overlap by 15 units, so their borders fall together: Label2 starts at 60
    // and is 1035 wide, ending at 1095, while Label10 starts at 1080. Keep that overlap when
    // moving or resizing a control. Designated initialisers must follow the order in which the
    // struct declares its fields.
    platform::FormDescription form{
        .name = "frmMain",
        .caption = resources::kProductTitle,
        .left = 1185,
        .top = 2070,
        .clientWidth = 4185,
        .clientHeight = 1695,
        .background = kLightGrey,
        .textColour = kWindowText,
        .font = Gothic(9.75),
    };
    // Takes each entry in table order, so a new icon file needs no change here.
    for (const resources::IconFile &file : resources::kIconFiles) {
        form.icon.emplace_back(file.resource);
    }

    // In creation order; the tab positions give the focus order.
    form.controls = {
        TextBox(simulation::kBonusBox, 2160, 540, 675, 315, u"40", 2, 4, u"ボーナス払い 万円"),
        TextBox(simulation::kMonthlyBox, 1080, 540, 675, 315, u"15", 1, 4, u"毎月支払 万円"),
        Button("cmdExit", 3300, 960, 855, 375, u"終了(&X)", 7, false, u"終了"),
        Button("cmdClear", 3300, 540, 855, 375, u"ｸﾘｱ(&C)", 6, false, u"クリア"),
        Button("cmdSimulation", 3300, 60, 855, 435, u"計算(&S)", 5, true, u"計算"),
        TextBox(simulation::kPeriodBox, 960, 1080, 315, 315, u"35", 4, 2, u"期間 年"),
        TextBox(simulation::kRateBox, 60, 1080, 615, 315, u"2.375", 3, 5, u"年利 パーセント"),
        TextBox(simulation::kDepositBox, 60, 540, 615, 315, u"500", 0, 4, u"自己資金 万円"),
        Label("Label12", 2160, 300, 1095, 255, u"ﾎﾞｰﾅｽ払い", kWindowText, kCyan, 22),
        Label("Label11", 2820, 540, 435, 315, u"万円", kBlack, kLightYellow, 21),
        Label("Label10", 1080, 300, 1095, 255, u"毎月支払", kWindowText, kCyan, 20),
        Label("Label5", 1740, 540, 435, 315, u"万円", kBlack, kLightYellow, 19),
        Label("Label4", 2760, 1080, 495, 315, u"万円", kBlack, kLightYellow, 18),
        {.name = "Label14",
         .kind = ControlKind::Label,
         .left = 60,
         .top = 1440,
         .width = 4095,
         .height = 255,
         .text = resources::kNoticeLine,
         .textColour = kBlue,
         .background = std::nullopt, // the window's grey shows through
         .border = Border::None,
         .alignment = Alignment::Centre,
         .tabPosition = 17,
         .font = Serif()},
        Label("Label91", 60, 840, 915, 255, u"年利", kWindowText, kCyan, 15),
        Label("Label92", 960, 840, 615, 255, u"期間", kWindowText, kCyan, 16),
        Label("Label82", 1260, 1080, 315, 315, u"年", kBlack, kLightYellow, 14),
        Label("Label81", 660, 1080, 315, 315, u"％", kBlack, kLightYellow, 13),
        {.name = simulation::kResultLabel,
         .kind = ControlKind::Label,
         .left = 1560,
         .top = 1080,
         .width = 1215,
         .height = 315,
         .text = u"0",
         .textColour = kBlack,
         .background = kWhite,
         .border = Border::Single,
         .alignment = Alignment::Right,
         .tabPosition = 12,
         .font = Gothic(12),
         .accessibleName = u"購入可能物件価格 {caption} 万円"},
        Label("Label7", 1560, 840, 1695, 255, u"購入可能物件価格", kWindowText, kGreen, 11),
        Label("Label3", 660, 540, 435, 315, u"万円", kBlack, kLightYellow, 10),
        Label("Label2", 60, 300, 1035, 255, u"自己資金", kWindowText, kCyan, 9),
        Label("Label1", 60, 60, 3195, 255, u"資金と支払の情報を入力して下さい", kWindowText, kGreen, 8),
    };
    // An entry gives its own name, its parent's name and its caption, and parents stand before
    // their children. The access keys S and C occur under both menus without a clash, because each
    // belongs to its own menu.
    form.menus = {
        {"mnuFile", "", u"ファイル(&F)"},
        {"mnuFileSimulation", "mnuFile", u"計算(&S)"},
        {"mnuFileClear", "mnuFile", u"クリア(&C)"},
        {"mnuFileBar1", "mnuFile", u""},
        {"mnuFilePrint", "mnuFile", u"印刷(&P)"},
        {"mnuFileBar2", "mnuFile", u""},
        {"mnuFileExit", "mnuFile", u"終了(&X)"},
        {"mnuHelp", "", u"ヘルプ(&H)"},
        {"mnuHelpContents", "mnuHelp", u"目次(&C)"},
        {"mnuHelpSearch", "mnuHelp", u"キーワードで検索(&S)..."},
        {"mnuHelpBar1", "mnuHelp", u""},
        {"mnuHelpAbout", "mnuHelp", u"バージョン情報(&A)..."},
    };
    return form;
}

} // namespace

const platform::FormDescription &FrmMainDescription()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The language runs this initialisation once even if several threads call.
    static const platform::FormDescription form = Build();
    return form;
}

} // namespace window
