/*
 * Checks that text positions count characters rather than UTF-16 units, and that converting
 * malformed text yields U+FFFD.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, CountsCharactersNotCodeUnits)
{
    const std::u16string text = u"a\U0001F3E0b"; // a surrogate pair in the middle
    EXPECT_EQ(3, platform::CharacterCount(text));
    // The pair fills units 1 and 2, so b is character 2 but unit 3. Index 99 stops at the end, 4.
    EXPECT_EQ(3, platform::CodeUnitIndex(text, 2));
    EXPECT_EQ(2, platform::CharacterIndex(text, 3));
    EXPECT_EQ(4, platform::CodeUnitIndex(text, 99));
}

TEST(Text, ConvertsUtf8BothWays)
{
    const std::u16string text = u"ｸﾘｱ 自己資金 \U0001F3E0";
    EXPECT_EQ(text, platform::FromUtf8(platform::ToUtf8(text)));
    EXPECT_EQ(u"\uFFFD", platform::FromUtf8("\xC3")); // cut short
    EXPECT_EQ(u"\uFFFD\uFFFDa", platform::FromUtf8("\xE0\x80"
                                                   "a"));   // broken sequence
    EXPECT_EQ("\xEF\xBF\xBD", platform::ToUtf8(u"\xD800")); // lone surrogate
}

} // namespace
