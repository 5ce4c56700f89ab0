/*
 * Reports a failed control lookup on standard error and aborts.
 */
#include "platform/window.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void NoSuchControl(std::string_view kind, std::string_view name)
{
    // A string_view need not end in a null, hence the explicit lengths.
    std::fprintf(stderr, "no %.*s named %.*s\n", static_cast<int>(kind.size()), kind.data(),
                 static_cast<int>(name.size()), name.data());
    std::abort();
}

} // namespace platform
