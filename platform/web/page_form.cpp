/*
 * Turns a form's description into one plain JavaScript object, hands it to the page's script to
 * build, and then passes reads, writes and commands on to that script. The constructor sends the
 * layout first and then makes a wrapper for each text box and label, which asks the script for the
 * current state at each use. Start raises Load before the page is shown. Events come back through
 * the exported C functions, which find the form through a file-wide pointer that the constructor
 * sets and the destructor clears.
 */
#include "platform/web/page_form.h"

#include "platform/font_faces.h"
#include "platform/text.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace platform::web {
namespace {

using emscripten::val;

// Not owned. The form constructed last is the one that gets the script's events.
PageForm *g_shown = nullptr;

// Whole pixels: a fraction is dropped toward zero, and each position and size is converted on its
// own.
int Pixels(int twips)
{
    return twips / kTwipsPerPixel;
}

// A colour as CSS writes it; the desktop scheme's colours as the browser's
// system colours, which follow the user's scheme as the desktop's do.
std::string Css(const Colour &colour)
{
    if (const auto *rgb = std::get_if<Rgb>(&colour)) {
        return "rgb(" + std::to_string(rgb->red) + ", " + std::to_string(rgb->green) + ", " +
               std::to_string(rgb->blue) + ")";
    }
    switch (std::get<SystemColour>(colour)) {
    case SystemColour::WindowBackground:
        return "Field";
    case SystemColour::WindowText:
        break;
    }
    return "FieldText";
}

std::u16string Quoted(const std::u16string &face)
{
    return u"\"" + face + u"\"";
}

// The named face, then its stand-ins on each system, then the generic one.
val Font(const FontDescription &font)
{
    const FaceChoices choices = FaceChoicesFor(font);
    // The described face leads. The search below skips repeats, so a face listed for two systems
    // keeps its earliest place.
    std::vector<std::u16string> faces = {font.face};
    for (const auto *list : {&choices.onWindows, &choices.onMac, &choices.onLinux}) {
        for (const std::u16string &face : *list) {
            if (std::find(faces.begin(), faces.end(), face) == faces.end()) {
                faces.push_back(face);
            }
        }
    }
    std::u16string family;
    for (const std::u16string &face : faces) {
        family += Quoted(face) + u", ";
    }
    // The generic family stays unquoted, since CSS reads a quoted word as a font's name. It also
    // follows the last comma that the loop leaves.
    family += choices.generic;
    // The size is rounded to the nearest pixel: 9 points give 12, and 10 points give 13.33 and so
    // 13.
    val result = val::object();
    result.set("family", family);
    // Pixels at 96 dots per inch, like the layout: the text fits its boxes
    // at any zoom, as on the desktop.
    result.set("size", static_cast<int>(std::lround(font.points * 96.0 / 72.0)));
    result.set("weight", font.weight);
    return result;
}

// A caption as shown, its access key ("&S" marks S) apart: the text without
// the marks, the key, and where the key stands in the text.
val Caption(const std::u16string &caption)
{
    std::u16string shown;
    std::u16string key;
    int at = -1;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // An & at the very end has nothing to mark and is shown as it is.
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;
            // A doubled & shows one &. The first marked character becomes the key; later marks are
            // dropped and their characters still shown. "Save &As" gives the text "Save As", the
            // key "A" and keyAt 5.
            if (caption[i] != u'&' && key.empty()) {
                key = caption[i];
                at = static_cast<int>(shown.size());
            }
        }
        shown += caption[i];
    }
    val result = val::object();
    result.set("text", shown);
    result.set("key", key);
    result.set("keyAt", at);
    return result;
}

const char *Kind(ControlKind kind)
{
    switch (kind) {
    case ControlKind::TextBox:
        return "textbox";
    case ControlKind::PushButton:
        return "button";
    case ControlKind::Label:
        break;
    }
    return "label";
}

const char *Align(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Left:
        return "left";
    case Alignment::Right:
        return "right";
    case Alignment::Centre:
        break;
    }
    return "center";
}

