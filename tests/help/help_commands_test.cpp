#include "help/app_help.h"
#include "help/help_commands.h"
#include "help/help_file.h"
#include "help/win_help.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Call {
    std::uint32_t window;
    bool hasName;
    std::string name;
    std::uint32_t command;
    std::uint32_t data;
};

// Stands in for WinHelpA's own work and keeps each call's arguments.
class WinHelpCalls : public ::testing::Test {
protected:
    WinHelpCalls()
    {
        previous_ = help::SetWinHelpRoutine(
            [this](std::uint32_t window, const char *name, std::uint32_t command, std::uint32_t data) {
                calls.push_back({window, name != nullptr, name != nullptr ? name : "", command, data});
                return result;
            });
    }
    ~WinHelpCalls() override
    {
        help::SetWinHelpRoutine(previous_);
        help::SetAppHelpFile("");
    }

    std::vector<Call> calls;
    std::uint32_t result = 0;

private:
    help::WinHelpRoutine previous_;
};

void ExpectCall(const Call &call, std::uint32_t command)
{
    EXPECT_EQ(0u, call.window);
    ASSERT_TRUE(call.hasName);
    EXPECT_EQ("Velkar.hlp", call.name); // bare, exact capitalisation
    EXPECT_EQ(command, call.command);
    EXPECT_EQ(0u, call.data); // no keyword, not the address of an empty one
}

TEST_F(WinHelpCalls, EachMenuCommandPassesWindowZeroTheBareNameItsCommandAndNoData)
{
    const struct {
        const char *name;
        void (*handler)();
        std::uint32_t command;
    } rows[] = {
        {"目次", help::HelpContents, 3},
        {"キーワードで検索", help::HelpSearch, 0x0105},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The result is ignored: a failing and a succeeding viewer look alike,
        // and a second choice repeats the same call.
        for (const std::uint32_t viewerResult : {0u, 1u}) {
            calls.clear();
            result = viewerResult;
            row.handler();
            row.handler();
            ASSERT_EQ(2u, calls.size());
            ExpectCall(calls[0], row.command);
            ExpectCall(calls[1], row.command);
        }
    }
}

TEST_F(WinHelpCalls, F1AsksForNothingUntilStartUpNamesTheFileThenForItsContents)
{
    help::RequestAppHelp(); // while the start-up version box is up
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ("", help::AppHelpFile());

    help::SetAppHelpFile(help::kHelpFileName);
    EXPECT_EQ("Velkar.hlp", help::AppHelpFile());
    help::RequestAppHelp();
    ASSERT_EQ(1u, calls.size());
    ExpectCall(calls[0], help::HELP_CONTENTS);
}

} // namespace
