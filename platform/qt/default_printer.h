#pragma once

#include "platform/qt/print_module.h"

#include <memory>
#include <string>

namespace platform {

// A job on the default printer of the print server that libcups names
// (CUPS_SERVER, client.conf, the local server), over a connection of its
// own, so that cancelling it touches no one else's. `name` is the program's
// (velkar_default_printer).
std::unique_ptr<DefaultPrinter> OpenDefaultPrinter(std::string name);

} // namespace platform