val Control(const ControlDescription &control)
{
    val result = val::object();
    result.set("name", control.name);
    result.set("kind", std::string(Kind(control.kind)));
    result.set("left", Pixels(control.left));
    result.set("top", Pixels(control.top));
    result.set("width", Pixels(control.width));
    result.set("height", Pixels(control.height));
    result.set("caption", Caption(control.text));
    result.set("color", control.textColour ? val(Css(*control.textColour)) : val::null());
    result.set("background", control.background ? val(Css(*control.background)) : val::null());
    // A text box's border is drawn in the window text's colour, as the
    // desktop draws it.
    result.set("borderColor", Css(SystemColour::WindowText));
    result.set("border", control.border == Border::Single);
    result.set("align", std::string(Align(control.alignment)));
    result.set("maxLength", control.maxLength);
    result.set("font", control.font ? Font(*control.font) : val::null());
    result.set("isDefault", control.isDefault);
    result.set("accessibleName", AccessibleName(control, control.text));
    // What a screen reader hears around a label's caption, where its name
    // holds the caption.
    const auto at = control.accessibleName.find(kCaptionPlaceholder);
    // If the name is "Total: ", the placeholder and then " yen", the script gets "Total: " as
    // before and " yen" as after, and can put the current caption between them.
    if (control.kind == ControlKind::Label && at != std::u16string::npos) {
        val heard = val::object();
        heard.set("before", control.accessibleName.substr(0, at));
        heard.set("after", control.accessibleName.substr(at + kCaptionPlaceholder.size()));
        result.set("heard", heard);
    } else {
        result.set("heard", val::null());
    }
    return result;
}

// The menu bar's titles, each with its entries; a separator has no caption.
val Menus(const FormDescription &description)
{
    val titles = val::array();
    unsigned count = 0;
    for (const MenuDescription &title : description.menus) {
        // The bar has two levels. Titles are the items without a parent, and entries are matched
        // to them by the title's name.
        if (!title.parent.empty()) {
            continue;
        }
        val menu = val::object();
        menu.set("name", title.name);
        menu.set("caption", Caption(title.caption));
        val entries = val::array();
        unsigned entryCount = 0;
        for (const MenuDescription &entry : description.menus) {
            if (entry.parent != title.name) {
                continue;
            }
            val shown = val::object();
            shown.set("name", entry.name);
            shown.set("caption", entry.caption.empty() ? val::null() : Caption(entry.caption));
            entries.set(entryCount++, shown);
        }
        menu.set("entries", entries);
        titles.set(count++, menu);
    }
    return titles;
}

// The text box of that name in the page: the script's element, read and
// written at the moment of use. Positions count characters, as the generic
// window does; the browser counts UTF-16 code units.
class PageTextBox final : public TextBox {
public:
    PageTextBox(val script, std::string name) : script_(std::move(script)), name_(std::move(name)) {}

    std::u16string Text() const override { return script_.call<std::u16string>("text", name_); }
    void SetText(const std::u16string &text) override { script_.call<void>("setText", name_, text); }
    void SetFocus() override { script_.call<void>("focus", name_); }
    // With a surrogate pair first in the text, a caret right after it is at 2 in the browser and
    // at 1 here.
    int SelStart() const override { return CharacterIndex(Text(), Selection()[0]); }
    void SetSelStart(int start) override
    {
        const int at = CodeUnitIndex(Text(), std::max(start, 0));
        script_.call<void>("select", name_, at, at);
    }
    int SelLength() const override
    {
        // Each end is converted by itself, because a number of code units says nothing about
        // characters until its place in the text is known.
        const std::u16string text = Text();
        const std::vector<int> range = Selection();
        return CharacterIndex(text, range[1]) - CharacterIndex(text, range[0]);
    }
    void SetSelLength(int length) override
    {
        const std::u16string text = Text();
        const int start = Selection()[0];
        // The end is counted in characters, then turned back into code units. If the text is a
        // surrogate pair followed by "ab" and start is 2, a length of 1 gives character 1 + 1 = 2,
        // so end is 3 and "a" is selected.
        const int end = CodeUnitIndex(text, CharacterIndex(text, start) + std::max(length, 0));
        script_.call<void>("select", name_, start, end);
    }

private:
    std::vector<int> Selection() const
    {
        // The script answers with an array of two code unit positions, start and then end.
        const val range = script_.call<val>("selection", name_);
        return {range[0].as<int>(), range[1].as<int>()};
    }

    val script_;
    std::string name_;
};

class PageLabel final : public Label {
public:
    PageLabel(val script, std::string name) : script_(std::move(script)), name_(std::move(name)) {}

    std::u16string Caption() const override { return script_.call<std::u16string>("caption", name_); }
    void SetCaption(const std::u16string &caption) override { script_.call<void>("setCaption", name_, caption); }

private:
    val script_;
    std::string name_;
};

} // namespace

