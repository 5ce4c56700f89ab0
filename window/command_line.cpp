#include "window/command_line.h"

#include "platform/text.h"
#include "resources/product.h"
#include "simulation/inputs.h"

#include <algorithm>

namespace window {
namespace {

struct QtOption {
    std::string_view name;
    bool takesValue;
    bool inlineValue = false;    // also "-style=fusion"
    bool choosesDisplay = false; // no DISPLAY needed with it
};

// The options that Qt 6 takes from the command line (QCoreApplication,
// QGuiApplication, QApplication and the X11 platform); Qt accepts each with
// one dash or two. They must reach Qt untouched and are no error of ours.
constexpr QtOption kQtOptions[] = {
    {"platform", true, false, true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowtitle", true},
    {"title", true},
    {"qwindowicon", true},
    {"icon", true},
    {"reverse", false},
    {"session", true},
    {"testability", false},
    {"style", true, true},
    {"stylesheet", true, true},
    {"widgetcount", false},
    {"qmljsdebugger", true, true},
    {"display", true, false, true},
    {"name", true},
    {"visual", true},
    {"nograb", false},
    {"dograb", false},
};

constexpr std::size_t kFigures = simulation::kInputs.size();

// The Qt option that `arg` is, if any; `inlined` tells "-style=fusion".
const QtOption *FindQtOption(std::string_view arg, bool &inlined)
{
    if (arg.size() < 2 || arg[0] != '-') {
        return nullptr;
    }
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    const std::string_view name = arg.substr(0, arg.find('='));
    inlined = name.size() < arg.size();
    const auto *found = std::find_if(std::begin(kQtOptions), std::end(kQtOptions),
                                     [name](const QtOption &option) { return option.name == name; });
    if (found == std::end(kQtOptions) || (inlined && !found->inlineValue)) {
        return nullptr;
    }
    return found;
}

} // namespace

CommandLine ParseCommandLine(int argc, const char *const argv[])
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            line.mode = Mode::Help;
            return line;
        }
        if (arg == "--version") {
            line.mode = Mode::Version;
            return line;
        }
        if (arg == "--calculate") {
            line.figures.assign(argv + i + 1, argv + argc);
            if (line.figures.size() != kFigures) {
                line.mode = Mode::Error;
                line.error = "--calculate の後には 5 つの数値（自己資金 毎月支払 ボーナス払い 年利 期間）を指定して"
                             "ください（指定は " +
                             std::to_string(line.figures.size()) + " つ）。";
                line.figures.clear();
                return line;
            }
            line.mode = Mode::Calculate;
            return line;
        }
        bool inlined = false;
        if (const QtOption *option = FindQtOption(arg, inlined)) {
            // Like Qt, a value-taking option at the very end takes nothing.
            const bool hasValue = inlined || (option->takesValue && i + 1 < argc);
            if (option->takesValue && !inlined && i + 1 < argc) {
                ++i;
            }
            line.displayChosen = line.displayChosen || (option->choosesDisplay && hasValue);
            line.platformChosen = line.platformChosen || (option->name == "platform" && hasValue);
            continue;
        }
        line.mode = Mode::Error;
        line.error =
            (arg.size() > 1 && arg[0] == '-' ? "不明なオプションです: " : "余分な引数です: ") + std::string(arg);
        return line;
    }
    return line;
}

std::string UsageText()
{
    return "使い方: velkar [Qt のオプション]\n"
           "        velkar --calculate 自己資金 毎月支払 ボーナス払い 年利 期間\n"
           "        velkar -h | --help\n"
           "        velkar --version\n"
           "住宅購入のための資金計算機です。引数なしで起動すると、ウィンドウを開きます。\n"
           "\n"
           "  --calculate  ウィンドウを開かずに、購入可能物件価格（万円）を計算して\n"
           "               表示します。数値はウィンドウの入力欄と同じ規則で読みます。\n"
           "               例: velkar --calculate 500 15 40 2.375 35\n"
           "  -h, --help   この説明を表示します。\n"
           "  --version    バージョンを表示します。\n"
           "\n"
           "Qt のオプション（-platform、-display、-style など）は、ウィンドウに渡します。\n"
           "終了コード: 0 成功、1 範囲外の数値、2 使い方の誤りや起動の失敗。\n"
           "詳しくは man velkar をご覧ください。\n"
           "Usage: velkar [--calculate FUNDS MONTHLY BONUS RATE YEARS | --help | --version]\n";
}

std::string VersionText()
{
    return platform::ToUtf8(resources::kProductTitle) + "\nバージョン " + platform::ToUtf8(resources::kVersion) + "\n" +
           platform::ToUtf8(resources::kNoticeLine) + "\n";
}

} // namespace window
