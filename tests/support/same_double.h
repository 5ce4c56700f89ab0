#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace support {

// A double in C's hexadecimal form, which shows every bit.
inline std::string Hex(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", value);
    return buffer;
}

// Bit for bit, with both the decimal and the hexadecimal form in the message.
inline void ExpectSameDouble(double expected, double actual, const std::string &what)
{
    EXPECT_EQ(std::bit_cast<std::uint64_t>(expected), std::bit_cast<std::uint64_t>(actual))
        << what << ": expected " << expected << " (" << Hex(expected) << "), got " << actual << " (" << Hex(actual)
        << ")";
}

} // namespace support
