#include "help/assistant_viewer.h"
#include "help/help_file.h"
#include "help/help_files.h"
#include "help/help_viewer.h"
#include "help/win_help.h"
#include "platform/memory_window.h"
#include "platform/print_failure.h"
#include "platform/text.h"
#include "resources/product.h"
#include "simulation/calc_debt.h"
#include "simulation/do_simulation.h"
#include "simulation/inputs.h"
#include "simulation/numeric_text.h"
#include "tests/help/recording_viewer.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/window_facts.h"
#include "window/frm_main_description.h"

#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtHelp/QHelpEngineCore>
#include <QtHelp/QHelpLink>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The folder of the pages: the home page's, "qthelp://<id>/help/".
const std::string kPageRoot =
    std::string(help::kHelpHomePage).substr(0, std::string_view(help::kHelpHomePage).rfind('/') + 1);
const std::vector<std::string> kBoxes = support::InputBoxes();

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

std::string Unescape(const std::string &html)
{
    return std::regex_replace(html, std::regex("&amp;"), "&");
}

// Every match of `pattern` in `text`, as lists of its groups.
std::vector<std::smatch> Matches(const std::string &text, const std::string &pattern)
{
    const std::regex re(pattern);
    return {std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()};
}

// The five figures of a worked example ("500 15 40 2.375 35") typed into the
// in-memory window and calculated. No box may appear: an example that warns
// would not show the result it names.
std::string Calculate(const std::string &inputs)
{
    auto window = platform::MakeMemoryWindow(window::FrmMainDescription());
    std::istringstream figures(inputs);
    for (const std::string &box : kBoxes) {
        std::string typed;
        figures >> typed;
        window->TextBoxNamed(box).SetText(platform::FromUtf8(typed));
    }
    support::MessageBoxRecorder boxes;
    simulation::DoSimulation(*window);
    EXPECT_TRUE(boxes.Boxes().empty()) << inputs;
    return platform::ToUtf8(window->LabelNamed(simulation::kResultLabel).Caption());
}

// The window's own creation texts, in the order the calculation reads them.
std::string StartUpInputs()
{
    std::string inputs;
    for (const std::string &box : kBoxes) {
        for (const auto &control : window::FrmMainDescription().controls) {
            if (control.name == box) {
                inputs += (inputs.empty() ? "" : " ") + platform::ToUtf8(control.text);
            }
        }
    }
    return inputs;
}

using support::Control;

// Present value of `count` payments at the end of each period.
double Annuity(double payment, double rate, int count)
{
    return payment * (1 - std::pow(1 + rate, -count)) / rate;
}

// The price with the bonuses counted as lenders count them, against the
// program's spreading of them over the months. Figures in 万円.
struct BonusEffect {
    double spread;
    double semiannual;
};

BonusEffect PricesFor(const std::string &inputs)
{
    std::istringstream figures(inputs);
    double deposit = 0, monthly = 0, bonus = 0, annualRate = 0;
    int years = 0;
    figures >> deposit >> monthly >> bonus >> annualRate >> years;
    const double r = annualRate / 1200;
    // Lenders: the bonus part is a loan of its own, paid every half year at
    // half the annual rate, twice the years in payments; not the monthly
    // rate compounded over six months.
    const double halfYear = annualRate / 200;
    return {deposit + Annuity(monthly + bonus * 2 / 12, r, years * 12),
            deposit + Annuity(monthly, r, years * 12) + Annuity(bonus, halfYear, years * 2)};
}

// An "about" figure on a page holds when the value lies within half a unit of
// its last written digit ("9" for 9.38, "0.5" for 0.49).
void ExpectAbout(double value, const std::string &written)
{
    std::string digits = written;
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    const auto point = digits.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(digits.size() - point - 1);
    EXPECT_NEAR(value, std::stod(digits), 0.5 * std::pow(10.0, -decimals)) << written;
}

// The compiled help as the viewer sees it, read-only.
class HelpCollection : public ::testing::Test {
protected:
    HelpCollection() : engine(QString(VELKAR_HELP_COLLECTION))
    {
        engine.setReadOnly(true);
        ready = engine.setupData();
    }

