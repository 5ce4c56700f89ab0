#include "platform/memory_window.h"
#include "platform/text.h"
#include "simulation/do_simulation.h"
#include "window/frm_main_description.h"

#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtHelp/QHelpEngineCore>
#include <QtHelp/QHelpLink>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <regex>
#include <string>

namespace {

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

// The compiled help as the viewer sees it, read-only.
class HelpCollection : public ::testing::Test {
protected:
    HelpCollection() : engine(QString(VELKAR_HELP_BUILD_DIR) + "/Velkar.qhc")
    {
        engine.setReadOnly(true);
        ready = engine.setupData();
    }

    // The page that `keyword` leads to, as UTF-8 text; empty when none.
    std::string PageFor(const std::string &keyword)
    {
        const QList<QHelpLink> links = engine.documentsForKeyword(Q(keyword));
        if (links.isEmpty()) {
            return {};
        }
        const QByteArray page = engine.fileData(links.first().url.adjusted(QUrl::RemoveFragment));
        return page.toStdString();
    }

    QHelpEngineCore engine;
    bool ready = false;
};

TEST_F(HelpCollection, OpensAtItsContentsPage)
{
    ASSERT_TRUE(ready) << engine.error().toStdString();
    const QStringList namespaces = engine.registeredDocumentations();
    ASSERT_EQ(1, namespaces.size());
    EXPECT_EQ("org.example.velkar", namespaces[0].toStdString());
    const std::string home = engine.customValue("defaultHomepage").toString().toStdString();
    EXPECT_EQ("qthelp://org.example.velkar/help/index.html", home);
    const std::string page = engine.fileData(QUrl(Q(home))).toStdString();
    EXPECT_NE(std::string::npos, page.find("<title>ザルトーネ ヘルプ 目次</title>"));
    EXPECT_EQ("ザルトーネ ヘルプ", engine.customValue("WindowTitle").toString().toStdString());
}

TEST_F(HelpCollection, IndexLeadsFromEachFigureCommandAndKeyToAPageAboutIt)
{
    ASSERT_TRUE(ready);
    // Keywords that the page they lead to names word for word.
    for (const char *keyword :
         {"自己資金", "毎月支払", "ﾎﾞｰﾅｽ払い", "年利", "期間",           "購入可能物件価格", "万円",
          "計算",     "ｸﾘｱ",      "印刷",      "終了", "目次",           "キーワードで検索", "バージョン情報",
          "Enter",    "Tab",      "F1",        "空欄", "数字以外の文字", "借入可能額",       "計算例"}) {
        const std::string page = PageFor(keyword);
        EXPECT_NE(std::string::npos, page.find(keyword)) << keyword;
    }
    // Keys written with separate key caps on their page.
    for (const char *keyword : {"Shift+Tab", "Alt+S", "Alt+C", "Alt+X", "Alt+F", "Alt+H"}) {
        const std::string page = PageFor(keyword);
        const std::string key(keyword + std::string(keyword).find('+') + 1);
        EXPECT_NE(std::string::npos, page.find("<kbd>" + key + "</kbd>")) << keyword;
    }
}

// The texts come from the calculation itself, so the help cannot drift from
// what the user is shown.
TEST_F(HelpCollection, EveryWarningOfTheCalculationIsAKeywordAndItsRangeIsDocumented)
{
    ASSERT_TRUE(ready);
    const std::array<std::array<const char16_t *, 5>, 5> outOfRange = {{
        {u"-1", u"15", u"40", u"2.375", u"35"},
        {u"500", u"1000", u"40", u"2.375", u"35"},
        {u"500", u"15", u"-0.5", u"2.375", u"35"},
        {u"500", u"15", u"40", u"0.99", u"35"},
        {u"500", u"15", u"40", u"2.375", u"51"},
    }};
    const std::string figures = engine.fileData(QUrl("qthelp://org.example.velkar/help/figures.html")).toStdString();
    for (const auto &inputs : outOfRange) {
        auto window = platform::MakeMemoryWindow(window::FrmMainDescription());
        const char *boxes[] = {"txtDeposit", "txtPayMon", "txtPayBns", "txtKinri", "txtPayTrm"};
        for (int i = 0; i < 5; ++i) {
            window->TextBoxNamed(boxes[i]).SetText(inputs[i]);
        }
        platform::MessageBoxRecorder recorder;
        simulation::DoSimulation(*window);
        ASSERT_EQ(1u, recorder.Boxes().size());
        const std::string warning = platform::ToUtf8(recorder.Boxes()[0].prompt);

        EXPECT_NE(std::string::npos, PageFor(warning).find(warning)) << warning;
        // "計算可能な年利の範囲は 1～10％ です" -> "1～10％"
        const auto from = warning.find(' ') + 1;
        const std::string range = warning.substr(from, warning.rfind(' ') - from);
        EXPECT_NE(std::string::npos, figures.find(range)) << range;
    }
}

TEST_F(HelpCollection, WorkedExampleMatchesTheCalculation)
{
    ASSERT_TRUE(ready);
    auto window = platform::MakeMemoryWindow(window::FrmMainDescription());
    simulation::DoSimulation(*window);
    const std::string shown = platform::ToUtf8(window->LabelNamed("lblDebt").Caption());
    ASSERT_EQ("6,675", shown);
    const std::string page = PageFor("計算例");
    EXPECT_NE(std::string::npos, page.find("<b>" + shown + "</b> 万円")) << page;
}

TEST_F(HelpCollection, ReadingTableShowsWhatTheCalculationWritesBack)
{
    ASSERT_TRUE(ready);
    const std::string page = engine.fileData(QUrl("qthelp://org.example.velkar/help/input.html")).toStdString();
    const std::regex row("<tr><td>([^<]*)</td><td>[^<]*</td><td>([^<]*)</td></tr>");
    int rows = 0;
    for (auto match = std::sregex_iterator(page.begin(), page.end(), row); match != std::sregex_iterator(); ++match) {
        std::string typed = (*match)[1];
        if (typed == "（空欄）") {
            typed.clear();
        }
        typed = std::regex_replace(typed, std::regex("&amp;"), "&");
        auto window = platform::MakeMemoryWindow(window::FrmMainDescription());
        window->TextBoxNamed("txtDeposit").SetText(platform::FromUtf8(typed));
        platform::MessageBoxRecorder quiet; // "-3" is out of range; its text is written back all the same
        simulation::DoSimulation(*window);
        EXPECT_EQ((*match)[2].str(), platform::ToUtf8(window->TextBoxNamed("txtDeposit").Text())) << typed;
        ++rows;
    }
    EXPECT_NE(0, rows) << "no table rows found";
}

} // namespace
