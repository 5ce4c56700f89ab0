#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// A plain colour.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Rgb &) const = default;
};

// A colour of the user's desktop scheme, which follows the scheme.
enum class SystemColour {
    WindowBackground, // behind editable text: white in the standard scheme
    WindowText,       // black in the standard scheme
};

using Colour = std::variant<Rgb, SystemColour>;

enum class ControlKind { TextBox, Label, PushButton };
// A label's border: none, or a single line around its box. Text boxes and
// buttons draw the toolkit's own.
enum class Border { None, Single };
enum class Alignment { Left, Centre, Right };
// The characters a font is chosen for: where the named face is missing, the
// nearest face of the same kind stands in.
enum class CharacterSet { Western, Japanese };

struct FontDescription {
    std::u16string face;
    double points = 9.75;
    CharacterSet characterSet = CharacterSet::Western;
    int weight = 400; // 400 normal, 700 bold
};

// One control as the window creates it. Positions and sizes are twips from
// the client area's top-left corner (15 twips make one pixel).
struct ControlDescription {
    std::string name;
    ControlKind kind = ControlKind::Label;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::u16string text;
    std::optional<Colour> textColour; // none: the toolkit's own colour
    std::optional<Colour> background; // none: transparent
    Border border = Border::None;
    Alignment alignment = Alignment::Left;
    int tabPosition = 0;
    int maxLength = 0;                   // 0: no limit
    std::optional<FontDescription> font; // none: the window's font
    bool isDefault = false;
    // What a screen reader says; empty: the text. In a label,
    // kCaptionPlaceholder stands for the current caption, so that a label
    // the program writes (a result) is heard with what it shows.
    std::u16string accessibleName;
};

inline constexpr std::u16string_view kCaptionPlaceholder = u"{caption}";

// The accessible name of `control` while it shows `caption`.
inline std::u16string AccessibleName(const ControlDescription &control, std::u16string_view caption)
{
    if (control.accessibleName.empty()) {
        return std::u16string(caption);
    }
    std::u16string name = control.accessibleName;
    if (const auto at = name.find(kCaptionPlaceholder);
        control.kind == ControlKind::Label && at != std::u16string::npos) {
        name.replace(at, kCaptionPlaceholder.size(), caption);
    }
    return name;
}

// A menu title (parent empty), a command, or a separator (caption empty).
struct MenuDescription {
    std::string name;
    std::string parent;
    std::u16string caption;
};

struct FormDescription {
    std::string name;
    std::u16string caption;
    int left = 0; // client area on the screen, twips
    int top = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    Colour background = Rgb{};
    Colour textColour = SystemColour::WindowText;
    FontDescription font;
    // Image files of the window's icon, one per size (may be resources).
    std::vector<std::string> icon;
    std::vector<ControlDescription> controls;
    std::vector<MenuDescription> menus;
};

inline constexpr int kTwipsPerPixel = 15;

// The controls that take the focus (all but labels), in tab order.
std::vector<const ControlDescription *> TabStops(const FormDescription &form);

} // namespace platform