    std::string Page(const std::string &file) { return engine.fileData(QUrl(Q(kPageRoot + file))).toStdString(); }

    // The page that `keyword` leads to, as UTF-8 text; empty when none.
    std::string PageFor(const std::string &keyword, std::string *file = nullptr)
    {
        const QList<QHelpLink> links = engine.documentsForKeyword(Q(keyword));
        if (links.isEmpty()) {
            return {};
        }
        const QUrl url = links.first().url.adjusted(QUrl::RemoveFragment);
        if (file != nullptr) {
            *file = url.fileName().toStdString();
        }
        return engine.fileData(url).toStdString();
    }

    // Every page by file name.
    std::map<std::string, std::string> Pages()
    {
        std::map<std::string, std::string> pages;
        for (const QUrl &url : engine.files(resources::kAppId, QString(), "html")) {
            pages[url.fileName().toStdString()] = engine.fileData(url).toStdString();
        }
        return pages;
    }

    QHelpEngineCore engine;
    bool ready = false;
};

TEST_F(HelpCollection, OpensAtItsContentsPage)
{
    ASSERT_TRUE(ready) << engine.error().toStdString();
    const QStringList namespaces = engine.registeredDocumentations();
    ASSERT_EQ(1, namespaces.size());
    EXPECT_EQ(resources::kAppId, namespaces[0].toStdString());
    // The program opens the contents at the page the collection was built
    // with, and knows no page for any other collection.
    const std::string home = engine.customValue("defaultHomepage").toString().toStdString();
    EXPECT_EQ(help::kHelpHomePage, home);
    EXPECT_EQ(home, help::ContentsTopic(VELKAR_HELP_COLLECTION));
    EXPECT_EQ("", help::ContentsTopic(fs::path(VELKAR_HELP_COLLECTION).parent_path() / "Other.qhc"));
    const std::string helpTitle = platform::ToUtf8(resources::kProductName) + " ヘルプ";
    const std::string page = engine.fileData(QUrl(Q(home))).toStdString();
    EXPECT_NE(std::string::npos, page.find("<title>" + helpTitle + " 目次</title>"));
    EXPECT_EQ(helpTitle, engine.customValue("WindowTitle").toString().toStdString());
}

// The pages are filled in from the identity: the version page gives the
// version box's first line, and wherever a page names the product, it is by
// the identity's name.
TEST_F(HelpCollection, PagesNameTheProductAsTheIdentityDoes)
{
    ASSERT_TRUE(ready);
    const std::string name = platform::ToUtf8(resources::kProductName);
    EXPECT_NE(std::string::npos, Page("version.html").find("（" + platform::ToUtf8(resources::kProductTitle) + "）"));
    std::size_t naming = 0;
    for (const auto &[file, page] : Pages()) {
        EXPECT_EQ(std::string::npos, page.find('@')) << file << " has a name that the build did not fill in";
        naming += page.find(name) != std::string::npos ? 1 : 0;
    }
    EXPECT_GE(naming, 5u) << "the pages name the product " << name << " nowhere";
}