// Needs the description alone, not a PageForm. The script reads the keys set here and in the
// helpers above, so renaming one means changing both sides.
val PageLayout(const FormDescription &description)
{
    val layout = val::object();
    layout.set("name", description.name);
    layout.set("caption", description.caption);
    layout.set("left", Pixels(description.left));
    layout.set("top", Pixels(description.top));
    layout.set("clientWidth", Pixels(description.clientWidth));
    layout.set("clientHeight", Pixels(description.clientHeight));
    layout.set("background", Css(description.background));
    layout.set("color", Css(description.textColour));
    layout.set("font", Font(description.font));
    val controls = val::array();
    unsigned count = 0;
    for (const ControlDescription &control : description.controls) {
        controls.set(count++, Control(control));
    }
    layout.set("controls", controls);
    val stops = val::array();
    count = 0;
    for (const ControlDescription *stop : TabStops(description)) {
        stops.set(count++, stop->name);
    }
    layout.set("tabOrder", stops);
    layout.set("menus", Menus(description));
    return layout;
}

// Module.pageForm has to be in place before a form is made, since the build call goes to it at
// once.
PageForm::PageForm(const FormDescription &description) : Form(description), script_(val::module_property("pageForm"))
{
    // The elements are built before any wrapper can ask for them by name.
    script_.call<void>("build", PageLayout(Description()));
    for (const ControlDescription &control : Description().controls) {
        if (control.kind == ControlKind::TextBox) {
            textBoxes_[control.name] = std::make_unique<PageTextBox>(script_, control.name);
        } else if (control.kind == ControlKind::Label) {
            labels_[control.name] = std::make_unique<PageLabel>(script_, control.name);
        }
    }
    // Set last, so that an event finds a form whose maps are already filled.
    g_shown = this;
}

PageForm::~PageForm()
{
    // A newer form may have taken the pointer: after A and then B are made, destroying A leaves B
    // shown.
    if (g_shown == this) {
        g_shown = nullptr;
    }
}

PageForm *PageForm::Shown()
{
    return g_shown;
}

TextBox &PageForm::TextBoxNamed(std::string_view name)
{
    return ControlNamed(textBoxes_, "text box", name);
}

Label &PageForm::LabelNamed(std::string_view name)
{
    return ControlNamed(labels_, "label", name);
}

void PageForm::Start()
{
    // Load runs first, so what its handlers set is in place when the page appears. Its result goes
    // to the script unchanged.
    const bool first = RaiseLoad();
    script_.call<void>("show", first);
}

void PageForm::SetTop(int twips)
{
    script_.call<void>("setTop", Pixels(twips));
}

void PageForm::SetLeft(int twips)
{
    script_.call<void>("setLeft", Pixels(twips));
}

void PageForm::Print(std::function<void()> whenDone)
{
    // The browser's print returns once its dialog has closed.
    script_.call<void>("print");
    // whenDone may be empty, and calling an empty std::function is an error.
    if (whenDone) {
        whenDone();
    }
}

void PageForm::SetEnabled(std::string_view name, bool enabled)
{
    const auto named = [name](const auto &entry) { return entry.name == name; };
    const bool button = std::any_of(Description().controls.begin(), Description().controls.end(),
                                    [&](const auto &c) { return named(c) && c.kind == ControlKind::PushButton; });
    // A menu title has no parent and a separator has no caption, so neither counts as a command.
    const bool command = std::any_of(Description().menus.begin(), Description().menus.end(), [&](const auto &entry) {
        return named(entry) && !entry.parent.empty() && !entry.caption.empty();
    });
    if (!button && !command) {
        // NoSuchControl does not return, so a name that fails both tests never reaches the script.
        NoSuchControl("button or menu command", name);
    }
    script_.call<void>("setEnabled", std::string(name), enabled);
}

void PageForm::Close()
{
    script_.call<void>("close");
}

bool OpenInTab(const std::string &address, const std::string &target)
{
    return val::module_property("pageForm").call<bool>("openTab", address, target);
}

} // namespace platform::web

// The page's script raises the form's events through these (ccall, so that
// a handler may wait on a box).
extern "C" {

// Called from the script, so the linker must keep it though no C++ here calls it. A click is
// ignored while no form exists.
EMSCRIPTEN_KEEPALIVE void velkar_page_click(const char *name)
{
    if (platform::web::PageForm *form = platform::web::PageForm::Shown()) {
        form->RaiseClick(name);
    }
}

EMSCRIPTEN_KEEPALIVE void velkar_page_help()
{
    if (platform::web::PageForm *form = platform::web::PageForm::Shown()) {
        form->RaiseHelpRequest();
    }
}

} // extern "C"
