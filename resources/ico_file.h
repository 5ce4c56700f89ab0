#pragma once

#include "resources/icon_grid.h"

#include <cstdint>
#include <vector>

namespace resources {

// The bytes of a Windows .ico holding the grid as one 4-bit image: the 16
// palette entries in index order, the colour pixels, and an AND mask that is
// set exactly where the grid is transparent (those colour pixels are 0). The
// grid must be at most 256 pixels each way; a width that is not a multiple of
// 32 gets the padding that bitmap rows need.
std::vector<std::uint8_t> IcoBytes(const IconGrid &grid);

} // namespace resources