TEST_F(HelpCollection, EveryKeywordLeadsToItsPageWhichNamesIt)
{
    ASSERT_TRUE(ready);
    std::ifstream project(VELKAR_HELP_PROJECT);
    const std::string qhp((std::istreambuf_iterator<char>(project)), std::istreambuf_iterator<char>());
    const auto keywords = Matches(qhp, R"re(<keyword name="([^"]+)"[^>]* ref="([^"#]+))re");
    ASSERT_FALSE(keywords.empty());
    std::set<std::string> names;
    for (const auto &keyword : keywords) {
        const std::string name = Unescape(keyword[1]);
        names.insert(name);
        std::string file;
        const std::string page = PageFor(name, &file);
        EXPECT_EQ(keyword[2].str(), file) << name;
        // Keys pressed together are written as separate key caps.
        std::string named = name;
        if (const auto plus = name.find('+'); plus != std::string::npos && name.size() > 1) {
            named = "<kbd>" + name.substr(0, plus) + "</kbd>＋<kbd>" + name.substr(plus + 1) + "</kbd>";
        }
        EXPECT_NE(std::string::npos, page.find(named)) << name << " in " << file;
    }
    // What buyers look for: the figures, the commands and keys, the words
    // of a home loan, and the help's own troubles.
    for (const char *wanted : {"自己資金", "毎月支払", "ﾎﾞｰﾅｽ払い", "年利",         "期間",       "購入可能物件価格",
                               "計算",     "ｸﾘｱ",      "印刷",      "終了",         "Enter",      "Tab",
                               "F1",       "Esc",      "Space",     "ローン",       "住宅ローン", "返済額",
                               "利率",     "固定金利", "諸費用",    "手数料",       "全角",       "16進数",
                               "初期値",   "起動",     "エラー",    "印刷できない", "目安",       "返済負担率",
                               "審査金利", "管理費"}) {
        EXPECT_TRUE(names.count(wanted)) << wanted;
    }
}

// The texts come from the program itself, so the help cannot drift from what
// the user is shown.
TEST_F(HelpCollection, EveryMessageIsQuotedWithWhatToDo)
{
    ASSERT_TRUE(ready);
    struct Message {
        std::string name;
        std::u16string text;
        std::u16string title;
        std::size_t quotedLines; // lines after these vary: folders searched
        std::string indexKey;    // empty: the first line
    };
    std::vector<Message> messages;

    const std::array<std::array<const char16_t *, 5>, 5> outOfRange = {{
        {u"-1", u"15", u"40", u"2.375", u"35"},
        {u"500", u"1000", u"40", u"2.375", u"35"},
        {u"500", u"15", u"-0.5", u"2.375", u"35"},
        {u"500", u"15", u"40", u"0.99", u"35"},
        {u"500", u"15", u"40", u"2.375", u"51"},
    }};
    const std::string figures = Page("figures.html");
    for (const auto &inputs : outOfRange) {
        auto window = platform::MakeMemoryWindow(window::FrmMainDescription());
        for (int i = 0; i < 5; ++i) {
            window->TextBoxNamed(kBoxes[i]).SetText(inputs[i]);
        }
        support::MessageBoxRecorder recorder;
        simulation::DoSimulation(*window);
        ASSERT_EQ(1u, recorder.Boxes().size());
        const auto &box = recorder.Boxes()[0];
        messages.push_back({"range", box.prompt, box.title, 1, ""});
        // "計算可能な年利の範囲は 1～10％ です" -> "1～10％" in the table of figures
        const std::string warning = platform::ToUtf8(box.prompt);
        const auto from = warning.find(' ') + 1;
        const std::string range = warning.substr(from, warning.rfind(' ') - from);
        EXPECT_NE(std::string::npos, figures.find(range)) << range;
        // ... and "1～10（％）" in what to do about it.
        const std::string redo = std::regex_replace(range, std::regex("^([0-9]+～[0-9]+)(.+)$"), "$1（$2）");
        EXPECT_NE(std::string::npos, Page("warnings.html").find(redo + "の範囲")) << redo;
    }

    // Printing has no window here; its warning carries the window's caption,
    // which is the product title.
    messages.push_back({"print", platform::kPrintFailure, resources::kProductTitle, 2, ""});

    const fs::path nowhere = fs::path(::testing::TempDir()) / ("help_nowhere_" + std::to_string(::getpid()));
    const fs::path here = fs::path(::testing::TempDir()) / ("help_here_" + std::to_string(::getpid()));
    fs::create_directories(nowhere);
    fs::create_directories(here);
    std::ofstream(here / "Velkar.qhc") << "collection";
    // A viewer that is not installed, then one that will not start.
    support::RecordingViewer viewer;
    viewer.program.clear();
    viewer.startWorks = false;
    help::SetHelpViewer(&viewer);
    const auto request = [&](const std::string &name, const fs::path &folder, std::size_t quotedLines,
                             const std::string &indexKey) {
        help::SetHelpFolders({folder});
        support::MessageBoxRecorder recorder;
        help::WinHelpA(0, "Velkar.hlp", help::HELP_CONTENTS, 0);
        ASSERT_EQ(1u, recorder.Boxes().size()) << name;
        messages.push_back({name, recorder.Boxes()[0].prompt, recorder.Boxes()[0].title, quotedLines, indexKey});
    };
    request("no help file", nowhere, 2, "");
    request("no viewer", here, 2, "");
    viewer.program = help::AssistantViewer().Program(); // where the installed viewer is
    ASSERT_FALSE(viewer.program.empty()) << "the help viewer is a build dependency";
    request("viewer will not start", here, 1, "ヘルプ ビューアー"); // its line names a path
    help::SetHelpViewer(nullptr);
    help::SetHelpFolders({});
    fs::remove_all(nowhere);
    fs::remove_all(here);

    const std::string page = Page("warnings.html");
    for (const Message &message : messages) {
        std::istringstream lines(platform::ToUtf8(message.text));
        std::string quoted;
        std::string line;
        for (std::size_t i = 0; i < message.quotedLines && std::getline(lines, line); ++i) {
            quoted += (i == 0 ? "" : "<br>") + line;
        }
        EXPECT_NE(std::string::npos, page.find("<td class=\"warning\">" + quoted)) << message.name << ": " << quoted;
        EXPECT_NE(std::string::npos, page.find("「" + platform::ToUtf8(message.title) + "」")) << message.name;
        // Looked up in the index by its first line, it leads to the same page.
        std::string file;
        PageFor(message.indexKey.empty() ? quoted.substr(0, quoted.find("<br>")) : message.indexKey, &file);
        EXPECT_EQ("warnings.html", file) << message.name;
    }
}

TEST_F(HelpCollection, WorkedExamplesAreTheCalculationsOwnResults)
{
    ASSERT_TRUE(ready);
    std::set<std::string> checked;
    for (const auto &[file, page] : Pages()) {
        for (const auto &example : Matches(page, R"re(<b class="result" data-inputs="([^"]+)">([^<]+)</b>)re")) {
            EXPECT_EQ(example[2].str(), Calculate(example[1])) << file << ": " << example[1];
            checked.insert(example[1]);
        }
    }
    // The two that a new user meets first: the window as it starts, and own
    // funds replaced by typing over the selected example figure.
    const std::string startUp = StartUpInputs();
    ASSERT_EQ("500 15 40 2.375 35", startUp);
    EXPECT_TRUE(checked.count(startUp));
    EXPECT_TRUE(checked.count("3000" + startUp.substr(startUp.find(' '))));

    // The start-up figures as the steps list them, and the loan of the
    // worked example to the digits it shows.
    std::string row = "<tr>";
    for (std::istringstream figures(startUp); figures;) {
        std::string figure;
        if (figures >> figure) {
            row += "<td>" + figure + "</td>";
        }
    }
    EXPECT_NE(std::string::npos, Page("window.html").find(row + "</tr>")) << row;
    const double loan = simulation::CalcDebt(2.375 / 12, 260.0 / 12 * 10000, 420);
    const std::string yen = platform::ToUtf8(simulation::FormatGrouped(loan));
    char cents[8];
    std::snprintf(cents, sizeof cents, ".%02d", static_cast<int>((loan - std::trunc(loan)) * 100));
    EXPECT_NE(std::string::npos, Page("calculation.html").find("借入可能額 ＝ " + yen + cents + "…円"));
}

// The program spreads the two bonuses over the twelve months; the help says
// by how much that overstates the price against the lenders' way.
TEST_F(HelpCollection, BonusSpreadingEffectMatchesAnIndependentComputation)
{
    ASSERT_TRUE(ready);
    const std::string page = Page("notes.html");
    const std::string startUp = StartUpInputs();
    const BonusEffect effect = PricesFor(startUp);
    EXPECT_EQ(Calculate(startUp), platform::ToUtf8(simulation::FormatGrouped(effect.spread)));

    int figures = 0;
    // The lenders' price in whole 万円, cut as the window cuts its own.
    for (const auto &m : Matches(page, R"re(<b class="semiannual" data-inputs="([^"]+)">([^<]+)</b>)re")) {
        EXPECT_EQ(platform::ToUtf8(simulation::FormatGrouped(std::trunc(PricesFor(m[1]).semiannual))), m[2].str());
        ++figures;
    }
    for (const auto &m :
         Matches(page, R"re(<(?:b|span) class="overstatement" data-inputs="([^"]+)">([^<]+)</(?:b|span)>)re")) {
        const BonusEffect prices = PricesFor(m[1]);
        ExpectAbout(prices.spread - prices.semiannual, m[2]);
        ++figures;
    }
    EXPECT_EQ(6, figures);
}

TEST_F(HelpCollection, ReadingTablesShowWhatTheCalculationWritesBack)
{
    ASSERT_TRUE(ready);
    const std::string page = Page("input.html");
    int rows = 0;
    for (const auto &row :
         Matches(page, R"re(<tr(?: data-box="(\w+)")?><td>([^<]*)</td><td>[^<]*</td><td>([^<]*)</td></tr>)re")) {
        const std::string box = row[1].matched ? row[1].str() : std::string(simulation::kDepositBox);
        std::string typed = Unescape(row[2]);
        if (typed == "（空欄）") {
            typed.clear();
        }
        auto window = platform::MakeMemoryWindow(window::FrmMainDescription());
        window->TextBoxNamed(box).SetText(platform::FromUtf8(typed));
        support::MessageBoxRecorder quiet; // "-3" is out of range; its text is written back all the same
        simulation::DoSimulation(*window);
        EXPECT_EQ(row[3].str(), platform::ToUtf8(window->TextBoxNamed(box).Text())) << box << ": " << typed;
        ++rows;
    }
    EXPECT_NE(0, rows) << "no table rows found";
}

TEST_F(HelpCollection, BoxLimitsAndPrintedSizeAreTheWindowsOwn)
{
    ASSERT_TRUE(ready);
    const std::string page = Page("window.html");
    const std::map<std::string, std::string> boxFor = {{"自己資金", simulation::kDepositBox},
                                                       {"毎月支払", simulation::kMonthlyBox},
                                                       {"ﾎﾞｰﾅｽ払い", simulation::kBonusBox},
                                                       {"年利", simulation::kRateBox},
                                                       {"期間", simulation::kPeriodBox}};
    std::set<std::string> listed;
    for (const auto &row : Matches(page, R"re(<tr><td>([^<]+)</td><td>(\d+)文字まで)re")) {
        for (const auto &[label, box] : boxFor) {
            if (row[1].str().find(label) != std::string::npos) {
                EXPECT_EQ(std::stoi(row[2]), Control(box).maxLength) << label;
                listed.insert(box);
            }
        }
    }
    EXPECT_EQ(5u, listed.size());
    // The example of a character that does not fit.
    const std::string typed = "12.75";
    const std::string kept = typed.substr(0, static_cast<std::size_t>(Control(simulation::kDepositBox).maxLength));
    EXPECT_NE(std::string::npos, page.find("自己資金の欄に「" + typed + "」と打つと")) << page;
    EXPECT_NE(std::string::npos, page.find("「" + kept + "」になります"));

    // The page shows the client area at its size on a 96 dpi screen.
    const auto &form = window::FrmMainDescription();
    const int width = form.clientWidth / 15;
    const int height = form.clientHeight / 15;
    char size[64];
    std::snprintf(size, sizeof size, "%d×%dピクセル", width, height);
    char cm[64];
    std::snprintf(cm, sizeof cm, "約%.1f×%.1fcm", width / 96.0 * 2.54, height / 96.0 * 2.54);
    const std::string commands = Page("commands.html");
    EXPECT_NE(std::string::npos, commands.find(size)) << size;
    EXPECT_NE(std::string::npos, commands.find(cm)) << cm;
}

TEST_F(HelpCollection, NumbersAndUnitsAreWrittenTogether)
{
    ASSERT_TRUE(ready);
    for (const auto &[file, page] : Pages()) {
        for (const auto &m : Matches(page, "[0-9](?: |　)+(万円|円|年|％|か月|文字|回|つ|ピクセル|cm)")) {
            ADD_FAILURE() << file << ": \"" << m[0] << "\"";
        }
    }
}

} // namespace
