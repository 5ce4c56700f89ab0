#pragma once

namespace simulation {

// The caption of the window, the title of every warning and the first line of
// the version box.
inline constexpr char16_t kProductTitle[] = u"ザルトーネ v1.3d";

} // namespace simulation
